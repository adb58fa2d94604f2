// Regras da gravação de um usuário em todo caminho que grava: "Confirmar", mudar de linha na grade,
// "Novo" e fechar (que não grava): o último master, a senha apagada, o usuário sem senha, a coluna estreita.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitManSen.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
// Expected refusal when a user would be saved without a password; semSenhaRecusado compares the
// whole message list to this exact text, so any change in the form's wording breaks those rows.
const char kSemSenha[] = "Informe a senha do usuário.";
// Only the start of the refusal is compared, with startsWith, so the form may add more text after
// it.
const char kUltimoMaster[] = "Não é possível tirar o tipo MASTER do último usuário MASTER.";
// Also matched as a prefix: the form's message may go on after the limit of 10 characters.
const char kNaoCabe[] = "A senha não foi gravada: o campo SENHA do banco de dados guarda só 10 caracteres";

// Grava pelo caminho dado. "grade": um clique numa linha que não é a atual; "teclado": seta para baixo na grade.
void gravaPor(TFormManSen& f, const QString& caminho)
{
    // Paths: "Confirmar" clicks BitBtn5, "Novo" clicks BitBtn3, "fechar" closes the form,
    // "teclado" presses Down in the grid, and any other value, such as "grade", clicks a grid row.
    if (caminho == QLatin1String("Confirmar")) {
        f.BitBtn5->click();
    } else if (caminho == QLatin1String("Novo")) {
        f.BitBtn3->click();
    } else if (caminho == QLatin1String("fechar")) {
        f.close();
    } else if (caminho == QLatin1String("teclado")) {
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        // Processing events lets the row change reach the form before the caller reads the
        // database or the messages.
        QCoreApplication::processEvents();
    } else {
        // recNo counts from 1, so subtracting 1 gives the grid row. Clicking row 1 when the
        // current row is 0, and row 0 otherwise, makes the click always land on another row; for
        // example, current record 1 gives atual 0, and row 1 is clicked.
        const int atual = TTabela::instancia()->TabSenha->recNo() - 1;
        const QModelIndex alvo = f.DBGrid1->model()->index(atual == 0 ? 1 : 0, 0);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(alvo).center());
        QCoreApplication::processEvents(); // a grade volta para a linha que ficou
    }
}

// A caixa da senha digitada e apagada de novo.
void apagaSenhaDigitada(TFormManSen& f)
{
    // Typing three characters and then deleting all three leaves the box empty, but the record is
    // now being edited, unlike a box never touched; senhaApagadaFica checks emEdicao after this.
    QTest::keyClicks(f.DBEdit2, "abc");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.DBEdit2, Qt::Key_Backspace);
}

// SENHA is read straight from the database, so the checks see what was stored, not what the form
// shows.
QString senhaDe(const BancoTeste& b, const QString& nome)
{
    return b.valor("SELECT SENHA FROM TARQUEN WHERE NOME = ?", {nome}).toString();
}

// The password tests run only over these three saving paths; "teclado" and "fechar" are covered
// only by ultimoMasterEmTodoCaminho.
const char* const kCaminhosQueGravam[] = {"Confirmar", "grade", "Novo"};
} // namespace

class TstUsuarios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every data row: it takes the interaction recorder and resets the
    // session, so each row starts from the same session state.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void ultimoMasterEmTodoCaminho_data();
    void ultimoMasterEmTodoCaminho();
    void senhaApagadaFica_data();
    void senhaApagadaFica();
    void semSenhaRecusado_data();
    void semSenhaRecusado();
    void hashQueNaoCabe_data();
    void hashQueNaoCabe();

private:
    // Recorder of the messages (textos), errors and opened forms; each test reads it after a save
    // attempt.
    InteracaoTeste* m_i = nullptr;
};

void TstUsuarios::ultimoMasterEmTodoCaminho_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("outroMaster");
    // Every path gets a row where ZECA is not master, so TARQUEN is the only master.
    for (const char* c : {"Confirmar", "grade", "teclado", "Novo", "fechar"})
        QTest::newRow(c) << QString::fromLatin1(c) << false;
    // With a second master, only the grid and "Novo" paths are run; each of them must save the
    // change.
    QTest::newRow("grade, com outro master") << "grade" << true;
    QTest::newRow("Novo, com outro master") << "Novo" << true;
}

void TstUsuarios::ultimoMasterEmTodoCaminho()
{
    QFETCH(QString, caminho);
    QFETCH(bool, outroMaster);
    BancoTeste banco;
    // ZECA gets MASTER "S" only in the outroMaster rows.
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (30, 'ZECA', 'X', ?, 0)",
                  {outroMaster ? "S" : "N"});
    TTabela tabela;
    TFormManSen f;
    f.show();
    // The form opens on TARQUEN, the record whose MASTER field is changed.
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("TARQUEN"));
    f.DBEdit3->selectAll();
    // Replacing the MASTER field with "n" tries to take the MASTER type away from TARQUEN.
    QTest::keyClicks(f.DBEdit3, "n");
    gravaPor(f, caminho);
    const QString master = banco.valor("SELECT MASTER FROM TARQUEN WHERE NOME = 'TARQUEN'").toString();
    // With another master left, the change is saved, with no message.
    if (outroMaster) {
        QCOMPARE(master, QStringLiteral("N"));
        QVERIFY(m_i->textos().isEmpty());
        return;
    }
    QCOMPARE(master, QStringLiteral("S"));
    // Closing does not save, so nothing is refused and MASTER stays "S".
    if (caminho == QLatin1String("fechar")) {
        QVERIFY(m_i->textos().isEmpty());
        return;
    }
    QCOMPARE(m_i->textos().size(), 1);
    QVERIFY(m_i->textos().first().startsWith(QString::fromUtf8(kUltimoMaster)));
    QVERIFY(m_i->erros().isEmpty()); // uma recusa, não um erro
    // A linha fica a atual, em edição, com a grade nela: o "S" de volta grava.
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("TARQUEN"));
    // Row 0 stays both current and selected: a refused grid click or Down key must not leave the
    // grid on another row.
    QCOMPARE(f.DBGrid1->currentIndex().row(), 0);
    QCOMPARE(f.DBGrid1->selectionModel()->selectedRows().value(0).row(), 0);
    f.DBEdit3->selectAll();
    QTest::keyClicks(f.DBEdit3, "s");
    f.BitBtn5->click();
    // Still one message: with the "S" typed back, the save raises no new refusal, and the record
    // leaves edit mode.
    QCOMPARE(m_i->textos().size(), 1);
    QVERIFY(!TTabela::instancia()->TabSenha->emEdicao());
}

void TstUsuarios::senhaApagadaFica_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("brancos"); // só brancos digitados, em vez de apagados
    // Each saving path gets two rows, one with the box emptied and one with only spaces typed.
    for (const char* c : kCaminhosQueGravam) {
        QTest::addRow("apagada, %s", c) << QString::fromLatin1(c) << false;
        QTest::addRow("só brancos, %s", c) << QString::fromLatin1(c) << true;
    }
}

void TstUsuarios::senhaApagadaFica()
{
    QFETCH(QString, caminho);
    QFETCH(bool, brancos);
    BancoTeste banco;
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (30, 'ZECA', 'X', 'N', 0)");
    TTabela tabela;
    // The stored value before the edit; after the save it must be byte for byte the same.
    const QString antes = senhaDe(banco, "TARQUEN");
    TFormManSen f;
    f.show();
    if (brancos)
        QTest::keyClicks(f.DBEdit2, "   ");
    else
        apagaSenhaDigitada(f);
    // The record must be in edit mode, or the save path would have nothing to save and the test
    // would prove nothing.
    QVERIFY(TTabela::instancia()->TabSenha->emEdicao());
    gravaPor(f, caminho);
    // An emptied or blank password on an existing user is not refused: no message, and the old
    // password stays.
    QVERIFY(m_i->textos().isEmpty());
    QCOMPARE(senhaDe(banco, "TARQUEN"), antes);
    // The kept value still checks against "9736", TARQUEN's initial password.
    QVERIFY(senha::Confere("9736", antes));
}

void TstUsuarios::semSenhaRecusado_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("usuario"); // "novo"; ou a senha guardada do antigo ZECA: "nula", "vazia"
    for (const char* c : kCaminhosQueGravam)
        for (const char* u : {"novo", "nula", "vazia"})
            QTest::addRow("%s, %s", u, c) << QString::fromLatin1(c) << QString::fromLatin1(u);
}

void TstUsuarios::semSenhaRecusado()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    const bool novo = usuario == QLatin1String("novo");
    BancoTeste banco;
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (30, 'ZECA', ?, 'N', 0)",
                  {novo                               ? QVariant("X")
                   : usuario == QLatin1String("nula") ? QVariant()
                                                      : QVariant("")});
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (31, 'ZULU', 'Y', 'N', 0)");
    TTabela tabela;
    TFormManSen f;
    f.show();
    // The new user is typed as MARIA and the old ZECA is renamed ZECA2, so a count of zero under
    // that name shows nothing was written.
    const QString nome = novo ? QStringLiteral("MARIA") : QStringLiteral("ZECA2");
    if (novo) {
        f.BitBtn3->click();
    } else {
        // localiza moves the table to ZECA; selectAll makes the typed name replace the old one.
        TTabela::instancia()->TabSenha->localiza("NOME", "ZECA");
        f.DBEdit1->selectAll();
    }
    QTest::keyClicks(f.DBEdit1, nome);
    apagaSenhaDigitada(f);
    gravaPor(f, caminho);
    // Exactly one message, and it is the refusal.
    QCOMPARE(m_i->textos(), QStringList{QString::fromUtf8(kSemSenha)});
    QCOMPARE(banco.conta("TARQUEN", "NOME = ?", {nome}), 0);
    QCOMPARE(banco.conta("TARQUEN"), 3);
    // Com a senha digitada, grava.
    QCOMPARE(f.DBEdit1->text(), nome);
    QTest::keyClicks(f.DBEdit2, "nova");
    f.BitBtn5->click();
    // The second save adds no message.
    QCOMPARE(m_i->textos().size(), 1);
    // The stored value checks against "NOVA" although "nova" was typed.
    QVERIFY(senha::Confere("NOVA", senhaDe(banco, nome)));
}

void TstUsuarios::hashQueNaoCabe_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("novo");
    QTest::newRow("troca a senha, Confirmar") << "Confirmar" << false;
    QTest::newRow("troca a senha, grade") << "grade" << false;
    QTest::newRow("usuário novo, Confirmar") << "Confirmar" << true;
    QTest::newRow("usuário novo, Novo") << "Novo" << true;
}

void TstUsuarios::hashQueNaoCabe()
{
    QFETCH(QString, caminho);
    QFETCH(bool, novo);
    BancoTeste banco;
    // Um banco antigo: SENHA de 10 caracteres, senhas em texto.
    banco.recriaColuna("TARQUEN", "SENHA", "VARCHAR(10)");
    // Every user, TARQUEN included, now holds the password '9736' as plain text.
    banco.executa("UPDATE TARQUEN SET SENHA = '9736'");
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (30, 'ZECA', 'X', 'N', 0)");
    TTabela tabela;
    TFormManSen f;
    f.show();
    // In the new-user rows, MARIA is created and then given the password.
    if (novo) {
        f.BitBtn3->click();
        QTest::keyClicks(f.DBEdit1, "MARIA");
    }
    QTest::keyClicks(f.DBEdit2, "nova");
    gravaPor(f, caminho);
    // One message, the one that says the password was not saved. Then: no row added (still 2), and
    // both stored passwords unchanged.
    QCOMPARE(m_i->textos().size(), 1);
    QVERIFY2(m_i->textos().first().startsWith(QString::fromUtf8(kNaoCabe)), qPrintable(m_i->textos().first()));
    QCOMPARE(banco.conta("TARQUEN"), 2);
    QCOMPARE(senhaDe(banco, "TARQUEN"), QStringLiteral("9736"));
    QCOMPARE(senhaDe(banco, "ZECA"), QStringLiteral("X"));
}

QUORVEL_TESTE(TstUsuarios)
#include "tst_usuarios.moc"
