// Os comandos dos cadastros de código no menu: habilitados depois da entrada, com o portão do bit 16;
// o arquivo fornecedor x produto, as listagens e a exportação abrem sem portão, as listagens de entrada e
// saída com o bit 2.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Roteiros.h"
#include "Testes.h"
#include "app/UnSenha.h"
#include "app/UnitAcessos.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstMenuCadastros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    void comandos_data();
    void comandos();

private:
    InteracaoTeste* m_i = nullptr;
};

// item is the menu text, tela is the objectName the command should open, and mascara is set as
// AcessoUsuario after login. pedeConfirmacao says whether FormAcessos appears, and abre whether
// tela opens. The scripted confirmation always gives up, so a missing bit means no form.
void TstMenuCadastros::comandos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<bool>("pedeConfirmacao");
    QTest::addColumn<bool>("abre");
    const struct
    {
        const char* item;
        const char* tela;
    } cadastros[] = {{"&B-Cadastro de Fornecedor", "FormForne"},
                     {"&C-Cadastro de Cliente", "FormCliente"},
                     {"&E-Cadastro de Familia / Grupos", "FormTipos"},
                     {"&F-Cadastro de Centro de Custo ", "FormCCustos"}};
    for (const auto& c : cadastros) {
        // Each register gets two rows: mask 16 opens it without asking, while the mask without 16
        // asks and then does not open it.
        QTest::addRow("%s com o bit 16", c.tela) << QString::fromUtf8(c.item) << c.tela << 16 << false << true;
        // 127 & ~16 = 111, which is every one of the seven low bits except 16, so only the bit
        // under test is missing.
        QTest::addRow("%s sem o bit 16", c.tela) << QString::fromUtf8(c.item) << c.tela << (127 & ~16) << true << false;
    }
    QTest::newRow("vínculos sem portão") << "&J-Alterar Arq (Forne x Prod)"
                                         << "Formforpro" << 0 << false << true;
    // Listagens e exportação: abertas a todo usuário; as de entrada e saída com o bit 2.
    using Comando = std::pair<const char*, const char*>; // item do menu, tela
    const Comando abertos[] = {{"&O-Inventário", "FormInve"},
                               {"&P-Estoque Minimo", "FormEstMin"},
                               {"&Q-Contar Estoque", "FormContar"},
                               {"&R-Relatório validade produtos", "FormDatValid"},
                               {"&R-Tabela de Venda", "FormVenda"},
                               {"&G-Listagem Geral dos Produtos", "FormListGeral"},
                               {"&M-Listagem de Fornecedor", "FormRelFor"},
                               {"&N-Listagem de Clientes", "FormRelCli"},
                               {"&A-Exporta arquivo para Excel", "FormExpExcel"}};
    // Mask 0 holds no bit at all, yet these commands must open without any confirmation.
    for (const auto& [item, tela] : abertos)
        QTest::addRow("%s sem direito algum", tela) << QString::fromUtf8(item) << tela << 0 << false << true;
    const Comando movimentos[] = {{"&J-Relatorio de Entrada", "FormEntrada"}, {"&L-Relatorio de Saida", "FormRelSai"}};
    for (const auto& [item, tela] : movimentos) {
        QTest::addRow("%s com o bit 2", tela) << QString::fromUtf8(item) << tela << 2 << false << true;
        // 127 & ~2 = 125: every low bit but 2.
        QTest::addRow("%s sem o bit 2", tela) << QString::fromUtf8(item) << tela << (127 & ~2) << true << false;
    }
}

// Logs in through the script as TARQUEN and scripts the confirmation to give up. The action must
// be disabled before Inicia and enabled after it.
void TstMenuCadastros::comandos()
{
    QFETCH(QString, item);
    QFETCH(QString, tela);
    QFETCH(int, mascara);
    BancoTeste banco;
    TTabela tabela;
    roteiro::EntraTarquen(*m_i);
    roteiro::ConfirmacaoDesiste(*m_i);
    TForm1 f;
    QVERIFY(!f.acao(item)->isEnabled());
    f.Inicia();
    QVERIFY(f.acao(item)->isEnabled());
    // Set after Inicia because the TARQUEN login fills AcessoUsuario (127), which would otherwise
    // override the row's mask.
    sessao::AcessoUsuario = mascara;
    // Drops the forms recorded during login, so formularios() reflects only what the trigger
    // opened.
    m_i->limpa();
    f.acao(item)->trigger();
    QTEST(m_i->formularios().contains("FormAcessos"), "pedeConfirmacao");
    QTEST(m_i->formularios().contains(tela), "abre");
}

QUORVEL_TESTE(TstMenuCadastros)
#include "tst_menu_cadastros.moc"
