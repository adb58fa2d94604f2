// O portão de acesso: bit do usuário, confirmação de outro usuário, portão master e de esvaziar.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "app/Portao.h"
#include "app/UnitAcessos.h"
#include "common/Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Lets the Portao enum be used as a QTest data column.
Q_DECLARE_METATYPE(Portao)

class TstPortao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    void portao_data();
    void portao();
    void confirmacaoErradaFicaAberta();
    void confirmacaoSemSenhaRecusada_data();
    void confirmacaoSemSenhaRecusada();

private:
    InteracaoTeste* m_i = nullptr;
};

// CHEFE is inserted with password 123 and each row's MASTER and CODVEND. confirma picks between
// cancelling and confirming as CHEFE. abre is what PassaPortao returns, and pergunta says whether
// FormAcessos was shown.
void TstPortao::portao_data()
{
    QTest::addColumn<Portao>("portao");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("mascaraLogado");
    QTest::addColumn<QString>("confirma"); // "" cancela; senão o nome do usuário que confirma (senha 123)
    QTest::addColumn<int>("mascaraConfirma");
    QTest::addColumn<QString>("masterConfirma");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<bool>("pergunta"); // o diálogo "Operação Restrita" abre
    const Portao b = Portao::Bit;
    QTest::newRow("bit do próprio usuário") << b << 2 << 2 << "" << 0 << "N" << true << false;
    // 21 is binary 10101, which contains bit 1, so the user passes without being asked.
    QTest::newRow("bit 1 da máscara 21") << b << 1 << 21 << "" << 0 << "N" << true << false;
    QTest::newRow("bit 2 falta, outro confirma") << b << 4 << 2 << "CHEFE" << 4 << "N" << true << true;
    // The confirmer's mask 3 (1+2) lacks bit 4, and being master does not make up for it.
    QTest::newRow("bit falta, confirmador sem o bit") << b << 4 << 2 << "CHEFE" << 3 << "S" << false << true;
    QTest::newRow("bit falta, cancela") << b << 64 << 63 << "" << 127 << "S" << false << true;
    QTest::newRow("sem portão, máscara 0") << Portao::Nenhum << 0 << 0 << "" << 0 << "N" << true << false;
    // CHEFE with mask 0 but MASTER "S" opens the master gate, so that gate looks at MASTER, not at
    // the mask. In the MasterSenhas row below, a mask of 127 without MASTER is refused.
    QTest::newRow("master pede confirmação ao master") << Portao::Master << 0 << 127 << "CHEFE" << 0 << "S" << true
                                                        << true;
    QTest::newRow("master recusa quem não é master") << Portao::MasterSenhas << 0 << 127 << "CHEFE" << 127 << "N"
                                                      << false << true;
    QTest::newRow("master, cancela") << Portao::Master << 0 << 127 << "" << 0 << "S" << false << true;
    // Even a logged user who holds bit 1 is asked here, and the confirmer must hold bit 1 too. A
    // master with 126 lacks it and is refused.
    QTest::newRow("esvaziar com bit 1") << Portao::Esvaziar << 1 << 1 << "CHEFE" << 1 << "N" << true << true;
    QTest::newRow("esvaziar, master sem bit 1") << Portao::Esvaziar << 1 << 127 << "CHEFE" << 126 << "S" << false
                                                 << true;
}

// Checks the gate's result, whether the dialog appeared, the message on refusal, and that the
// logged user's mask stays untouched.
void TstPortao::portao()
{
    QFETCH(Portao, portao);
    QFETCH(int, bit);
    QFETCH(int, mascaraLogado);
    QFETCH(QString, confirma);
    QFETCH(int, mascaraConfirma);
    QFETCH(QString, masterConfirma);
    QFETCH(bool, abre);
    QFETCH(bool, pergunta);
    BancoTeste banco;
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (90, 'CHEFE', '123', ?, ?)",
                  {masterConfirma, mascaraConfirma});
    sessao::AcessoUsuario = mascaraLogado;
    // An empty confirma cancels through BitBtn2. Otherwise the script types that name with
    // password 123 and submits through BitBtn1.
    m_i->roteiros["FormAcessos"] = [&](QDialog& d) {
        auto& a = static_cast<TFormAcessos&>(d);
        if (confirma.isEmpty()) {
            a.BitBtn2->click();
        } else {
            a.Edit1->setText(confirma);
            a.Edit2->setText("123");
            a.BitBtn1->click();
        }
        return d.result();
    };
    QCOMPARE(PassaPortao(portao, bit), abre);
    QCOMPARE(m_i->formularios().contains("FormAcessos"), pergunta);
    // A refusal shows exactly this padded message, and a pass shows nothing.
    QCOMPARE(m_i->textos(), abre ? QStringList() : QStringList{"       Acesso não autorizado         "});
    QCOMPARE(sessao::AcessoUsuario, mascaraLogado); // a confirmação nunca muda a máscara do usuário logado
}

// A wrong password keeps the dialog open with the error message. The right TARQUEN password closes
// it and fills the confirmed master flag and the mask, 127.
void TstPortao::confirmacaoErradaFicaAberta()
{
    BancoTeste banco;
    TFormAcessos a;
    a.show();
    a.Edit1->setText("TARQUEN");
    a.Edit2->setText("1111");
    a.BitBtn1->click();
    QVERIFY(a.isVisible());
    QCOMPARE(m_i->textos(), QStringList{"Usuário ou Senha -> Está Incorreta"});
    a.Edit2->setText("9736");
    a.BitBtn1->click();
    QVERIFY(!a.isVisible());
    QCOMPARE(sessao::MasterConfirmado, QStringLiteral("S"));
    QCOMPARE(sessao::AcessoConfirmado, 127);
}

void TstPortao::confirmacaoSemSenhaRecusada_data()
{
    QTest::addColumn<QVariant>("guardada");
    QTest::newRow("nula") << QVariant();
    QTest::newRow("vazia") << QVariant("");
}

// The stored password is null or empty and Edit2 is never filled. Even so, the confirmation must
// be refused, stay open and leave MasterConfirmado "N", although the row is MASTER "S".
void TstPortao::confirmacaoSemSenhaRecusada()
{
    QFETCH(QVariant, guardada);
    BancoTeste banco;
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (91, 'VAZIO', ?, 'S', 127)",
                  {guardada});
    // Set beforehand so that any change made by the refused attempt would show in the last check.
    sessao::MasterConfirmado = "N";
    TFormAcessos a;
    a.show();
    a.Edit1->setText("VAZIO");
    a.BitBtn1->click();
    QVERIFY(a.isVisible());
    QCOMPARE(m_i->textos(), QStringList{"Usuário ou Senha -> Está Incorreta"});
    QCOMPARE(sessao::MasterConfirmado, QStringLiteral("N"));
}

QUORVEL_TESTE(TstPortao)
#include "tst_portao.moc"
