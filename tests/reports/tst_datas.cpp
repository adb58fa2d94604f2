// As caixas de data dos lançadores: o ano pela metade ("01/02/6_") é recusado com a mensagem de data do
// lançador (ou a comum, onde ele não tem uma) e nenhum relatório roda.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "reports/UnitBalCen.h"
#include "reports/UnitBalCli.h"
#include "reports/UnitBalMen.h"
#include "reports/UnitEntrada.h"
#include "reports/UnitEstFor.h"
#include "reports/UnitEstMin.h"
#include "reports/UnitFicMov2.h"
#include "reports/UnitImpRap.h"
#include "reports/UnitInve.h"
#include "reports/UnitRelSai.h"
#include "reports/UnitdatValid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// Wraps each launcher's construction in a plain function so every row of kCasos can hold its form
// type as a pointer that returns a QDialog.
template <class Lancador> std::unique_ptr<QDialog> cria()
{
    return std::make_unique<Lancador>();
}

// The common message quotes the box text exactly as the mask shows it, with the underscore where
// the last year digit is missing.
const QString kComum = QStringLiteral("'01/02/6_' não é uma data válida");
// kListagem joins its prefix directly to the common message, with no space or separator between
// them.
const QString kListagem = QStringLiteral("Erro em uma das datas") + kComum;
// The padding spaces are part of the expected text, because the test compares each shown message
// exactly.
const QString kMensal = QStringLiteral("      data informada errada...      ");

// Caso is one row of the data-driven test: the launcher to build, the button to press, the box to
// break and the exact message expected.
struct Caso
{
    const char* linha;
    std::unique_ptr<QDialog> (*lancador)();
    const char* botao; // o de imprimir
    const char* caixa; // a caixa em que o ano fica pela metade; as outras têm data
    QString mensagem;
};
// The monthly balance and the per-supplier launchers each get one row per date box, so the start
// and end boxes are each tested alone; the supplier launcher has a different message for each of
// them.
const Caso kCasos[] = {
    {"balancete mensal, início", cria<TFormBalMen>, "BitBtn2", "MaskEdit1", kMensal},
    {"balancete mensal, fim", cria<TFormBalMen>, "BitBtn2", "MaskEdit2", kMensal},
    {"por fornecedor, início", cria<TFormEstFor>, "BitBtn2", "MaskEdit1", "  Falta a a data inicial..   "},
    {"por fornecedor, fim", cria<TFormEstFor>, "BitBtn2", "MaskEdit2", "  Falta a a data final..   "},
    {"por centro de custo", cria<TFormBalCen>, "BitBtn2", "MaskEdit2", kComum},
    {"por cliente", cria<TFormBalCli>, "BitBtn2", "MaskEdit1", kComum},
    {"ficha de movimento", cria<TFormFicMov2>, "BitBtn2", "MaskEdit2", kListagem},
    {"inventário", cria<TFormInve>, "BitBtn2", "MaskEdit2", "   Informar a data      "},
    {"validade", cria<TFormDatValid>, "BitBtn1", "MaskEdit1", kComum},
    {"relatório de entrada", cria<TFormEntrada>, "BitBtn2", "MaskEdit1", kListagem},
    {"relatório de saída", cria<TFormRelSai>, "BitBtn2", "MaskEdit2", kListagem},
    {"posição do estoque", cria<TFormImpRap>, "BitBtn1", "MaskEdit2", kComum},
    {"estoque mínimo", cria<TFormEstMin>, "BitBtn2", "MaskEdit1", kComum},
};
} // namespace

class TstDatas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every row: it installs a fresh interaction recorder, resets the session and pins
    // the clock to 01/06/2026 09:00.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        db::FixaAgora(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }
    // Unpins the clock so that tests run later see real time.
    void cleanup() { db::FixaAgora({}); }
    void anoPelaMetadeNaoRoda_data();
    void anoPelaMetadeNaoRoda();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstDatas::anoPelaMetadeNaoRoda_data()
{
    // Each row carries only the index into kCasos, which keeps the test column a plain int.
    QTest::addColumn<int>("caso");
    for (int i = 0; i < int(std::size(kCasos)); ++i)
        QTest::newRow(kCasos[i].linha) << i;
}

void TstDatas::anoPelaMetadeNaoRoda()
{
    QFETCH(int, caso);
    const Caso& c = kCasos[caso];
    // Um produto e um movimento de 01/02/2006, o dia que "01/02/6" valeria sem a recusa.
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, ESTOQUE, VALIDADE) "
                  "VALUES (1, '000001', 'PARAFUSO', '000001', 1, '2026-01-10')");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) "
                  "VALUES (1, '000001', '2006-02-01', 1, 0, '0')");
    TTabela tabela;
    std::unique_ptr<QDialog> f = c.lancador();
    // The form is shown so that the isVisible check after the click proves that the click did not
    // close it.
    f->show();
    int previas = 0;
    // Counts every preview request, so previas staying at 0 proves that no report ran.
    m_i->roteiros["VisualizarImpressao"] = [&previas](QDialog&) {
        ++previas;
        return 1;
    };
    // Every masked box first gets a valid date, so the box under test is the only possible cause
    // of the refusal; boxes without an input mask are left alone.
    for (QLineEdit* e : f->findChildren<QLineEdit*>())
        if (!e->inputMask().isEmpty())
            e->setText("01/02/26");
    auto* data = f->findChild<QLineEdit*>(c.caixa);
    QVERIFY(data);
    // Como o usuário digita: "01/02/6", e o último algarismo do ano fica vazio.
    data->setFocus();
    // Selecting the preset text first makes the typed digits replace it instead of being inserted
    // into it.
    data->selectAll();
    // The five digits fill the day, the month and only the first year digit; the mask supplies the
    // slashes, which leaves "01/02/6_".
    QTest::keyClicks(data, "01026");
    QCOMPARE(data->displayText(), QString("01/02/6_"));
    auto* imprimir = f->findChild<QPushButton*>(c.botao);
    QVERIFY(imprimir);
    imprimir->click();
    QCOMPARE(previas, 0);
    // Exactly one message is shown, and it is the one expected for this launcher.
    QCOMPARE(m_i->textos(), QStringList{c.mensagem});
    QVERIFY(f->isVisible());
    QVERIFY(imprimir->isEnabled());
    // After the refusal the form stays open, the button stays usable and the typed text is left as
    // it was.
    QCOMPARE(data->displayText(), QString("01/02/6_"));
}

QUORVEL_TESTE(TstDatas)
#include "tst_datas.moc"
