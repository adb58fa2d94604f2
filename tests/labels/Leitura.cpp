#include "Leitura.h"

#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Alfabetica.h"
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
#include <numeric>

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

namespace {
// Por tamanho: só algarismos, letras com os sinais mais comuns, os outros sinais do Code 39 (o espaço também).
// Os de 6 e 13 caracteres que já estão nas outras listas ficam de fora.
const QStringList kTamanhos = {
    "7",              "K",              "$",                                  // 1
    "42",             "AB",             "X-",                                 // 2
    "305",            "B2C",            "A.1",                                // 3
    "1234",           "CX-9",           "P/10",                               // 4
    "90210",          "TB-1U",          "L 5+2",                              // 5
    "A$B%C.",                                                                 // 6
    "2345678",        "KX3-7.Q",        "M-10 /4",                            // 7
    "31415926",       "ROLO 5M.",       "CX+12-AZ",                           // 8
    "271828182",      "PARAF-3/8",      "T%10 $2.5",                          // 9
    "9876543210",     "KX3-7.Q2W9",     "AB.CD-EF/G",                         // 10
    "81234567890",    "KX3-7.Q2W9B",    "FIO 2.5MM-V",                        // 11
    "812345678901",   "KX3-7.Q2W9B5",   "P+Q-R/S.T$U%",                       // 12
    "KX3-7.Q2W9B5Z",  "PAR-SEXT 3/8A",                                        // 13
    "12345678901234", "KX3-7.Q2W9B5ZZ", "TUBO PVC 3/4-X", "WWWWWWWWWWWWWW", // 14
};
// Nomes com descendentes logo no começo: as etiquetas cortam o nome em 15, 23 ou 25 caracteres.
const QStringList kNomes = {"gjpqy ÇQ parafuso", "Pregos gypsum jq", "AÇÚCAR QUEIJO gjp", "jarra de vidro gpq",
                            "QUEIJO Ç prato jy"};
} // namespace

void ProdutosDeTodosOsTamanhos(BancoTeste& b)
{
    for (int i = 0; i < kTamanhos.size(); ++i)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)",
                  {201 + i, kTamanhos.at(i), kNomes.at(i % kNomes.size()), 0.5 + i});
}

QStringList UmCodigoDeCadaTamanho()
{
    QStringList r;
    for (int n = 1; n <= 14; ++n)
        for (const QString& c : kTamanhos)
            if (c.size() == n && !c.front().isDigit()) {
                r.append(c);
                break;
            }
    return r;
}

QStringList TodosOsCodigos(bool todosOsTamanhos)
{
    QStringList r =
        kParidades + QStringList{"000012", "000100", "4006381333932", "7891234567895", "9780201379624", "ABC-12"};
    if (todosOsTamanhos)
        r += kTamanhos;
    // A ordem da faixa das etiquetas (ProdutosDaFaixa).
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return db::ComparaNomes(a, b) < 0; });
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

// As larguras das corridas de '1' e '0' de um padrão, a partir do primeiro '1', sem os claros do fim.
QList<int> corridas(const QString& padrao)
{
    QList<int> r;
    const qsizetype fim = padrao.lastIndexOf(QLatin1Char('1')) + 1;
    for (qsizetype i = padrao.indexOf(QLatin1Char('1')); i >= 0 && i < fim; ++i) {
        if (r.isEmpty() || padrao.at(i) != padrao.at(i - 1))
            r.append(0);
        ++r.last();
    }
    return r;
}

// As corridas do padrão em módulos: divididas pelo maior divisor comum delas (a largura do módulo).
QList<int> emModulos(const QString& padrao)
{
    QList<int> r = corridas(padrao);
    int mdc = 0;
    for (int p : std::as_const(r))
        mdc = std::gcd(mdc, p);
    for (int& p : r)
        p /= std::max(1, mdc);
    return r;
}

struct SimboloPosto
{
    QRect tinta;    // da primeira à última barra, na altura da caixa
    QRectF caixa;   // onde uma leitura cai neste símbolo
    QList<int> modulos; // as corridas do item em módulos: dois símbolos do mesmo código têm as mesmas
};

// Onde cada símbolo está pintado, em pontos da imagem: da primeira à última barra na linha do meio da caixa
// (a caixa tem claros depois do símbolo); uma leitura cai nele com dois décimos de milímetro de folga nas pontas
// (o zbar dá uma das pontas do símbolo) e um quarto de milímetro em cima e embaixo (o arredondamento).
QList<SimboloPosto> simbolosDaPagina(const relatorio::Documento& doc, int pagina, const QImage& img, double dpi)
{
    const double k = dpi / 25.4;
    QList<SimboloPosto> r;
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
        const QRect tinta(QPoint(primeira, caixa.top()), QPoint(ultima, caixa.bottom()));
        r.append({tinta, QRectF(tinta).adjusted(-0.2 * k, -0.25 * k, 0.2 * k, 0.25 * k), emModulos(it.modulos)});
    }
    return r;
}

// Impresso, o símbolo tem pontos inteiros: na linha do meio, cada barra e cada claro tem exatamente n pontos por
// módulo do seu padrão, o mesmo n para todos. A falta, quando não é ("pede 1, 3, 1... módulos; impressos 2, 5, 1...").
QString faltaDePontos(const QImage& img, const QRect& tinta, const QList<int>& pedidos)
{
    QString linha;
    for (int x = tinta.left(), y = tinta.center().y(); x <= tinta.right(); ++x)
        linha += qGray(img.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    const QList<int> impressos = corridas(linha);
    bool certo = impressos.size() == pedidos.size() && !pedidos.isEmpty() && impressos.first() % pedidos.first() == 0;
    const int n = certo ? impressos.first() / pedidos.first() : 0;
    for (int i = 0; certo && i < pedidos.size(); ++i)
        certo = impressos.at(i) == n * pedidos.at(i);
    if (certo && n >= 1)
        return QString();
    const auto texto = [](const QList<int>& l) {
        QStringList t;
        for (int v : l.mid(0, 12))
            t.append(QString::number(v));
        return t.join(QLatin1String(", ")) + (l.size() > 12 ? QStringLiteral("...") : QString());
    };
    return QStringLiteral("pede %1 módulos; impressos %2 pontos").arg(texto(pedidos), texto(impressos));
}

// Cada leitura de cada linha de varredura do zbarimg, com o ponto: o zbarimg só as conta nas mensagens de
// depuração; o resultado dele junta os símbolos de mesmo código numa leitura só.
QList<Leitura> leZbar(const QString& arquivo, QString& erro)
{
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

// As leituras do ZXingReader de cada arquivo, com o centro do quadrilátero de cada uma, nos nomes do zbar
// ("CODE-39:..."; um UPC-A é o EAN-13 que começa com 0).
QHash<QString, QList<Leitura>> leZxing(const QStringList& arquivos, QString& erro)
{
    QProcess p;
    p.start(QStringLiteral("ZXingReader"), QStringList{QStringLiteral("-noscale")} + arquivos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        erro = QStringLiteral("ZXingReader não terminou: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
        return {};
    }
    static const QHash<QString, QString> nomes = {{QStringLiteral("Code39"), QStringLiteral("CODE-39")},
                                                  {QStringLiteral("Code93"), QStringLiteral("CODE-93")},
                                                  {QStringLiteral("EAN-13"), QStringLiteral("EAN-13")}};
    QHash<QString, QList<Leitura>> r;
    // Com um arquivo só, o ZXingReader não diz o nome dele.
    QString arquivo = arquivos.value(0), formato;
    QByteArray bytes;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString valor = l.section(QLatin1Char(':'), 1).trimmed();
        if (l.startsWith(QLatin1String("File:"))) {
            arquivo = valor;
        } else if (l.startsWith(QLatin1String("Bytes:"))) {
            bytes = QByteArray::fromHex(valor.toLatin1());
        } else if (l.startsWith(QLatin1String("Format:"))) {
            formato = valor;
        } else if (l.startsWith(QLatin1String("Position:"))) {
            // "143x233 464x233 464x283 143x283"
            QPointF centro;
            const QStringList pontos = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& pt : pontos)
                centro += QPointF(pt.section(QLatin1Char('x'), 0, 0).toDouble(),
                                  pt.section(QLatin1Char('x'), 1, 1).toDouble()) /
                          std::max<qsizetype>(1, pontos.size());
            QString texto = QString::fromLatin1(bytes);
            QString nome = nomes.value(formato, formato);
            if (formato == QLatin1String("UPC-A")) {
                nome = QStringLiteral("EAN-13");
                texto.prepend(QLatin1Char('0'));
            }
            r[arquivo].append({nome + QLatin1Char(':') + texto, centro.toPoint()});
        }
    }
    return r;
}

} // namespace

QList<PaginaLida> LeImpresso(const relatorio::Documento& doc, int dpi)
{
    QTemporaryDir dir;
    QList<PaginaLida> r(doc.contagem());
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    {
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly)) {
            r.first().fora.append(QStringLiteral("PDF não gravado"));
            return r;
        }
        relatorio::GravaPdf(doc, &f);
    }
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"),
                                           QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-r"),
                                           QString::number(dpi), pdf, dir.filePath(QStringLiteral("p"))});
    ppm.waitForFinished(120000);
    QStringList paginas;
    for (const QString& n : QDir(dir.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name))
        paginas.append(dir.filePath(n));
    if (paginas.size() != doc.contagem()) {
        r.first().fora.append(QStringLiteral("pdftoppm deu %1 páginas de %2").arg(paginas.size()).arg(doc.contagem()));
        return r;
    }
    const QString pasta = qEnvironmentVariable("QUORVEL_ETIQUETAS");
    QList<QList<SimboloPosto>> simbolos;
    // O ZXingReader 1.4 do Debian aborta numa asserção quando dois símbolos de uma imagem têm o mesmo código
    // (e, sem -noscale, ao juntar as leituras da imagem reduzida). Ele lê cada página em camadas: a página
    // inteira, textos e vizinhos incluídos, com um só símbolo de cada código; os outros iguais, pintados de
    // branco, ficam para a camada seguinte. Uma página sem códigos repetidos é uma camada só, ela mesma.
    QStringList camadas;
    QList<QList<int>> simbolosDaCamada; // por camada, os símbolos (da página) que ela lê
    QList<int> paginaDaCamada;
    for (int pg = 0; pg < doc.contagem(); ++pg) {
        const QImage img = QImage(paginas.at(pg)).convertToFormat(QImage::Format_Grayscale8);
        if (!pasta.isEmpty()) {
            static int n = 0;
            QDir().mkpath(pasta);
            img.save(pasta + QStringLiteral("/impressa%1.png").arg(++n));
        }
        simbolos.append(simbolosDaPagina(doc, pg, img, dpi));
        const QList<SimboloPosto>& s = simbolos.last();
        for (int i = 0; i < s.size(); ++i) {
            const QString falta = faltaDePontos(img, s.at(i).tinta, s.at(i).modulos);
            if (!falta.isEmpty())
                r[pg].fora.append(QStringLiteral("símbolo %1: ").arg(i + 1) + falta);
        }
        QList<int> camada(s.size(), 0);
        int nCamadas = s.isEmpty() ? 0 : 1;
        for (int i = 0; i < s.size(); ++i)
            for (int j = 0; j < i; ++j)
                if (s.at(j).modulos == s.at(i).modulos && camada.at(j) >= camada.at(i))
                    nCamadas = std::max(nCamadas, (camada[i] = camada.at(j) + 1) + 1);
        for (int c = 0; c < nCamadas; ++c) {
            QList<int> lidos;
            QImage copia = img;
            {
                QPainter pintor(&copia);
                for (int i = 0; i < s.size(); ++i)
                    if (camada.at(i) == c)
                        lidos.append(i);
                    else
                        pintor.fillRect(s.at(i).tinta, Qt::white);
            }
            const QString nome = dir.filePath(QStringLiteral("c%1-%2.pgm").arg(pg).arg(c));
            camadas.append(nCamadas == 1 ? paginas.at(pg) : copia.save(nome) ? nome : QString());
            simbolosDaCamada.append(lidos);
            paginaDaCamada.append(pg);
        }
    }
    QString erroZxing;
    const auto zxing = leZxing(camadas, erroZxing);
    for (int pg = 0; pg < doc.contagem(); ++pg) {
        PaginaLida& lida = r[pg];
        if (!erroZxing.isEmpty() && pg == 0)
            lida.fora.append(erroZxing);
        const QList<SimboloPosto>& s = simbolos.at(pg);
        QString erro;
        const QList<Leitura> doZbar = leZbar(paginas.at(pg), erro);
        if (!erro.isEmpty())
            lida.fora.append(erro);
        // Cada leitura no símbolo em que caiu (entre os que o leitor tinha à vista); fora de todos, em 'fora'.
        const auto distribui = [&](QList<QStringList>& porSimbolo, const QList<Leitura>& leituras,
                                   const QList<int>& visiveis, const QString& leitor) {
            for (const Leitura& l : leituras) {
                bool achou = false;
                for (int i : visiveis)
                    if (s.at(i).caixa.contains(l.ponto)) {
                        achou = true;
                        if (!porSimbolo[i].contains(l.codigo))
                            porSimbolo[i].append(l.codigo);
                    }
                if (!achou)
                    lida.fora.append(leitor + QStringLiteral(": ") + l.codigo +
                                     QStringLiteral(" em %1,%2").arg(l.ponto.x()).arg(l.ponto.y()));
            }
        };
        QList<int> todos(s.size());
        std::iota(todos.begin(), todos.end(), 0);
        QList<QStringList> porZbar(s.size()), porZxing(s.size());
        distribui(porZbar, doZbar, todos, QStringLiteral("zbar"));
        for (int c = 0; c < camadas.size(); ++c)
            if (paginaDaCamada.at(c) == pg)
                distribui(porZxing, zxing.value(camadas.at(c)), simbolosDaCamada.at(c), QStringLiteral("ZXing"));
        for (QStringList& c : porZbar) {
            c.sort();
            lida.zbar.append(c.join(QLatin1Char('|')));
        }
        for (QStringList& c : porZxing) {
            c.sort();
            lida.zxing.append(c.join(QLatin1Char('|')));
        }
    }
    return r;
}

QStringList FaltasDeLeitura(const QList<PaginaLida>& lidas, const QList<QStringList>& esperado, QString& contagem)
{
    QStringList r;
    int total = 0, zbar = 0, zxing = 0;
    for (int pg = 0; pg < std::max(lidas.size(), esperado.size()); ++pg) {
        const PaginaLida lida = lidas.value(pg);
        const QStringList e = esperado.value(pg);
        if (lida.zbar.size() != e.size())
            r.append(QStringLiteral("página %1: %2 símbolos, esperados %3").arg(pg + 1).arg(lida.zbar.size()).arg(e.size()));
        for (int i = 0; i < e.size(); ++i) {
            ++total;
            const QString z = lida.zbar.value(i), x = lida.zxing.value(i);
            zbar += z == e.at(i);
            zxing += x == e.at(i);
            if (z != e.at(i))
                r.append(QStringLiteral("página %1, símbolo %2 (%3): zbar leu \"%4\"").arg(pg + 1).arg(i + 1).arg(e.at(i), z));
            if (x != e.at(i))
                r.append(QStringLiteral("página %1, símbolo %2 (%3): ZXing leu \"%4\"").arg(pg + 1).arg(i + 1).arg(e.at(i), x));
        }
        for (const QString& f : lida.fora)
            r.append(QStringLiteral("página %1: %2").arg(pg + 1).arg(f));
    }
    contagem = QStringLiteral("zbar %1 de %3, ZXing %2 de %3").arg(zbar).arg(zxing).arg(total);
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
        // Os pontos inteiros dentro da caixa: qualquer tinta neles, mesmo a de um canto de letra, toca as barras.
        const QRect caixa = QRect(QPoint(qCeil(it.ret.left() * k), qCeil(it.ret.top() * k)),
                                  QPoint(qFloor(it.ret.right() * k) - 1, qFloor(it.ret.bottom() * k) - 1))
                                .intersected(img.rect());
        bool tinta = false;
        for (int y = caixa.top(); y <= caixa.bottom() && !tinta; ++y)
            for (int x = caixa.left(); x <= caixa.right() && !tinta; ++x)
                tinta = qGray(img.pixel(x, y)) < 255;
        if (tinta)
            r.append(it.nome + QStringLiteral(" a %1 mm").arg(it.ret.top(), 0, 'f', 1));
    }
    return r;
}

QStringList FaltasDeSilencio(const relatorio::Documento& doc, int pagina, const QStringList& lidos)
{
    constexpr double dpi = 2400;
    const double k = dpi / 25.4;
    const int largura = qRound(doc.tamanho.width() * k);
    QStringList r;
    QHash<int, QList<std::pair<int, int>>> tintaNaLinha; // por linha de pontos: os trechos escuros [a, b)
    int simbolo = -1;
    for (const relatorio::Item& it : doc.paginas.at(pagina).itens) {
        if (it.tipo != relatorio::Item::Tipo::Barras)
            continue;
        const bool ean = lidos.value(++simbolo).startsWith(QLatin1String("EAN-13:"));
        const int minimoAntes = ean ? 11 : 10, minimoDepois = ean ? 7 : 10;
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
        if (antes + 2 < minimoAntes * modulo)
            r.append(onde + QStringLiteral(": %1 módulos à esquerda").arg(double(antes) / modulo, 0, 'f', 1));
        if (depois + 2 < minimoDepois * modulo)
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
    p.waitForFinished(kEsperaMs);
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(r.begin(), r.end());
    return r;
}

double NoPontoSeguinte(double mm, int dpi)
{
    const double ponto = 25.4 / dpi;
    return std::ceil(mm / ponto - 1e-6) * ponto;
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
