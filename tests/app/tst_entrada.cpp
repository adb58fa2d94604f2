// Entrada no sistema: conferência de nome e senha, tentativas, linhas de LOGS e valores da sessão.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "app/UnSenha.h"
#include "common/Senha.h"
#include "common/Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Inserts one row into TARQUEN. Name and password are QVariant so a row can pass an empty
// QVariant() (the "senha guardada nula" case) or the result of senha::Hash in place of plain text.
void usuario(const BancoTeste& b, int id, const QVariant& nome, const QVariant& senha, const QString& master,
             const QVariant& codvend)
{
    b.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, ?, ?, ?)",
              {id, nome, senha, master, codvend});
}

// Fills both fields and clicks BitBtn1, which these tests use as the submit button. Each call is
// one login attempt, so calling it in a loop counts as repeated attempts.
void digita(TFormProtecao& f, const QString& nome, const QString& senha)
{
    f.EditNome->setText(nome);
    f.EditSenha->setText(senha);
    f.BitBtn1->click();
}
} // namespace

class TstEntrada : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It installs the interaction recorder and
    // resets the session, so the attempt counter, LogonOK and the other session values never carry
    // over from an earlier row.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void conferencia_data();
    void conferencia();
    void tresFalhasDepoisEntra();
    void quartaFalhaEncerra();
    void usuariosRepetidosGravamDuasLinhas();
    void senhaEmTextoViraHash_data();
    void senhaEmTextoViraHash();
    void janelaSoFechaPelosBotoes();

private:
    // Set in init. textos() gives the messages shown, formularios() the forms opened, and bipes
    // the count of beeps.
    InteracaoTeste* m_i = nullptr;
};

// Each row pairs a stored name and password with what is typed. For example, the stored "maria  "
// and "abc1  " are expected to accept "MARIA" and "ABC1", so the comparison must ignore case and
// trailing blanks.
void TstEntrada::conferencia_data()
{
    QTest::addColumn<QVariant>("nomeGuardado");
    QTest::addColumn<QVariant>("senhaGuardada");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("entra");
    QTest::newRow("minúsculas e brancos no fim") << QVariant("maria  ") << QVariant("abc1  ") << "MARIA" << "ABC1" << true;
    // A hash made from the lower-case "segredo" is expected to accept the upper-case "SEGREDO", so
    // typed text is matched against hashes ignoring case too.
    QTest::newRow("hash da própria senha") << QVariant("JOAO") << QVariant(senha::Hash("segredo")) << "JOAO"
                                           << "SEGREDO" << true;
    QTest::newRow("hash de outra senha") << QVariant("JOAO") << QVariant(senha::Hash("segredo")) << "JOAO"
                                         << "SEGREDA" << false;
    QTest::newRow("nome errado") << QVariant("MARIA") << QVariant("ABC1") << "MARIO" << "ABC1" << false;
    // Ninguém entra com senha vazia: nem a senha guardada nula ou vazia, nem o hash de uma senha vazia.
    QTest::newRow("nome e senha vazios") << QVariant("   ") << QVariant("") << "" << "" << false;
    QTest::newRow("senha guardada nula") << QVariant("ANA") << QVariant() << "ANA" << "" << false;
    QTest::newRow("senha guardada vazia") << QVariant("ANA") << QVariant("") << "ANA" << "" << false;
    QTest::newRow("senha guardada só brancos") << QVariant("ANA") << QVariant("  ") << "ANA" << "  " << false;
    QTest::newRow("hash da senha vazia") << QVariant("ANA") << QVariant(senha::Hash("")) << "ANA" << "" << false;
}

// Each row gets a fresh database, a company name and user 50 with a null CODVEND, then makes one
// attempt. Success must give LogonOK "S", one LOGS line and no message. Failure must give "N", no
// LOGS line, one error message and a dialog result of 0.
void TstEntrada::conferencia()
{
    QFETCH(QVariant, nomeGuardado);
    QFETCH(QVariant, senhaGuardada);
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(bool, entra);
    BancoTeste banco;
    banco.executa("UPDATE EMPRESA SET EMPRESA = 'MERCADO BOM PRECO'");
    usuario(banco, 50, nomeGuardado, senhaGuardada, "N", QVariant());
    TFormProtecao f;
    digita(f, nome, senha);
    QCOMPARE(sessao::LogonOK, entra ? QStringLiteral("S") : QStringLiteral("N"));
    // This is checked on failing rows too, so the company name must be loaded whether or not the
    // login succeeds.
    QCOMPARE(sessao::EmpresaNome, QStringLiteral("MERCADO BOM PRECO"));
    QCOMPARE(banco.conta("LOGS"), entra ? 1 : 0);
    if (entra) {
        // The logged name is the stored one, not the typed one. In the first row it is "maria  "
        // with its blanks, not "MARIA".
        QCOMPARE(sessao::UsuarioLogado, nomeGuardado.toString());
        QCOMPARE(sessao::AcessoUsuario, 0); // CODVEND vazio: máscara 0
        QCOMPARE(banco.valor("SELECT HISTORICO FROM LOGS").toString(),
                 QStringLiteral("Entrou no sistema nessa data e hora "));
        QVERIFY(m_i->textos().isEmpty());
    } else {
        QCOMPARE(m_i->textos(), QStringList{"Usuário ou Senha -> Está Incorreta"});
        QCOMPARE(f.result(), 0);
    }
}

// Uses the TARQUEN user that the test database already holds. Three wrong "0000" attempts leave
// the counter at 3, the form open and the typed name in place. Then "9736" logs in with mask 127
// and master "S", hides the form and requests no shutdown.
void TstEntrada::tresFalhasDepoisEntra()
{
    BancoTeste banco;
    TFormProtecao f;
    f.show();
    for (int i = 0; i < 3; ++i)
        digita(f, "TARQUEN", "0000");
    QCOMPARE(sessao::TentativasLogin, 3);
    QVERIFY(f.isVisible());
    QCOMPARE(f.EditNome->text(), QStringLiteral("TARQUEN")); // o texto digitado fica
    digita(f, "TARQUEN", "9736");
    QCOMPARE(sessao::LogonOK, QStringLiteral("S"));
    QCOMPARE(sessao::AcessoUsuario, 127);
    QCOMPARE(sessao::MasterLogado, QStringLiteral("S"));
    QVERIFY(!f.isVisible());
    QVERIFY(!sessao::EncerramentoPedido());
    // One error message for each of the three failures, and none for the successful attempt.
    QCOMPARE(m_i->textos().size(), 3);
}

void TstEntrada::quartaFalhaEncerra()
{
    BancoTeste banco;
    TFormProtecao f;
    f.show();
    for (int i = 0; i < 4; ++i)
        digita(f, "TARQUEN", "errada");
    // mid(3) skips the first three failure messages. The fourth attempt shows the usual error and
    // then the exhausted-attempts message, with exactly one beep.
    QCOMPARE(m_i->textos().mid(3), (QStringList{"Usuário ou Senha -> Está Incorreta", "Número de tentativas esgotadas."}));
    QCOMPARE(m_i->bipes, 1);
    QVERIFY(sessao::EncerramentoPedido());
    QVERIFY(!f.isVisible());
}

// The two rows differ only in case and a trailing blank, so both match "ANA"/"X1". Each one is
// expected to write a LOGS line, and the session takes its values from row 61, the later one:
// CODVEND 4 and MASTER "S".
void TstEntrada::usuariosRepetidosGravamDuasLinhas()
{
    BancoTeste banco;
    usuario(banco, 60, "ANA", "X1", "N", 2);
    usuario(banco, 61, "ana ", "x1", "S", 4);
    TFormProtecao f;
    digita(f, "ANA", "X1");
    QCOMPARE(banco.conta("LOGS", "USUARIO IN ('ANA', 'ana ')"), 2);
    // Vale a última linha, na ordem da tabela.
    QCOMPARE(sessao::AcessoUsuario, 4);
    QCOMPARE(sessao::MasterLogado, QStringLiteral("S"));
}

// Width 0 keeps the SENHA column as created. Width 10 recreates it as VARCHAR(10), too narrow to
// hold a hash.
void TstEntrada::senhaEmTextoViraHash_data()
{
    QTest::addColumn<int>("largura"); // 0: a coluna de um banco novo
    QTest::newRow("coluna larga") << 0;
    QTest::newRow("coluna de banco antigo") << 10;
}

// The plain-text "pw9" must accept "PW9" either way. After the login, a wide column must hold a
// hash that accepts PW9 and rejects PW8, while a narrow column must keep "pw9" exactly as it was.
void TstEntrada::senhaEmTextoViraHash()
{
    QFETCH(int, largura);
    BancoTeste banco;
    if (largura > 0)
        banco.recriaColuna("TARQUEN", "SENHA", QStringLiteral("VARCHAR(%1)").arg(largura));
    usuario(banco, 70, "PEDRO", "pw9", "N", 1);
    TFormProtecao f;
    digita(f, "PEDRO", "PW9");
    QCOMPARE(sessao::LogonOK, QStringLiteral("S"));
    QVERIFY(m_i->textos().isEmpty());
    const QString guardada = banco.valor("SELECT SENHA FROM TARQUEN WHERE ID = 70").toString();
    if (largura > 0) {
        // O hash não cabe: a senha fica como estava, nunca cortada.
        QCOMPARE(guardada, QStringLiteral("pw9"));
        return;
    }
    QVERIFY(senha::EhHash(guardada));
    QVERIFY(senha::Confere("PW9", guardada));
    QVERIFY(!senha::Confere("PW8", guardada));
}

// Neither close() nor Escape may hide the login form or request a shutdown. Only BitBtn2 does
// both, and it writes no LOGS line.
void TstEntrada::janelaSoFechaPelosBotoes()
{
    BancoTeste banco;
    TFormProtecao f;
    f.show();
    f.close();
    QVERIFY(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(f.isVisible());
    QVERIFY(!sessao::EncerramentoPedido());
    f.BitBtn2->click();
    QVERIFY(!f.isVisible());
    QVERIFY(sessao::EncerramentoPedido());
    QCOMPARE(banco.conta("LOGS"), 0);
}

QUORVEL_TESTE(TstEntrada)
#include "tst_entrada.moc"
