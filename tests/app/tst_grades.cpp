// As grades das telas: nenhuma coluna corta o seu título ("MASTER" não vira "MASTE…").
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitAjuda.h"
#include "admin/UnitManSen.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "movements/UnitCompras.h"
#include "movements/UnitNFEntrada.h"
#include "registers/UnitBusca.h"
#include "registers/UnitKit.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "registers/UnitVerKits.h"
#include "registers/UnitVerPedComp.h"
#include "registers/Unitforpro.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <memory>

using Tela = std::function<std::unique_ptr<QDialog>()>;
// Registers Tela so a std::function that builds a dialog can be stored in a QTest data column.
Q_DECLARE_METATYPE(Tela)

class TstGrades : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    void colunasCabemNoTitulo_data();
    void colunasCabemNoTitulo();
};

// Rows hold factories rather than dialogs. Each dialog is then built inside colunasCabemNoTitulo,
// after that row's BancoTeste and TTabela exist, and the unique_ptr frees it at the end of the
// row.
void TstGrades::colunasCabemNoTitulo_data()
{
    QTest::addColumn<Tela>("tela");
    // Wraps a lambda returning a raw new'd dialog into a Tela that hands back a unique_ptr, taking
    // ownership. feita is captured by copy.
    const auto de = [](auto feita) { return Tela([feita] { return std::unique_ptr<QDialog>(feita()); }); };
    QTest::newRow("usuários") << de([] { return new TFormManSen; });
    QTest::newRow("ajuda") << de([] { return new TFormAjuda; });
    QTest::newRow("pedidos de compra") << de([] { return new TFormCompras; });
    QTest::newRow("entrada de vários itens") << de([] { return new TFormNFEntrada; });
    QTest::newRow("kits") << de([] { return new TFormKit; });
    QTest::newRow("procura de produto") << de([] { return new TFormLcPro; });
    QTest::newRow("produtos") << de([] { return new TFormProd; });
    QTest::newRow("ver kits") << de([] { return new TFormVerKits; });
    QTest::newRow("ver pedidos") << de([] { return new TFormVerPedComp; });
    QTest::newRow("fornecedor x produto") << de([] { return new TFormforpro; });
    QTest::newRow("grupos") << de([] { return new TFormTipos; });
    QTest::newRow("procura de cliente") << de([] { return new TFormBusca; });
}

// Every visible column of every QTableView in the dialog must be at least as wide as its title's
// text advance plus both header margins. Example: a 40 px title with a 4 px margin needs a section
// of at least 48 px.
void TstGrades::colunasCabemNoTitulo()
{
    QFETCH(Tela, tela);
    BancoTeste banco;
    TTabela tabela;
    const std::unique_ptr<QDialog> t = tela();
    t->show();
    // Section sizes are only meaningful once the window is shown and laid out, so the check waits
    // until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    const QList<QTableView*> grades = t->findChildren<QTableView*>();
    // A screen with no grid fails here instead of passing the loop with nothing checked.
    QVERIFY(!grades.isEmpty());
    for (QTableView* g : grades) {
        QHeaderView* h = g->horizontalHeader();
        // O estilo desenha o título entre as margens da seção; o que não cabe ali sai cortado com reticências.
        const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            // Hidden columns are skipped, since their width says nothing about a title that is
            // never drawn.
            if (g->isColumnHidden(c))
                continue;
            const QString titulo = g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // On failure, the message gives the grid's objectName, the title and the section width
            // in pixels.
            QVERIFY2(h->sectionSize(c) >= h->fontMetrics().horizontalAdvance(titulo) + margens,
                     qPrintable(QStringLiteral("%1: \"%2\" em %3 px").arg(g->objectName(), titulo).arg(h->sectionSize(c))));
        }
    }
}

QUORVEL_TESTE(TstGrades)
#include "tst_grades.moc"
