// O PDF de um relatório de amostra contra a referência gravada: cada palavra com a sua caixa, como o pdftotext
// a lê. A composição, a guarda das páginas e a pintura podem mudar por dentro; o que sai no papel, não.
// QUORVEL_REGRAVA_REFERENCIA=1 regrava a referência (o diff mostra então exatamente o que mudou).
#include "Testes.h"
#include "memtable/TabelaMemoria.h"
#include "report/export/Exportacao.h"
#include "report/layout/Composicao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace relatorio;
using db::Tipo;

namespace {

// Path of the recorded word boxes, built by gluing the build-time directory macro to the file
// name; both the re-recording branch and the comparison read it from here, so the two can never
// point at different files.
QString referencia()
{
    return QStringLiteral(QUORVEL_DADOS_REPORT "/amostra.bbox");
}

// Linhas de produtos em três grupos, com nomes longos (cortados), acentos, um símbolo fora do latino simples,
// um nome vazio e valores negativos.
std::unique_ptr<db::TabelaMemoria> linhas()
{
    // Fields are declared before recria(), and rows are appended only after it, so every row is
    // laid out with the final schema.
    auto t = std::make_unique<db::TabelaMemoria>();
    t->campo("GRUPO", Tipo::Texto, 6).campo("CODIGO", Tipo::Texto, 13).campo("NOME", Tipo::Texto, 60);
    t->campo("VALOR", Tipo::Real);
    t->recria();
    const QStringList nomes = {"PARAFUSO SEXTAVADO",
                               "AÇÚCAR CRISTAL",
                               "PÃO DE LÓ",
                               "",
                               "ARRUELA LISA GALVANIZADA DE PRESSÃO COM NOME MUITO COMPRIDO",
                               "CAFÉ € 1KG",
                               "FIO 2,5MM"};
    // 150 rows, traced for i = 3: group "G0" because 3 / 60 is 0 (60–119 give G1, 120–149 give
    // G2); code 7891000 + 111 = 7891111, right-padded with spaces to 13 characters; name index 3 %
    // 7 = 3, the empty one; value negated because 3 % 5 == 3, so -(3 × 17.35 + 0.5) = -52.55.
    for (int i = 0; i < 150; ++i)
        t->acrescenta({QString("G%1").arg(i / 60), QString("%1").arg(7891000 + i * 37, 13, 10, QChar(' ')),
                       nomes.at(i % nomes.size()), (i % 5 == 3 ? -1 : 1) * (i * 17.35 + 0.5)});
    return t;
}

Definicao amostra(const db::Registros* dados)
{
    // An 8×8 white image with a black diagonal gives the header figure a fixed pixel pattern that
    // does not depend on any external file.
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        figura.setPixel(i, i, qRgb(0, 0, 0));
    Fonte mono;
    mono.nome = "Lucida Console";
    mono.pontos = 7;
    Fonte sublinhada;
    sublinhada.sublinhado = true;
    // tamanho() returns the font that is then made italic, so the title uses a 7-point italic
    // font.
    Fonte italica = Fonte().tamanho(7);
    italica.italico = true;
    const auto dir = Alinhamento::Direita;

    Definicao d;
    d.nome = "Amostra";
    d.dados = dados;
    d.pagina.margemInferior = 15;
    // The page number, the centred label, the frame and later the rules all use 195.9 as their
    // right extent, so their right edges line up in the recorded boxes.
    d.cabecalhoPagina = Banda(16, {Rotulo("Cab", 0, 0, "AMOSTRA DE RELATÓRIO", Fonte().tamanho(13).emNegrito()),
                                   Figura("Logo", 120, 0, 10, 10, figura), DataHora("Hora", 140, 0),
                                   NumeroPagina(
                                       "Pag", 195.9, 0, {}, 1, [](int n) { return QString("Página %1").arg(n); }, dir),
                                   Rotulo("Centro", 0, 7, "CENTRADO NA PÁGINA", {}, Alinhamento::Centro, 195.9),
                                   Retangulo("Moldura", 0, 11, 195.9, 4.5)});
    d.titulo = Banda(6, {Rotulo("Tit", 0, 1, "Só na primeira página", italica)});
    d.cabecalhoColunas =
        Banda(5, {Rotulo("ColCodigo", 0, 0.5, "CODIGO", mono, dir, 24), Rotulo("ColNome", 26, 0.5, "NOME", sublinhada),
                  Rotulo("ColValor", 95, 0.5, "VALOR", {}, dir, 25), LinhaH("LinhaColunas", 0, 4.3, 195.9)});
    Grupo g;
    g.campo = "GRUPO";
    g.repeteCabecalho = true;
    g.cabecalho = Banda(6, {Calculado(
                               "CabGrupo", 0, 1, [](const Contexto& c) { return "GRUPO " + c.texto("GRUPO"); },
                               Fonte().tamanho(8).emNegrito())});
    g.rodape = Banda(7, {LinhaH("LinhaGrupo", 95, 0.5, 25, 0.5), Rotulo("RotTotal", 26, 1.2, "TOTAL DO GRUPO"),
                         Rotulo("TotGrupo", 95, 1.2, "", Fonte().emNegrito(), dir, 25)});
    // The footer prints the running group sum as two decimals with a comma and then zeroes it; the
    // group header here does not reset, so this zeroing is what keeps one group's sum out of the
    // next, and swapping the two steps would print 0,00.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define("TotGrupo", QString::number(c.var("grupo"), 'f', 2).replace('.', ','));
        c.var("grupo") = 0;
    };
    d.grupos.append(g);
    d.detalhe =
        Banda(4, {CampoDado("Codigo", 0, 0, "CODIGO", mono, dir, 24),
                  CampoDado("Nome", 26, 0, "NOME", Fonte().tamanho(7), {}, 60),
                  Calculado(
                      "Valor", 95, 0,
                      [](const Contexto& c) { return QString::number(c.real("VALOR"), 'f', 2).replace('.', ','); },
                      Fonte().tamanho(7), dir, 25),
                  Rotulo("Marca", 125, 0, "*", Fonte().tamanho(7), Alinhamento::Centro, 6),
                  Barras(
                      "Barras", 135, 0.4, 30, 3,
                      [](const Contexto& c) {
                          // Bar pattern: "101", then "1101" for each character of the trimmed code
                          // whose Unicode value is odd and "1001" for each even one, then "101"; a
                          // 7-digit code gives 3 + 28 + 3 = 34 modules.
                          QString m = "101";
                          for (QChar ch : c.texto("CODIGO").trimmed())
                              m += (ch.unicode() % 2 ? "1101" : "1001");
                          return m + "101";
                      },
                      0.25)});
    // Each detail row adds its value to both the group and the overall sums; rows whose position
    // leaves remainder 4 when divided by 9 print without the "Marca" asterisk.
    d.detalhe->antesImprimir = [](Contexto& c) {
        c.var("grupo") += c.real("VALOR");
        c.var("geral") += c.real("VALOR");
        if (c.linha().posicao() % 9 == 4)
            c.oculta("Marca");
    };
    d.sumario = Banda(10, {Retangulo("Faixa", 0, 1, 195.9, 1, true),
                           Rotulo("RotGeral", 26, 3, "TOTAL GERAL", Fonte().tamanho(9).emNegrito()),
                           Rotulo("TotGeral", 95, 3, "", Fonte().tamanho(9).emNegrito(), dir, 25)});
    // Only prints the overall sum; nothing here resets it, so it covers every row that was
    // composed.
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define("TotGeral", QString::number(c.var("geral"), 'f', 2).replace('.', ','));
    };
    d.rodapePagina = Banda(6, {LinhaH("LinhaRodape", 0, 0.5, 195.9), Rotulo("Rodape", 0, 1.5, "Quorvel")});
    return d;
}

// As páginas e as palavras do pdftotext, sem as linhas de metadados (data de criação, programa).
QString palavras(const QString& pdf)
{
    // pdftotext writes its word boxes to standard output; a timeout or non-zero exit yields a
    // marker line that cannot match the reference, so the comparison fails instead of hanging.
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(kEsperaMs) || p.exitCode() != 0)
        return "<pdftotext falhou>";
    // Keeping only page and word lines, trimmed, drops the document header with its creation
    // metadata, which changes on every export.
    QStringList r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.contains("<page ") || l.contains("<word "))
            r.append(l.trimmed());
    return r.join('\n') + '\n';
}

} // namespace

class TstReferencia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pdfDaAmostraIgualAReferencia();
};

void TstReferencia::pdfDaAmostraIgualAReferencia()
{
    auto t = linhas();
    // A fixed date and time keep the DataHora text, and therefore its word box, identical on each
    // run; the sample has to fill exactly 3 pages.
    const Documento doc = Compoe(amostra(t.get()), {QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)), {}});
    QCOMPARE(doc.contagem(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("amostra.pdf");
    Exporta(doc, Formato::Pdf, pdf);
    // With QUORVEL_PDF set, the generated PDF is also copied to that directory so it can be opened
    // by hand.
    if (qEnvironmentVariableIsSet("QUORVEL_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QUORVEL_PDF") + "/amostra.pdf");
    const QString lidas = palavras(pdf);
    // Re-recording creates the directory if needed, writes the freshly read words, and skips the
    // test so it does not compare the output with itself.
    if (qEnvironmentVariable("QUORVEL_REGRAVA_REFERENCIA") == "1") {
        QDir().mkpath(QFileInfo(referencia()).absolutePath());
        QFile r(referencia());
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write(lidas.toUtf8());
        QSKIP("referência regravada");
    }
    QFile r(referencia());
    QVERIFY2(r.open(QIODevice::ReadOnly), qPrintable(referencia()));
    const QStringList esperadas = QString::fromUtf8(r.readAll()).split('\n');
    const QStringList obtidas = lidas.split('\n');
    // A primeira linha diferente, para o diagnóstico; depois o todo.
    for (int i = 0; i < std::min(esperadas.size(), obtidas.size()); ++i)
        QCOMPARE(obtidas.at(i), esperadas.at(i));
    // The loop above stops at the shorter list, so this count check catches output that is only
    // longer or only shorter than the reference.
    QCOMPARE(obtidas.size(), esperadas.size());
}

QUORVEL_TESTE(TstReferencia)
#include "tst_referencia.moc"
