// Todos os comandos do menu e dos botões de figura: sem usuário logado só a rede e sair funcionam; só com o
// bit do comando ele abre direto; sem o bit (ou sem ser master), quem confirmaria desiste e nada abre.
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
    void portoesSaoOsDaTabela();
    void bitDoComando_data();
    void bitDoComando();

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

namespace {
// Os portões de cada comando como a tabela de direitos os fixa, escritos aqui e não lidos da tabela do
// programa: um bit trocado lá (o pedido com 32 em vez de 64) abriria o comando sem o direito, ou pediria
// a confirmação de quem o tem.
struct PortaoDoComando
{
    const char* comando; // texto do item do menu, como guardado, ou o nome do botão de figura
    int bit;             // 0: master ou esvaziar, que sempre pedem a confirmação
};
const PortaoDoComando kPortoes[] = {
    {"&A-Movimenta Estoque", 2},
    {"&C-Altera Lançamento", 2},
    {"&A-Posição do Estoque Atual", 4},
    {"&B-Balancete mensal p/mês", 4},
    {"&C-Relatório entrada/saida p/Fornecedor", 4},
    {"&D-Relatório de Saida p/Centro de Custo  ", 4},
    {"&E-Relatório de Saida por Cliente", 4},
    {"&F-Ficha de Movimento", 8},
    {"&J-Relatorio de Entrada", 2},
    {"&L-Relatorio de Saida", 2},
    {"&A-Cadastro de Produtos", 1},
    {"&B-Cadastro de Fornecedor", 16},
    {"&C-Cadastro de Cliente", 16},
    {"&E-Cadastro de Familia / Grupos", 16},
    {"&F-Cadastro de Centro de Custo ", 16},
    {"&G-Manutenção de Senha", 0},
    {"&A-Cadastro de Pedido", 64},
    {"&L-Inicializar todos os arquivos  (Zerar)", 0},
    {"&M-Configura Programa", 0},
    {"Image3", 1},
    {"Image4", 2},
    {"Image5", 32},
    {"Image6", 64},
    {"Image7", 4},
    {"Image8", 8},
};
} // namespace

void TstAcessosMenu::portoesSaoOsDaTabela()
{
    QStringList esperados, doPrograma;
    for (const PortaoDoComando& p : kPortoes)
        esperados << QString::fromUtf8(p.comando);
    for (const ItemMenu& c : ItensDoMenu())
        if (c.portao != Portao::Nenhum)
            doPrograma << c.item;
    for (const BotaoFigura& b : BotoesDeFigura())
        if (b.portao != Portao::Nenhum)
            doPrograma << b.nome;
    esperados.sort();
    doPrograma.sort();
    QCOMPARE(doPrograma, esperados);
}

void TstAcessosMenu::bitDoComando_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<bool>("abre"); // false: pede a confirmação, quem confirmaria desiste, nada abre
    for (const PortaoDoComando& p : kPortoes) {
        const QString comando = QString::fromUtf8(p.comando);
        if (p.bit == 0) {
            QTest::addRow("%s com todos os bits", p.comando) << comando << 127 << false;
            continue;
        }
        QTest::addRow("%s só com o bit %d", p.comando, p.bit) << comando << p.bit << true;
        QTest::addRow("%s com todos menos o bit %d", p.comando, p.bit) << comando << (127 & ~p.bit) << false;
    }
}

void TstAcessosMenu::bitDoComando()
{
    QFETCH(QString, comando);
    QFETCH(int, mascara);
    QFETCH(bool, abre);
    BancoTeste banco;
    TTabela tabela;
    roteiro::EntraTarquen(*m_i);
    roteiro::ConfirmacaoDesiste(*m_i);
    TForm1 f;
    f.Inicia();
    sessao::AcessoUsuario = mascara;
    sessao::MasterLogado = "N";
    sessao::MasterConfirmado = "N";
    sessao::AcessoConfirmado = 0;
    m_i->limpa();
    if (QAction* a = f.acao(comando)) {
        QVERIFY(a->isEnabled());
        a->trigger();
    } else {
        auto* botao = f.findChild<QToolButton*>(comando);
        QVERIFY2(botao, qPrintable(comando));
        botao->click();
    }
    const QStringList formularios = m_i->formularios();
    if (abre) {
        QVERIFY2(!formularios.isEmpty() && !formularios.contains("FormAcessos"), qPrintable(formularios.join(' ')));
    } else {
        QCOMPARE(formularios, QStringList{"FormAcessos"});
        QCOMPARE(m_i->textos(), QStringList{"       Acesso não autorizado         "});
    }
}

QUORVEL_TESTE(TstAcessosMenu)
#include "tst_acessos_menu.moc"
