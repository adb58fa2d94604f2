// A regra do foco: posto pelo teclado ou pelo programa, o que se digita substitui o texto do campo (a caixa com
// máscara recebe o cursor no primeiro branco); pelo clique, entra onde se clicou.
#include "Clique.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

enum class Chegada { Tab, VoltaTab, Enter, Programa, ProgramaNoCampoComFoco, SetFocus };
} // namespace
Q_DECLARE_METATYPE(Chegada)
namespace {

// Uma tela com a caixa de antes, o campo do caso e a caixa de depois, nessa ordem de Tab e de Enter.
struct Tela
{
    QDialog dialogo;
    QLineEdit* antes = new QLineEdit(QStringLiteral("ANTES"), &dialogo);
    QLineEdit* texto = new QLineEdit(QStringLiteral("ABCDEF"), &dialogo);
    QLineEdit* data = new QLineEdit(&dialogo);
    QComboBox* lista = new QComboBox(&dialogo);
    QLineEdit* depois = new QLineEdit(QStringLiteral("DEPOIS"), &dialogo);

    Tela()
    {
        ui::MascaraData(data);
        data->setText(QStringLiteral("05/05/20"));
        lista->setEditable(true);
        lista->addItems({QStringLiteral("UM"), QStringLiteral("DOIS")});
        lista->setEditText(QStringLiteral("ABCDEF"));
        int y = 0;
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(texto), static_cast<QWidget*>(data),
                           static_cast<QWidget*>(lista), static_cast<QWidget*>(depois)}) {
            w->setGeometry(10, y += 30, 200, 24);
        }
    }
    QWidget* campo(const QString& nome) const
    {
        if (nome == QLatin1String("lista"))
            return lista;
        return nome.startsWith(QLatin1String("data")) ? static_cast<QWidget*>(data) : texto;
    }
    bool ativa()
    {
        dialogo.show();
        dialogo.activateWindow();
        return QTest::qWaitForWindowActive(&dialogo);
    }
};

QLineEdit* caixaDo(QWidget* campo)
{
    if (auto* c = qobject_cast<QComboBox*>(campo))
        return c->lineEdit();
    return static_cast<QLineEdit*>(campo);
}

} // namespace

class TstFoco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_i = &InteracaoTeste::Instala(); }

    void chegadaPeloTecladoOuPeloPrograma_data();
    void chegadaPeloTecladoOuPeloPrograma();
    void cliquePoeOCursorOndeSeClicou();
    void recusaDaSaidaDevolveOCampo_data();
    void recusaDaSaidaDevolveOCampo();
    void janelaQueVoltaAFicarAtiva();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstFoco::chegadaPeloTecladoOuPeloPrograma_data()
{
    QTest::addColumn<QString>("campo"); // texto "ABCDEF", data "05/05/20", dataVazia (apagada), lista "ABCDEF"
    QTest::addColumn<Chegada>("chegada");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado"); // o texto mostrado depois das teclas
    QTest::addColumn<int>("cursor");       // numa caixa com máscara, onde o cursor fica ao chegar
    const QList<std::pair<const char*, Chegada>> chegadas{
        {"Tab", Chegada::Tab},
        {"Shift+Tab", Chegada::VoltaTab},
        {"Enter", Chegada::Enter},
        {"programa", Chegada::Programa},
        {"programa no campo com foco", Chegada::ProgramaNoCampoComFoco},
        {"setFocus de fora das telas", Chegada::SetFocus}};
    for (const auto& [nome, chegada] : chegadas) {
        QTest::addRow("texto, %s", nome) << "texto" << chegada << "XY"
                                         << "XY" << -1;
        QTest::addRow("lista editável, %s", nome) << "lista" << chegada << "XY"
                                                  << "XY" << -1;
        // Cheia, a máscara recebe o cursor na primeira posição e cada algarismo fica na sua.
        QTest::addRow("data, %s", nome) << "data" << chegada << "010206"
                                        << "01/02/06" << 0;
        // Apagada, o primeiro branco é a primeira posição.
        QTest::addRow("data apagada, %s", nome) << "dataVazia" << chegada << "0102"
                                                << "01/02/__" << 0;
        // Pela metade, o cursor vai ao primeiro branco: o que se digita completa a data.
        QTest::addRow("data pela metade, %s", nome) << "dataMetade" << chegada << "26"
                                                    << "01/03/26" << 6;
    }
}

void TstFoco::chegadaPeloTecladoOuPeloPrograma()
{
    QFETCH(QString, campo);
    QFETCH(Chegada, chegada);
    Tela t;
    QWidget* alvo = t.campo(campo);
    QLineEdit* caixa = caixaDo(alvo);
    ui::OrdemEnter({t.antes, alvo, t.depois});
    QWidget::setTabOrder(t.antes, alvo);
    QWidget::setTabOrder(alvo, t.depois);
    QVERIFY(t.ativa());
    if (campo == QLatin1String("dataVazia"))
        t.data->clear();
    if (campo == QLatin1String("dataMetade"))
        t.data->setText(QStringLiteral("01/03/"));
    switch (chegada) {
    case Chegada::Tab:
        t.antes->setFocus();
        QTest::keyClick(t.antes, Qt::Key_Tab);
        break;
    case Chegada::VoltaTab:
        t.depois->setFocus();
        QTest::keyClick(t.depois, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Chegada::Enter:
        t.antes->setFocus();
        QTest::keyClick(t.antes, Qt::Key_Return);
        break;
    case Chegada::Programa:
        t.antes->setFocus();
        ui::Foco(alvo);
        break;
    case Chegada::SetFocus:
        t.antes->setFocus();
        alvo->setFocus();
        break;
    case Chegada::ProgramaNoCampoComFoco: {
        // O campo tem o foco e o cursor no meio; o programa escreve nele (como "Novo" propondo um código).
        alvo->setFocus();
        QVERIFY(alvo->hasFocus());
        const QString escrito = caixa->text();
        caixa->setText(QString());
        caixa->setText(escrito);
        caixa->setCursorPosition(2);
        ui::Foco(alvo);
        break;
    }
    }
    QVERIFY(alvo->hasFocus());
    if (caixa->inputMask().isEmpty()) {
        QCOMPARE(caixa->selectedText(), caixa->text());
    } else {
        QVERIFY(!caixa->hasSelectedText());
        QTEST(caixa->cursorPosition(), "cursor");
    }
    QFETCH(QString, teclas);
    QTest::keyClicks(alvo, teclas);
    QTEST(caixa->displayText(), "esperado");
}

void TstFoco::cliquePoeOCursorOndeSeClicou()
{
    // Com o foco em outro campo ou no próprio (o texto selecionado pelo programa), o clique põe o cursor onde se
    // clicou e o que se digita entra ali.
    for (bool comFoco : {false, true}) {
        Tela t;
        QVERIFY(t.ativa());
        const QPoint ponto = PontoDaPosicao(t.texto, 3);
        ui::Foco(comFoco ? t.texto : t.antes);
        QTest::mouseClick(t.texto, Qt::LeftButton, {}, ponto);
        QVERIFY(t.texto->hasFocus());
        QVERIFY(!t.texto->hasSelectedText());
        QCOMPARE(t.texto->cursorPosition(), 3);
        QTest::keyClicks(t.texto, QStringLiteral("XY"));
        QCOMPARE(t.texto->text(), QStringLiteral("ABCXYDEF"));
    }
}

void TstFoco::recusaDaSaidaDevolveOCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("saida"); // Enter, Tab, programa, clique
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado");
    for (const char* saida : {"Enter", "Tab", "programa", "clique"}) {
        QTest::addRow("texto, %s", saida) << "texto" << saida << "XY"
                                          << "XY";
        QTest::addRow("lista editável, %s", saida) << "lista" << saida << "XY"
                                                   << "XY";
        QTest::addRow("data, %s", saida) << "data" << saida << "010206"
                                         << "01/02/06";
    }
}

void TstFoco::recusaDaSaidaDevolveOCampo()
{
    // A conferência da saída recusa o campo e devolve o foco a ele dentro da própria saída, depois da mensagem.
    QFETCH(QString, campo);
    QFETCH(QString, saida);
    Tela t;
    QWidget* alvo = t.campo(campo);
    QLineEdit* caixa = caixaDo(alvo);
    ui::OrdemEnter({alvo, t.depois});
    QWidget::setTabOrder(alvo, t.depois);
    int recusas = 0;
    ui::AoSair(alvo, [&] {
        ++recusas;
        interacao().mensagem(QStringLiteral("recusado"));
        ui::Foco(alvo);
    });
    QVERIFY(t.ativa());
    alvo->setFocus();
    caixa->setCursorPosition(2);
    if (saida == QLatin1String("Enter"))
        QTest::keyClick(alvo, Qt::Key_Return);
    else if (saida == QLatin1String("Tab"))
        QTest::keyClick(alvo, Qt::Key_Tab);
    else if (saida == QLatin1String("programa"))
        ui::Foco(t.depois);
    else
        QTest::mouseClick(t.depois, Qt::LeftButton, {}, PontoDaPosicao(t.depois, 2));
    QCOMPARE(recusas, 1);
    QCOMPARE(m_i->textos(), QStringList{QStringLiteral("recusado")});
    QVERIFY(alvo->hasFocus());
    QFETCH(QString, teclas);
    QTest::keyClicks(alvo, teclas);
    QTEST(caixa->displayText(), "esperado");
    QCOMPARE(t.depois->text(), QStringLiteral("DEPOIS"));
}

void TstFoco::janelaQueVoltaAFicarAtiva()
{
    Tela t;
    QDialog outra;
    auto* caixaDaOutra = new QLineEdit(&outra);
    Q_UNUSED(caixaDaOutra);
    QVERIFY(t.ativa());
    QCOMPARE(t.dialogo.focusWidget(), t.antes); // o primeiro campo de uma janela nova fica selecionado
    QCOMPARE(t.antes->selectedText(), QStringLiteral("ANTES"));

    // Voltar à janela devolve o campo como estava: o cursor no meio, sem seleção.
    QTest::mouseClick(t.texto, Qt::LeftButton, {}, PontoDaPosicao(t.texto, 3));
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    t.dialogo.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.dialogo));
    QVERIFY(t.texto->hasFocus());
    QTest::keyClicks(t.texto, QStringLiteral("X"));
    QCOMPARE(t.texto->text(), QStringLiteral("ABCXDEF"));

    // Pedido pelo programa com a janela inativa (depois de uma mensagem), vale quando ela volta; também no
    // campo que já era o dela.
    for (QLineEdit* caixa : {t.depois, t.depois}) {
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        caixa->setCursorPosition(1);
        caixa->deselect();
        ui::Foco(caixa);
        caixa->setText(QStringLiteral("ESCRITO"));
        t.dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.dialogo));
        QVERIFY(caixa->hasFocus());
        QCOMPARE(caixa->selectedText(), QStringLiteral("ESCRITO"));
    }
}

QUORVEL_TESTE(TstFoco)
#include "tst_foco.moc"
