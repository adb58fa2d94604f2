// Listagens sem regravação: estoque mínimo, contagem, entradas e saídas, tabela de venda, listagem geral,
// fornecedores e clientes.
#include "Fixturas.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "db/Conversao.h"
#include "reports/Lancador.h"
#include "reports/UnitContar.h"
#include "reports/UnitEntrada.h"
#include "reports/UnitEstMin.h"
#include "reports/UnitListGeral.h"
#include "reports/UnitRelCli.h"
#include "reports/UnitRelFor.h"
#include "reports/UnitRelSai.h"
#include "reports/UnitVenda.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Runs each report launcher form against the FixturaListagens data. It clicks the print button
// through Executa and checks the texts the preview document holds under each named item. Every
// test builds its own BancoTeste, so rows written by one test never reach another.
class TstListagens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Before each test, installs the scripted interaction, resets the session and pins "now" to
    // 28/02/2026 10:00. Default dates, the "today" printed in reports and the period limits then
    // stay the same on every run.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        db::FixaAgora(QDateTime(QDate(2026, 2, 28), QTime(10, 0)));
    }
    // An empty QDateTime releases the pinned clock, so later test classes see the real time again.
    void cleanup() { db::FixaAgora({}); }

    void estoqueMinimo();
    void contagem_data();
    void contagem();
    void movimentos_data();
    void movimentos();
    void movimentosRecusados_data();
    void movimentosRecusados();
    void tabelaDeVenda_data();
    void tabelaDeVenda();
    void listagemGeral_data();
    void listagemGeral();
    void cadastros_data();
    void cadastros();

private:
    // Set in init and read by every test for the errors and messages the scripted interaction
    // collected; it is null before the first init.
    InteracaoTeste* m_i = nullptr;
};

void TstListagens::estoqueMinimo()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormEstMin f;
    QCOMPARE(f.windowTitle(), QString("Listagem de Estoque Minimo"));
    // Executa clicks BitBtn2 under the scripted interaction and returns what the preview received.
    // The errors are checked first so a failing report shows its message instead of a confusing
    // column mismatch.
    const Previa p = Executa(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // Todo produto com movimento, de qualquer data; os códigos sem produto ficam de fora.
    QCOMPARE(p.doc.textosDe("Codigo"), (QStringList{"000001", "000002", "000003", "000005"}));
    // Balances line up with the codes above: 000001 has 111, 000002 has 0 and 000003 is negative
    // at -2.
    QCOMPARE(p.doc.textosDe("Atual"), (QStringList{"111", "0", "-2", "1"}));
    QCOMPARE(p.doc.textosDe("Minimo"), (QStringList{"5", "10", "0", "2"}));
    QCOMPARE(p.doc.textosDe("Custo"), (QStringList{"2", "1", "10", "3"}));
    // Four product rows give only two group texts, so the group code is printed once for each
    // group, not on every row.
    QCOMPARE(p.doc.textosDe("Grupo"), (QStringList{"000001", "000002"}));
    QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Estoque Minimo"});
    // This listing is not bound to a period, so no date item is printed.
    QVERIFY(p.doc.textosDe("Data").isEmpty());
    QCOMPARE(p.doc.exportacoes.size(), 3);
}

// Columns are the group combo index, the order radio index (0 by code, 1 alphabetical), the
// balance filter radio index, and the codes and balances expected in printed order.
void TstListagens::contagem_data()
{
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("atual");
    // Saldos de 01/01/2001 até hoje (28/02/26): o movimento de 2000 e o de março não contam.
    QTest::newRow("todos, código") << 0 << 0 << 1 << QStringList{"000001", "000002", "000003", "000005"}
                                   << QStringList{"6,0", "0,0", "-2,0", "1,0"};
    QTest::newRow("todos, alfabética") << 0 << 1 << 1 << QStringList{"000002", "000001", "000005", "000003"}
                                       << QStringList{"0,0", "6,0", "1,0", "-2,0"};
    // Combo item 2 is group 2, which holds only 000003 and 000005; alphabetically the product
    // 000005 comes first.
    QTest::newRow("grupo 2, alfabética") << 2 << 1 << 1 << QStringList{"000005", "000003"}
                                         << QStringList{"1,0", "-2,0"};
    // Filter 0 keeps only non-zero balances: 000002, with 0,0, drops out, while the negative
    // 000003 stays.
    QTest::newRow("somente com saldos") << 0 << 0 << 0 << QStringList{"000001", "000003", "000005"}
                                        << QStringList{"6,0", "-2,0", "1,0"};
}

// The form defaults (filter 1, order 0) are checked before the row's choices are applied, so a
// changed default is caught even by rows that set the same values.
void TstListagens::contagem()
{
    QFETCH(int, grupo);
    QFETCH(int, ordem);
    QFETCH(int, filtro);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, atual);
    BancoTeste banco;
    FixturaListagens(banco);
    TFormContar f;
    QCOMPARE(f.windowTitle(), QString("Listagem para Contar Estoque"));
    QCOMPARE(f.RadioGroup4->itemIndex(), 1);
    QCOMPARE(f.RadioGroup1->itemIndex(), 0);
    f.ComboBox1->setCurrentIndex(grupo);
    f.RadioGroup1->setItemIndex(ordem);
    f.RadioGroup4->setItemIndex(filtro);
    const Previa p = Executa(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(p.doc.textosDe("Codigo"), codigos);
    QCOMPARE(p.doc.textosDe("Atual"), atual);
    QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Contar Estoque"});
    // The column details are checked only for rows whose first printed line is 000001, which is
    // true of both code-ordered rows and of neither alphabetical one.
    if (codigos.first() == "000001") {
        QCOMPARE(p.doc.textosDe("Local").first(), QString("A1"));
        QCOMPARE(p.doc.textosDe("Fornecedor").first(), QString("7"));
        // Here the minimum prints with one decimal ("5,0"), while the minimum-stock listing prints
        // the same value as "5".
        QCOMPARE(p.doc.textosDe("Minimo").first(), QString("5,0"));
    }
}

// Columns are the form type (entries or exits), the invoice text typed, and the expected codes and
// names. The last column holds the totals: one Total for entries, or sale, cost and exits totals
// for exits.
void TstListagens::movimentos_data()
{
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QStringList>("totais");
    QTest::newRow("entradas, todas") << true << "0" << QStringList{"000001", "999999", "000005", "000002"}
                                     << QStringList{"PARAFUSO", "", "ÁGUA", "ARRUELA"} << QStringList{"76,00"};
    // The surrounding blanks are accepted, and only the line of invoice 100 is listed.
    QTest::newRow("entradas, nota 100") << true << " 100 " << QStringList{"000001"} << QStringList{"PARAFUSO"}
                                        << QStringList{"20,00"};
    // " 0 " behaves exactly like "0": blanks are ignored and zero still means every invoice.
    QTest::newRow("entradas, zero com brancos")
        << true << " 0 " << QStringList{"000001", "999999", "000005", "000002"}
        << QStringList{"PARAFUSO", "", "ÁGUA", "ARRUELA"} << QStringList{"76,00"};
    // Venda de um produto excluído: nome vazio e preço 0,00, nada no total de venda.
    QTest::newRow("saídas, todas") << false << "0" << QStringList{"000003", "000002", "888888", "000001"}
                                   << QStringList{"FIO", "ARRUELA", "", "PARAFUSO"}
                                   << QStringList{"56,50", "36,00", "10,00"};
    // Invoice 300 is a subset of the exits row above, so its three totals are partial: 16,50 of
    // 56,50 for the sale total.
    QTest::newRow("saídas, nota 300") << false << "300" << QStringList{"000002", "888888", "000001"}
                                      << QStringList{"ARRUELA", "", "PARAFUSO"}
                                      << QStringList{"16,50", "16,00", "8,00"};
    // An invoice with no lines still produces the report, with empty lists and all three totals
    // printed as 0,00.
    QTest::newRow("saídas, nota sem linhas")
        << false << "12345" << QStringList{} << QStringList{} << QStringList{"0,00", "0,00", "0,00"};
}

// Both forms share the LancadorMovimento base, so one test body drives Edit1, MaskEdit1, MaskEdit2
// and BitBtn2 on either of them.
void TstListagens::movimentos()
{
    QFETCH(bool, entrada);
    QFETCH(QString, nota);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, nomes);
    QFETCH(QStringList, totais);
    BancoTeste banco;
    FixturaListagens(banco);
    std::unique_ptr<LancadorMovimento> f;
    if (entrada)
        f = std::make_unique<TFormEntrada>();
    else
        f = std::make_unique<TFormRelSai>();
    QCOMPARE(f->windowTitle(), entrada ? QString("Listagem de Entrada no estoque") : QString("Relatorio de Saida"));
    // The invoice field starts at "0", which the data rows show means every invoice.
    QCOMPARE(f->Edit1->text(), QString("0"));
    // The period ends on the pinned today, 28/02/26, so a movement dated later in the month would
    // fall outside it.
    f->MaskEdit1->setText("01/01/26");
    f->MaskEdit2->setText("28/02/26");
    f->Edit1->setText(nota);
    const Previa p = Executa(*m_i, f->BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // The preview must open exactly once per click.
    QCOMPARE(p.vezes, 1);
    QCOMPARE(p.doc.textosDe("Codigo"), codigos);
    // Um texto vazio não vira item impresso.
    nomes.removeAll(QString());
    QCOMPARE(p.doc.textosDe("Nome"), nomes);
    // The two period dates are joined with " a " into a single Data item.
    QCOMPARE(p.doc.textosDe("Data"), QStringList{"01/01/26 a 28/02/26"});
    QCOMPARE(p.doc.textosDe("RotData"), QStringList{"PERIODO DE"});
    if (entrada) {
        QCOMPARE(p.doc.textosDe("Total"), totais);
        QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Relatorio de Entradas"});
        // value(0) yields an empty QString when the item is missing, so the comparison fails
        // cleanly instead of reading past the list.
        QCOMPARE(p.doc.textosDe("Local").value(0), QString("A1"));
        QCOMPARE(p.doc.textosDe("Valor").value(0), QString("2,00"));
        QCOMPARE(p.doc.textosDe("Entrada").value(0), QString("10,0"));
    } else {
        // The three exit totals are gathered in the same order as the totals column: sale, cost,
        // then exits.
        QCOMPARE((QStringList{p.doc.textosDe("TotalVenda").value(0), p.doc.textosDe("TotalCusto").value(0),
                              p.doc.textosDe("TotalSaidas").value(0)}),
                 totais);
        QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Relatorio de Saidas"});
        // Skipped for the empty invoice row, where last() on an empty list must not be called.
        if (!codigos.isEmpty())
            QCOMPARE(p.doc.textosDe("DataMov").last(), QString("10/02/26"));
    }
}

// Each row is an input the exits form must refuse, paired with the exact single message it must
// show.
void TstListagens::movimentosRecusados_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("mensagem");
    // An empty second date is reported with '//' as the offending text.
    QTest::newRow("segunda data vazia") << "01/01/26"
                                        << ""
                                        << "0"
                                        << "Erro em uma das datas'//' não é uma data válida";
    QTest::newRow("primeira data inválida") << "31/02/26"
                                            << "28/02/26"
                                            << "0"
                                            << "Erro em uma das datas'31/02/26' não é uma data válida";
    // A text carrying a quote and SQL fails the integer check. The ESTFIC row count checked below
    // shows the table is untouched.
    QTest::newRow("nota que não é número") << "01/01/26"
                                           << "28/02/26"
                                           << "10'; DELETE"
                                           << "N.Fiscal tem que ser um numero inteiro (0 para todas)";
    // A decimal such as 1,5 is refused just like non-numeric text.
    QTest::newRow("nota com decimais") << "01/01/26"
                                       << "28/02/26"
                                       << "1,5"
                                       << "N.Fiscal tem que ser um numero inteiro (0 para todas)";
}

// A refusal must open no preview, show only the one message, leave the print button enabled and
// the dialog result at 0, and keep all 10 ESTFIC rows.
void TstListagens::movimentosRecusados()
{
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, nota);
    QFETCH(QString, mensagem);
    BancoTeste banco;
    FixturaListagens(banco);
    TFormRelSai f;
    f.MaskEdit1->setText(de);
    f.MaskEdit2->setText(ate);
    f.Edit1->setText(nota);
    const Previa p = Executa(*m_i, f.BitBtn2);
    QCOMPARE(p.vezes, 0);
    QCOMPARE(m_i->textos(), QStringList{mensagem});
    QVERIFY(f.BitBtn2->isEnabled());
    QCOMPARE(f.result(), 0);
    QCOMPARE(banco.conta("ESTFIC"), 10);
}

// Item -1 means the group is typed into the editable combo instead of picked from its items.
void TstListagens::tabelaDeVenda_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("grupos");
    // "-" is the group name printed for 000004, whose group has no TIPOS row.
    QTest::newRow("todos") << 0 << "" << QStringList{"000002", "000001", "000005", "000003", "000004"}
                           << QStringList{"FERRAGENS", "ELETRICA", "-"};
    QTest::newRow("grupo 1") << 1 << "" << QStringList{"000002", "000001"} << QStringList{"FERRAGENS"};
    // Typing 000009 selects that group without a TIPOS row, which holds only 000004.
    QTest::newRow("grupo sem tipos") << -1 << "000009" << QStringList{"000004"} << QStringList{"-"};
    // A group text that matches nothing gives an empty report, and the errors check shows this is
    // not an error.
    QTest::newRow("grupo que não existe") << -1 << "ABCDEF" << QStringList{} << QStringList{};
}

void TstListagens::tabelaDeVenda()
{
    QFETCH(int, item);
    QFETCH(QString, digitado);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, grupos);
    BancoTeste banco;
    FixturaListagens(banco);
    TFormVenda f;
    QCOMPARE(f.windowTitle(), QString("Tabela de Venda"));
    if (item >= 0)
        f.ComboBox1->setCurrentIndex(item);
    else
        f.ComboBox1->setEditText(digitado);
    const Previa p = Executa(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(p.doc.textosDe("Codigo"), codigos);
    QCOMPARE(p.doc.textosDe("NomeGrupo"), grupos);
    QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Tabela de Venda"});
    // The printed date is the pinned today.
    QCOMPARE(p.doc.textosDe("Data"), QStringList{"28/02/26"});
    if (item == 0) {
        // Sale prices print without fixed decimals ("1,5", "3"), in the alphabetical order of the
        // codes above.
        QCOMPARE(p.doc.textosDe("Venda"), (QStringList{"1,5", "3", "4", "20", "5"}));
        // value(1) is the second row, product 000001, whose reference is R-1.
        QCOMPARE(p.doc.textosDe("Referencia").value(1), QString("R-1"));
    }
}

void TstListagens::listagemGeral_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("codigos");
    // Even in code order 000004 comes last: rows are grouped first, and its group 000009 sorts
    // after 000001 and 000002.
    QTest::newRow("código") << 0 << 0 << QStringList{"000001", "000002", "000003", "000005", "000004"};
    QTest::newRow("alfabética") << 0 << 1 << QStringList{"000002", "000001", "000005", "000003", "000004"};
    QTest::newRow("grupo 2, alfabética") << 2 << 1 << QStringList{"000005", "000003"};
}

// The print button's tooltip must be the shared lancador::DicaImprimir text. This test does not
// check the errors list.
void TstListagens::listagemGeral()
{
    QFETCH(int, item);
    QFETCH(int, ordem);
    QFETCH(QStringList, codigos);
    BancoTeste banco;
    FixturaListagens(banco);
    TFormListGeral f;
    QCOMPARE(f.windowTitle(), QString("Listagem Geral dos Produtos"));
    QCOMPARE(f.BitBtn2->toolTip(), lancador::DicaImprimir());
    f.ComboBox1->setCurrentIndex(item);
    f.RadioGroup1->setItemIndex(ordem);
    const Previa p = Executa(*m_i, f.BitBtn2);
    QCOMPARE(p.doc.textosDe("Codigo"), codigos);
    QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Listagem Geral dos Produtos"});
    QCOMPARE(p.doc.textosDe("ColUnidade"), QStringList{"Unidade"});
}

// The same three rows feed both tables. In code order (5, 12, 30) they print as ACME, ZÉ
// FERRAGENS, ÁRVORE; in ID order they would start with ZÉ FERRAGENS. Alphabetically, ÁRVORE files
// under A, after ACME.
void TstListagens::cadastros_data()
{
    QTest::addColumn<bool>("fornecedores");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("fornecedores por código") << true << 0 << QStringList{"ACME", "ZÉ FERRAGENS", "ÁRVORE"};
    QTest::newRow("fornecedores alfabética") << true << 1 << QStringList{"ACME", "ÁRVORE", "ZÉ FERRAGENS"};
    QTest::newRow("clientes por código") << false << 0 << QStringList{"ACME", "ZÉ FERRAGENS", "ÁRVORE"};
    QTest::newRow("clientes alfabética") << false << 1 << QStringList{"ACME", "ÁRVORE", "ZÉ FERRAGENS"};
}

void TstListagens::cadastros()
{
    QFETCH(bool, fornecedores);
    QFETCH(int, ordem);
    QFETCH(QStringList, nomes);
    BancoTeste banco;
    const QString tabela = fornecedores ? "FORNECEDOR" : "CLIENTES";
    // The first row has null state, CEP and fax, and the third has empty strings in the same
    // places. Both must leave those items empty.
    const QList<QVariantList> linhas = {
        {1, 12, "ZÉ FERRAGENS", "RUA A, 1", "SANTOS", QVariant(), QVariant(), QVariant()},
        {2, 5, "ACME", "AV. B", "SAO PAULO", "SP", "01000-000", "(11) 5555-0000"},
        {3, 30, "ÁRVORE", "", "", "", "", ""}};
    // The eight values fill the eight placeholders in column order. FONE, CNPJ and ESTADUAL are
    // the same literals on every row.
    for (const QVariantList& l : linhas)
        banco.executa("INSERT INTO " + tabela +
                          " (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FAX, FONE, CNPJ, "
                          "ESTADUAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '3333', '12.345', 'ISENTO')",
                      l);
    std::unique_ptr<LancadorCadastro> f;
    if (fornecedores)
        f = std::make_unique<TFormRelFor>();
    else
        f = std::make_unique<TFormRelCli>();
    QCOMPARE(f->windowTitle(), fornecedores ? QString("Relacao de Fornecedor") : QString("Relação de Clientes"));
    QCOMPARE(f->RadioGroup1->title(), QString("| Ordem de Impressao |"));
    QCOMPARE(f->BitBtn2->text(), QString("&Retornar"));
    f->RadioGroup1->setItemIndex(ordem);
    // In these two forms BitBtn1 prints and BitBtn2 is "&Retornar", unlike the other launchers.
    const Previa p = Executa(*m_i, f->BitBtn1);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(p.doc.textosDe("NOME"), nomes);
    QCOMPARE(p.doc.papel.id(), QPageSize::A4);
    QCOMPARE(p.doc.textosDe("ColNOME"), QStringList{fornecedores ? "NOME DO FORNECEDOR" : "NOME DO CLIENTE"});
    QCOMPARE(p.doc.textosDe("ColESTADUAL"), QStringList{"I.ESTADUAL"});
    QCOMPARE(p.doc.textosDe("ColFONE"), QStringList{"TELEFONE"});
    QCOMPARE(p.doc.textosDe("Titulo"),
             QStringList{fornecedores ? "Quorvel - Listegem de Fornecedores" : "Listegem de Clientes"});
    // Sem estado, CEP e fax: os lugares ficam vazios.
    QCOMPARE(p.doc.textosDe("ESTADO"), QStringList{"SP"});
    QCOMPARE(p.doc.textosDe("FAX"), QStringList{"(11) 5555-0000"});
    // contains() rather than an exact list, because the city order follows the chosen ordering and
    // ÁRVORE's empty city yields no item.
    QVERIFY(p.doc.textosDe("CIDADE").contains("SANTOS"));
    QCOMPARE(p.doc.textosDe("ESTADUAL"), (QStringList{"ISENTO", "ISENTO", "ISENTO"}));
    // The clients report has no CNPJ label item.
    if (!fornecedores)
        QVERIFY(p.doc.textosDe("RotCNPJ").isEmpty());
}

QUORVEL_TESTE(TstListagens)
#include "tst_listagens.moc"
