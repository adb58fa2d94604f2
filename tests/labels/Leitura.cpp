#include "Leitura.h"

#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "report/preview/VisualizarImpressao.h"
#include "report/render/Pintura.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

void ProdutosEtiqueta(BancoTeste& b)
{
    const QList<QVariantList> produtos = {
        {1, "000012", "PARAFUSO SEXTAVADO INOX 3/8 POLEGADA", 12.5},
        {2, "7891234567895", "CAFE TORRADO", 0.5},
        {3, "9780201379624", "LIVRO", QVariant()},
        {4, "4006381333932", "CANETA AZUL", 3.0},
        {5, "ABC-12", "CADERNO", 3.99},
        {6, "000100", "BORRACHA", 100.0},
    };
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)", p);
}

namespace {
const QStringList kParidades = {"0789123456788", "1789123456787", "2789123456786", "3789123456785", "4789123456784",
                                "5789123456783", "6789123456782", "7789123456781", "8789123456780", "9789123456789"};
} // namespace

void ProdutosParidades(BancoTeste& b)
{
    for (int d = 0; d < kParidades.size(); ++d)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)",
                  {101 + d, kParidades.at(d), QStringLiteral("PARIDADE %1").arg(d), 1.0 + d});
}

QStringList TodosOsCodigos()
{
    QStringList r =
        kParidades + QStringList{"000012", "000100", "4006381333932", "7891234567895", "9780201379624", "ABC-12"};
    r.sort();
    return r;
}

QString LidoDaEtiqueta(const QString& codigo, const QString& alternativo)
{
    const bool ean = kParidades.contains(codigo) || codigo == "7891234567895" || codigo == "9780201379624";
    return (ean ? QStringLiteral("EAN-13") : alternativo) + QLatin1Char(':') + codigo;
}

namespace {

// Grava a imagem num arquivo temporário para o zbarimg (e uma cópia em QUORVEL_ETIQUETAS, quando definida).
bool gravaParaLeitura(const QImage& imagem, const QString& arquivo)
{
    const QString pasta = qEnvironmentVariable("QUORVEL_ETIQUETAS");
    if (!pasta.isEmpty()) {
        static int n = 0;
        QDir().mkpath(pasta);
        imagem.save(pasta + QStringLiteral("/lida%1.png").arg(++n));
    }
    // Em tons de cinza e sem compressão: a página de 300 pontos por polegada grava e se lê mais depressa.
    return imagem.convertToFormat(QImage::Format_Grayscale8).save(arquivo);
}

struct Leitura
{
    QString codigo; // "CODE-39:000012"
    QPoint ponto;   // onde a linha de varredura terminou o símbolo (uma das pontas dele)
};

// Cada leitura de cada linha de varredura, com o ponto: o zbarimg só as conta nas mensagens de depuração;
// o resultado dele junta os símbolos de mesmo código numa leitura só.
QList<Leitura> leiturasComPontos(const QImage& imagem, QString& erro)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pagina.pgm");
    if (!gravaParaLeitura(imagem, arquivo)) {
        erro = QStringLiteral("imagem não gravada");
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("zbarimg"),
            {QStringLiteral("--nodbus"), QStringLiteral("-q"), QStringLiteral("--verbose=224"), arquivo});
    if (!p.waitForFinished(120000)) {
        erro = QStringLiteral("zbarimg não terminou");
        return {};
    }
    static const QRegularExpression linha(QStringLiteral(R"(symbol @\((\d+),(\d+)\): (?:dup )?([A-Z0-9-]+): (.*)$)"));
    QList<Leitura> r;
    QSet<QString> comPonto;
    for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'))) {
        const auto m = linha.match(l);
        if (!m.hasMatch())
            continue;
        r.append(
            {m.captured(3) + QLatin1Char(':') + m.captured(4), QPoint(m.captured(1).toInt(), m.captured(2).toInt())});
        comPonto.insert(r.last().codigo);
    }
    // Um código lido sem ponto: este zbarimg não diz onde lê, e a contagem não vale.
    for (const QString& c : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!comPonto.contains(c))
            erro = QStringLiteral("zbarimg leu ") + c + QStringLiteral(" sem dizer onde");
    return r;
}

} // namespace

QStringList LeSimbolosNaPagina(const relatorio::Documento& doc, int pagina, double dpi, QStringList& fora)
{
    const QImage img = relatorio::ImagemDaPagina(doc, pagina, dpi);
    QString erro;
    const QList<Leitura> lidas = leiturasComPontos(img, erro);
    fora.clear();
    if (!erro.isEmpty())
        fora.append(erro);
    // Onde cada símbolo está pintado, em pontos da imagem: da primeira à última barra na linha do meio da
    // caixa (a caixa pode ter claros depois do símbolo), com dois décimos de milímetro de folga nas pontas
    // (o ponto é uma das pontas do símbolo) e um quarto de milímetro em cima e embaixo (o arredondamento).
    const double k = dpi / 25.4;
    QList<QRectF> caixas;
    for (const relatorio::Item& it : doc.paginas.at(pagina).itens) {
        if (it.tipo != relatorio::Item::Tipo::Barras)
            continue;
        // Só os pontos de dentro da caixa: o primeiro ponto depois dela já pode ser a barra do vizinho.
        const QRect caixa = QRect(QPoint(qCeil(it.ret.left() * k - 0.5), qCeil(it.ret.top() * k - 0.5)),
                                  QPoint(qFloor(it.ret.right() * k - 0.5), qFloor(it.ret.bottom() * k - 0.5)))
                                .intersected(img.rect());
        const int y = caixa.center().y();
        int primeira = caixa.right(), ultima = caixa.left();
        for (int x = caixa.left(); x <= caixa.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                primeira = std::min(primeira, x);
                ultima = x;
            }
        caixas.append(QRectF(QPointF(primeira, caixa.top()), QPointF(ultima + 1, caixa.bottom() + 1))
                          .adjusted(-0.2 * k, -0.25 * k, 0.2 * k, 0.25 * k));
    }
    QList<QStringList> porCaixa(caixas.size());
    for (const Leitura& l : lidas) {
        bool achou = false;
        for (int i = 0; i < caixas.size(); ++i)
            if (caixas.at(i).contains(l.ponto)) {
                achou = true;
                if (!porCaixa[i].contains(l.codigo))
                    porCaixa[i].append(l.codigo);
            }
        if (!achou)
            fora.append(l.codigo + QStringLiteral(" em %1,%2").arg(l.ponto.x()).arg(l.ponto.y()));
    }
    QStringList r;
    for (QStringList& c : porCaixa) {
        c.sort();
        r.append(c.join(QLatin1Char('|')));
    }
    return r;
}

QStringList TextosSobreBarras(const relatorio::Documento& doc, int pagina)
{
    constexpr double dpi = 300;
    relatorio::Documento soTextos = doc;
    QList<relatorio::Item>& itens = soTextos.paginas[pagina].itens;
    itens.removeIf([](const relatorio::Item& it) { return it.tipo != relatorio::Item::Tipo::Texto; });
    const QImage img = relatorio::ImagemDaPagina(soTextos, pagina, dpi);
    const double k = dpi / 25.4;
    QStringList r;
    for (const relatorio::Item& it : doc.paginas.at(pagina).itens) {
        if (it.tipo != relatorio::Item::Tipo::Barras)
            continue;
        const QRect caixa = QRectF(it.ret.left() * k, it.ret.top() * k, it.ret.width() * k, it.ret.height() * k)
                                .toAlignedRect()
                                .intersected(img.rect());
        bool tinta = false;
        for (int y = caixa.top(); y <= caixa.bottom() && !tinta; ++y)
            for (int x = caixa.left(); x <= caixa.right() && !tinta; ++x)
                tinta = qGray(img.pixel(x, y)) < 160;
        if (tinta)
            r.append(it.nome + QStringLiteral(" a %1 mm").arg(it.ret.top(), 0, 'f', 1));
    }
    return r;
}

QStringList FaltasDeSilencio(const relatorio::Documento& doc, int pagina)
{
    constexpr double dpi = 2400;
    const double k = dpi / 25.4;
    const int largura = qRound(doc.tamanho.width() * k);
    QStringList r;
    QHash<int, QList<std::pair<int, int>>> tintaNaLinha; // por linha de pontos: os trechos escuros [a, b)
    for (const relatorio::Item& it : doc.paginas.at(pagina).itens) {
        if (it.tipo != relatorio::Item::Tipo::Barras)
            continue;
        const int y = qRound(it.ret.center().y() * k);
        if (!tintaNaLinha.contains(y)) {
            QImage linha(largura, 1, QImage::Format_RGB32);
            linha.setDotsPerMeterX(qRound(dpi / 0.0254));
            linha.setDotsPerMeterY(qRound(dpi / 0.0254));
            linha.fill(Qt::white);
            {
                QPainter p(&linha);
                p.translate(0, -y);
                PintaPagina(p, doc, pagina);
            }
            QList<std::pair<int, int>> trechos;
            for (int x = 0; x < largura; ++x)
                if (qGray(linha.pixel(x, 0)) < 128) {
                    if (!trechos.isEmpty() && trechos.last().second == x)
                        trechos.last().second = x + 1;
                    else
                        trechos.append({x, x + 1});
                }
            tintaNaLinha.insert(y, trechos);
        }
        const auto& trechos = tintaNaLinha.value(y);
        // Os trechos do símbolo: os que caem na caixa dele.
        const double esq = it.ret.left() * k, dir = it.ret.right() * k;
        int primeiro = -1, ultimo = -1, modulo = largura;
        for (int i = 0; i < trechos.size(); ++i)
            if (trechos.at(i).first >= esq - 1 && trechos.at(i).second <= dir + 1) {
                if (primeiro < 0)
                    primeiro = i;
                ultimo = i;
                modulo = std::min(modulo, trechos.at(i).second - trechos.at(i).first);
            }
        const QString onde = it.nome + QStringLiteral(" a %1 mm").arg(it.ret.top(), 0, 'f', 1);
        if (primeiro < 0) {
            r.append(onde + QStringLiteral(": sem barras"));
            continue;
        }
        const int antes = trechos.at(primeiro).first - (primeiro > 0 ? trechos.at(primeiro - 1).second : 0);
        const int depois =
            (ultimo + 1 < trechos.size() ? trechos.at(ultimo + 1).first : largura) - trechos.at(ultimo).second;
        // Um ponto de folga por lado para o arredondamento das bordas.
        if (antes + 2 < 10 * modulo)
            r.append(onde + QStringLiteral(": %1 módulos à esquerda").arg(double(antes) / modulo, 0, 'f', 1));
        if (depois + 2 < 10 * modulo)
            r.append(onde + QStringLiteral(": %1 módulos à direita").arg(double(depois) / modulo, 0, 'f', 1));
    }
    return r;
}

QStringList LeCodigos(const QImage& imagem)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pagina.png");
    if (!gravaParaLeitura(imagem, arquivo))
        return {QStringLiteral("imagem não gravada")};
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), arquivo});
    p.waitForFinished(60000);
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(r.begin(), r.end());
    return r;
}

relatorio::Documento Previa(InteracaoTeste& i, const std::function<void()>& acao, const QString& nome)
{
    relatorio::Documento doc;
    i.roteiros["VisualizarImpressao"] = [&](QDialog& d) {
        doc = static_cast<relatorio::VisualizarImpressao&>(d).documento();
        return 1;
    };
    acao();
    const QString pasta = qEnvironmentVariable("QUORVEL_ETIQUETAS");
    if (!pasta.isEmpty() && !nome.isEmpty()) {
        QDir().mkpath(pasta);
        QFile f(pasta + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
        if (f.open(QIODevice::WriteOnly))
            relatorio::GravaPdf(doc, &f);
    }
    return doc;
}
