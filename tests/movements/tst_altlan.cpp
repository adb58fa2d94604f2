// Alteração de lançamento: a senha master, a alteração de uma linha e a exclusão, cada uma pelo ID.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Telas.h"
#include "Testes.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Otimista.h"
#include "movements/UnitAltLan.h"
#include "movements/UnitAltLan2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {
// The fixed "today" handed to AmbienteTela::inicia, so date-dependent behaviour is the same on
// every run.
const QDate kHoje(2026, 3, 10);
// The refusal text must match character for character, including the leading space, because
// senhaMaster compares the recorded messages as a list.
const QString kNaoAutorizado = " Usuario não Autorizado....";

// Stores the password through senha::Hash, as the screen under test will check it; master is "S"
// or "N" and CODVEND is always 127.
void usuario(const BancoTeste& b, const QString& nome, const QString& senhaTexto, const QString& master)
{
    b.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, ?, ?, 127)",
              {GeraNovoId("Senha", b.banco()), nome, senha::Hash(senhaTexto), master});
}
} // namespace

class TstAltLan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Every test starts on a new database, so rows changed or deleted by one test never reach
        // the next.
        m_a.inicia(kHoje);
        m_i = m_a.i;
        const BancoTeste& b = *m_a.banco;
        cadastro::Produto(b, "000012", "PARAFUSO", 2.5, 2.0);
        // Three movements on 000012: an entry of 10, an exit of 3 and a row with both quantities
        // zero, giving a balance of 10 - 3 = 7 that the tests compare against.
        cadastro::Movimento(b, "000012", QDate(2026, 1, 5), 10);
        cadastro::Movimento(b, "000012", QDate(2026, 1, 6), 0, 3);
        cadastro::Movimento(b, "000012", QDate(2026, 1, 7), 0, 0);
        // Only the entry of 10 gets a history, so later checks can see that editing ENTRADA kept
        // the other columns.
        b.executa("UPDATE ESTFIC SET HISTORICO = 'NF 55' WHERE ENTRADA = 10");
        usuario(b, "Chefe", "abc", "S");
        // CAIXA is a user with master "N", used to show that a correct password alone does not
        // open the second screen.
        usuario(b, "CAIXA", "xyz", "N");
    }
    // Drops the database and clears the fixed clock set in init.
    void cleanup() { m_a.encerra(); }

    void senhaMaster_data();
    void senhaMaster();
    void alteraEntrada();
    void confirmaSemAlteracao_data();
    void confirmaSemAlteracao();
    void exclui();
    void alteraLinhaDeOutraEstacao_data();
    void alteraLinhaDeOutraEstacao();
    void gravacaoRecusadaDeixaAAlteracao();

private:
    // Abre a primeira tela com o código e a senha dados e confirma; o roteiro roda na segunda.
    void confirma(const QString& codigo, const QString& nome, const QString& senha,
                  std::function<void(TFormAltLan2&)> naSegunda = {})
    {
        // Edit1 takes the product code, Edit2 then shows the name found (kept in m_nome), Edit3
        // the user and Edit4 the password; BitBtn2 confirms.
        TFormAltLan f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.windowTitle(), QString("Altera Lançamento"));
        Digita(f.Edit1, codigo);
        m_nome = f.Edit2->text();
        Digita(f.Edit3, nome);
        Digita(f.Edit4, senha);
        // The script has to be registered before the click, because the nested FormAltLan2 runs it
        // as soon as it opens; with no script, nothing is registered.
        if (naSegunda)
            m_i->roteiros["FormAltLan2"] = Roteiro<TFormAltLan2>(naSegunda);
        f.BitBtn2->click();
    }

    InteracaoTeste* m_i = nullptr;
    AmbienteTela m_a;
    QString m_nome;
};

void TstAltLan::senhaMaster_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("abre");
    // A lowercase user name still opens the screen, so the name lookup ignores case; the other
    // rows cover a wrong password, a user without master and an empty password.
    QTest::newRow("master em minúsculas") << "chefe"
                                          << "abc" << true;
    QTest::newRow("senha errada") << "CHEFE"
                                  << "abd" << false;
    QTest::newRow("usuário sem master") << "CAIXA"
                                        << "xyz" << false;
    QTest::newRow("senha vazia") << "CHEFE"
                                 << "" << false;
}

void TstAltLan::senhaMaster()
{
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(bool, abre);
    // O usuário logado não conta: vale só quem confirma.
    sessao::OperadorLogado = "CAIXA";
    // Starts at -1 so that a second screen that never opened cannot pass for a count of 0.
    int linhas = -1;
    // Typing "12" finds product 000012, as the PARAFUSO name read back afterwards shows.
    confirma("12", nome, senha, [&](TFormAltLan2& s) {
        QCOMPARE(s.windowTitle(), QString("Altera Lancamento"));
        linhas = s.DBGrid1->model()->rowCount();
    });
    QCOMPARE(m_nome, QString("PARAFUSO"));
    QCOMPARE(m_i->formularios().contains("FormAltLan2"), abre);
    QCOMPARE(m_i->textos(), abre ? QStringList{} : QStringList{kNaoAutorizado});
    if (abre)
        QCOMPARE(linhas, 3);
}

void TstAltLan::alteraEntrada()
{
    // The password is typed as "ABC" against the stored "abc" and still opens the screen, as the
    // balance check below shows.
    confirma("12", "CHEFE", "ABC", [](TFormAltLan2& s) {
        // The entry field stays disabled until BitBtn4 puts the row into editing, and it is
        // disabled again after BitBtn1 saves.
        QVERIFY(!s.DBEdit4->isEnabled());
        s.BitBtn4->click();
        QVERIFY(s.DBEdit4->isEnabled());
        QCOMPARE(s.DBEdit4->text(), QString("10"));
        Digita(s.DBEdit4, "8");
        s.BitBtn1->click();
        QVERIFY(!s.DBEdit4->isEnabled());
    });
    QCOMPARE(m_i->textos(), QStringList{});
    // The entry changed from 10 to 8, so the balance is 8 - 3 = 5.
    QCOMPARE(SaldoProduto("000012", m_a.banco->banco()), 5.0);
    // Só a coluna mudada: o histórico fica; o produto não é ajustado.
    QCOMPARE(m_a.banco->conta("ESTFIC", "ENTRADA = 8 AND HISTORICO = 'NF 55' AND DATA = ?", {QDate(2026, 1, 5)}), 1);
    // MEDIO and CUSTO keep their values from init (2.0 and 2.5).
    QCOMPARE(m_a.banco->valor("SELECT MEDIO FROM PRODUTOS").toDouble(), 2.0);
    QCOMPARE(m_a.banco->valor("SELECT CUSTO FROM PRODUTOS").toDouble(), 2.5);
}

void TstAltLan::confirmaSemAlteracao_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QStringList>("mensagens");
    // Row 3 is the movement with both quantities zero and gets the "not requested" message; row 1,
    // the entry of 10, confirms silently.
    QTest::newRow("linha zerada") << 3 << QStringList{"|   Alteração não Solicitada...    |"};
    QTest::newRow("linha com quantidade") << 1 << QStringList{};
}

void TstAltLan::confirmaSemAlteracao()
{
    QFETCH(int, linha);
    confirma("000012", "CHEFE", "ABC", [&](TFormAltLan2& s) {
        // The grid is zero-based while the data column counts from 1.
        s.DBGrid1->selectRow(linha - 1);
        s.BitBtn1->click();
    });
    QTEST(m_i->textos(), "mensagens");
    // Nothing was written in either case: the balance stays at 7 and all three rows remain.
    QCOMPARE(SaldoProduto("000012", m_a.banco->banco()), 7.0);
    QCOMPARE(m_a.banco->conta("ESTFIC"), 3);
}

void TstAltLan::exclui()
{
    confirma("12", "CHEFE", "ABC", [&](TFormAltLan2& s) {
        s.DBGrid1->selectRow(1); // a saída de 3
        // The first answer is No and the row stays; the second is Yes and it goes. The question is
        // shown both times, which is why it appears twice in the expected messages.
        m_i->respostas = {Botao::Nao};
        s.BitBtn2->click();
        QCOMPARE(s.DBGrid1->model()->rowCount(), 3);
        m_i->respostas = {Botao::Sim};
        s.BitBtn2->click();
        QCOMPARE(s.DBGrid1->model()->rowCount(), 2);
    });
    QCOMPARE(m_i->textos(), (QStringList{"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?",
                                         "|   Lancamento Excluido...    |"}));
    QCOMPARE(m_a.banco->conta("ESTFIC"), 2);
    // Deleting the exit of 3 leaves only the entry of 10, so the balance rises from 7 to 10.
    QCOMPARE(SaldoProduto("000012", m_a.banco->banco()), 10.0);
}

void TstAltLan::alteraLinhaDeOutraEstacao_data()
{
    QTest::addColumn<bool>("excluida"); // a outra estação exclui a linha; senão, grava outra entrada nela
    QTest::newRow("excluída") << true;
    QTest::newRow("mudada") << false;
}

void TstAltLan::alteraLinhaDeOutraEstacao()
{
    QFETCH(bool, excluida);
    QString rotulo;
    // Between typing 8 and confirming, the test's own connection deletes or changes the row,
    // standing in for a second station.
    confirma("12", "CHEFE", "ABC", [&](TFormAltLan2& s) {
        s.DBGrid1->selectRow(0); // a entrada de 10
        s.BitBtn4->click();
        Digita(s.DBEdit4, "8");
        m_a.banco->executa(excluida ? "DELETE FROM ESTFIC WHERE ENTRADA = 10"
                                    : "UPDATE ESTFIC SET ENTRADA = 12 WHERE ENTRADA = 10"); // a outra estação
        s.BitBtn1->click();
        QVERIFY(!s.DBEdit4->isEnabled());
        // A lista e a linha como estão no banco.
        QCOMPARE(s.DBGrid1->model()->rowCount(), excluida ? 2 : 3);
        if (!excluida)
            QCOMPARE(s.DBEdit4->text(), QString("12"));
        rotulo = s.DBEdit4->accessibleName();
    });
    // With the row changed, the expected message is built by db::TextoRegistroMudou from the
    // field's accessible name and the value now in the database.
    QCOMPARE(m_i->textos(),
             QStringList{excluida ? "Este lançamento foi excluído em outra estação. A alteração não foi gravada."
                                  : db::TextoRegistroMudou({{rotulo, QString("12")}})});
    QCOMPARE(m_a.banco->conta("ESTFIC"), excluida ? 2 : 3);
    // In neither case was the 8 typed here written.
    QCOMPARE(m_a.banco->conta("ESTFIC", "ENTRADA = 8"), 0);
}

void TstAltLan::gravacaoRecusadaDeixaAAlteracao()
{
    // O banco recusa a gravação: a mensagem de erro, e as caixas abertas com o que foi digitado.
    m_a.banco->executa("ALTER TABLE ESTFIC ADD CONSTRAINT ENTRADA_LIMITADA CHECK (ENTRADA < 1000)");
    confirma("12", "CHEFE", "ABC", [&](TFormAltLan2& s) {
        s.DBGrid1->selectRow(0);
        s.BitBtn4->click();
        Digita(s.DBEdit4, "5000");
        s.BitBtn1->click();
        // One error is recorded, the field stays enabled with 5000 still in it, and the parent
        // screen's QFic is still in editing.
        QCOMPARE(m_i->erros().size(), 1);
        QVERIFY(s.DBEdit4->isEnabled());
        QCOMPARE(s.DBEdit4->text(), QString("5000"));
        QVERIFY(qobject_cast<TFormAltLan*>(s.parent())->QFic->emEdicao());
        // Corrigida, a alteração vai.
        Digita(s.DBEdit4, "8");
        s.BitBtn1->click();
        QVERIFY(!s.DBEdit4->isEnabled());
    });
    // The corrected value of 8 was saved over the entry of 10 and kept the history, so no row with
    // 10 is left.
    QCOMPARE(m_a.banco->conta("ESTFIC", "ENTRADA = 8 AND HISTORICO = 'NF 55'"), 1);
    QCOMPARE(m_a.banco->conta("ESTFIC", "ENTRADA = 10"), 0);
}

QUORVEL_TESTE(TstAltLan)
#include "tst_altlan.moc"
