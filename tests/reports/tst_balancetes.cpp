// Relatórios de período (balancete mensal, por fornecedor, por centro de custo, por cliente) e ficha de
// movimento, sobre um só conjunto de dados pequeno.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "reports/UnitBalCen.h"
#include "reports/UnitBalCli.h"
#include "reports/UnitBalMen.h"
#include "reports/UnitEstFor.h"
#include "reports/UnitFicMov2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using relatorio::Documento;

namespace {

// Grupos 1 e 2; fornecedores 1 e 2; centros de custo 3 e 5; clientes 7 e 12. Período de teste: fevereiro de 2026.
// 000001: saldo anterior 10 (a linha de 2000 só conta na ficha, a de 1979 em nada), entra 7, sai 4, uma linha depois.
// 000002: só no período, entra 3 e sai 3 (fica, com ATUAL 0); MEDIO 0.
// 000003: anterior 2, sai 3 (ATUAL -1). 78912345678901: código de 14 caracteres (o de 13 é outro produto).
// 000005: anterior -5, sai 5 (ATUAL -10): fica no relatório, embora -5 + 0 + 5 seja 0.
// 000007: só depois do período. 000009: entra 0,04. 999999: saída sem produto.
void fixture(BancoTeste& b)
{
    // Two groups, two suppliers, two cost centres and two clients whose CODIGO differs from their
    // ID (supplier ID 1 has code 2, client ID 1 has code 12), so the expected headings and box
    // texts show whether a report goes by code or by ID.
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'FERRAGENS')");
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 2, 'ELETRICA')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 2, 'LUZ NORTE')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 1, 'ACO SUL')");
    b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 3, 'OFICINA')");
    b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (2, 5, 'LOJA')");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 12, 'JOSE DA SILVA')");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (2, 7, 'MARIA APARECIDA DOS SANTOS')");
    // Product 000006 has no movement and never appears in any expected list. MEDIO 0 on 000002 and
    // 000009 drives the average-value cases. 7891234567890 is the 13-character prefix of
    // 78912345678901, so a match on the wrong length would show LAMPADA TREZE.
    const QList<QVariantList> produtos = {
        {1, "000001", "PARAFUSO", "000001", 2.0, 3.0, 2.5, "UN", 1, "73181500", "REF1", "AZUL", "10", "A1"},
        {2, "000002", "ARRUELA", "000001", 1.0, 1.5, 0.0, "UN", 1, "", "", "", "", ""},
        {3, "000003", "FIO", "000002", 10.0, 20.0, 15.0, "MT", 2, "", "", "", "", "B2"},
        {4, "78912345678901", "LAMPADA", "000002", 4.0, 5.0, 4.5, "PC", 2, "", "", "", "", ""},
        {5, "000005", "TOMADA", "000002", 1.0, 1.0, 1.0, "PC", 2, "", "", "", "", ""},
        {6, "000006", "CHAVE", "000001", 1.0, 1.0, 1.0, "PC", 1, "", "", "", "", ""},
        {7, "000007", "ESPUMA", "000002", 1.0, 1.0, 1.0, "PC", 2, "", "", "", "", ""},
        {8, "7891234567890", "LAMPADA TREZE", "000002", 9.0, 9.0, 9.0, "PC", 2, "", "", "", "", ""},
        {9, "000009", "PREGO", "000001", 0.0, 0.0, 0.0, "UN", 1, "", "", "", "", ""},
    };
    // Each QVariantList binds in order to the fourteen placeholders, so the column order in this
    // INSERT and in the rows above must stay the same.
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, UNIDADE, FORNECEDOR, NCM, "
                  "REFERENCIA, COR, NUMERO, LOCACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  p);
    // ID, código, data, entrada, saída, fornecedor (PEDIDO), cliente, centro de custo, lote, histórico.
    const QList<QVariantList> movimentos = {
        {1, "000001", "2026-01-10", 10.0, 0.0, 1, 0, 0, "L1", "COMPRA"},
        {2, "000001", "2000-12-31", 100.0, 0.0, 0, 0, 0, "L1", "SALDO ANTIGO"},
        {3, "000001", "1979-12-31", 50.0, 0.0, 1, 0, 0, "L1", "ANTES DE 1980"},
        {4, "000001", "2026-02-01", 0.0, 4.0, 0, 7, 3, QVariant(), "VENDA"},
        {5, "000001", "2026-02-28", 5.0, 0.0, 1, 0, 0, "", "COMPRA"},
        {6, "000001", "2026-03-01", 7.0, 0.0, 1, 0, 0, "L1", "DEPOIS"},
        {7, "000002", "2026-02-10", 3.0, 0.0, 1, 0, 0, "A", "COMPRA"},
        {8, "000002", "2026-02-15", 0.0, 3.0, 0, 7, 5, "A", "VENDA"},
        {9, "000003", "2026-01-05", 2.0, 0.0, 2, 0, 0, "X", "COMPRA"},
        {10, "000003", "2026-02-20", 0.0, 3.0, 0, 12, 3, "X", "VENDA"},
        {11, "78912345678901", "2026-02-05", 6.0, 0.0, 2, 0, 0, "0", "COMPRA"},
        {12, "78912345678901", "2026-02-10", 0.0, 1.0, 0, 7, 3, "0", "VENDA"},
        {13, "000005", "2026-01-20", 0.0, 5.0, 0, 0, 5, "0", "PERDA"},
        {14, "000005", "2026-02-12", 0.0, 5.0, 0, 12, 5, "0", "VENDA"},
        {15, "000007", "2026-03-05", 1.0, 0.0, 2, 0, 0, "0", "COMPRA"},
        {16, "000001", "2026-02-01", 2.0, 0.0, 0, 7, 0, "L1", "DEVOLUCAO"},
        {17, "999999", "2026-02-10", 0.0, 2.0, 0, 0, 3, "0", "SEM PRODUTO"},
        {18, "000009", "2026-02-03", 0.04, 0.0, 1, 0, 0, "0", "SOBRA"},
    };
    // SDATA receives the lot: row 4 has NULL and row 5 has '', the two values that the monthly
    // report's lot clean-up turns into '0'.
    for (const QVariantList& m : movimentos)
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, PEDIDO, CLIENTE, CCUSTO, SDATA, HISTORICO) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  m);
}

// Outcome of one launcher run: the document the preview last showed and how many previews opened.
// previas stays 0 when the launcher refuses the input or the query fails.
struct Execucao
{
    // Left default-constructed when no preview opens.
    Documento doc;
    int previas = 0;
};

// Clica o botão com a prévia roteirizada; devolve o documento que a prévia mostrou.
Execucao roda(InteracaoTeste& i, QPushButton* botao,
              const std::function<void(relatorio::VisualizarImpressao&)>& naPrevia = {})
{
    // Filled by the script below during the click, then returned by value.
    Execucao e;
    // Assigning under the dialog's name replaces any earlier script, so each call counts only the
    // previews of its own click.
    i.roteiros["VisualizarImpressao"] = [&](QDialog& d) {
        auto& v = static_cast<relatorio::VisualizarImpressao&>(d);
        e.doc = v.documento();
        ++e.previas;
        // Lets a test act inside the open preview; mensalSalvaPdf uses it to click the save
        // button.
        if (naPrevia)
            naPrevia(v);
        // The 1 is the result handed back for the preview dialog, the same value as
        // QDialog::Accepted.
        return 1;
    };
    // The click runs the whole launcher. When it returns, e holds the preview's document, or
    // previas is still 0.
    botao->click();
    return e;
}

// Os textos aparados (os números saem alinhados em 12 caracteres).
QStringList aparados(const QStringList& textos)
{
    QStringList r;
    for (const QString& t : textos)
        r << t.trimmed();
    return r;
}

// The defaults span February 2026, the period the fixture comments are written for. Tests pass
// other strings to reach the invalid-date paths.
void periodo(QLineEdit* de, QLineEdit* ate, const QString& a = "01/02/26", const QString& b = "28/02/26")
{
    de->setText(a);
    ate->setText(b);
}

// Reads the saved PDF back through the external pdftotext tool. -layout keeps each report row on
// one text line, so its fields can be matched in sequence. If the tool does not start or does not
// finish in time, the text is empty and the checks fail.
QString pdfTexto(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(kEsperaMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstBalancetes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row. m_i then points at the recorder whose
    // scripted answers, messages and preview scripts the tests set and read.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void mensalAbreComOsPadroes();
    void mensalPorEscolha_data();
    void mensalPorEscolha();
    void mensalDataErradaNormalizaEAvisa();
    void mensalSalvaPdf();
    void fornecedorPorEscolha_data();
    void fornecedorPorEscolha();
    void fornecedorDatasFaltando_data();
    void fornecedorDatasFaltando();
    void centroPorEscolha_data();
    void centroPorEscolha();
    void clientePorEscolha_data();
    void clientePorEscolha();
    void fichaSaldoEOrdem_data();
    void fichaSaldoEOrdem();
    void fichaCodigoEDatas();
    void erroDoBancoMostraEReabilita();

private:
    // Not owned: the recorder comes from InteracaoTeste::Instala and is never deleted here.
    InteracaoTeste* m_i = nullptr;
};

void TstBalancetes::mensalAbreComOsPadroes()
{
    BancoTeste banco;
    fixture(banco);
    TFormBalMen f;
    QCOMPARE(f.windowTitle(), QString("Balancete Mensal"));
    QCOMPARE(f.ComboBox1->currentText(), QString("000000-Todos"));
    QCOMPARE(f.ComboBox1->itemText(2), QString("000002-ELETRICA"));
    QCOMPARE(f.RadioGroup1->itemIndex(), 1);
    QCOMPARE(f.RadioGroup4->itemIndex(), 0);
    QCOMPARE(f.RadioGroup4->botao(2)->text(), QString("Cusro medio"));
    QCOMPARE(f.RadioGroup3->itemIndex(), 1);
    QCOMPARE(f.RadioGroup3->botao(1)->text(), QString("Positivo"));
    QCOMPARE(f.BitBtn2->text(), QString("fo"));
    QCOMPARE(f.MaskEdit1->accessibleName(), QString("Periodo"));
    QVERIFY(f.MaskEdit1->toolTip().startsWith("Informar o periodo"));
    QCOMPARE(f.Label5->text(), QString("Esse relatório pode demorar um pouco a sua emissão"));
}

// Each row picks the value kind, the sign filter and the group item. A line total is ATUAL times
// the unit value. For 000001 that gives 13 × 2,00 = 26,00 at cost, 13 × 3,00 = 39,00 at sale and
// 13 × 2,50 = 32,50 at average.
void TstBalancetes::mensalPorEscolha_data()
{
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("grupo"); // item da caixa
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("unitarios");
    QTest::addColumn<QStringList>("totais");
    QTest::addColumn<QStringList>("valorGrupo");
    QTest::addColumn<QString>("geral");

    // The expected order is by group and then by name: ARRUELA, PARAFUSO, PREGO under FERRAGENS,
    // then FIO, LAMPADA, TOMADA under ELETRICA. 000007, moved only in March, is absent.
    const QStringList todos{"000002", "000001", "000009", "000003", "78912345678901", "000005"};
    // Group 1 is 0 + 26 + 0 = 26 and group 2 is −10 + 20 − 10 = 0, so the grand total is 26,00.
    QTest::newRow("custo, todos") << 0 << 0 << 0 << "Custo" << todos
                                  << QStringList{"1,00", "2,00", "0,00", "10,00", "4,00", "1,00"}
                                  << QStringList{"0,00", "26,00", "0,00", "-10,00", "20,00", "-10,00"}
                                  << QStringList{"26,00", "0,00"} << "26,00";
    // Dropping the negative lines of 000003 and 000005 leaves group 2 at 20, and the grand total
    // becomes 26 + 20 = 46.
    QTest::newRow("custo, positivo: saem os de saldo negativo")
        << 0 << 1 << 0 << "Custo" << QStringList{"000002", "000001", "000009", "78912345678901"}
        << QStringList{"1,00", "2,00", "0,00", "4,00"} << QStringList{"0,00", "26,00", "0,00", "20,00"}
        << QStringList{"26,00", "20,00"} << "46,00";
    // At sale price, 000003 is −1 × 20 = −20 and 000005 is −10 × 1 = −10. Group 2 is −20 + 25 − 10
    // = −5 and the total is 39 − 5 = 34.
    QTest::newRow("venda, todos") << 1 << 0 << 0 << "Venda" << todos
                                  << QStringList{"1,50", "3,00", "0,00", "20,00", "5,00", "1,00"}
                                  << QStringList{"0,00", "39,00", "0,00", "-20,00", "25,00", "-10,00"}
                                  << QStringList{"39,00", "-5,00"} << "34,00";
    // 000002 has MEDIO 0, so its unit shows its cost, 1,00. Group 2 is −15 + 22,50 − 10 = −2,50
    // and the total is 32,50 − 2,50 = 30,00.
    QTest::newRow("médio: MEDIO 0 vale o custo")
        << 2 << 0 << 0 << "Medio" << todos << QStringList{"1,00", "2,50", "0,00", "15,00", "4,50", "1,00"}
        << QStringList{"0,00", "32,50", "0,00", "-15,00", "22,50", "-10,00"} << QStringList{"32,50", "-2,50"}
        << "30,00";
    // Item 2 keeps only ELETRICA, whose three totals cancel out, so both the single group value
    // and the grand total are 0,00.
    QTest::newRow("grupo 2") << 0 << 0 << 2 << "Custo" << QStringList{"000003", "78912345678901", "000005"}
                             << QStringList{"10,00", "4,00", "1,00"} << QStringList{"-10,00", "20,00", "-10,00"}
                             << QStringList{"0,00"} << "0,00";
}

void TstBalancetes::mensalPorEscolha()
{
    QFETCH(int, valor);
    QFETCH(int, filtro);
    QFETCH(int, grupo);
    QFETCH(QString, titulo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, unitarios);
    QFETCH(QStringList, totais);
    QFETCH(QStringList, valorGrupo);
    QFETCH(QString, geral);
    BancoTeste banco;
    fixture(banco);
    TFormBalMen f;
    f.RadioGroup4->setItemIndex(valor);
    f.RadioGroup3->setItemIndex(filtro);
    f.ComboBox1->setCurrentIndex(grupo);
    periodo(f.MaskEdit1, f.MaskEdit2);
    const Execucao e = roda(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(e.previas, 1);
    const Documento& d = e.doc;
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(d.textosDe("Valor"), unitarios);
    QCOMPARE(d.textosDe("Total"), totais);
    QCOMPARE(d.textosDe("ValorGrupo"), valorGrupo);
    QCOMPARE(aparados(d.textosDe("ValorGeral")), QStringList{geral});
    QCOMPARE(d.textosDe("TituloValor"), QStringList{titulo});
    QCOMPARE(d.textosDe("Titulo"), QStringList{"Quorvel - Balanço"});
    QCOMPARE(d.textosDe("Data"), QStringList{"01/02/26 a 28/02/26"});
    QCOMPARE(d.papel.id(), QPageSize::Letter);
    // Per-line quantities are pinned only for the unfiltered, all-groups rows. For example, 000003
    // has 2 before, 0 in and 3 out, so 2 + 0 − 3 = −1. The group entries are 3 + 7 + 0 = 10 and 0
    // + 6 + 0 = 6.
    if (grupo == 0 && filtro == 0) {
        // Anterior, entradas, saídas e atual de cada linha; o grupo soma entradas e saídas.
        QCOMPARE(d.textosDe("Anterior"), (QStringList{"0,0", "10,0", "0,0", "2,0", "0,0", "-5,0"}));
        QCOMPARE(d.textosDe("Entrada"), (QStringList{"3,0", "7,0", "0,0", "0,0", "6,0", "0,0"}));
        QCOMPARE(d.textosDe("Saida"), (QStringList{"3,0", "4,0", "0,0", "3,0", "1,0", "5,0"}));
        QCOMPARE(d.textosDe("Atual"), (QStringList{"0,0", "13,0", "0,0", "-1,0", "5,0", "-10,0"}));
        QCOMPARE(d.textosDe("EntGrupo"), (QStringList{"10,0", "6,0"}));
        QCOMPARE(d.textosDe("SaiGrupo"), (QStringList{"7,0", "9,0"}));
        QCOMPARE(d.textosDe("Grupo"), (QStringList{"000001", "000002"}));
        // Row 4 is the 14-character code. Its name shows the report did not take the 13-character
        // LAMPADA TREZE.
        QCOMPARE(d.textosDe("Nome").value(4), QString("LAMPADA"));
    }
    // The launcher re-enables its button after the run, and the second run below relies on that.
    QVERIFY(f.BitBtn2->isEnabled());
    // De novo: a tabela e os totais recomeçam do zero.
    QCOMPARE(roda(*m_i, f.BitBtn2).doc.textos(0), d.textos(0));
}

void TstBalancetes::mensalDataErradaNormalizaEAvisa()
{
    BancoTeste banco;
    fixture(banco);
    TFormBalMen f;
    // 31/02/26 is not a valid date, so the run ends with the warning and no preview opens.
    periodo(f.MaskEdit1, f.MaskEdit2, "31/02/26", "28/02/26");
    const Execucao e = roda(*m_i, f.BitBtn2);
    QCOMPARE(e.previas, 0);
    QCOMPARE(m_i->textos(), QStringList{"      data informada errada...      "});
    // A normalização dos lotes já rodou.
    QCOMPARE(banco.conta("ESTFIC", "SDATA IS NULL OR SDATA = ''"), 0);
    // Row 4 (NULL) and row 5 ('') join the seven rows already at '0', making nine. This shows the
    // lot clean-up ran before the date check refused the period.
    QCOMPARE(banco.conta("ESTFIC", "SDATA = '0'"), 9);
    QVERIFY(f.BitBtn2->isEnabled());
}

void TstBalancetes::mensalSalvaPdf()
{
    BancoTeste banco;
    fixture(banco);
    QTemporaryDir dir;
    // The file name the recorder answers when the report asks where to save, so the PDF lands in
    // the temporary directory.
    m_i->arquivos = {dir.filePath("bal.pdf")};
    TFormBalMen f;
    f.RadioGroup3->setItemIndex(0);
    periodo(f.MaskEdit1, f.MaskEdit2);
    roda(*m_i, f.BitBtn2, [](relatorio::VisualizarImpressao& v) { v.BotaoSalva->click(); });
    QVERIFY(m_i->erros().isEmpty());
    const QString texto = pdfTexto(dir.filePath("bal.pdf"));
    // Matches 000001's row: NCM 73181500, previous 10,0, in 7,0, out 4,0, current 13,0, unit 2,00
    // and total 26,00, with any spacing the layout puts between columns.
    QVERIFY2(texto.contains(QRegularExpression("000001\\s+PARAFUSO\\s+73181500\\s+UN\\s+10,0\\s+7,0\\s+4,0\\s+13,0\\s+"
                                               "2,00\\s+26,00")),
             qPrintable(texto));
    QVERIFY(texto.contains(QRegularExpression("CENTRO DE CUSTO :\\s+000002")));
    QVERIFY(texto.contains(QRegularExpression("TOTAL GERAL\\s+26,00")));
}

// The heading comes from PRODUTOS.FORNECEDOR matched to the supplier code. 000003, the
// 14-character code and 000005 carry 2 and sit under "00002 - LUZ NORTE", the supplier with ID 1.
void TstBalancetes::fornecedorPorEscolha_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("grupos");
    QTest::addColumn<QStringList>("totais");
    QTest::addColumn<QStringList>("valorGrupo");
    QTest::addColumn<QString>("geral");
    // O custo é o médio, ou o custo quando o médio é 0; a entrada de 0,04 não aparece.
    QTest::newRow("todos") << 0 << QStringList{"000002", "000001", "000003", "78912345678901", "000005"}
                           << QStringList{"00001 - ACO SUL", "00002 - LUZ NORTE"}
                           << QStringList{"0,00", "32,50", "-15,00", "22,50", "-10,00"} << QStringList{"32,50", "-2,50"}
                           << "30,00";
    // Item 1 is LUZ NORTE. Its totals −15,00 + 22,50 − 10,00 = −2,50 are both the group value and
    // the grand total.
    QTest::newRow("fornecedor 2") << 1 << QStringList{"000003", "78912345678901", "000005"}
                                  << QStringList{"00002 - LUZ NORTE"} << QStringList{"-15,00", "22,50", "-10,00"}
                                  << QStringList{"-2,50"} << "-2,50";
}

void TstBalancetes::fornecedorPorEscolha()
{
    QFETCH(int, item);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, grupos);
    QFETCH(QStringList, totais);
    QFETCH(QStringList, valorGrupo);
    QFETCH(QString, geral);
    BancoTeste banco;
    fixture(banco);
    TTabela tabela;
    TFormEstFor f;
    QCOMPARE(f.windowTitle(), QString("Estoque por Fornecedor"));
    // Os fornecedores na ordem da tabela.
    QCOMPARE(f.ComboBox1->itemText(0), QString("00000 - Todos"));
    // Item 1 is the supplier inserted first (ID 1, code 2), not the one with the lowest code.
    QCOMPARE(f.ComboBox1->itemText(1), QString("00002 - LUZ NORTE"));
    f.ComboBox1->setCurrentIndex(item);
    periodo(f.MaskEdit1, f.MaskEdit2);
    const Execucao e = roda(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const Documento& d = e.doc;
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(d.textosDe("Grupo"), grupos);
    QCOMPARE(aparados(d.textosDe("Total")), totais);
    QCOMPARE(aparados(d.textosDe("ValorGrupo")), valorGrupo);
    QCOMPARE(aparados(d.textosDe("ValorGeral")), QStringList{geral});
    QCOMPARE(d.papel.id(), QPageSize::A4);
    // After the run, MaskEdit3 holds the day before the start date: 01/02/26 minus one day is
    // 31/01/26.
    QCOMPARE(f.MaskEdit3->text(), QString("31/01/26"));
    if (item == 0) {
        QCOMPARE(aparados(d.textosDe("Atual")), (QStringList{"0,0", "13,0", "-1,0", "5,0", "-10,0"}));
        // The product text joins the name with COR and NUMERO: PARAFUSO, AZUL and 10.
        QCOMPARE(d.textosDe("Produto").value(1), QString("PARAFUSO AZUL/10"));
        QCOMPARE(d.textosDe("Forn").value(1), QString(" 0001"));
        QCOMPARE(aparados(d.textosDe("EntGrupo")), (QStringList{"10,0", "6,0"}));
    }
    // Depois da prévia, o lançador se fecha.
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstBalancetes::fornecedorDatasFaltando_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("mensagem");
    // An empty start date and an end on day 32 each give their own message, and neither opens a
    // preview.
    QTest::newRow("inicial") << ""
                             << "28/02/26"
                             << "  Falta a a data inicial..   ";
    QTest::newRow("final") << "01/02/26"
                           << "32/02/26"
                           << "  Falta a a data final..   ";
}

void TstBalancetes::fornecedorDatasFaltando()
{
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, mensagem);
    BancoTeste banco;
    fixture(banco);
    TTabela tabela;
    TFormEstFor f;
    periodo(f.MaskEdit1, f.MaskEdit2, de, ate);
    QCOMPARE(roda(*m_i, f.BitBtn2).previas, 0);
    QCOMPARE(m_i->textos(), QStringList{mensagem});
    // The button is enabled again after the refusal, so the user can correct the date and run it
    // again.
    QVERIFY(f.BitBtn2->isEnabled());
}

void TstBalancetes::centroPorEscolha_data()
{
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("digitado"); // vazio: o primeiro centro
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("saidas");
    QTest::addColumn<QStringList>("totais");
    QTest::addColumn<QStringList>("nomesGrupo");
    QTest::addColumn<QStringList>("valorGrupo");
    // The default is centre 3 (OFICINA). Its February outputs are 999999 ×2, 000001 ×4, 000003 ×3
    // and the 14-character code ×1, which at cost give 0, 8, 30 and 4. 999999 has no product, so
    // it falls under "Nao encontrado...".
    QTest::newRow("primeiro centro, custo")
        << 0 << "" << QStringList{"999999", "000001", "000003", "78912345678901"}
        << QStringList{"2,0", "4,0", "3,0", "1,0"} << QStringList{"0,00", "8,00", "30,00", "4,00"}
        << QStringList{"Nao encontrado...", "FERRAGENS", "ELETRICA"} << QStringList{"0,00", "8,00", "34,00"};
    // Typing 000000 takes every centre and adds 000002 ×3 and 000005 ×5 from centre 5. FERRAGENS
    // becomes 3 + 8 = 11 and ELETRICA 30 + 4 + 5 = 39. Row 13 of 000005 is in January and stays
    // out.
    QTest::newRow("000000: todos, custo")
        << 0 << "000000" << QStringList{"999999", "000002", "000001", "000003", "78912345678901", "000005"}
        << QStringList{"2,0", "3,0", "4,0", "3,0", "1,0", "5,0"}
        << QStringList{"0,00", "3,00", "8,00", "30,00", "4,00", "5,00"}
        << QStringList{"Nao encontrado...", "FERRAGENS", "ELETRICA"} << QStringList{"0,00", "11,00", "39,00"};
    // Here an average of 0 is not replaced by cost: 000002, with MEDIO 0, totals 0,00, while
    // 000005 gives 5 × 1,00 = 5,00.
    QTest::newRow("centro 5 digitado, médio 0 vale 0")
        << 2 << "000005" << QStringList{"000002", "000005"} << QStringList{"3,0", "5,0"} << QStringList{"0,00", "5,00"}
        << QStringList{"FERRAGENS", "ELETRICA"} << QStringList{"0,00", "5,00"};
}

void TstBalancetes::centroPorEscolha()
{
    QFETCH(int, valor);
    QFETCH(QString, digitado);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, saidas);
    QFETCH(QStringList, totais);
    QFETCH(QStringList, nomesGrupo);
    QFETCH(QStringList, valorGrupo);
    BancoTeste banco;
    fixture(banco);
    TFormBalCen f;
    QCOMPARE(f.windowTitle(), QString("Relatorio por Centro de Custo (Saida)"));
    QCOMPARE(f.ComboBox1->count(), 2);
    QCOMPARE(f.ComboBox1->currentText(), QString("000003  -  OFICINA"));
    f.RadioGroup4->setItemIndex(valor);
    // setEditText puts text in the box that need not match an item, as a user typing there would.
    if (!digitado.isEmpty())
        f.ComboBox1->setEditText(digitado);
    periodo(f.MaskEdit1, f.MaskEdit2);
    const Execucao e = roda(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const Documento& d = e.doc;
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(aparados(d.textosDe("Saida")), saidas);
    QCOMPARE(aparados(d.textosDe("Total")), totais);
    QCOMPARE(d.textosDe("NomeGrupo"), nomesGrupo);
    QCOMPARE(aparados(d.textosDe("ValorGrupo")), valorGrupo);
    QCOMPARE(d.textosDe("Periodo1"), QStringList{"Periodo de 01/02/26 a 28/02/26"});
    // The header repeats whatever the box shows, typed text included.
    QCOMPARE(d.textosDe("Quarta"), QStringList{f.ComboBox1->currentText()});
    QCOMPARE(d.textosDe("TituloValor"), QStringList{valor == 0 ? "Custo" : "Medio"});
}

void TstBalancetes::clientePorEscolha_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("totais");
    QTest::addColumn<QStringList>("valorDia");
    QTest::addColumn<QString>("geral");
    // Dois movimentos no primeiro dia, na ordem do ID; a entrada de devolução sai com saída 0.
    QTest::newRow("primeiro cliente, custo")
        << 0 << 0 << QStringList{"000001", "000001", "78912345678901", "000002"}
        << QStringList{"8,00", "0,00", "4,00", "3,00"} << QStringList{"8,00", "4,00", "3,00"} << "15,00";
    // At average, 000001 gives 4 × 2,50 = 10,00 and the 14-character code 1 × 4,50. 000002, with
    // MEDIO 0, stays at 0, for a total of 14,50.
    QTest::newRow("primeiro cliente, médio 0 vale 0")
        << 0 << 2 << QStringList{"000001", "000001", "78912345678901", "000002"}
        << QStringList{"10,00", "0,00", "4,50", "0,00"} << QStringList{"10,00", "4,50", "0,00"} << "14,50";
    // Client 12 at sale price: 000005 gives 5 × 1 = 5 on 02-12 and 000003 gives 3 × 20 = 60 on
    // 02-20, a total of 65.
    QTest::newRow("cliente 12, venda") << 1 << 1 << QStringList{"000005", "000003"} << QStringList{"5,00", "60,00"}
                                       << QStringList{"5,00", "60,00"} << "65,00";
}

void TstBalancetes::clientePorEscolha()
{
    QFETCH(int, item);
    QFETCH(int, valor);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, totais);
    QFETCH(QStringList, valorDia);
    QFETCH(QString, geral);
    BancoTeste banco;
    fixture(banco);
    TFormBalCli f;
    QCOMPARE(f.windowTitle(), QString("Balancete por Cliente (Saida)"));
    // Pela ordem do código, o nome em 20 caracteres, sem item de todos.
    QCOMPARE(f.ComboBox1->itemText(0), QString("000007  -  MARIA APARECIDA DOS "));
    // Two clients and no "all" item, so index 0 is client code 7 and index 1 is client code 12.
    QCOMPARE(f.ComboBox1->count(), 2);
    f.ComboBox1->setCurrentIndex(item);
    f.RadioGroup1->setItemIndex(valor);
    periodo(f.MaskEdit1, f.MaskEdit2);
    const Execucao e = roda(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const Documento& d = e.doc;
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(aparados(d.textosDe("Total")), totais);
    QCOMPARE(aparados(d.textosDe("ValorDia")), valorDia);
    QCOMPARE(aparados(d.textosDe("ValorGeral")), QStringList{geral});
    QCOMPARE(d.textosDe("Quarta"), QStringList{f.ComboBox1->currentText()});
    QCOMPARE(d.textosDe("Periodo"), QStringList{"Periodo de 01/02/26 a 28/02/26"});
    // The title follows RadioGroup1's index: 0 is cost, 1 is sale and 2 is average.
    const char* titulos[] = {"CUSTO", "VALOR", "MEDIO"};
    QCOMPARE(d.textosDe("TituloValor"), QStringList{titulos[valor]});
    if (item == 0 && valor == 0)
        QCOMPARE(aparados(d.textosDe("Saida")), (QStringList{"4,0", "0,0", "1,0", "3,0"}));
}

void TstBalancetes::fichaSaldoEOrdem_data()
{
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QStringList>("historicos");
    QTest::addColumn<QStringList>("estoques");
    QTest::addColumn<QStringList>("totais");
    // Saldo de 01/01/1980 até a véspera: 10 + 100 (a linha de 1979 não conta; a do primeiro dia é linha).
    // A devolução, gravada depois com data anterior, sai depois das outras.
    QTest::newRow("sem filtro") << ""
                                << ""
                                << "110" << QStringList{"VENDA", "COMPRA", "DEVOLUCAO"}
                                << QStringList{"106,0", "111,0", "113,0"} << QStringList{"7,0", "4,0"};
    // Supplier 1 matches PEDIDO = 1. The opening balance keeps only January's +10, because the
    // 2000 row has PEDIDO 0. The only February match is COMPRA, so 10 + 5 = 15.
    QTest::newRow("fornecedor 1") << "1"
                                  << ""
                                  << "10" << QStringList{"COMPRA"} << QStringList{"15,0"} << QStringList{"5,0", "0,0"};
    // Client 7 has no rows before February, so the balance starts at 0: −4 gives −4, then +2 gives
    // −2.
    QTest::newRow("cliente 7") << ""
                               << "7"
                               << "0" << QStringList{"VENDA", "DEVOLUCAO"} << QStringList{"-4,0", "-2,0"}
                               << QStringList{"2,0", "4,0"};
    // No row has both PEDIDO 1 and CLIENTE 7, so the document has no lines and both totals are
    // zero.
    QTest::newRow("os dois: nada") << "1"
                                   << "7"
                                   << "0" << QStringList{} << QStringList{} << QStringList{"0,0", "0,0"};
    // Text in the supplier field acts as no filter and is rewritten to "0", which the check after
    // the run confirms.
    QTest::newRow("texto no fornecedor: sem filtro")
        << "abc"
        << ""
        << "110" << QStringList{"VENDA", "COMPRA", "DEVOLUCAO"} << QStringList{"106,0", "111,0", "113,0"}
        << QStringList{"7,0", "4,0"};
}

void TstBalancetes::fichaSaldoEOrdem()
{
    QFETCH(QString, fornecedor);
    QFETCH(QString, cliente);
    QFETCH(QString, saldo);
    QFETCH(QStringList, historicos);
    QFETCH(QStringList, estoques);
    QFETCH(QStringList, totais);
    BancoTeste banco;
    fixture(banco);
    TFormFicMov2 f;
    QCOMPARE(f.windowTitle(), QString("Ficha de Movimento"));
    f.Edit1->setText("1");
    // Called directly instead of through focus loss. It pads "1" to six digits and fills in the
    // product name.
    f.Edit1Exit();
    QCOMPARE(f.Edit1->text(), QString("000001"));
    QCOMPARE(f.Edit2->text(), QString("PARAFUSO"));
    f.Edit3->setText(fornecedor);
    f.Edit4->setText(cliente);
    periodo(f.MaskEdit1, f.MaskEdit2);
    const Execucao e = roda(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // The opening balance that the run computed for the chosen period and filters.
    QCOMPARE(f.saldo->text(), saldo);
    const Documento& d = e.doc;
    QCOMPARE(d.textosDe("Historico"), historicos);
    QCOMPARE(d.textosDe("Estoque"), estoques);
    // Entry total first, then output total.
    QCOMPARE(d.textosDe("TotalEntrada") + d.textosDe("TotalSaida"), totais);
    QCOMPARE(d.textosDe("RotQuarta"), QStringList{"PRODUTO  : PARAFUSO"});
    QCOMPARE(d.textosDe("Periodo"), QStringList{"Periodo de 01/02/26 - 28/02/26"});
    if (fornecedor == "abc")
        QCOMPARE(f.Edit3->text(), QString("0"));
    // Pela prévia, uma nova composição dá a mesma ficha.
    QCOMPARE(roda(*m_i, f.BitBtn2).doc.textosDe("Estoque"), estoques);
}

void TstBalancetes::fichaCodigoEDatas()
{
    BancoTeste banco;
    fixture(banco);
    TFormFicMov2 f;
    // O código de 14 caracteres fica como está, e a ficha é a dele (não a do código de 13).
    f.Edit1->setText("78912345678901");
    f.Edit1Exit();
    QCOMPARE(f.Edit2->text(), QString("LAMPADA"));
    QCOMPARE(f.BitBtn2->toolTip(), lancador::DicaImprimir());
    periodo(f.MaskEdit1, f.MaskEdit2);
    Execucao e = roda(*m_i, f.BitBtn2);
    // The 14-character code starts at 0: +6 gives 6, then −1 gives 5.
    QCOMPARE(e.doc.textosDe("Estoque"), (QStringList{"6,0", "5,0"}));
    // Produto que não existe.
    f.Edit1->setText("4321");
    f.Edit1Exit();
    // An unknown code only shows the message. limpa then clears the recorded texts, so the next
    // count starts from zero.
    QCOMPARE(m_i->textos(), QStringList{"        Produto Nao Localizado          "});
    m_i->limpa();
    // Data errada: a mensagem com o texto do erro, sem ficha.
    f.Edit1->setText("000001");
    // 30/02/26 is invalid. The message starts with the text of the offending date.
    periodo(f.MaskEdit1, f.MaskEdit2, "01/02/26", "30/02/26");
    e = roda(*m_i, f.BitBtn2);
    QCOMPARE(e.previas, 0);
    QCOMPARE(m_i->textos().size(), 1);
    QVERIFY2(m_i->textos().at(0).startsWith("Erro em uma das datas'30/02/26'"), qPrintable(m_i->textos().at(0)));
    QVERIFY(f.BitBtn2->isEnabled());
}

void TstBalancetes::erroDoBancoMostraEReabilita()
{
    BancoTeste banco;
    fixture(banco);
    TTabela tabela;
    TFormBalMen men;
    TFormEstFor forn;
    TFormBalCen cen;
    TFormBalCli cli;
    TFormFicMov2 fic;
    fic.Edit1->setText("000001");
    periodo(men.MaskEdit1, men.MaskEdit2);
    periodo(forn.MaskEdit1, forn.MaskEdit2);
    periodo(cen.MaskEdit1, cen.MaskEdit2);
    periodo(cli.MaskEdit1, cli.MaskEdit2);
    periodo(fic.MaskEdit1, fic.MaskEdit2);
    // The table is dropped after all five forms are built, so only the report runs meet the
    // missing table.
    banco.executa("DROP TABLE ESTFIC");
    for (QPushButton* b : {men.BitBtn2, forn.BitBtn2, cen.BitBtn2, cli.BitBtn2, fic.BitBtn2}) {
        // Clearing before each button makes the count check exactly one error per launcher.
        m_i->limpa();
        QCOMPARE(roda(*m_i, b).previas, 0);
        QCOMPARE(m_i->erros().size(), 1);
        // Each button comes back enabled after the failure.
        QVERIFY(b->isEnabled());
    }
    // The supplier launcher is not accepted after a failed run, unlike after the successful
    // preview in fornecedorPorEscolha.
    QCOMPARE(forn.result(), 0);
}

QUORVEL_TESTE(TstBalancetes)
#include "tst_balancetes.moc"
