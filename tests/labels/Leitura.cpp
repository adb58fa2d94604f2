#include "Leitura.h"

#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "report/preview/VisualizarImpressao.h"
#include "report/render/Pintura.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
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

QStringList LeCodigos(const QImage& imagem)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pagina.png");
    if (!imagem.save(arquivo))
        return {QStringLiteral("imagem não gravada")};
    const QString pasta = qEnvironmentVariable("QUORVEL_ETIQUETAS");
    if (!pasta.isEmpty()) {
        static int n = 0;
        QDir().mkpath(pasta);
        imagem.save(pasta + QStringLiteral("/lida%1.png").arg(++n));
    }
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), arquivo});
    p.waitForFinished(60000);
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(r.begin(), r.end());
    return r;
}

QStringList LeCodigos(const relatorio::Documento& doc, int pagina)
{
    return LeCodigos(relatorio::ImagemDaPagina(doc, pagina, 600));
}

QStringList LeCadaSimbolo(const relatorio::Documento& doc, int pagina)
{
    constexpr double dpi = 600, margem = 4; // mm
    const QImage img = relatorio::ImagemDaPagina(doc, pagina, dpi);
    const auto px = [](double mm) { return qRound(mm * dpi / 25.4); };
    QStringList r;
    for (const relatorio::Item& it : doc.paginas.at(pagina).itens) {
        if (it.tipo != relatorio::Item::Tipo::Barras)
            continue;
        const QRect caixa(px(it.ret.left()), px(it.ret.top()), px(it.ret.width()), px(it.ret.height()));
        QImage so(caixa.width() + 2 * px(margem), caixa.height() + 2 * px(margem), QImage::Format_RGB32);
        so.fill(Qt::white);
        QPainter(&so).drawImage(QPoint(px(margem), px(margem)), img.copy(caixa));
        r.append(LeCodigos(so).join(QLatin1Char('|')));
    }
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
