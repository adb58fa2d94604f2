// Camada de relatórios: composição em páginas, totais, quebras, pintura, exportações e prévia.
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Erros.h"
#include "memtable/TabelaMemoria.h"
#include "report/export/Exportacao.h"
#include "report/layout/Composicao.h"
#include "report/preview/VisualizarImpressao.h"
#include "report/render/Pintura.h"

#include <QFontInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace relatorio;
using db::Tipo;

namespace {

// Linhas de vendas por grupo: (grupo, nome, valor).
std::unique_ptr<db::TabelaMemoria> vendas(const QList<std::tuple<QString, QString, double>>& linhas)
{
    // Rows are appended in the given order; every caller here lists them already sorted by group.
    auto t = std::make_unique<db::TabelaMemoria>();
    t->campo("GRUPO", Tipo::Texto, 6).campo("NOME", Tipo::Texto, 20).campo("VALOR", Tipo::Real);
    t->recria();
    for (const auto& [g, n, v] : linhas)
        t->acrescenta({g, n, v});
    return t;
}

QString dois(double x)
{
    // Two decimals with a comma and no thousands separator, e.g. 3.75 → "3,75" and 74070 →
    // "74070,00".
    return QString::number(x, 'f', 2).replace('.', ',');
}

// Relatório de vendas com grupos: total do grupo no rodapé, total geral no sumário, página numerada.
Definicao definicaoVendas(const db::Registros* dados, double alturaDetalhe = 5, int primeiraPagina = 1)
{
    // The variables are wired so that the group header zeroes "grupo", each detail adds VALOR to
    // it, the group footer prints it and adds it to "geral", and the summary prints "geral"; the
    // overall total is therefore built only from group footers.
    Definicao d;
    d.nome = "Vendas";
    d.dados = dados;
    d.cabecalhoPagina =
        Banda(12, {Rotulo("Cab", 0, 0, "RELATORIO DE VENDAS", Fonte().tamanho(13).emNegrito()),
                   Rotulo("RotPag", 150, 0, "Pagina"), NumeroPagina("Pag", 165, 0, {}, primeiraPagina, [](int n) {
                       return QString("%1").arg(n, 4, 10, QChar('0'));
                   })});
    d.titulo = Banda(6, {Rotulo("Tit", 0, 0, "Somente na primeira")});
    d.cabecalhoColunas = Banda(6, {Rotulo("ColNome", 0, 0, "NOME"), Rotulo("ColValor", 100, 0, "VALOR")});
    Grupo g;
    g.campo = "GRUPO";
    g.cabecalho =
        Banda(6, {Calculado("CabGrupo", 0, 0, [](const Contexto& c) { return "GRUPO " + c.texto("GRUPO"); })});
    g.cabecalho->antesImprimir = [](Contexto& c) { c.var("grupo") = 0; };
    g.rodape =
        Banda(6, {Rotulo("RotTotal", 0, 0, "TOTAL "), Rotulo("TotGrupo", 80, 0, "", {}, Alinhamento::Direita, 40)});
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define("TotGrupo", dois(c.var("grupo")));
        c.var("geral") += c.var("grupo");
    };
    d.grupos.append(g);
    d.detalhe = Banda(alturaDetalhe, {CampoDado("Nome", 0, 0, "NOME"),
                                      Calculado(
                                          "Valor", 80, 0, [](const Contexto& c) { return dois(c.real("VALOR")); }, {},
                                          Alinhamento::Direita, 40)});
    d.detalhe->antesImprimir = [](Contexto& c) { c.var("grupo") += c.real("VALOR"); };
    d.sumario = Banda(
        8, {Rotulo("RotGeral", 0, 0, "TOTAL GERAL"), Rotulo("TotGeral", 80, 0, "", {}, Alinhamento::Direita, 40)});
    d.sumario->antesImprimir = [](Contexto& c) { c.define("TotGeral", dois(c.var("geral"))); };
    // The order of this list is the order of the filters in the preview's save dialog, which the
    // preview test checks.
    d.exportacoes = {Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Html};
    return d;
}

// O mesmo relatório com um rodapé de página de 6 mm.
Definicao comRodape(Definicao d)
{
    // Takes the definition by value and returns the modified copy; the caller's definition is left
    // unchanged.
    d.rodapePagina = Banda(6, {Rotulo("Rodape", 0, 1, "rodape")});
    return d;
}

// Adds each name match as 0 or 1, giving how many items with that name are on the page.
int conta(const Documento& doc, int pagina, const QString& nome)
{
    int n = 0;
    for (const Item& it : doc.paginas.at(pagina).itens)
        n += it.nome == nome;
    return n;
}

// On a timeout or a failure it returns a marker that contains the program's stderr, so the
// assertions that follow fail with a readable reason.
QString rodaTexto(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(kEsperaMs) || p.exitCode() != 0)
        return "<falhou: " + programa + " " + QString::fromUtf8(p.readAllStandardError()) + ">";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Uma interação que, no diálogo da página, troca o papel para A4.
class InteracaoTrocaPapel : public InteracaoTeste
{
public:
    // Runs the base behaviour and then forces A4 before accepting, so the preview has to recompose
    // on the new paper.
    bool configuraPagina(QPrinter& impressora, QWidget* pai) override
    {
        InteracaoTeste::configuraPagina(impressora, pai);
        impressora.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

} // namespace

class TstReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init runs before every test function, so each test starts with a freshly installed test
    // interaction.
    void init() { m_i = &InteracaoTeste::Instala(); }

    void gruposTotaisESumario();
    void quebraRepeteCabecalhosENumeraComDeslocamento();
    void vazioImprimeUmaPaginaComCabecalhos_data();
    void vazioImprimeUmaPaginaComCabecalhos();
    void segundaComposicaoDaOsMesmosTotais();
    void subDetalhePorLinhaMestre();
    void bandaMaiorQueAPaginaNaoTravaAComposicao();
    void fontesLiberationEPinturaDaPagina();
    void exportacoesLidasDeVolta();
    void pdfTextosNoLugarECorteSoDoQuePassa();
    void previaNavegaSalvaEReCompoeNoPapelNovo();
    void impressaoDiretaNaImpressoraAtual();
    void previaImprimeIntervaloECopias_data();
    void previaImprimeIntervaloECopias();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstReport::gruposTotaisESumario()
{
    // Expected sums: A is 1.5 + 2.25 = 3.75, B is 10, C is 0.5 + 1 = 1.5, and the overall total is
    // 15.25.
    auto t = vendas({{"A", "a1", 1.5}, {"A", "a2", 2.25}, {"B", "b1", 10}, {"C", "c1", 0.5}, {"C", "c2", 1}});
    const Documento doc = Compoe(definicaoVendas(t.get()));
    QCOMPARE(doc.contagem(), 1);
    QCOMPARE(doc.textosDe("CabGrupo"), (QStringList{"GRUPO A", "GRUPO B", "GRUPO C"}));
    QCOMPARE(doc.textosDe("TotGrupo"), (QStringList{"3,75", "10,00", "1,50"}));
    QCOMPARE(doc.textosDe("TotGeral"), QStringList{"15,25"});
    // Ordem de impressão: cabeçalho do grupo, linhas, rodapé; o sumário por último.
    const QStringList textos = doc.textos(0);
    // Eight texts starting at "GRUPO A" cover that group's header, its two rows, its footer and
    // the next group's header.
    QCOMPARE(textos.mid(textos.indexOf("GRUPO A"), 8),
             (QStringList{"GRUPO A", "a1", "1,50", "a2", "2,25", "TOTAL ", "3,75", "GRUPO B"}));
    QCOMPARE(textos.mid(textos.size() - 2), (QStringList{"TOTAL GERAL", "15,25"}));
    // Elementos com largura e alinhamento à direita: a borda direita é x + largura a partir da margem.
    for (const Item& it : doc.paginas.at(0).itens)
        if (it.nome == "TotGrupo")
            QCOMPARE(it.ret.right(), 10.0 + 80 + 40);
}

void TstReport::quebraRepeteCabecalhosENumeraComDeslocamento()
{
    QList<std::tuple<QString, QString, double>> linhas;
    // 120 rows, the first 70 in group A and the other 50 in B, each worth 1, so the group totals
    // are 70 and 50 and the overall total is 120.
    for (int i = 0; i < 120; ++i)
        linhas.append({i < 70 ? "A" : "B", QString("item%1").arg(i, 3, 10, QChar('0')), 1});
    auto t = vendas(linhas);
    // Rows 5 mm high, numbering from 2, and a 6 mm page footer.
    const Definicao def = comRodape(definicaoVendas(t.get(), 5, 2));
    const Documento doc = Compoe(def);
    QVERIFY(doc.contagem() >= 3);
    // Lowest point any body item may reach: page height minus bottom margin minus the 6 mm footer;
    // the footer label sits 1 mm into that band, so its top is limite + 1.
    const double limite = doc.tamanho.height() - def.pagina.margemInferior - 6;
    QStringList nomes;
    for (int p = 0; p < doc.contagem(); ++p) {
        QCOMPARE(conta(doc, p, "Cab"), 1);
        QCOMPARE(conta(doc, p, "ColNome"), 1);
        QCOMPARE(conta(doc, p, "Tit"), p == 0 ? 1 : 0);
        // O número começa em 2 na primeira página.
        QCOMPARE(doc.paginas.at(p).itens.at(2).texto, QString("%1").arg(p + 2, 4, 10, QChar('0')));
        QCOMPARE(conta(doc, p, "Rodape"), 1);
        for (const Item& it : doc.paginas.at(p).itens) {
            if (it.nome == "Rodape") {
                QCOMPARE(it.ret.top(), limite + 1); // no pé de toda página, a última também
                continue;
            }
            QVERIFY2(it.ret.bottom() <= limite + 0.01, qPrintable(it.nome));
            if (it.nome == "Nome")
                nomes.append(it.texto);
        }
        // O cabeçalho de colunas vem logo abaixo do cabeçalho de página (e do título, na primeira).
        const Item col = doc.paginas.at(p).itens.at(p == 0 ? 4 : 3); // a página vem por valor
        QCOMPARE(col.nome, QString("ColNome"));
        // 10 plus the 12 mm page header, plus the 6 mm title on the first page only.
        QCOMPARE(col.ret.top(), 10.0 + 12 + (p == 0 ? 6 : 0));
    }
    // Nenhuma linha perdida ou repetida na quebra, e os totais não mudam com as páginas.
    QCOMPARE(nomes.size(), 120);
    QCOMPARE(nomes.first(), QString("item000"));
    QCOMPARE(nomes.last(), QString("item119"));
    QCOMPARE(doc.textosDe("TotGrupo"), (QStringList{"70,00", "50,00"}));
    QCOMPARE(doc.textosDe("TotGeral"), QStringList{"120,00"});
}

void TstReport::vazioImprimeUmaPaginaComCabecalhos_data()
{
    QTest::addColumn<bool>("imprimeVazio");
    QTest::addColumn<int>("paginas");
    // With imprimeVazio set, an empty source still gives one page; without it, none.
    QTest::newRow("imprime vazio") << true << 1;
    QTest::newRow("não imprime vazio") << false << 0;
}

void TstReport::vazioImprimeUmaPaginaComCabecalhos()
{
    QFETCH(bool, imprimeVazio);
    QFETCH(int, paginas);
    // No rows at all, so no group header or footer is printed; only the page header, the title,
    // the column header and a 0,00 summary remain.
    auto t = vendas({});
    Definicao def = definicaoVendas(t.get());
    def.pagina.imprimeVazio = imprimeVazio;
    const Documento doc = Compoe(def);
    QCOMPARE(doc.contagem(), paginas);
    if (paginas == 0)
        return;
    QCOMPARE(doc.textos(0), (QStringList{"RELATORIO DE VENDAS", "Pagina", "0001", "Somente na primeira", "NOME",
                                         "VALOR", "TOTAL GERAL", "0,00"}));
    // Sem dados nenhuns (registros fechados) é o mesmo que vazio.
    def.dados = nullptr;
    QCOMPARE(Compoe(def).textos(0), doc.textos(0));
}

void TstReport::segundaComposicaoDaOsMesmosTotais()
{
    auto t = vendas({{"A", "a1", 1}, {"B", "b1", 2}});
    const Definicao def = definicaoVendas(t.get());
    // Same fixed time for both runs, so any difference can only come from state carried over
    // between compositions.
    const QDateTime agora(QDate(2026, 3, 4), QTime(10, 20, 30));
    const Documento primeira = Compoe(def, {agora, {}});
    const Documento segunda = Compoe(def, {agora, {}});
    QCOMPARE(segunda.textos(0), primeira.textos(0));
    // 3,00 rather than 6,00: the "geral" sum does not carry over from the first composition.
    QCOMPARE(segunda.textosDe("TotGeral"), QStringList{"3,00"});
    // A composição não move a linha atual de quem lhe deu as linhas.
    t->vaiPara(2);
    Compoe(def);
    QCOMPARE(t->recNo(), 2);
}

void TstReport::subDetalhePorLinhaMestre()
{
    // The items are not in master order (K3 comes first), yet each kit lists only its own
    // products, so the sub-detail matches rows by the field value, not by position.
    db::TabelaMemoria kits, itens;
    kits.campo("CODIGO", Tipo::Texto, 6).campo("NOME", Tipo::Texto, 20);
    kits.recria();
    kits.acrescenta({"K1", "kit um"});
    kits.acrescenta({"K2", "kit vazio"});
    kits.acrescenta({"K3", "kit tres"});
    itens.campo("CODIGO", Tipo::Texto, 6).campo("PROD", Tipo::Texto, 6);
    itens.recria();
    itens.acrescenta({"K3", "P9"});
    itens.acrescenta({"K1", "P1"});
    itens.acrescenta({"K1", "P2"});
    Definicao d;
    d.dados = &kits;
    d.detalhe = Banda(5, {CampoDado("Kit", 0, 0, "NOME")});
    SubDetalhe s;
    s.dados = &itens;
    s.campoMestre = "CODIGO";
    s.campoDetalhe = "CODIGO";
    s.cabecalho = Banda(4, {Rotulo("CabItens", 5, 0, "Produto")});
    s.detalhe = Banda(4, {Calculado("Item", 5, 0, [](const Contexto& c) {
                          // c.mestre() reads the current master row, and c.texto reads the
                          // sub-detail row.
                          return c.mestre().texto("CODIGO") + "/" + c.texto("PROD");
                      })});
    // With imprimeVazio, "kit vazio" still prints the sub-detail header; without it, only the 2
    // kits that have items do.
    s.imprimeVazio = true;
    d.subDetalhes.append(s);
    Documento doc = Compoe(d);
    QCOMPARE(doc.textos(0), (QStringList{"kit um", "Produto", "K1/P1", "K1/P2", "kit vazio", "Produto", "kit tres",
                                         "Produto", "K3/P9"}));
    d.subDetalhes[0].imprimeVazio = false;
    QCOMPARE(Compoe(d).textosDe("CabItens").size(), 2);
}

void TstReport::bandaMaiorQueAPaginaNaoTravaAComposicao()
{
    auto t = vendas({{"A", "a1", 1}, {"A", "a2", 1}});
    Definicao d;
    d.dados = t.get();
    d.cabecalhoPagina = Banda(10, {Rotulo("Cab", 0, 0, "CAB")});
    // A 400 mm row cannot fit on any page; each row still goes on its own page and composition
    // ends with 2 pages, the second holding the header and a2.
    d.detalhe = Banda(400, {CampoDado("Nome", 0, 0, "NOME")});
    const Documento doc = Compoe(d);
    QCOMPARE(doc.contagem(), 2);
    QCOMPARE(doc.textos(1), (QStringList{"CAB", "a2"}));
}

void TstReport::fontesLiberationEPinturaDaPagina()
{
    // QFontInfo reports the family actually resolved for FonteQt's font, so these checks are about
    // what gets drawn, not about the name that was asked for.
    QCOMPARE(QFontInfo(FonteQt(Fonte{"Arial", 8})).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(FonteQt(Fonte{"Lucida Console", 8})).family(), QString("Liberation Mono"));
    auto t = vendas({{"A", "a1", 1}});
    Definicao d = definicaoVendas(t.get());
    // com() returns the band, so the barcode and the rule are both appended to the detail band.
    d.detalhe
        ->com(Barras(
            "Barras", 50, 0, 20, 4, [](const Contexto&) { return QString("1010011"); }, 0.5))
        .com(LinhaH("Traco", 0, 4.5, 100));
    const Documento doc = Compoe(d);
    // Rendered at 100 dpi, so the width is 215.9 / 25.4 × 100 = 850 pixels.
    const QImage img = ImagemDaPagina(doc, 0, 100);
    QCOMPARE(img.width(), qRound(215.9 / 25.4 * 100));
    // A barra de 0,5 mm começa na margem esquerda, na altura da banda de detalhe.
    double topo = 0;
    for (const Item& it : doc.paginas.at(0).itens)
        if (it.nome == "Barras")
            topo = it.ret.top();
    // Samples 2 mm below the barcode's top, inside its 4 mm height, converted to pixels at 100
    // dpi.
    const int y = qRound((topo + 2) / 25.4 * 100);
    // The barcode starts at 10 + 50 = 60 mm with 0.5 mm modules and the pattern "1010011": 60.25
    // falls in module 1 (black), 60.75 in module 2 (white) and 61.25 in module 3 (black).
    QCOMPARE(QColor(img.pixel(qRound(60.25 / 25.4 * 100), y)), QColor(Qt::black));
    QCOMPARE(QColor(img.pixel(qRound(60.75 / 25.4 * 100), y)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(qRound(61.25 / 25.4 * 100), y)), QColor(Qt::black));
    // O título em negrito pinta alguma coisa no alto da página.
    int escuros = 0;
    // Counts dark pixels (gray below 128) across the full width between 10 and 15 mm from the top.
    for (int x = 0; x < img.width(); ++x)
        for (int yy = qRound(10 / 25.4 * 100); yy < qRound(15 / 25.4 * 100); ++yy)
            escuros += qGray(img.pixel(x, yy)) < 128;
    QVERIFY(escuros > 100);
}

void TstReport::exportacoesLidasDeVolta()
{
    QList<std::tuple<QString, QString, double>> linhas;
    // 60 rows of 1234.5 give an overall total of 60 × 1234.5 = 74070, and the 5 mm rows need at
    // least 2 pages.
    for (int i = 0; i < 60; ++i)
        linhas.append({"A", QString("item%1").arg(i, 2, 10, QChar('0')), 1234.5});
    auto t = vendas(linhas);
    const Documento doc = Compoe(definicaoVendas(t.get()));
    QVERIFY(doc.contagem() >= 2);
    QTemporaryDir dir;

    const QString pdf = dir.filePath("vendas.pdf");
    Exporta(doc, Formato::Pdf, pdf);
    const QString texto = rodaTexto("pdftotext", {"-layout", pdf, "-"});
    // pdftotext ends each page with a form feed, so there is one per page.
    QCOMPARE(texto.count('\f'), doc.contagem());
    QVERIFY2(texto.contains(QRegularExpression("item00\\s+1234,50")), qPrintable(texto.left(600)));
    QVERIFY(texto.contains(QRegularExpression("TOTAL GERAL\\s+74070,00")));
    // The second page (section 1) must repeat the page header and show number 0002.
    QVERIFY(texto.section('\f', 1, 1).contains("RELATORIO DE VENDAS"));
    QVERIFY(texto.section('\f', 1, 1).contains("0002"));

    const QString txt = dir.filePath("vendas.txt");
    Exporta(doc, Formato::Texto, txt);
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString grade = QString::fromUtf8(f.readAll());
    // The text export puts form feeds only between pages (pages − 1) and ends lines with CRLF.
    QCOMPARE(grade.count('\f'), doc.contagem() - 1);
    const QStringList primeiras = grade.section('\f', 0, 0).split("\r\n");
    QVERIFY(primeiras.first().startsWith("RELATORIO DE VENDAS"));
    // Números alinhados à direita terminam na mesma coluna.
    const QString a = primeiras.filter("item00").value(0), b = primeiras.filter("item01").value(0);
    // "1234,50" is 7 characters, so index + 7 equal to the line length means the number ends the
    // line; the item01 line having the same length puts both numbers in the same column.
    QCOMPARE(a.indexOf("1234,50") + 7, a.size());
    QCOMPARE(b.size(), a.size());
    QVERIFY(grade.section('\f', -1).contains(QRegularExpression("TOTAL GERAL +74070,00\r\n")));

    const QString xlsx = dir.filePath("vendas.xlsx");
    Exporta(doc, Formato::Planilha, xlsx);
    const QString folha = rodaTexto("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    const QString textos = rodaTexto("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    // The spreadsheet stores numbers as numeric cells with a dot decimal, while texts such as
    // item59 go to the shared strings.
    QVERIFY2(folha.contains("<v>1234.5</v>"), qPrintable(folha.left(400)));
    QVERIFY(folha.contains("<v>74070</v>"));
    QVERIFY(textos.contains("item59"));
    QVERIFY(textos.contains("TOTAL GERAL"));
    // Uma linha da planilha por linha impressa.
    int impressas = 0;
    for (const PaginaDoc& p : doc.paginas)
        impressas += LinhasImpressas(p).size();
    QCOMPARE(int(folha.count("<row ")), impressas);

    const QString rtf = dir.filePath("vendas.rtf");
    Exporta(doc, Formato::Rtf, rtf);
    QFile fr(rtf);
    QVERIFY(fr.open(QIODevice::ReadOnly));
    const QByteArray r = fr.readAll();
    QVERIFY(r.startsWith("{\\rtf1"));
    // The RTF export puts \page only between pages and writes the bold header as a {\b …} group.
    QCOMPARE(int(r.count("\\page")), doc.contagem() - 1);
    QVERIFY(r.contains("{\\b RELATORIO DE VENDAS}"));

    const QString html = dir.filePath("vendas.html");
    Exporta(doc, Formato::Html, html);
    QFile fh(html);
    QVERIFY(fh.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(fh.readAll());
    // The HTML export has one element with class "pg" per page.
    QCOMPARE(int(h.count("class=\"pg\"")), doc.contagem());
    QVERIFY(h.contains(">TOTAL GERAL<"));

    // Uma pasta que não existe dá a mensagem e nenhum arquivo pela metade.
    const QString ruim = dir.filePath("nao/existe.pdf");
    // A missing folder must raise db::Erro with the write message; QFAIL runs only if no exception
    // is thrown.
    try {
        Exporta(doc, Formato::Planilha, dir.filePath("nao/existe.xlsx"));
        QFAIL("devia falhar");
    } catch (const db::Erro& e) {
        QVERIFY(e.texto().startsWith("Não foi possível gravar o arquivo "));
    }
    QVERIFY_THROWS_EXCEPTION(db::Erro, Exporta(doc, Formato::Pdf, ruim));
    // The failed PDF export must leave no file behind at the target path.
    QVERIFY(!QFile::exists(ruim));
}

namespace {
// Um texto num retângulo (mm), como a composição o deixa.
Item texto(const QString& t, QRectF ret, Alinhamento a, bool corta, Fonte f = {})
{
    // Builds a bare text item with only a rectangle in mm, an alignment, a clipping flag and a
    // font, so GravaPdf can be checked without composition.
    Item it;
    it.texto = t;
    it.ret = ret;
    it.alinhamento = a;
    it.corta = corta;
    it.fonte = f;
    return it;
}

double pt(double mm)
{
    // Millimetres to PDF points at 72 points per 25.4 mm, e.g. 20 mm → 56.69 pt.
    return mm * 72 / 25.4;
}
} // namespace

// No PDF os textos saem onde o drawText os poria (à esquerda, à direita, no centro, com brancos à esquerda
// além da coluna, com caracteres fora do latino simples, sublinhado); só o que passa do retângulo é cortado.
void TstReport::pdfTextosNoLugarECorteSoDoQuePassa()
{
    Fonte mono;
    mono.nome = "Lucida Console";
    mono.pontos = 7;
    Fonte sublinhada;
    sublinhada.sublinhado = true;
    Documento doc;
    // The page size comes from the document's default paper, in mm.
    doc.tamanho = doc.papel.size(QPageSize::Millimeter);
    PaginaDoc pg;
    pg.itens = {texto("ESQUERDA", {20, 20, 40, 4}, Alinhamento::Esquerda, true),
                texto("DIREITA", {20, 30, 40, 4}, Alinhamento::Direita, true),
                texto("CENTRO", {20, 40, 40, 4}, Alinhamento::Centro, true),
                texto("       146,0", {20, 50, 17, 3}, Alinhamento::Direita, true, mono),
                texto("Preço € ação", {20, 60, 0, 4}, Alinhamento::Esquerda, false),
                texto("SUBLINHADO", {20, 70, 40, 4}, Alinhamento::Direita, true, sublinhada),
                texto("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", {20, 80, 10, 4}, Alinhamento::Esquerda, true)};
    Item traco;
    traco.tipo = Item::Tipo::Linha;
    traco.ret = QRectF(20, 45, 40, 0);
    // The rule goes in at index 3, between CENTRO and the monospaced number, so non-text items
    // mixed into the list are covered too.
    pg.itens.insert(3, traco);
    doc.paginas = {pg};

    QTemporaryDir dir;
    const QString pdf = dir.filePath("posicoes.pdf");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // GravaPdf writes to an open device; the file is closed before pdftotext reads it.
    GravaPdf(doc, &f);
    f.close();

    // Caixas das palavras em pontos, do pdftotext.
    const QString caixas = rodaTexto("pdftotext", {"-bbox", pdf, "-"});
    QHash<QString, QRectF> palavra;
    const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // Boxes are keyed by word text; each word in this page is distinct, so no box is overwritten.
    for (auto it = re.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        palavra.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    const double folga = 0.5; // pontos: o que sobra do glifo em volta da tinta
    QVERIFY2(palavra.contains("ESQUERDA"), qPrintable(caixas.left(800)));
    // Checked in points: the left edge at 20 mm, right edges at 20 + 40 = 60 mm, and the centre at
    // 40 mm.
    QVERIFY(qAbs(palavra["ESQUERDA"].left() - pt(20)) < folga);
    QVERIFY(qAbs(palavra["DIREITA"].right() - pt(60)) < folga);
    QVERIFY(qAbs(palavra["CENTRO"].center().x() - pt(40)) < folga);
    QVERIFY(qAbs(palavra["146,0"].right() - pt(37)) < folga);
    QVERIFY(qAbs(palavra["SUBLINHADO"].right() - pt(60)) < folga);
    for (const char* p : {"Preço", "€", "ação"})
        QVERIFY2(palavra.contains(p), qPrintable(p));
    QVERIFY(palavra["Preço"].left() < palavra["€"].left() && palavra["€"].left() < palavra["ação"].left());
    // A mesma linha de base para textos da mesma fonte e do mesmo topo.
    QVERIFY(qAbs(palavra["DIREITA"].height() - palavra["ESQUERDA"].height()) < 0.1);

    // O texto longo é cortado no fim do retângulo; o de brancos à esquerda sai inteiro.
    const QString png = dir.filePath("pagina");
    // pdftoppm adds a page suffix to the output prefix, so page 1 is read back as "-1.png".
    rodaTexto("pdftoppm", {"-r", "100", "-gray", "-png", pdf, png});
    const QImage img(png + "-1.png");
    QVERIFY(!img.isNull());
    // Counts dark pixels in a rectangle given in mm, converting both axes to pixels at 100 dpi.
    auto escuros = [&](double x0, double x1, double y0, double y1) {
        int n = 0;
        for (int x = qRound(x0 / 25.4 * 100); x < qRound(x1 / 25.4 * 100); ++x)
            for (int y = qRound(y0 / 25.4 * 100); y < qRound(y1 / 25.4 * 100); ++y)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Ink between 20 and 30 mm in the long text's row but none from 30.5 to 80 mm shows the clip;
    // ink between 25 and 37 mm shows the padded number was drawn.
    QVERIFY(escuros(20, 30, 80, 84) > 20);
    QCOMPARE(escuros(30.5, 80, 79, 85), 0);
    QVERIFY(escuros(25, 37, 50, 53) > 10);
}

void TstReport::previaNavegaSalvaEReCompoeNoPapelNovo()
{
    // Ownership passes to defineInteracao through the unique_ptr, and the reference is kept so the
    // script and file names can be set afterwards.
    auto& i = *new InteracaoTrocaPapel;
    defineInteracao(std::unique_ptr<Interacao>(&i));
    QList<std::tuple<QString, QString, double>> linhas;
    for (int n = 0; n < 100; ++n)
        linhas.append({"A", QString("item%1").arg(n), 1});
    auto t = vendas(linhas);
    QTemporaryDir dir;
    // The save dialog returns these names in turn: the first has no extension and must come back
    // as .pdf from the first filter, the second as .xlsx.
    i.arquivos = {dir.filePath("sem_extensao"), dir.filePath("previa.xlsx")};
    int paginasCarta = 0, paginasA4 = 0;
    QString rotulo;
    bool maximizada = false, ultimaDesabilitada = false;
    // Runs while the preview is open: records the page count, jumps to the last page, saves twice,
    // opens page setup (which switches to A4), and closes.
    i.roteiros["VisualizarImpressao"] = [&](QDialog& d) {
        auto& v = static_cast<VisualizarImpressao&>(d);
        maximizada = v.windowState() & Qt::WindowMaximized;
        paginasCarta = v.documento().contagem();
        v.BotaoUltima->click();
        rotulo = v.RotuloPagina->text();
        ultimaDesabilitada = !v.BotaoProxima->isEnabled() && !v.BotaoUltima->isEnabled();
        v.BotaoSalva->click(); // sem extensão: o primeiro filtro (PDF)
        v.BotaoSalva->click(); // .xlsx
        v.BotaoConfigura->click();
        // -1 marks a paper that did not change, which fails the later check.
        paginasA4 = v.documento().papel.id() == QPageSize::A4 ? v.documento().contagem() : -1;
        v.BotaoFecha->click();
        return d.result();
    };
    Visualiza(definicaoVendas(t.get()));
    QCOMPARE(i.formularios(), QStringList{"VisualizarImpressao"});
    QCOMPARE(i.mostrados.first().titulo, QString("Visualizar Impressao"));
    QVERIFY(maximizada);
    QCOMPARE(rotulo, QString("Página %1 de %1").arg(paginasCarta));
    QVERIFY(ultimaDesabilitada);
    QVERIFY(QFile::exists(dir.filePath("sem_extensao.pdf")));
    QVERIFY(QFile::exists(dir.filePath("previa.xlsx")));
    // Os filtros oferecidos são os das exportações declaradas, nesta ordem.
    for (const Mostrado& m : i.mostrados)
        if (m.tipo == "gravar")
            QCOMPARE(m.texto, QString("Arquivo PDF (*.pdf);;Arquivo texto (*.txt);;Documento RTF (*.rtf);;"
                                      "Planilha Excel (*.xlsx);;Página HTML (*.html *.htm)"));
    QVERIFY(paginasA4 > 0);
    QVERIFY(i.erros().isEmpty());
}

void TstReport::impressaoDiretaNaImpressoraAtual()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    // ImpressoraAtual hands out the shared printer; the output file is cleared afterwards so later
    // tests do not write into this directory.
    QPrinter& impressora = ImpressoraAtual();
    impressora.setOutputFileName(pdf);
    auto t = vendas({{"A", "a1", 2}, {"B", "b1", 3}});
    ImprimeDireto(definicaoVendas(t.get()));
    impressora.setOutputFileName({});
    // Printing directly must not show any form.
    QVERIFY(m_i->formularios().isEmpty());
    const QString texto = rodaTexto("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(texto.contains(QRegularExpression("TOTAL GERAL\\s+5,00")), qPrintable(texto));
    // No paper was chosen, so the PDF must come out in the default letter size.
    QVERIFY(rodaTexto("pdfinfo", {pdf}).contains("612 x 792 pts (letter)"));
}

void TstReport::previaImprimeIntervaloECopias_data()
{
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<int>("copias");
    QTest::addColumn<bool>("agrupa");
    QTest::addColumn<bool>("inversa");
    QTest::addColumn<QStringList>("impressas"); // números de página, na ordem do PDF; vazio: nada sai
    // de 0 means no range is set, so every page prints.
    QTest::newRow("todas") << 0 << 0 << 1 << false << false << QStringList{"0001", "0002", "0003"};
    QTest::newRow("2 a 2") << 2 << 2 << 1 << false << false << QStringList{"0002"};
    QTest::newRow("2 a 3, 2 cópias agrupadas")
        << 2 << 3 << 2 << true << false << QStringList{"0002", "0003", "0002", "0003"};
    QTest::newRow("2 a 3, 2 cópias sem agrupar")
        << 2 << 3 << 2 << false << false << QStringList{"0002", "0002", "0003", "0003"};
    QTest::newRow("ordem inversa") << 1 << 3 << 1 << false << true << QStringList{"0003", "0002", "0001"};
    // Pages 5–6 lie beyond the 3 composed pages, so nothing is printed and an error is reported.
    QTest::newRow("fora do relatório") << 5 << 6 << 1 << false << false << QStringList{};
}

void TstReport::previaImprimeIntervaloECopias()
{
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(int, copias);
    QFETCH(bool, agrupa);
    QFETCH(bool, inversa);
    QFETCH(QStringList, impressas);
    QList<std::tuple<QString, QString, double>> linhas;
    // 120 rows at the default 5 mm height fill exactly 3 pages, which is checked below.
    for (int n = 0; n < 120; ++n)
        linhas.append({"A", QString("item%1").arg(n), 1});
    auto t = vendas(linhas);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    // O que o usuário escolhe no diálogo: saída em PDF, o intervalo, as cópias, o agrupamento e a ordem.
    m_i->escolheNaImpressora = [&](QPrinter& p) {
        p.setOutputFileName(pdf);
        // The page range is set only when a start page is given; otherwise the printer keeps
        // printing all pages.
        if (de > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(de, ate);
        }
        p.setCopyCount(copias);
        p.setCollateCopies(agrupa);
        p.setPageOrder(inversa ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    };
    int paginas = 0;
    m_i->roteiros["VisualizarImpressao"] = [&](QDialog& d) {
        auto& v = static_cast<VisualizarImpressao&>(d);
        paginas = v.documento().contagem();
        v.BotaoImprime->click();
        v.BotaoFecha->click();
        return d.result();
    };
    Visualiza(definicaoVendas(t.get()));
    QPrinter& impressora = ImpressoraAtual();
    // Read before the test resets anything: after printing, the preview itself must return the
    // printer to all pages and one copy.
    const bool voltouATodas = impressora.printRange() == QPrinter::AllPages && impressora.copyCount() == 1;
    impressora.setOutputFileName({});
    // The page order is reset here because the preview's own reset is not checked for it.
    impressora.setPageOrder(QPrinter::FirstPageFirst);
    QCOMPARE(paginas, 3);
    QVERIFY(voltouATodas); // a próxima impressão começa de novo em todas as páginas, uma cópia
    for (const Mostrado& m : m_i->mostrados)
        if (m.tipo == "impressora")
            QCOMPARE(m.texto, QString("3")); // o diálogo sabe quantas páginas há
    if (impressas.isEmpty()) {
        QCOMPARE(m_i->erros(), QStringList{"Nenhuma página do relatório está no intervalo escolhido."});
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QVERIFY(m_i->erros().isEmpty());
    // pdfinfo's page count must equal the number of expected page numbers, copies included.
    QVERIFY(rodaTexto("pdfinfo", {pdf}).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(impressas.size()))));
    QStringList numeros;
    // Splits the text into pages on form feeds, skipping the empty part after the last one, and
    // reads each page's four-digit number after "Pagina".
    for (const QString& pagina : rodaTexto("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression("Pagina\\s+(\\d{4})").match(pagina);
        if (m.hasMatch())
            numeros.append(m.captured(1));
    }
    QCOMPARE(numeros, impressas);
}

QUORVEL_TESTE(TstReport)
#include "tst_report.moc"
