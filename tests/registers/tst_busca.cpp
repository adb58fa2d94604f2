// Telas de busca: todo jeito de fechar entrega o código da linha atual; lista vazia entrega "".
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitVerPedComp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// Qt Test class for the four search dialogs. Each slot declares its own BancoTeste and fills it,
// so the rows a slot sees come only from that slot's setup.
class TstBusca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before every test function and every data row. Installing the interaction
    // stub and resetting the session here keeps the previous row's sessao::CodigoSelecionado and
    // answered messages from leaking into the next comparison.
    void init()
    {
        m_interacao = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void entregaPorTodaForma_data();
    void entregaPorTodaForma();
    void listaVaziaEntregaVazio_data();
    void listaVaziaEntregaVazio();
    void produtoFiltroComParametro_data();
    void produtoFiltroComParametro();
    void produtoLimitesDaLista();
    void produtoTabelaCompartilhadaNoEscolhido();
    void nomeComecoEmMaiusculas_data();
    void nomeComecoEmMaiusculas();
    void duploCliqueNaBuscaDeClienteNaoFecha();
    void fornecedoresEmOrdemAlfabetica();

private:
    // Holds the InteracaoTeste returned by Instala. produtoFiltroComParametro reads its erros() to
    // require that no error message was shown while typing.
    InteracaoTeste* m_interacao = nullptr;
};

namespace {

// An empty ref is bound as a null QVariant, so REFERENCIA is stored as NULL rather than an empty
// string.
void produto(const BancoTeste& b, int id, const QString& codigo, const QString& nome, const QString& ref = {})
{
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, REFERENCIA) VALUES (?, ?, ?, ?)",
              {id, codigo, nome, ref.isEmpty() ? QVariant() : QVariant(ref)});
}

// Shared fixture with three products, three clients, three suppliers and two purchase orders. The
// codes are chosen so that ordering by code and ordering by name give different second rows.
void cadastros(const BancoTeste& b)
{
    produto(b, 1, "000001", "ALFA", "R-1");
    // The apostrophe in this name is what the "apostrofo" filter row types ("o'br").
    produto(b, 2, "000002", "O'BRIEN SA", "R-2");
    // The underscore in "X_9" is both a literal character and a LIKE wildcard. The "X_" reference
    // row relies on it.
    produto(b, 3, "000003", "BETA", "X_9");
    // Clientes e fornecedores fora de ordem: por código e por nome as ordens diferem.
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 30, 'MARIA')");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (2, 10, 'JOSE')");
    // The only lower-case name. It lets nomeComecoEmMaiusculas show that a typed prefix does not
    // reach a name stored in lower case.
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (3, 20, 'ana')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'ZETA LTDA')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 8, 'ACME')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (3, 9, 'MOTA')");
    // FORNE holds supplier codes 7 and 8. The order list is expected in table order, so its second
    // row is 502.
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, OBS) VALUES (1, 501, 7, 'PRIMEIRO')");
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, OBS) VALUES (2, 502, 8, 'SEGUNDO')");
}

// Maps the row's screen name to a dialog. Any string other than the first three, including
// "VerPedComp", builds TFormVerPedComp. Returning the TelaBusca base lets every test call show,
// close and findChild the same way.
std::unique_ptr<TelaBusca> cria(const QString& tela)
{
    if (tela == "LcPro")
        return std::make_unique<TFormLcPro>();
    if (tela == "Busca")
        return std::make_unique<TFormBusca>();
    if (tela == "BuscaFor")
        return std::make_unique<TFormBuscaFor>();
    return std::make_unique<TFormVerPedComp>();
}

// Every search dialog is expected to name its grid "DBGrid1". findChild returns nullptr otherwise,
// and callers dereference the result without checking.
QTableView* grade(QDialog& d) { return d.findChild<QTableView*>("DBGrid1"); }

// Double-clicks the centre of the row's column-0 cell. If that cell has no valid visual rect, it
// clicks viewport point (20,20) instead.
void duploClique(QTableView* g, int linha)
{
    const QRect r = g->visualRect(g->model()->index(linha, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.isValid() ? r.center() : QPoint(20, 20));
}

} // namespace

// Every case moves one row down before closing. esperado is therefore the second row in that
// dialog's own order. For example, clients ordered by code are 10, 20, 30, so the expected code is
// "20".
void TstBusca::entregaPorTodaForma_data()
{
    // Sempre na segunda linha da lista antes de fechar.
    QTest::addColumn<QString>("tela");
    // The sets of close methods differ per screen. The client list has no "duplo" row because a
    // double click there keeps the dialog open, as duploCliqueNaBuscaDeClienteNaoFecha checks.
    // Only the order list has "letra" and "retornar".
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("esperado");
    // Produtos: os 10 primeiros por nome (ALFA, BETA, O'BRIEN SA).
    for (const char* f : {"enter", "duplo", "fechar"})
        QTest::addRow("produto %s", f) << "LcPro" << f << "000003";
    // Clientes por código: 10 JOSE, 20 ana, 30 MARIA.
    for (const char* f : {"enterEdit", "enter", "fechar"})
        QTest::addRow("cliente %s", f) << "Busca" << f << "20";
    // Fornecedores por nome: ACME (8), MOTA (9), ZETA LTDA (7).
    for (const char* f : {"enterEdit", "enter", "duplo", "fechar"})
        QTest::addRow("fornecedor %s", f) << "BuscaFor" << f << "9";
    // Pedidos na ordem da tabela: 501, 502.
    for (const char* f : {"letra", "enter", "duplo", "retornar", "fechar"})
        QTest::addRow("pedido %s", f) << "VerPedComp" << f << "502";
}

// Opens the dialog on the fixture and moves the grid cursor from row 0 to row 1. It then closes by
// the row's chosen method and requires the dialog to be hidden with the row-1 code in the session.
// The product search must also fill CodProdLocalizado with the same code.
void TstBusca::entregaPorTodaForma()
{
    QFETCH(QString, tela);
    QFETCH(QString, forma);
    QFETCH(QString, esperado);
    BancoTeste banco;
    TTabela tabela;
    cadastros(banco);
    auto f = cria(tela);
    f->show();
    QTableView* g = grade(*f);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    // Guards the premise of esperado. If the dialog opened on another row, or had fewer than two
    // rows, every expected code would be wrong.
    QCOMPARE(g->currentIndex().row(), 1);

    if (forma == "enter") {
        QTest::keyClick(g, Qt::Key_Return);
    } else if (forma == "enterEdit") {
        QTest::keyClick(f->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    } else if (forma == "duplo") {
        duploClique(g, 1);
    } else if (forma == "letra") {
        // In the order list a typed letter is expected to close the dialog and deliver the current
        // row, the same as Enter.
        QTest::keyClick(g, Qt::Key_A);
    } else if (forma == "retornar") {
        f->findChild<QPushButton*>("BitBtn1")->click();
    } else {
        f->close(); // botão de fechar da janela (e Alt+F4)
    }
    QVERIFY(!f->isVisible());
    QCOMPARE(sessao::CodigoSelecionado, esperado);
    if (tela == "LcPro")
        QCOMPARE(sessao::CodProdLocalizado, esperado);
}

// One row per dialog, each opened with no data loaded.
void TstBusca::listaVaziaEntregaVazio_data()
{
    QTest::addColumn<QString>("tela");
    for (const char* t : {"LcPro", "Busca", "BuscaFor", "VerPedComp"})
        QTest::newRow(t) << t;
}

// Both session fields start as "ANTIGO". This proves an empty list overwrites them with an empty
// QString instead of leaving the old value. close() is called only if Enter did not already hide
// the dialog. For products, the shared TabProd must end up open even though nothing was chosen.
void TstBusca::listaVaziaEntregaVazio()
{
    QFETCH(QString, tela);
    BancoTeste banco;
    TTabela tabela;
    sessao::CodigoSelecionado = "ANTIGO";
    sessao::CodProdLocalizado = "ANTIGO";
    auto f = cria(tela);
    f->show();
    QCOMPARE(grade(*f)->model()->rowCount(), 0);
    QTest::keyClick(grade(*f), Qt::Key_Return);
    if (f->isVisible())
        f->close();
    QCOMPARE(sessao::CodigoSelecionado, QString());
    if (tela == "LcPro") {
        QCOMPARE(sessao::CodProdLocalizado, QString());
        QVERIFY(tabela.TabProd->ativo());
    }
}

// The typed text is upper-cased in the box and matched anywhere in the name, or in REFERENCIA when
// that radio button is on. '%' and '_' act as wildcards. "A%A" finds only ALFA, because the other
// names hold a single A, and "_ETA" finds BETA. The 60-character text must match nothing without
// raising an error. codigos is the sorted set of expected codes.
void TstBusca::produtoFiltroComParametro_data()
{
    QTest::addColumn<bool>("referencia");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("apostrofo") << false << "o'br" << QStringList{"000002"};
    QTest::newRow("meio do nome") << false << "ET" << QStringList{"000003"};
    QTest::newRow("curinga %") << false << "A%A" << QStringList{"000001"};
    QTest::newRow("curinga _") << false << "_ETA" << QStringList{"000003"};
    QTest::newRow("nada") << false << "ZZZ" << QStringList{};
    QTest::newRow("referencia") << true << "R-" << QStringList{"000001", "000002"};
    QTest::newRow("referencia com _ literal e curinga") << true << "X_" << QStringList{"000003"};
    QTest::newRow("texto longo") << false << QString(60, 'A') << QStringList{};
}

// Types through real keystrokes, then reads CODIGO from every row of the dialog's own TabProd view
// and sorts the list before comparing. After close the session must hold codigos.value(0), which
// is an empty QString when nothing matched.
void TstBusca::produtoFiltroComParametro()
{
    QFETCH(bool, referencia);
    QFETCH(QString, digitado);
    QFETCH(QStringList, codigos);
    BancoTeste banco;
    TTabela tabela;
    cadastros(banco);
    TFormLcPro f;
    f.show();
    f.RadioReferencia->setChecked(referencia);
    QTest::keyClicks(f.Edit1, digitado);
    QCOMPARE(f.Edit1->text(), digitado.toUpper());
    QCOMPARE(m_interacao->erros(), QStringList());
    QStringList achados;
    for (int i = 0; i < f.TabProd->contagem(); ++i)
        achados << f.TabProd->valorNaVista(i, "CODIGO").toString();
    achados.sort();
    QCOMPARE(achados, codigos);
    f.close();
    QCOMPARE(sessao::CodigoSelecionado, codigos.value(0));
}

void TstBusca::produtoLimitesDaLista()
{
    // Abre com os 10 primeiros por nome; a busca traz no máximo 25; caixa vazia lista de novo até 25.
    BancoTeste banco;
    TTabela tabela;
    // Code i gets the name "PROD" followed by 31-i padded to two digits, so name order runs
    // opposite to code order. For example, i=1 gives "000001" named "PROD 30", and i=30 gives
    // "000030" named "PROD 01".
    for (int i = 1; i <= 30; ++i)
        produto(banco, i, QString("%1").arg(i, 6, 10, QChar('0')), QString("PROD %1").arg(31 - i, 2, 10, QChar('0')));
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (99, '999999')"); // sem nome
    TFormLcPro f;
    f.show();
    // The dialog opens with only the first 10 rows by name, out of 31 products.
    QCOMPARE(f.TabProd->contagem(), 10);
    // Nomes nulos vêm primeiro na ordem por nome.
    QCOMPARE(f.TabProd->valorNaVista(0, "CODIGO").toString(), QString("999999"));
    QCOMPARE(f.TabProd->valorNaVista(1, "NOME").toString(), QString("PROD 01"));
    QCOMPARE(f.TabProd->valorNaVista(9, "NOME").toString(), QString("PROD 09"));
    QTest::keyClicks(f.Edit1, "PROD");
    QCOMPARE(f.TabProd->contagem(), 25);
    f.Edit1->clear();
    // Clearing the box reloads up to 25 rows again. The unnamed product, which was row 0 on
    // opening, is then not found in the reloaded list.
    QCOMPARE(f.TabProd->contagem(), 25);
    QVERIFY(!f.TabProd->localiza("CODIGO", "999999"));
}

void TstBusca::produtoTabelaCompartilhadaNoEscolhido()
{
    // A tabela compartilhada fica fechada com a busca aberta e volta aberta no produto escolhido.
    BancoTeste banco;
    TTabela tabela;
    cadastros(banco);
    // The shared table is opened beforehand, so the next check proves that merely constructing the
    // dialog closes it.
    tabela.TabProd->abre();
    TFormLcPro f;
    QVERIFY(!tabela.TabProd->ativo());
    f.show();
    QTest::keyClicks(f.Edit1, "BRIEN");
    // Enter in the box and then Enter in the grid picks the single match, O'BRIEN SA. The shared
    // table must reopen positioned on that product's row, while the dialog's own TabProd ends up
    // closed.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QVERIFY(tabela.TabProd->ativo());
    QCOMPARE(tabela.TabProd->texto("CODIGO"), QString("000002"));
    QCOMPARE(tabela.TabProd->texto("NOME"), QString("O'BRIEN SA"));
    QVERIFY(!f.TabProd->ativo());
}

// The box opens holding one selected space. A lower-case prefix matches upper-case names, so "mar"
// finds MARIA, code 30. "an" does not reach the stored 'ana', so the cursor stays on the first
// client by code, 10. Suppliers open on the first by name, ACME (8), and "Q" matches nothing, so
// the cursor stays on 8.
void TstBusca::nomeComecoEmMaiusculas_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cliente ao abrir") << "Busca" << "" << "10";
    QTest::newRow("cliente minúsculas casam") << "Busca" << "mar" << "30";
    QTest::newRow("cliente guardado em minúsculas não casa") << "Busca" << "an" << "10";
    QTest::newRow("fornecedor ao abrir: primeiro por nome") << "BuscaFor" << "" << "8";
    QTest::newRow("fornecedor prefixo") << "BuscaFor" << "mo" << "9";
    QTest::newRow("fornecedor sem casar fica") << "BuscaFor" << "Q" << "8";
}

// Enter in the box, not in the grid, is what closes the dialog here and delivers the current row's
// code.
void TstBusca::nomeComecoEmMaiusculas()
{
    QFETCH(QString, tela);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    BancoTeste banco;
    cadastros(banco);
    auto f = cria(tela);
    f->show();
    auto* edit = f->findChild<QLineEdit*>("Edit1");
    QCOMPARE(edit->text(), QString(" "));
    QCOMPARE(edit->selectedText(), QString(" ")); // a primeira tecla substitui o branco
    QTest::keyClicks(edit, digitado);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(sessao::CodigoSelecionado, esperado);
}

// In code order row 2 is MARIA (30). The double click moves the cursor there but the dialog stays
// open, and Escape does not close it either. close() then delivers 30, which proves the double
// click did select row 2.
void TstBusca::duploCliqueNaBuscaDeClienteNaoFecha()
{
    BancoTeste banco;
    cadastros(banco);
    TFormBusca f;
    f.show();
    duploClique(f.DBGrid1, 2);
    QVERIFY(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape); // sem cancelar
    QVERIFY(f.isVisible());
    f.close();
    QCOMPARE(sessao::CodigoSelecionado, QString("30"));
}

// Grid column 1 is the name. The supplier at list index 4 ("abacate") gets ID 5 and code 10+4 =
// 14, which is why Enter on the first row must deliver "14".
void TstBusca::fornecedoresEmOrdemAlfabetica()
{
    // A ordem por nome feita na tela é a do alfabeto: acento e minúscula não mandam o nome para o fim.
    BancoTeste banco;
    const QStringList nomes = {"BOLA", "zinco", "ÁGUA", "ZEBRA", "abacate", "Ébano", "ESCOLA"};
    for (int i = 0; i < nomes.size(); ++i)
        banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)", {i + 1, 10 + i, nomes.at(i)});
    TFormBuscaFor f;
    f.show();
    QStringList naGrade;
    for (int i = 0; i < grade(f)->model()->rowCount(); ++i)
        naGrade.append(grade(f)->model()->index(i, 1).data().toString());
    QCOMPARE(naGrade, (QStringList{"abacate", "ÁGUA", "BOLA", "Ébano", "ESCOLA", "ZEBRA", "zinco"}));
    QTest::keyClick(f.findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    QCOMPARE(sessao::CodigoSelecionado, QString("14")); // abacate, o primeiro pelo nome
}

QUORVEL_TESTE(TstBusca)
#include "tst_busca.moc"
