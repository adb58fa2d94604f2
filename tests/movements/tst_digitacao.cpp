// Digitar depois que o programa pôs o cursor num campo das telas de movimento: a recusa de um campo o devolve com
// o texto selecionado, e a caixa de data recebe o cursor no primeiro branco da máscara.
#include "Cadastro.h"
#include "Telas.h"
#include "Testes.h"
#include "data/UnitTabela.h"
#include "movements/UnitCompras.h"
#include "movements/UnitMovEst2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QDate kHoje(2026, 3, 10);

bool ativa(QDialog& f)
{
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}
} // namespace

class TstDigitacaoMovimento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_a.inicia(kHoje);
        const BancoTeste& b = *m_a.banco;
        cadastro::Produto(b, "000012", "PARAFUSO", 2.75, 2.0, 10, 7);
        cadastro::Fornecedor(b, 7, "METALURGICA SETE");
        cadastro::Fornecedor(b, 8, "OITO");
    }
    void cleanup() { m_a.encerra(); }

    void recusaDevolveOCampoSelecionado_data();
    void recusaDevolveOCampoSelecionado();
    void novoPedidoPoeOCursorNaData();

private:
    AmbienteTela m_a;
};

void TstDigitacaoMovimento::recusaDevolveOCampoSelecionado_data()
{
    QTest::addColumn<QString>("campo");    // a caixa recusada
    QTest::addColumn<QString>("recusado"); // digitado antes do Enter (na data, antes do Confirme)
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("mostrado"); // o que a caixa mostra depois da recusa
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("depois");
    QTest::newRow("produto não localizado") << "Edit1"
                                            << "99"
                                            << "        Produto Nao Localizado          "
                                            << "000099"
                                            << "12"
                                            << "12";
    QTest::newRow("fornecedor não localizado") << "Edit6"
                                               << "99"
                                               << "        Fornecedor não Localizado          "
                                               << "7"
                                               << "8"
                                               << "8";
    QTest::newRow("quantidade que não é número") << "Edit3"
                                                 << "abc"
                                                 << "    valor tem quer ser numerico      "
                                                 << "abc"
                                                 << "5"
                                                 << "5";
    // A data pela metade: o cursor vai ao primeiro branco, e o que se digita a completa.
    QTest::newRow("data pela metade") << "MaskEdit1"
                                      << "01036"
                                      << "'01/03/6_' não é uma data válida"
                                      << "01/03/6_"
                                      << "6"
                                      << "01/03/66";
}

void TstDigitacaoMovimento::recusaDevolveOCampoSelecionado()
{
    QFETCH(QString, campo);
    QFETCH(QString, recusado);
    TTabela tabela;
    TFormMovEst2 f;
    QVERIFY(ativa(f));
    auto* caixa = f.findChild<QLineEdit*>(campo);
    QVERIFY(caixa);
    // O produto e a entrada; cada caixa com o seu texto, o cursor posto pelo Enter de antes.
    QTest::keyClicks(f.Edit1, "12");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.focusWidget(), f.MaskEdit1);
    if (campo == "MaskEdit1") {
        f.MaskEdit1->selectAll();
        QTest::keyClicks(f.MaskEdit1, recusado);
    }
    f.MaskEdit2->setText("1");
    f.MaskEdit2->setFocus();
    QTest::keyClick(f.MaskEdit2, Qt::Key_Return);
    f.Edit3->setText(campo == "Edit3" ? recusado : "5");
    if (campo == "Edit1" || campo == "Edit6") {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, recusado);
        QTest::keyClick(caixa, Qt::Key_Return);
    } else {
        f.BitBtn1->setFocus();
        QTest::keyClick(f.BitBtn1, Qt::Key_Space);
    }
    QCoreApplication::processEvents();
    QFETCH(QString, mensagem);
    QCOMPARE(m_a.i->textos(), QStringList{mensagem});
    QCOMPARE(QApplication::focusWidget(), caixa);
    QTEST(caixa->displayText(), "mostrado");
    QFETCH(QString, teclas);
    QTest::keyClicks(caixa, teclas);
    QTEST(caixa->displayText(), "depois");
    QCOMPARE(m_a.banco->conta("ESTFIC"), 0);
}

void TstDigitacaoMovimento::novoPedidoPoeOCursorNaData()
{
    // "Novo Pedido" leva o cursor à data do pedido, vazia: o que se digita entra desde a primeira posição.
    TFormCompras f;
    QVERIFY(ativa(f));
    m_a.i->respostas = {Botao::Sim};
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    QCOMPARE(f.DBEdit1->displayText(), QString("__/__/__"));
    QCOMPARE(f.DBEdit1->cursorPosition(), 0);
    QTest::keyClicks(f.DBEdit1, "020326");
    QCOMPARE(f.DBEdit1->displayText(), QString("02/03/26"));
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    f.BitBtn6->click();
    QCOMPARE(m_a.banco->conta("COMPRAS", "DATA = ?", {QDate(2026, 3, 2)}), 1);
}

QUORVEL_TESTE(TstDigitacaoMovimento)
#include "tst_digitacao.moc"
