// Comandos da administração: a inicialização dos arquivos pelo menu e as telas que nenhum menu abre.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "app/Comandos.h"
#include "app/Portao.h"
#include "app/UnSenha.h"
#include "app/UnitAcessos.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstComandosAdmin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row: takes the interaction recorder and resets the session.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void zerarPedeQuemTemOBit1_data();
    void zerarPedeQuemTemOBit1();
    void telasSemMenu();

private:
    // Recorder of the forms opened, the messages and the errors.
    InteracaoTeste* m_i = nullptr;
};

void TstComandosAdmin::zerarPedeQuemTemOBit1_data()
{
    QTest::addColumn<int>("mascara"); // do usuário que confirma
    QTest::addColumn<QString>("master");
    QTest::addColumn<bool>("abre");
    // A user with only bit 1 confirms and the screen opens. 126 is 127 without bit 1, so being
    // master with every other bit does not replace bit 1.
    QTest::newRow("bit 1") << 1 << "N" << true;
    QTest::newRow("master sem o bit 1") << 126 << "S" << false;
}

void TstComandosAdmin::zerarPedeQuemTemOBit1()
{
    QFETCH(int, mascara);
    QFETCH(QString, master);
    QFETCH(bool, abre);
    BancoTeste banco;
    // CHEFE's MASTER flag and access mask come from the data row.
    banco.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (90, 'CHEFE', '123', ?, ?)",
                  {master, mascara});
    TTabela tabela;
    TForm1 f;
    // Entra o TARQUEN, que tem todos os direitos: mesmo assim outro usuário precisa confirmar.
    m_i->roteiros["FormProtecao"] = [](QDialog& d) {
        auto& p = static_cast<TFormProtecao&>(d);
        p.EditNome->setText("TARQUEN");
        p.EditSenha->setText("9736");
        p.BitBtn1->click();
        return d.result();
    };
    f.Inicia();
    // After login TARQUEN holds 127, all seven bits.
    QCOMPARE(sessao::AcessoUsuario, 127);
    // The confirmation is answered as CHEFE, so CHEFE's rights decide the outcome, not TARQUEN's.
    m_i->roteiros["FormAcessos"] = [](QDialog& d) {
        auto& a = static_cast<TFormAcessos&>(d);
        a.Edit1->setText("CHEFE");
        a.Edit2->setText("123");
        a.BitBtn1->click();
        return d.result();
    };
    m_i->roteiros["FormLimpa"] = [](QDialog& d) {
        static_cast<QPushButton*>(d.findChild<QPushButton*>("BitBtn4"))->click();
        return d.result();
    };
    // The recorder is cleared so that only this command's forms and messages are compared.
    m_i->limpa();
    QAction* zerar = f.acao("&L-Inicializar todos os arquivos  (Zerar)");
    QVERIFY(zerar && zerar->isEnabled());
    zerar->trigger();
    // FormAcessos is always shown; FormLimpa follows only when CHEFE's confirmation grants the
    // command.
    QStringList esperados{"FormAcessos"};
    if (abre)
        esperados.append("FormLimpa");
    QCOMPARE(m_i->formularios(), esperados);
    QCOMPARE(m_i->textos(), abre ? QStringList{} : QStringList{QString::fromUtf8(kAcessoNaoAutorizado)});
}

void TstComandosAdmin::telasSemMenu()
{
    BancoTeste banco;
    TTabela tabela;
    const auto abridores = AbridoresSemMenu();
    // There are exactly four openers, the four screens listed below.
    QCOMPARE(abridores.keys().size(), 4);
    QSet<QString> alvos;
    for (const ItemMenu& i : ItensDoMenu())
        alvos.insert(i.alvo);
    for (const BotaoFigura& b : BotoesDeFigura())
        alvos.insert(b.alvo);
    for (const char* nome : {"TFormSetupImp", "TFormAjuImp", "TFormPorta", "TFormAjuda"}) {
        const QString tela = QString::fromLatin1(nome);
        QVERIFY2(abridores.contains(tela), qPrintable(tela));
        QVERIFY2(!alvos.contains(tela), qPrintable(tela)); // nenhum menu nem botão a abre
        m_i->limpa();
        abridores.value(tela)();
        // The recorded form name is the type name without its leading "T": "TFormPorta".mid(5)
        // gives "Porta", and "Form" + "Porta" gives "FormPorta".
        QCOMPARE(m_i->formularios(), QStringList{"Form" + tela.mid(5)});
        QVERIFY(m_i->erros().isEmpty());
    }
}

QUORVEL_TESTE(TstComandosAdmin)
#include "tst_comandos_admin.moc"
