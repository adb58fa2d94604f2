// Rótulos que mostram um valor (nome do produto, saldo, custo): a tecnologia assistiva lê o valor mostrado,
// e a legenda do quadro vem na descrição, em cada tela que os tem.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "movements/UnitMovEst2.h"
#include "registers/UnitKit.h"
#include "registers/UnitProd.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// O que um leitor de tela diz do rótulo: o nome é o texto da tela (não a legenda) e a legenda é a descrição.
void falaOValor(QLabel* rotulo, const QString& legenda, const QString& esperado)
{
    // The on-screen text is checked first, so a failure shows whether the label itself or only its
    // accessible name is wrong.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(rotulo);
    QVERIFY(a);
    QCOMPARE(rotulo->text(), esperado);
    QCOMPARE(a->text(QAccessible::Name), esperado);
    QCOMPARE(a->text(QAccessible::Description), legenda);
}

void mostra(QWidget& w)
{
    w.show();
    // The exposure result is ignored, so the test still runs where the window never becomes
    // exposed.
    [[maybe_unused]] const bool exposta = QTest::qWaitForWindowExposed(&w);
}

void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    // Selecting everything first makes the typed text replace the current code instead of being
    // appended to it.
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    // Lets queued events run, so the labels are updated before the caller reads them.
    QCoreApplication::processEvents();
}

} // namespace

class TstRotulos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        sessao::OperadorLogado = "TARQUEN";
        // Pins the current time so values that depend on the clock stay the same in every run.
        db::FixaAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        m_banco = std::make_unique<BancoTeste>();
        m_tabela = std::make_unique<TTabela>();
        cadastro::Produto(*m_banco, "000012", "LAPIS", 2.5, 2.0, 0, 0, "A-12");
        cadastro::Produto(*m_banco, "000013", "BORRACHA", 1, 0.5);
        // The single movement of 7 is why product 000012 shows a stock of 7, while 000013 has none
        // and shows 0,0.
        cadastro::Movimento(*m_banco, "000012", QDate(2020, 1, 1), 7);
    }
    void cleanup()
    {
        // The table is released before the bank, the reverse of the order in which they were
        // created.
        m_tabela.reset();
        m_banco.reset();
        db::FixaAgora({});
    }

    void cadastroDeProduto();
    void movimentoDeEstoque();
    void kit();

private:
    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
};

void TstRotulos::cadastroDeProduto()
{
    TFormProd f;
    mostra(f);
    falaOValor(f.Label15, "Custo Medio", "        2,00");
    falaOValor(f.Label14, "Estoque ->", "7,0");
    // Typing 13 loads product 000013, which shows its own cost of 0,50 and no stock.
    digita(f.Edit1, "13");
    falaOValor(f.Label15, "Custo Medio", "        0,50");
    falaOValor(f.Label29, "Margem", "-100,0%");
    falaOValor(f.Label14, "Estoque ->", "0,0");
}

void TstRotulos::movimentoDeEstoque()
{
    TFormMovEst2 f;
    mostra(f);
    // Before any product is chosen, the label's text is its own caption.
    falaOValor(f.Label2, "Nome do Produto", "Nome do Produto");
    digita(f.Edit1, "12");
    falaOValor(f.Label2, "Nome do Produto", "LAPIS");
    falaOValor(f.Label13, "Estoque Atual", "7");
    falaOValor(f.Label5, "Localização", "A-12");
}

void TstRotulos::kit()
{
    // Each kit's cost is quantity times the product's first price: A1 is 2 × 2.5 = 5,00 and B2 is
    // 2 × 1 = 2,00.
    cadastro::Kit(*m_banco, "A1", "ESTOJO", 40, {{"000012", 2.0}});
    cadastro::Kit(*m_banco, "B2", "PAR", 40, {{"000013", 2.0}});
    TFormKit f;
    mostra(f);
    falaOValor(f.DBText1, "Codigo", "A1");
    falaOValor(f.Label8, "Custo", "        5,00");
    // The button moves the form from kit A1 to kit B2.
    f.SpeedButton3->click();
    falaOValor(f.DBText1, "Codigo", "B2");
    falaOValor(f.Label8, "Custo", "        2,00");
}

QUORVEL_TESTE(TstRotulos)
#include "tst_rotulos.moc"
