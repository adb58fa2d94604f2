// Os comandos das listagens e da exportação no menu: habilitados depois da entrada, cada um abre a sua
// tela; as listagens de entrada e de saída passam pelo portão do bit 2.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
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

class TstMenuRelatorios : public QObject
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

// Mask 0 opens every listing and the export. The entry and exit listings open with mask 2 and stay
// closed with 125 (127 without bit 2), because the scripted confirmation cancels.
void TstMenuRelatorios::comandos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<bool>("abre");
    const struct
    {
        const char* item;
        const char* tela;
    } abertos[] = {{"&O-Inventário", "FormInve"},
                   {"&P-Estoque Minimo", "FormEstMin"},
                   {"&Q-Contar Estoque", "FormContar"},
                   {"&R-Relatório validade produtos", "FormDatValid"},
                   {"&R-Tabela de Venda", "FormVenda"},
                   {"&G-Listagem Geral dos Produtos", "FormListGeral"},
                   {"&M-Listagem de Fornecedor", "FormRelFor"},
                   {"&N-Listagem de Clientes", "FormRelCli"},
                   {"&A-Exporta arquivo para Excel", "FormExpExcel"}};
    for (const auto& c : abertos)
        QTest::addRow("%s sem direito algum", c.tela) << QString::fromUtf8(c.item) << c.tela << 0 << true;
    for (const char* tela : {"FormEntrada", "FormRelSai"}) {
        // Picks the menu text from the form name, since this loop runs over bare names.
        const QString item =
            QString::fromLatin1(tela) == "FormEntrada" ? "&J-Relatorio de Entrada" : "&L-Relatorio de Saida";
        QTest::addRow("%s com o bit 2", tela) << item << tela << 2 << true;
        QTest::addRow("%s sem o bit 2", tela) << item << tela << (127 & ~2) << false;
    }
}

void TstMenuRelatorios::comandos()
{
    QFETCH(QString, item);
    QFETCH(QString, tela);
    QFETCH(int, mascara);
    BancoTeste banco;
    TTabela tabela;
    // Logs in as TARQUEN with 9736 through BitBtn1 and returns the dialog's own result to the
    // recorder.
    m_i->roteiros["FormProtecao"] = [](QDialog& d) {
        auto& f = static_cast<TFormProtecao&>(d);
        f.EditNome->setText("TARQUEN");
        f.EditSenha->setText("9736");
        f.BitBtn1->click();
        return d.result();
    };
    // Cancels every confirmation through BitBtn2, so a row that lacks the bit never opens its
    // form.
    m_i->roteiros["FormAcessos"] = [](QDialog& d) {
        static_cast<TFormAcessos&>(d).BitBtn2->click();
        return d.result();
    };
    TForm1 f;
    f.Inicia();
    QAction* acao = f.acao(item);
    // Fails the row cleanly if no action carries this text, instead of dereferencing null below.
    QVERIFY(acao);
    QVERIFY(acao->isEnabled());
    sessao::AcessoUsuario = mascara;
    // Clears what was recorded during login, so only forms opened by the trigger are counted.
    m_i->limpa();
    acao->trigger();
    QTEST(m_i->formularios().contains(tela), "abre");
}

QUORVEL_TESTE(TstMenuRelatorios)
#include "tst_menu_relatorios.moc"
