/*
 * Turns a composed Documento into a PDF, plain-text, RTF, HTML or XLSX file. The text and RTF
 * writers, GradeTexto and TextoDoDocumento share one path. origemX finds the leftmost text or rule
 * across all pages, grade maps each printed line's items to character columns, and junta pads
 * those pieces into a string. HTML instead places every item absolutely in millimetres, with
 * images and barcodes embedded as PNG data URLs. The spreadsheet first collects anchor positions
 * from all pages into columns, then writes one row per printed line through libxlsxwriter. Exporta
 * chooses the writer, and every format except the spreadsheet streams into a Gravacao and calls
 * confirma only after its writer returns.
 */
#include "Exportacao.h"

#include "db/Erros.h"
#include "report/render/Pintura.h"
#include "shell/Gravacao.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <xlsxwriter.h>

namespace relatorio {

namespace {

// Example: an item whose left edge is 19 mm right of the origin starts at column qRound(19 / 1.9)
// = 10.
constexpr double kPasso = 1.9; // mm por caractere na grade de texto

// Um pedaço de uma linha da grade: coluna inicial, texto, negrito.
struct Pedaco
{
    int coluna;
    QString texto;
    bool negrito;
};

// Starts from the page width as a sentinel. If no text or rule item lowers it, the result is 0, so
// the grid is not shifted. Images, rectangles and barcodes never move the origin.
double origemX(const Documento& doc)
{
    double menor = doc.tamanho.width();
    for (qsizetype p = 0; p < doc.paginas.size(); ++p)
        doc.paginas.percorre(p, [&](const ItemGuardado& it) {
            if (it.tipo() == Item::Tipo::Texto || it.tipo() == Item::Tipo::Linha)
                menor = std::min(menor, it.ret.left());
        });
    return menor < doc.tamanho.width() ? menor : 0;
}

// Linhas de pedaços de uma página; um pedaço que cairia sobre outro anda para a direita (nada se perde).
QList<QList<Pedaco>> grade(const Documento& doc, int pagina, double origem)
{
    // One entry per printed line, each holding that line's pieces in item order.
    QList<QList<Pedaco>> linhas;
    const PaginaDoc pg = doc.paginas.at(pagina);
    for (const auto& linha : LinhasImpressas(pg, true)) {
        QList<Pedaco> pedacos;
        int fim = 0;
        for (const Item* it : linha) {
            QString t = it->texto;
            // A horizontal rule becomes a run of dashes as wide as the rule, with at least one. A
            // 19 mm rule gives 10 dashes.
            if (it->tipo == Item::Tipo::Linha)
                t = QString(std::max(1, qRound(it->ret.width() / kPasso)), QLatin1Char('-'));
            const int esquerda = qRound((it->ret.left() - origem) / kPasso);
            int col = esquerda;
            // Only text items that have a box width are aligned inside their box. Point text and
            // rules always start at their left column.
            if (it->ret.width() > 0 && it->tipo == Item::Tipo::Texto) {
                const int direita = qRound((it->ret.right() - origem) / kPasso);
                // Right-aligned text ends at the box's right column. Centred text, for example
                // with left column 10, right column 30 and 6 characters, starts at (10 + 30 - 6) /
                // 2 = 17.
                if (it->alinhamento == Alinhamento::Direita)
                    col = direita - int(t.size());
                else if (it->alinhamento == Alinhamento::Centro)
                    col = (esquerda + direita - int(t.size())) / 2;
            }
            // The first piece is only kept off negative columns. Each later piece keeps at least
            // one blank column after the previous one: if the previous piece ends at 15 and this
            // one wants column 12, it moves to 16.
            col = std::max(col, pedacos.isEmpty() ? 0 : fim + 1);
            pedacos.append({col, t, it->fonte.negrito});
            // Measured after the shift, so a displaced piece pushes the pieces after it to the
            // right as well.
            fim = col + int(t.size());
        }
        linhas.append(pedacos);
    }
    return linhas;
}

QString junta(const QList<Pedaco>& pedacos)
{
    QString s;
    for (const Pedaco& p : pedacos) {
        // Pads with spaces up to the piece's column. If the string is already past that column,
        // nothing is added and the text is appended directly.
        s += QString(std::max<qsizetype>(0, p.coluna - s.size()), QLatin1Char(' '));
        s += p.texto;
    }
    return s;
}

using arquivo::Gravacao;

QString textoDaPagina(const Documento& doc, int pagina, double origem)
{
    QString s;
    for (const auto& l : grade(doc, pagina, origem))
        s += junta(l) + QStringLiteral("\r\n");
    return s;
}

// --- RTF ---

QString rtfEscapa(const QString& t)
{
    QString r;
    for (QChar c : t) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            r += QLatin1Char('\\') + QString(c);
        else if (u < 0x80)
            r += c;
        else
            r += QStringLiteral("\\u") + QString::number(short(u)) + QLatin1Char('?');
    }
    return r;
}

void rtf(const Documento& doc, Gravacao& saida)
{
    // Duas passadas: a linha mais larga do documento decide o corpo da fonte, e só uma página fica na memória.
    const double origem = origemX(doc);
    // Starts at 1 so an empty document still gives a finite font size instead of dividing by zero.
    int largura = 1;
    for (int i = 0; i < doc.contagem(); ++i)
        for (const auto& l : grade(doc, i, origem))
            largura = std::max<int>(largura, junta(l).size());
    // 1440 twips per inch, so a 10 mm margin becomes qRound(10 / 25.4 * 1440) = 567.
    auto twips = [](double mm) { return QString::number(qRound(mm / 25.4 * 1440)); };
    const double margem = 10;
    const double util = doc.tamanho.width() - 2 * margem;
    // O corpo da fonte que faz a linha mais larga caber (cada caractere da Mono tem 0,6 do corpo).
    const double corpo = std::clamp(util / 25.4 * 72 / (0.6 * largura), 4.0, 10.0);
    // RTF \fs takes half-points, truncated: 7.48 pt becomes 14.
    const int meiosPontos = int(corpo * 2);
    QString s = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Liberation Mono;}}"
                               "\\paperw") + twips(doc.tamanho.width()) + QStringLiteral("\\paperh") +
                twips(doc.tamanho.height()) + QStringLiteral("\\margl") + twips(margem) + QStringLiteral("\\margr") +
                twips(margem) + QStringLiteral("\\margt") + twips(margem) + QStringLiteral("\\margb") + twips(margem) +
                QStringLiteral("\n");
    // Second pass. Each page's RTF is written and cleared before the next page is built, so the
    // memory use stays at one page.
    for (int i = 0; i < doc.contagem(); ++i) {
        if (i > 0)
            s += QStringLiteral("\\page\n");
        for (const auto& linha : grade(doc, i, origem)) {
            s += QStringLiteral("\\pard\\plain\\f0\\fs") + QString::number(meiosPontos) + QLatin1Char(' ');
            int col = 0;
            for (const Pedaco& p : linha) {
                s += rtfEscapa(QString(std::max(0, p.coluna - col), QLatin1Char(' ')));
                s += p.negrito ? QStringLiteral("{\\b ") + rtfEscapa(p.texto) + QLatin1Char('}') : rtfEscapa(p.texto);
                // Tracks the end column the same way junta does, so the RTF lines match the
                // plain-text grid.
                col = std::max(col, p.coluna) + int(p.texto.size());
            }
            s += QStringLiteral("\\par\n");
        }
        saida.escreve(s.toLatin1());
        s.clear();
    }
    s += QStringLiteral("}\n");
    saida.escreve(s.toLatin1());
}

// --- HTML ---

QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// Encodes the image as PNG into memory through a QBuffer and wraps the result as a data URL for
// the img src.
QString pngBase64(const QImage& img)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QImage imagemBarras(const Item& it)
{
    // Um pixel por módulo, 8 de altura; o navegador estica na caixa do item.
    const int n = int(it.modulos.size());
    // Uses the item's module width when it is given. Otherwise the box width is shared equally
    // among the modules.
    const double modulo = it.larguraModulo > 0 ? it.larguraModulo : it.ret.width() / std::max(1, n);
    // Counts the modules that fit in the box, rounded and capped at the module count. Example: a
    // 30 mm box with 0.5 mm modules fits 60 columns, but with 50 modules the image is 50 pixels
    // wide.
    const int colunas = std::max(1, std::min(n, int(it.ret.width() / modulo + 0.5)));
    QImage img(colunas, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Only '1' modules are painted black. Any other character stays white.
    for (int i = 0; i < colunas && i < n; ++i)
        if (it.modulos.at(i) == QLatin1Char('1'))
            for (int y = 0; y < 8; ++y)
                img.setPixel(i, y, qRgb(0, 0, 0));
    return img;
}

void html(const Documento& doc, Gravacao& saida)
{
    QString s = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                doc.nome.toHtmlEscaped() +
                QStringLiteral("</title>\n<style>\nbody{background:#888;margin:0;padding:8px}\n"
                               ".pg{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden;"
                               "page-break-after:always}\n.pg>*{position:absolute;margin:0;padding:0}\n"
                               ".t{white-space:pre;line-height:1.15}\n"
                               "@media print{body{background:#fff;padding:0}.pg{margin:0}}\n</style></head><body>\n");
    // The first write sends the page header. Each later write flushes the previous page's markup
    // before the next page is built.
    for (const PaginaDoc& p : doc.paginas) {
        saida.escreve(s.toUtf8());
        s.clear();
        s += QStringLiteral("<div class=\"pg\" style=\"width:") + mm(doc.tamanho.width()) +
             QStringLiteral(";height:") + mm(doc.tamanho.height()) + QStringLiteral("\">\n");
        for (const Item& it : p.itens) {
            const QString pos = QStringLiteral("left:") + mm(it.ret.left()) + QStringLiteral(";top:") +
                                mm(it.ret.top());
            switch (it.tipo) {
            case Item::Tipo::Texto: {
                // Lists the installed family first and the item's own font name after it as the
                // fallback.
                QString estilo = QStringLiteral("font-family:'") + FamiliaInstalada(it.fonte.nome) +
                                 QStringLiteral("','") + it.fonte.nome + QStringLiteral("';font-size:") +
                                 QString::number(it.fonte.pontos) + QStringLiteral("pt");
                if (it.fonte.negrito)
                    estilo += QStringLiteral(";font-weight:bold");
                if (it.fonte.italico)
                    estilo += QStringLiteral(";font-style:italic");
                if (it.fonte.sublinhado)
                    estilo += QStringLiteral(";text-decoration:underline");
                QString caixa = pos;
                // A positive width means the text has a box that it can be clipped and aligned in.
                // A width of zero means the text is anchored at a point.
                if (it.ret.width() > 0) {
                    caixa += QStringLiteral(";width:") + mm(it.ret.width());
                    if (it.corta)
                        caixa += QStringLiteral(";overflow:hidden");
                    if (it.alinhamento == Alinhamento::Direita)
                        caixa += QStringLiteral(";text-align:right");
                    else if (it.alinhamento == Alinhamento::Centro)
                        caixa += QStringLiteral(";text-align:center");
                } else if (it.alinhamento == Alinhamento::Direita) {
                    // Right-aligned point text treats ret.left as its right edge and anchors with
                    // CSS right. On a 210 mm page with left at 200 mm this gives right:10mm.
                    caixa = QStringLiteral("right:") + mm(doc.tamanho.width() - it.ret.left()) +
                            QStringLiteral(";top:") + mm(it.ret.top());
                }
                s += QStringLiteral("<div class=\"t\" style=\"") + caixa + QLatin1Char(';') + estilo +
                     QStringLiteral("\">") + it.texto.toHtmlEscaped() + QStringLiteral("</div>\n");
                break;
            }
            case Item::Tipo::Linha:
                // A rule is drawn as the top border of a div, so its thickness comes from
                // espessura and not from the box height.
                s += QStringLiteral("<div style=\"") + pos + QStringLiteral(";width:") + mm(it.ret.width()) +
                     QStringLiteral(";height:") + mm(it.ret.height()) + QStringLiteral(";border-top:") +
                     mm(it.espessura) + QStringLiteral(" solid #000\"></div>\n");
                break;
            case Item::Tipo::Retangulo:
                // border-box keeps the outline inside the item's size. A filled rectangle is solid
                // black with no border.
                s += QStringLiteral("<div style=\"") + pos + QStringLiteral(";width:") + mm(it.ret.width()) +
                     QStringLiteral(";height:") + mm(it.ret.height()) + QStringLiteral(";box-sizing:border-box;") +
                     (it.preenchido ? QStringLiteral("background:#000")
                                    : QStringLiteral("border:") + mm(it.espessura) + QStringLiteral(" solid #000")) +
                     QStringLiteral("\"></div>\n");
                break;
            case Item::Tipo::Imagem:
            case Item::Tipo::Barras:
                s += QStringLiteral("<img alt=\"\" style=\"") + pos + QStringLiteral(";width:") + mm(it.ret.width()) +
                     QStringLiteral(";height:") + mm(it.ret.height()) +
                     QStringLiteral(";image-rendering:pixelated\" src=\"") +
                     pngBase64(it.tipo == Item::Tipo::Imagem ? it.imagem : imagemBarras(it)) +
                     QStringLiteral("\">\n");
                break;
            }
        }
        s += QStringLiteral("</div>\n");
    }
    s += QStringLiteral("</body></html>\n");
    saida.escreve(s.toUtf8());
}

// --- Planilha ---

// Um número no formato brasileiro: milhar com '.', decimais com ','. Códigos sem vírgula ficam texto.
bool numeroBrasileiro(const QString& t, double* valor, int* decimais, bool* milhar)
{
    // The digits before the comma are either dot-grouped thousands or plain digits, and at least
    // one decimal must follow the comma. So "1.234" stays text. "12,5" gives 12.5 with 1 decimal
    // and no grouping. "1.234,56" gives 1234.56 with 2 decimals and grouping.
    static const QRegularExpression re(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+),(\\d+)$"));
    const QRegularExpressionMatch m = re.match(t.trimmed());
    if (!m.hasMatch())
        return false;
    QString n = t.trimmed();
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *valor = n.toDouble(&ok);
    *decimais = int(m.captured(3).size());
    *milhar = !m.captured(2).isEmpty();
    return ok;
}

// Grava a planilha no arquivo dado; devolve 0 ou o código do sistema (errno) da falha.
int planilha(const Documento& doc, const QByteArray& nome)
{
    // Colunas: as posições de ancoragem dos textos (esquerda, ou direita dos alinhados à direita),
    // agrupadas quando distam menos de 1,5 mm.
    auto ancora = [](const Item* it) {
        if (it->ret.width() > 0 && it->alinhamento == Alinhamento::Direita)
            return it->ret.right();
        if (it->ret.width() > 0 && it->alinhamento == Alinhamento::Centro)
            return it->ret.center().x();
        return it->ret.left();
    };
    // Duas passadas, uma página de cada vez: as âncoras de todas as páginas primeiro, depois as células.
    QList<double> ancoras;
    // First pass: the anchors of every item on every page, so that all pages share the same
    // columns.
    for (const PaginaDoc& p : doc.paginas)
        for (const auto& l : LinhasImpressas(p))
            for (const Item* it : l)
                ancoras.append(ancora(it));
    std::sort(ancoras.begin(), ancoras.end());
    QList<double> colunas;
    // Example: the anchors 10, 11, 12.4 and 20 collapse into two columns, 12.4 and 20. Each gap of
    // 1.4 mm or less joins the group and moves its value, even though 10 and 12.4 are more than
    // 1.5 mm apart.
    for (double a : ancoras)
        if (colunas.isEmpty() || a - colunas.last() > 1.5)
            colunas.append(a);
        else
            colunas.last() = a; // o grupo anda com a última: a distância é medida ao vizinho
    // Nearest column, with ties going to the lower index. It is only called for anchors that were
    // collected above, so colunas is never empty when it runs.
    auto colunaDe = [&](double a) {
        int melhor = 0;
        for (int i = 0; i < colunas.size(); ++i)
            if (std::abs(colunas.at(i) - a) < std::abs(colunas.at(melhor) - a))
                melhor = i;
        return melhor;
    };

    // A null workbook is reported as ENOMEM.
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro)
        return ENOMEM;
    // Every page goes into this one sheet, with rows continuing across page boundaries.
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Relatorio");
    lxw_format* negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    QHash<QString, lxw_format*> formatos;
    // One format per combination of number pattern and boldness, created on first use and reused
    // for the rest of the workbook. For example, 2 decimals with grouping gives "#,##0.00", stored
    // under the key "#,##0.00b" when bold.
    auto formatoNumero = [&](int decimais, bool milhar, bool emNegrito) {
        const QString figura = (milhar ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                               (decimais > 0 ? QStringLiteral(".") + QString(decimais, QLatin1Char('0')) : QString());
        const QString chave = figura + (emNegrito ? QStringLiteral("b") : QString());
        if (!formatos.contains(chave)) {
            lxw_format* f = workbook_add_format(livro);
            format_set_num_format(f, figura.toLatin1().constData());
            if (emNegrito)
                format_set_bold(f);
            formatos.insert(chave, f);
        }
        return formatos.value(chave);
    };
    QList<int> larguras(colunas.size(), 0);
    lxw_row_t linha = 0;
    for (const PaginaDoc& p : doc.paginas) {
        for (const auto& l : LinhasImpressas(p)) {
            // Items of one printed line that fall in the same column are merged into a single
            // cell, joined by spaces. The cell is bold if any of its items is bold.
            QHash<int, QList<const Item*>> celulas;
            for (const Item* it : l)
                celulas[colunaDe(ancora(it))].append(it);
            for (auto c = celulas.cbegin(); c != celulas.cend(); ++c) {
                QStringList partes;
                bool emNegrito = false;
                for (const Item* it : c.value()) {
                    partes.append(it->texto);
                    emNegrito = emNegrito || it->fonte.negrito;
                }
                const QString t = partes.join(QLatin1Char(' '));
                const lxw_col_t col = lxw_col_t(c.key());
                // Column widths are counted in characters of the trimmed cell text.
                larguras[c.key()] = std::max<int>(larguras.at(c.key()), t.trimmed().size());
                double valor = 0;
                int decimais = 0;
                bool milhar = false;
                // Only a cell made of a single item can become a number. Merged text always stays
                // a string.
                if (c.value().size() == 1 && numeroBrasileiro(t, &valor, &decimais, &milhar))
                    worksheet_write_number(folha, linha, col, valor, formatoNumero(decimais, milhar, emNegrito));
                else
                    worksheet_write_string(folha, linha, col, t.trimmed().toUtf8().constData(),
                                           emNegrito ? negrito : nullptr);
            }
            // One spreadsheet row per printed line.
            ++linha;
        }
    }
    // Each column gets its longest text plus 2 characters, kept between 4 and 60.
    for (int i = 0; i < larguras.size(); ++i)
        worksheet_set_column(folha, lxw_col_t(i), lxw_col_t(i), std::clamp(larguras.at(i) + 2, 4, 60), nullptr);
    // A biblioteca não devolve o motivo; ela mesma o tira de errno quando a gravação falha.
    errno = 0;
    // errno is cleared just before closing, so a value left over from earlier calls is not
    // reported. If the library leaves errno at 0, EIO is returned instead.
    if (workbook_close(livro) != LXW_NO_ERROR)
        return errno != 0 ? errno : EIO;
    return 0;
}

} // namespace

namespace {
// Pairs each format with its file-dialog filter and its default extension.
struct DescricaoFormato
{
    Formato formato;
    const char* filtro;
    const char* extensao;
};
// Textos em UTF-8 (o filtro do HTML tem acento).
const DescricaoFormato kFormatos[] = {
    {Formato::Pdf, "Arquivo PDF (*.pdf)", "pdf"},
    {Formato::Texto, "Arquivo texto (*.txt)", "txt"},
    {Formato::Rtf, "Documento RTF (*.rtf)", "rtf"},
    {Formato::Planilha, "Planilha Excel (*.xlsx)", "xlsx"},
    {Formato::Html, "Página HTML (*.html *.htm)", "html"},
};
const DescricaoFormato& descricao(Formato f)
{
    for (const DescricaoFormato& d : kFormatos)
        if (d.formato == f)
            return d;
    // A format missing from the table falls back to the PDF entry.
    return kFormatos[0];
}
} // namespace

QString FiltroDe(Formato f) { return QString::fromUtf8(descricao(f).filtro); }

QString ExtensaoDe(Formato f) { return QString::fromLatin1(descricao(f).extensao); }

std::optional<Formato> FormatoPeloNome(const QString& arquivo)
{
    // The comparison is case-insensitive. "htm" is not a table extension, so it is recognised
    // separately as HTML.
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    for (const DescricaoFormato& d : kFormatos)
        if (ext == QLatin1String(d.extensao))
            return d.formato;
    if (ext == QLatin1String("htm"))
        return Formato::Html;
    return std::nullopt;
}

QStringList GradeTexto(const Documento& doc, int pagina)
{
    QStringList r;
    // A page index out of range gives an empty list instead of failing.
    if (pagina < 0 || pagina >= doc.contagem())
        return r;
    for (const auto& l : grade(doc, pagina, origemX(doc)))
        r.append(junta(l));
    return r;
}

QString TextoDoDocumento(const Documento& doc)
{
    const double origem = origemX(doc);
    QString s;
    for (int i = 0; i < doc.contagem(); ++i) {
        // Form feed between pages only, never after the last one.
        if (i > 0)
            s += QLatin1Char('\f');
        s += textoDaPagina(doc, i, origem);
    }
    return s;
}

void Exporta(const Documento& doc, Formato formato, const QString& arquivo)
{
    // Rejected before any Gravacao is created.
    if (arquivo.isEmpty())
        throw db::Erro(QStringLiteral("Nome de arquivo vazio."));
    switch (formato) {
    case Formato::Pdf: {
        Gravacao saida(arquivo);
        GravaPdf(doc, saida.dispositivo());
        // confirma is reached only when the writer returned without throwing.
        saida.confirma();
        return;
    }
    case Formato::Texto: {
        Gravacao saida(arquivo);
        const double origem = origemX(doc);
        for (int i = 0; i < doc.contagem(); ++i)
            saida.escreve(((i > 0 ? QStringLiteral("\f") : QString()) + textoDaPagina(doc, i, origem)).toUtf8());
        saida.confirma();
        return;
    }
    case Formato::Rtf: {
        Gravacao saida(arquivo);
        rtf(doc, saida);
        saida.confirma();
        return;
    }
    case Formato::Html: {
        Gravacao saida(arquivo);
        html(doc, saida);
        saida.confirma();
        return;
    }
    case Formato::Planilha:
        // A biblioteca grava pelo nome: num temporário ao lado, que só no fim toma o lugar do arquivo.
        arquivo::GravaPeloNome(arquivo, [&doc](const QByteArray& temporario) { return planilha(doc, temporario); });
        return;
    }
}

} // namespace relatorio
