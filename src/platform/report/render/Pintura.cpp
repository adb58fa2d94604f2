#include "Pintura.h"

#include "barcode/Barras.h"
#include "db/Erros.h"
#include "shell/Gravacao.h"

#include <QGlyphRun>
#include <QPageRanges>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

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

// Os textos de uma página. No PDF, o drawText monta um parágrafo (itemização, HarfBuzz, quebra de linha)
// para cada texto, e cada texto vira um bloco com o estado do pintor e a fonte: a maior parte do tempo de gravar
// um relatório. Textos simples (latinos, sem sublinhado, com todos os glifos na fonte) saem aqui direto em
// glifos, nas mesmas posições que o drawText daria, e os seguidos na mesma fonte numa só corrida de glifos.
// O resto, e a prévia na tela, continua pelo drawText.
class Textos
{
public:
    explicit Textos(QPainter& p) : m_p(p), m_direto(p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf) {}
    ~Textos() { descarrega(); }

    void pinta(const ItemGuardado& it, double ex, double ey)
    {
        const Molde& m = it.molde;
        QRectF r(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey);
        if (it.ret.width() <= 0) {
            // Sem largura: o texto cresce a partir de x (à direita dele, à esquerda, ou em volta).
            const double largo = 2000 * ex;
            if (m.alinhamento == Alinhamento::Direita)
                r = QRectF(r.left() - largo, r.top(), largo, r.height());
            else if (m.alinhamento == Alinhamento::Centro)
                r = QRectF(r.left() - largo / 2, r.top(), largo, r.height());
            else
                r.setWidth(largo);
        }
        aplica(m.fonte);
        // O texto cortado só recorta quando passa do retângulo (o drawText sem TextDontClip faz isso): no PDF,
        // cada recorte repete o estado do pintor e o caminho do corte, e quase todo texto cabe.
        const bool corta = m.corta && it.ret.width() > 0;
        if (m_direto && !m.fonte.sublinhado && emGlifos(it, r, corta))
            return;
        descarrega();
        const int flags =
            int(alinhamentoQt(m.alinhamento) | Qt::AlignTop | Qt::TextSingleLine) | (corta ? 0 : int(Qt::TextDontClip));
        m_p.drawText(r, flags, it.texto.toString());
    }

    // Desenha a corrida acumulada; antes de qualquer outro desenho, para manter a ordem da página.
    void descarrega()
    {
        if (m_glifos.isEmpty())
            return;
        QGlyphRun corrida;
        corrida.setRawFont(m_bruta);
        corrida.setGlyphIndexes(m_glifos);
        corrida.setPositions(m_posicoes);
        m_p.drawGlyphRun(QPointF(0, 0), corrida);
        m_glifos.clear();
        m_posicoes.clear();
    }

private:
    // A fonte do último texto: a maior parte dos textos de uma página repete a do anterior.
    void aplica(const Fonte& f)
    {
        if (m_valida && f.nome == m_fonte.nome && f.pontos == m_fonte.pontos && f.negrito == m_fonte.negrito &&
            f.italico == m_fonte.italico && f.sublinhado == m_fonte.sublinhado)
            return;
        descarrega();
        m_p.setFont(FonteQt(f));
        m_fonte = f;
        m_valida = true;
        if (m_direto) {
            // A fonte como o pintor a resolveu para o dispositivo (a resolução do PDF).
            m_bruta = QRawFont::fromFont(m_p.font());
            m_ascendente = qRound(m_bruta.ascent() * 64);
            m_alturaLinha = m_bruta.ascent() + m_bruta.descent();
        }
    }

    // Só letras latinas sem marcas combinantes, hífen condicional ou espaço rígido: para elas o HarfBuzz,
    // sem kerning, só põe um glifo por caractere com o avanço da fonte.
    static bool simples(QStringView texto)
    {
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0xAD || u >= 0x250)
                return false;
        }
        return true;
    }

    bool emGlifos(const ItemGuardado& it, const QRectF& r, bool corta)
    {
        if (!m_bruta.isValid() || !simples(it.texto))
            return false;
        const int n = int(it.texto.size());
        m_indices.resize(n);
        int achados = n;
        if (!m_bruta.glyphIndexesForChars(it.texto.data(), n, m_indices.data(), &achados) || achados != n)
            return false;
        m_avancos.resize(n);
        if (!m_bruta.advancesForGlyphIndexes(m_indices.constData(), m_avancos.data(), n))
            return false;
        // Avanços em 1/64 de ponto do dispositivo, somados como o leiaute do Qt os soma.
        qint64 largura64 = 0;
        for (int i = 0; i < n; ++i) {
            if (m_indices.at(i) == 0)
                return false; // falta o glifo: o drawText procura outra fonte
            largura64 += qRound(m_avancos.at(i).x() * 64);
        }
        const double largura = largura64 / 64.0;
        double deslocamento = 0;
        if (it.molde.alinhamento == Alinhamento::Direita)
            deslocamento = r.width() - largura;
        else if (it.molde.alinhamento == Alinhamento::Centro)
            deslocamento = (r.width() - largura) / 2;
        // O que passa do retângulo recorta: fica com o drawText, que recorta só esse. Os brancos das pontas não
        // contam: não pintam nada (os números alinhados chegam com brancos à esquerda além da coluna).
        if (corta) {
            qint64 antes64 = 0, depois64 = 0;
            int i = 0, j = n - 1;
            for (; i < n && it.texto.at(i) == QLatin1Char(' '); ++i)
                antes64 += qRound(m_avancos.at(i).x() * 64);
            for (; j > i && it.texto.at(j) == QLatin1Char(' '); --j)
                depois64 += qRound(m_avancos.at(j).x() * 64);
            const QRectF tinta(r.left() + deslocamento + antes64 / 64.0, r.top(),
                               (largura64 - antes64 - depois64) / 64.0, m_alturaLinha);
            if (!r.contains(tinta))
                return false;
        }
        qint64 x64 = qint64((r.left() + deslocamento) * 64);
        const double y = (qint64(r.top() * 64) + m_ascendente) / 64.0;
        // O PDF escreve cada glifo pelo salto desde o anterior, com nove algarismos: de 1000 pontos para cima a
        // fração de 1/64 se arredondaria e o erro somaria ao longo da corrida; uma corrida nova começa do zero.
        if (!m_posicoes.isEmpty() &&
            (std::abs(x64 / 64.0 - m_posicoes.last().x()) >= 1000 || std::abs(y - m_posicoes.last().y()) >= 1000))
            descarrega();
        for (int i = 0; i < n; ++i) {
            m_glifos.append(m_indices.at(i));
            m_posicoes.append(QPointF(x64 / 64.0, y));
            x64 += qRound(m_avancos.at(i).x() * 64);
        }
        return true;
    }

    QPainter& m_p;
    const bool m_direto;
    Fonte m_fonte;
    bool m_valida = false;
    QRawFont m_bruta;
    qint64 m_ascendente = 0; // 1/64 de ponto do dispositivo
    double m_alturaLinha = 0;
    QList<quint32> m_indices, m_glifos;
    QList<QPointF> m_avancos, m_posicoes;
};

void pintaBarras(QPainter& p, const ItemGuardado& it, double ex, double ey)
{
    barras::PintaModulos(p, QRectF(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey),
                         it.texto.toString(), {.larguraModulo = it.molde.larguraModulo * ex});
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
    Textos textos(p);
    doc.paginas.percorre(pagina, [&](const ItemGuardado& it) {
        if (it.tipo() != Item::Tipo::Texto)
            textos.descarrega();
        switch (it.tipo()) {
        case Item::Tipo::Texto:
            textos.pinta(it, ex, ey);
            break;
        case Item::Tipo::Linha: {
            QPen caneta(Qt::black, std::max(1.0, it.molde.espessura * ex));
            caneta.setCapStyle(Qt::FlatCap);
            p.setPen(caneta);
            p.drawLine(QPointF(it.ret.left() * ex, it.ret.top() * ey),
                       QPointF(it.ret.right() * ex, it.ret.bottom() * ey));
            p.setPen(Qt::black);
            break;
        }
        case Item::Tipo::Retangulo: {
            const QRectF r(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey);
            if (it.molde.preenchido) {
                p.fillRect(r, Qt::black);
            } else {
                p.setPen(QPen(Qt::black, std::max(1.0, it.molde.espessura * ex)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
                p.setPen(Qt::black);
            }
            break;
        }
        case Item::Tipo::Imagem:
            p.drawImage(QRectF(it.ret.left() * ex, it.ret.top() * ey, it.ret.width() * ex, it.ret.height() * ey),
                        *it.imagem);
            break;
        case Item::Tipo::Barras:
            pintaBarras(p, it, ex, ey);
            break;
        }
    });
    textos.descarrega();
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

namespace {
void pdf(const Documento& doc, QIODevice* destino, const QList<int>& paginas, int resolucao)
{
    QPdfWriter pdf(destino);
    pdf.setResolution(resolucao);
    pdf.setTitle(doc.nome);
    pdf.setCreator(QStringLiteral("Quorvel"));
    pdf.setPageLayout(
        QPageLayout(doc.papel, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&pdf))
        throw db::Erro(QStringLiteral("Não foi possível gerar o PDF."));
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        PintaPagina(p, doc, paginas.at(i));
    }
    p.end();
}
} // namespace

void GravaPdf(const Documento& doc, QIODevice* destino)
{
    QList<int> todas;
    for (int i = 0; i < doc.paginas.size(); ++i)
        todas.append(i);
    pdf(doc, destino, todas, 600);
}

void Imprime(const Documento& doc, QPrinter& impressora)
{
    if (impressora.outputFormat() == QPrinter::NativeFormat && impressora.printerName().isEmpty())
        throw db::Erro(QStringLiteral("Nenhuma impressora configurada neste computador."));
    impressora.setFullPage(true);
    impressora.setPageLayout(
        QPageLayout(doc.papel, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    impressora.setDocName(doc.nome);
    const QList<int> paginas = PaginasAImprimir(impressora, doc.contagem());
    if (paginas.isEmpty())
        throw db::Erro(QStringLiteral("Nenhuma página do relatório está no intervalo escolhido."));
    if (impressora.outputFormat() == QPrinter::PdfFormat && !impressora.outputFileName().isEmpty()) {
        // Impressão em arquivo: a impressora do Qt gravaria direto por cima do arquivo anterior, sem ver um disco
        // cheio; o PDF vai pelo gravador comum.
        arquivo::Gravacao saida(impressora.outputFileName());
        pdf(doc, saida.dispositivo(), paginas, impressora.resolution());
        saida.confirma();
        return;
    }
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
