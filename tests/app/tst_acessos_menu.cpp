// Todos os comandos do menu e dos botões de figura: sem usuário logado só a rede e sair funcionam; com um
// usuário sem o bit (ou sem ser master), quem confirmaria desiste e o comando não abre nada.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Roteiros.h"
#include "Testes.h"
#include "app/Comandos.h"
#include "app/UnSenha.h"
#include "app/UnitAcessos.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TstAcessosMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    void semUsuarioSoRedeESair();
    void semOBitNaoAbre_data();
    void semOBitNaoAbre();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstAcessosMenu::semUsuarioSoRedeESair()
{
    BancoTeste banco;
    TTabela tabela;
    TForm1 f;
    const auto livre = [](const QString& alvo) {
        return alvo == QLatin1String("TFormSetupRede") || alvo == QLatin1String("Sair");
    };
    for (const ItemMenu& c : ItensDoMenu()) {
        QAction* a = f.acao(c.item);
        QVERIFY2(a, qPrintable(c.item));
        if (livre(c.alvo))
            continue;
        QVERIFY2(!a->isEnabled(), qPrintable(c.item));
        m_i->limpa();
        a->trigger();
        QVERIFY2(m_i->formularios().isEmpty() && m_i->textos().isEmpty(), qPrintable(c.item));
    }
    const QList<BotaoFigura> botoes = BotoesDeFigura();
    for (int i = 0; i < botoes.size(); ++i)
        QVERIFY2(f.botoes.at(i)->isEnabled() == livre(botoes.at(i).alvo), qPrintable(botoes.at(i).nome));
}

void TstAcessosMenu::semOBitNaoAbre_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QString>("master");
    int linhas = 0;
    for (const ItemMenu& c : ItensDoMenu()) {
        if (c.portao == Portao::Nenhum)
            continue;
        // Bit: todos os outros bits; master e esvaziar: todos os bits, sem ser master.
        const int mascara = c.portao == Portao::Bit ? (127 & ~c.bit) : 127;
        QTest::addRow("%s", qPrintable(c.item.trimmed())) << c.item << mascara << "N";
        ++linhas;
    }
    QVERIFY(linhas > 10);
}

void TstAcessosMenu::semOBitNaoAbre()
{
    QFETCH(QString, item);
    QFETCH(int, mascara);
    QFETCH(QString, master);
    BancoTeste banco;
    TTabela tabela;
    roteiro::EntraTarquen(*m_i);
    roteiro::ConfirmacaoDesiste(*m_i);
    TForm1 f;
    f.Inicia();
    QAction* a = f.acao(item);
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    sessao::AcessoUsuario = mascara;
    sessao::MasterLogado = master;
    sessao::MasterConfirmado = master;
    sessao::AcessoConfirmado = 0;
    m_i->limpa();
    a->trigger();
    QCOMPARE(m_i->formularios(), QStringList{"FormAcessos"});
}

QUORVEL_TESTE(TstAcessosMenu)
#include "tst_acessos_menu.moc"
