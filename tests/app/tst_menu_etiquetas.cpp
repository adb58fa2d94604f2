// Os comandos das etiquetas no menu: habilitados depois da entrada, abertos a todo usuário (sem portão),
// e o nome da empresa da entrada nas etiquetas de folha.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Roteiros.h"
#include "Testes.h"
#include "app/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "labels/UnitEtiqueta.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstMenuEtiquetas : public QObject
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

// All three label commands are run with mask 0, each paired with the objectName of the form it
// should open.
void TstMenuEtiquetas::comandos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tela");
    QTest::newRow("grandes") << "&H-Etiquetas Cod Barra (Grandes)"
                             << "FormEtiqueta";
    QTest::newRow("pequenas") << "&Z-Etiquetas Cod Barra (Pequenas)"
                              << "FormEtiqsimples";
    QTest::newRow("Argox") << "I&-Etiqueta Argox"
                           << "FormEtiqueta2";
}

void TstMenuEtiquetas::comandos()
{
    QFETCH(QString, item);
    QFETCH(QString, tela);
    BancoTeste banco;
    TTabela tabela;
    roteiro::EntraTarquen(*m_i);
    QString empresa;
    // The script for FormEtiqueta records the company name shown in Edit3 and ends the dialog with
    // result 0. empresa is captured by reference and read only in the FormEtiqueta row.
    m_i->roteiros["FormEtiqueta"] = [&](QDialog& d) {
        empresa = static_cast<TFormEtiqueta&>(d).Edit3->text();
        return 0;
    };
    TForm1 f;
    QVERIFY(!f.acao(item)->isEnabled());
    f.Inicia();
    QVERIFY(f.acao(item)->isEnabled());
    // Mask 0 combined with the exact form list below shows the command opens with no FormAcessos
    // step.
    sessao::AcessoUsuario = 0;
    m_i->limpa();
    f.acao(item)->trigger();
    // The list must be exactly the one form, so any confirmation dialog or second form fails the
    // row.
    QCOMPARE(m_i->formularios(), QStringList{tela});
    if (tela == "FormEtiqueta")
        QCOMPARE(empresa, QString("EMPRESA TESTE LTDA"));
}

QUORVEL_TESTE(TstMenuEtiquetas)
#include "tst_menu_etiquetas.moc"
