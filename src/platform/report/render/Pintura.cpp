#include "Pintura.h"

#include "barcode/Barras.h"
#include "db/Erros.h"

#include <QPageRanges>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace relatorio {

QString FamiliaInstalada(const QString& nome)
{
    if (nome.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (nome.compare(QLatin1String("Lucida Console"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return nome;
}

QFont FonteQt(const Fonte& fonte)
{
    QFont f(FamiliaInstalada(fonte.nome));
    f.setPointSizeF(fonte.pontos);
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    f.setKerning(false);
    return f;
}

namespace {

Qt::Alignment alinhamentoQt(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Direita:
        return Qt::AlignRight;
    case Alinhamento::Centro:
        return Qt::AlignHCenter;
    case Alinhamento::Esquerda:
        break;
    }
    return Qt::AlignLeft;
}

void pintaTexto(QPainter& p, const Item& it, double ex, double ey)
{
    QRectF r(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey);
    if (it.ret.width() <= 0) {
        // Sem largura: o texto cresce a partir de x (à direita dele, à esquerda, ou em volta).
        const double largo = 2000 * ex;
        if (it.alinhamento == Alinhamento::Direita)
            r = QRectF(r.left() - largo, r.top(), largo, r.height());
        else if (it.alinhamento == Alinhamento::Centro)
            r = QRectF(r.left() - largo / 2, r.top(), largo, r.height());
        else
            r.setWidth(largo);
    }
    p.setFont(FonteQt(it.fonte));
    p.save();
    if (it.corta && it.ret.width() > 0)
        p.setClipRect(r);
    p.drawText(r, int(alinhamentoQt(it.alinhamento) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
               it.texto);
    p.restore();
}

void pintaBarras(QPainter& p, const Item& it, double ex, double ey)
{
    barras::PintaModulos(p, QRectF(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey),
                         it.modulos, {.larguraModulo = it.larguraModulo * ex});
}

} // namespace

void PintaPagina(QPainter& p, const Documento& doc, int pagina)
{
    if (pagina < 0 || pagina >= doc.paginas.size())
        return;
    const double ex = p.device()->logicalDpiX() / 25.4;
    const double ey = p.device()->logicalDpiY() / 25.4;
    p.save();
    p.setPen(Qt::black);
    for (const Item& it : doc.paginas.at(pagina).itens) {
        switch (it.tipo) {
        case Item::Tipo::Texto:
            pintaTexto(p, it, ex, ey);
            break;
        case Item::Tipo::Linha: {
            QPen caneta(Qt::black, std::max(1.0, it.espessura * ex));
            caneta.setCapStyle(Qt::FlatCap);
            p.setPen(caneta);
            p.drawLine(QPointF(it.ret.left() * ex, it.ret.top() * ey),
                       QPointF(it.ret.right() * ex, it.ret.bottom() * ey));
            p.setPen(Qt::black);
            break;
        }
        case Item::Tipo::Retangulo: {
            const QRectF r(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey);
            if (it.preenchido) {
                p.fillRect(r, Qt::black);
            } else {
                p.setPen(QPen(Qt::black, std::max(1.0, it.espessura * ex)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
                p.setPen(Qt::black);
            }
            break;
        }
        case Item::Tipo::Imagem:
            p.drawImage(QRectF(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey),
                        it.imagem);
            break;
        case Item::Tipo::Barras:
            pintaBarras(p, it, ex, ey);
            break;
        }
    }
    p.restore();
}

QImage ImagemDaPagina(const Documento& doc, int pagina, double dpi)
{
    const QSize tam(qRound(doc.tamanho.width() * dpi / 25.4), qRound(doc.tamanho.height() * dpi / 25.4));
    QImage img(tam.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PintaPagina(p, doc, pagina);
    return img;
}

void GravaPdf(const Documento& doc, QIODevice* destino)
{
    QPdfWriter pdf(destino);
    pdf.setResolution(600);
    pdf.setTitle(doc.nome);
    pdf.setCreator(QStringLiteral("Quorvel"));
    pdf.setPageLayout(QPageLayout(doc.papel, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&pdf))
        throw db::Erro(QStringLiteral("Não foi possível gerar o PDF."));
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        PintaPagina(p, doc, i);
    }
    p.end();
}

void Imprime(const Documento& doc, QPrinter& impressora)
{
    if (impressora.outputFormat() == QPrinter::NativeFormat && impressora.printerName().isEmpty())
        throw db::Erro(QStringLiteral("Nenhuma impressora configurada neste computador."));
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(doc.papel, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
    impressora.setDocName(doc.nome);
    const QList<int> paginas = PaginasAImprimir(impressora, doc.contagem());
    if (paginas.isEmpty())
        throw db::Erro(QStringLiteral("Nenhuma página do relatório está no intervalo escolhido."));
    QPainter p;
    if (!p.begin(&impressora))
        throw db::Erro(QStringLiteral("Não foi possível imprimir na impressora ") + impressora.printerName() +
                       QLatin1Char('.'));
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            impressora.newPage();
        PintaPagina(p, doc, paginas.at(i));
    }
    p.end();
}

QList<int> PaginasAImprimir(const QPrinter& impressora, int total)
{
    const QPageRanges faixas = impressora.printRange() == QPrinter::PageRange ? impressora.pageRanges() : QPageRanges();
    QList<int> escolhidas;
    for (int i = 0; i < total; ++i)
        if (faixas.isEmpty() || faixas.contains(i + 1))
            escolhidas.append(i);
    if (impressora.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(escolhidas.begin(), escolhidas.end());
    // Quem tira as cópias, quando pode, é a própria impressora; senão as páginas vão repetidas.
    const int copias = impressora.supportsMultipleCopies() ? 1 : std::max(1, impressora.copyCount());
    QList<int> saida;
    saida.reserve(escolhidas.size() * copias);
    if (impressora.collateCopies()) {
        for (int c = 0; c < copias; ++c)
            saida.append(escolhidas);
    } else {
        for (int pagina : std::as_const(escolhidas))
            saida.append(QList<int>(copias, pagina));
    }
    return saida;
}

} // namespace relatorio
