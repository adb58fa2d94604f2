// Tela de movimento de estoque: o que cada campo faz ao entrar e sair, a ordem do Enter, as buscas e o
// Confirme até as linhas gravadas.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "movements/UnitMovEst2.h"
#include "ui/Edicao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// The fixed clock value passed to db::FixaAgora, which is why the date field starts at 10/03/26
// and an empty date is saved as this day.
const QDate kHoje(2026, 3, 10);
// Message texts are compared verbatim, including their padding blanks.
const QString kNaoLocalizado = "        Produto Nao Localizado          ";

// Item texts in combo order, so tests can compare lists exactly.
QStringList itens(QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r.append(c->itemText(i));
    return r;
}
} // namespace

class TstMovEst2 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every test gets a fresh interaction recorder, operator, clock and database. The later
    // expectations depend on these fixtures: product 000012 shows cost 2,7500, location A-12 and
    // supplier 7, and its 10.26 movement shows as a balance of 10,3.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        sessao::OperadorLogado = "TARQUEN";
        db::FixaAgora(QDateTime(kHoje, QTime(9, 0)));
        m_banco = std::make_unique<BancoTeste>();
        m_tabela = std::make_unique<TTabela>();
        const BancoTeste& b = *m_banco;
        cadastro::Produto(b, "000012", "PARAFUSO", 2.75, 2.0, 10, 7, "A-12");
        cadastro::Produto(b, "ABC", "ARRUELA", 0.1);
        cadastro::Produto(b, "1234567", "PORCA", 1);
        cadastro::Movimento(b, "000012", QDate(2020, 1, 1), 10.26);
        cadastro::Fornecedor(b, 7, "METALURGICA SETE");
        cadastro::Fornecedor(b, 8, "OITO");
        cadastro::CentroCusto(b, 25, "PRODUCAO");
        cadastro::CentroCusto(b, 3, "MANUTENCAO");
        cadastro::Cliente(b, 12, "CLIENTE DOZE");
        cadastro::Cliente(b, 5, "CLIENTE CINCO");
        // The supplier list is expected in these rows' order: OITO, then METALURGICA SETE.
        b.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 8, '000012', 'OITO')");
        b.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (2, 7, '000012', 'METALURGICA SETE')");
        // Kit "10" is what "/10" finds, shown as "[KIT] CAIXA" with cost 40,0000.
        cadastro::Kit(b, "10", "CAIXA", 40, {{"000012", 2.0}});
    }
    void cleanup()
    {
        // The form goes first, so the table and database it may use still exist while it is
        // destroyed. Clearing the fixed clock keeps later tests on real time.
        m_form.reset();
        m_tabela.reset();
        m_banco.reset();
        db::FixaAgora({});
    }

    void criacao();
    void codigoDoProduto_data();
    void codigoDoProduto();
    void codigoDeKit_data();
    void codigoDeKit();
    void codigoVazioVaiParaRetornar();
    void tipoDoMovimento_data();
    void tipoDoMovimento();
    void ordemDoEnter_data();
    void ordemDoEnter();
    void centroDeCusto();
    void fornecedor();
    void cliente_data();
    void cliente();
    void buscaDeProduto();
    void naoConfirmarLimpaAData();
    void confirme_data();
    void confirme();
    void historicoComEmojiNoLimite();
    void numerosDigitados_data();
    void numerosDigitados();
    void dataDigitada_data();
    void dataDigitada();
    void erroDoBancoMostradoCamposFicam();

private:
    // Each call replaces any earlier form. The exposure result is ignored, and the tests check
    // focus and visibility themselves.
    TFormMovEst2& abre()
    {
        m_form = std::make_unique<TFormMovEst2>();
        m_form->show();
        [[maybe_unused]] const bool exposta = QTest::qWaitForWindowExposed(m_form.get());
        return *m_form;
    }
    // Digita no campo e tecla Enter.
    static void digita(QWidget* campo, const QString& texto)
    {
        // Selecting all first makes the typed text replace the field. Widgets that are not line
        // edits, such as buttons and combos, only receive the Enter.
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo)) {
            e->selectAll();
            QTest::keyClicks(e, texto);
        }
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // Depois de uma busca, a tela volta a ser a janela ativa (o gerenciador de janelas faria isso).
    void reativa()
    {
        // The wait result is ignored, and later focus checks show whether activation worked.
        m_form->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_form.get());
    }
    // O campo com o foco na tela (depois de uma busca a janela pode ainda não ter voltado a ser a ativa).
    QWidget* foco() const { return m_form->focusWidget(); }

    // Records messages, errors and opened forms instead of showing them. It runs the scripts in
    // roteiros for dialogs named there.
    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
    std::unique_ptr<TFormMovEst2> m_form;
};

void TstMovEst2::criacao()
{
    TFormMovEst2& f = abre();
    QCOMPARE(f.windowTitle(), QString(".: Movimenta Estoque :."));
    // The date comes from the fixed clock, not from the system.
    QCOMPARE(f.MaskEdit1->text(), QString("10/03/26"));
    QCOMPARE(f.Edit7->text(), QString("0"));
    QVERIFY(f.MaskEdit2->text().isEmpty());
    // Um item por centro de custo, na ordem da tabela: o código à direita em 10 posições.
    QCOMPARE(itens(f.ComboBox1), (QStringList{"        25 - PRODUCAO", "         3 - MANUTENCAO"}));
    QCOMPARE(f.ComboBox1->currentIndex(), 0);
    QCOMPARE(itens(f.ComboBox2), QStringList{"Fornecedores"});
    QCOMPARE(f.BitBtn4->text(), QString("Entrada Varios Itens"));
    QCOMPARE(f.BitBtn5->text(), QString("Saida Varios Itens"));
    QVERIFY(f.BitBtn4->isEnabled() && f.BitBtn5->isEnabled());
    QCOMPARE(f.Label2->text(), QString("Nome do Produto"));
    QCOMPARE(f.Label13->text(), QString("0.0"));
    QCOMPARE(f.Label20->text(), QString("0.0"));
    QVERIFY(f.Edit8->isHidden() && f.Label21->isHidden());
    QVERIFY(f.Edit6->isHidden() && f.Edit7->isHidden() && f.ComboBox1->isHidden());
    QVERIFY(f.SpeedButton2->isHidden() && f.SpeedButton3->isHidden());
    QCOMPARE(foco(), f.Edit1);
    QCOMPARE(ui::LimiteCaracteres(f.Edit2), 30);
    QTest::keyClick(f.Edit1, Qt::Key_Escape); // Esc não fecha
    QVERIFY(f.isVisible());
    // Os botões de vários itens abrem as telas de entrada e de saída.
    f.BitBtn4->click();
    // Both forms are recorded in click order instead of being shown.
    f.BitBtn5->click();
    QCOMPARE(m_i->formularios(), (QStringList{"FormNFEntrada", "FormNFSaida"}));
    // This is the Retornar button, and it closes the screen.
    f.BitBtn2->click();
    QVERIFY(!f.isVisible());
}

void TstMovEst2::codigoDoProduto_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QStringList>("fornecedores");
    QTest::addColumn<QStringList>("mensagens");
    // "12" is padded to six digits, and the balance 10,3 comes from the 10.26 fixture movement.
    QTest::newRow("12 vira 000012") << "12"
                                    << "000012"
                                    << "PARAFUSO"
                                    << "2,7500"
                                    << "10,3" << QStringList{"Fornecedores", "OITO", "METALURGICA SETE"}
                                    << QStringList{};
    // Lowercase input is uppercased to match the stored code.
    QTest::newRow("ABC fica ABC") << "abc"
                                  << "ABC"
                                  << "ARRUELA"
                                  << "0,1000"
                                  << "0" << QStringList{"Fornecedores"} << QStringList{};
    // Seven digits are neither padded nor cut.
    QTest::newRow("sete dígitos ficam") << "1234567"
                                        << "1234567"
                                        << "PORCA"
                                        << "1,0000"
                                        << "0" << QStringList{"Fornecedores"} << QStringList{};
    // O branco à direita faz o teste do inteiro falhar: só é aparado, e 12 não existe.
    QTest::newRow("12 e um branco") << "12 "
                                    << "12"
                                    << "Nome do Produto"
                                    << ""
                                    << "0.0" << QStringList{"Fornecedores"} << QStringList{kNaoLocalizado};
}

void TstMovEst2::codigoDoProduto()
{
    QFETCH(QString, digitado);
    // A lot row with a NULL SDATA. It is expected to read "0" after any code is entered, even on
    // rows that never touch ABC.
    m_banco->executa("INSERT INTO ESTFIC (ID, CODIGO, SDATA) VALUES (99, 'ABC', NULL)");
    TFormMovEst2& f = abre();
    // The history and type were filled before the code, and leaving the code field must clear
    // both.
    f.Edit2->setText("VAI SUMIR");
    f.MaskEdit2->setText("1");
    digita(f.Edit1, digitado);
    QTEST(f.Edit1->text(), "codigo");
    QTEST(f.Label2->text(), "nome");
    QTEST(f.Edit4->text(), "custo");
    QTEST(f.Label13->text(), "saldo");
    QTEST(itens(f.ComboBox2), "fornecedores");
    QCOMPARE(f.ComboBox2->currentIndex(), 0);
    QTEST(m_i->textos(), "mensagens");
    QCOMPARE(m_banco->valor("SELECT SDATA FROM ESTFIC WHERE ID = 99").toString(), QString("0")); // lote normalizado
    QVERIFY(f.Edit2->text().isEmpty() && f.MaskEdit2->text().isEmpty());
    QCOMPARE(f.Label11->text(), QString("(0) Saida / (1) Entrada"));
    // A found code moves focus to the date. A missing one keeps focus on the code after the
    // message.
    if (m_i->textos().isEmpty()) {
        QCOMPARE(foco(), f.MaskEdit1);
        if (f.Edit1->text() == "000012") {
            QCOMPARE(f.Label5->text(), QString("A-12"));
            QCOMPARE(f.Edit6->text(), QString("7"));
        }
    } else {
        QCOMPARE(foco(), f.Edit1);
    }
}

void TstMovEst2::codigoDeKit_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("kit existente") << "/10"
                                   << "[KIT] CAIXA"
                                   << "40,0000" << QStringList{};
    // A missing kit leaves the previous product's name and an empty cost.
    QTest::newRow("kit inexistente") << "/77"
                                     << "PARAFUSO"
                                     << "" << QStringList{kNaoLocalizado};
}

void TstMovEst2::codigoDeKit()
{
    QFETCH(QString, digitado);
    TFormMovEst2& f = abre();
    // Loading product 12 first fills the supplier list, so the kit entry can be shown to leave it
    // alone.
    digita(f.Edit1, "12");
    const QStringList fornecedores = itens(f.ComboBox2);
    digita(f.Edit1, digitado);
    QTEST(f.Label2->text(), "nome");
    QTEST(f.Edit4->text(), "custo");
    QTEST(m_i->textos(), "mensagens");
    // Nada de produto: o saldo fica 0.0 e a lista de fornecedores como estava.
    QCOMPARE(f.Label13->text(), QString("0.0"));
    QCOMPARE(itens(f.ComboBox2), fornecedores);
    QVERIFY(f.Edit6->text().isEmpty());
}

void TstMovEst2::codigoVazioVaiParaRetornar()
{
    TFormMovEst2& f = abre();
    f.Edit2->setText("X");
    f.Edit3->setText("5");
    // Enter on an empty code skips to Retornar and clears history and quantity without a message.
    digita(f.Edit1, "");
    QCOMPARE(foco(), f.BitBtn2);
    QVERIFY(f.Edit2->text().isEmpty() && f.Edit3->text().isEmpty());
    QVERIFY(m_i->textos().isEmpty());
    // Enter em Retornar vai para a data, como no código.
    QTest::keyClick(f.BitBtn2, Qt::Key_Return);
    QCOMPARE(foco(), f.MaskEdit1);
    QVERIFY(f.isVisible());
}

void TstMovEst2::tipoDoMovimento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<bool>("custoHabilitado");
    QTest::addColumn<bool>("centroVisivel");
    QTest::addColumn<bool>("focoFica");
    QTest::newRow("saída") << "0"
                           << "Saida" << false << true << false;
    QTest::newRow("entrada") << "1"
                             << "Entrada" << true << false << false;
    // The test types "0" before this row's type, so an invalid "2" leaves the "Saida" label and
    // keeps focus in the field.
    QTest::newRow("inválido fica no campo") << "2"
                                            << "Saida" << true << false << true;
}

void TstMovEst2::tipoDoMovimento()
{
    QFETCH(QString, tipo);
    QFETCH(bool, centroVisivel);
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    // Saída e depois o tipo do caso: a entrada volta a habilitar o custo e a esconder o centro de custo.
    digita(f.MaskEdit2, "0");
    digita(f.MaskEdit2, tipo);
    QTEST(f.Label11->text(), "rotulo");
    // For the invalid type, only the label and the focus are defined.
    if (tipo != "2") {
        QTEST(f.Edit4->isEnabled(), "custoHabilitado");
        QCOMPARE(f.Edit7->isVisible(), centroVisivel);
        QCOMPARE(f.ComboBox1->isVisible(), centroVisivel);
        QVERIFY(f.Edit6->isVisible() && f.SpeedButton2->isVisible());
    }
    QTEST(foco() == f.MaskEdit2, "focoFica");
}

void TstMovEst2::ordemDoEnter_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("ordem");
    // An entry passes through cost and supplier. An exit goes through cost center, its code and
    // client instead. Both start at the date and end at Confirme.
    QTest::newRow("entrada") << "1"
                             << QStringList{"MaskEdit1", "Edit2", "MaskEdit2", "Edit3", "Edit4", "Edit6", "BitBtn1"};
    QTest::newRow("saída") << "0" << QStringList{"MaskEdit1", "Edit2", "MaskEdit2", "Edit3",
                                                 "ComboBox1", "Edit7", "Edit5",     "BitBtn1"};
}

void TstMovEst2::ordemDoEnter()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, ordem);
    TFormMovEst2& f = abre();
    // The code is set without Enter because the first Enter below, pressed on the code field with
    // the initial focus, is the first step.
    f.Edit1->setText("12");
    QStringList visitados;
    // Each step presses Enter on the current focus and records where focus lands. Type and
    // quantity are filled when reached so that validation lets the walk go on.
    for (int i = 0; i < ordem.size(); ++i) {
        QWidget* w = foco();
        if (w == f.MaskEdit2)
            f.MaskEdit2->setText(tipo);
        if (w == f.Edit3)
            f.Edit3->setText("1");
        QTest::keyClick(w, Qt::Key_Return);
        visitados.append(foco()->objectName());
    }
    QCOMPARE(visitados, ordem);
    QVERIFY(m_i->textos().isEmpty());
}

void TstMovEst2::centroDeCusto()
{
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    digita(f.MaskEdit2, "0");
    f.ComboBox1->setFocus();
    // The combo is wide while focused and shrinks to 31 after Enter, copying the chosen code, 3
    // for MANUTENCAO, into Edit7.
    QCOMPARE(f.ComboBox1->width(), 240);
    f.ComboBox1->setCurrentIndex(1);
    QTest::keyClick(f.ComboBox1, Qt::Key_Return);
    QCOMPARE(f.ComboBox1->width(), 31);
    QCOMPARE(f.Edit7->text(), QString("3"));
    QCOMPARE(foco(), f.Edit7);
    QTest::keyClick(f.Edit7, Qt::Key_Return);
    QCOMPARE(f.Label16->text(), QString("MANUTENCAO"));
    // Código inexistente ou que não é número vira 0.
    for (const QString t : {"99", "abc"}) {
        // Both values become 0 on Enter, one because it does not exist and one because it is not a
        // number.
        digita(f.Edit7, t);
        QCOMPARE(f.Edit7->text(), QString("0"));
    }
}

void TstMovEst2::fornecedor()
{
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    digita(f.MaskEdit2, "1");
    f.Edit6->setFocus();
    // Leaving the field with an unknown supplier shows the message, restores the product's
    // supplier 7 and sends focus back.
    f.Edit6->setText("99");
    f.Edit4->setFocus();
    QCOMPARE(m_i->textos(), QStringList{"        Fornecedor não Localizado          "});
    QCOMPARE(f.Edit6->text(), QString("7")); // o fornecedor do produto volta
    QCOMPARE(foco(), f.Edit6);
    // A valid code moves on with Enter and adds no new message.
    f.Edit6->setText("8");
    QTest::keyClick(f.Edit6, Qt::Key_Return);
    QCOMPARE(foco(), f.BitBtn1);
    QCOMPARE(m_i->textos().size(), 1);
    // A busca põe o código escolhido no campo (o primeiro na ordem dos nomes é METALURGICA SETE).
    m_i->roteiros["FormBuscaFor"] = [](QDialog& d) { return d.result(); };
    // The script returns the dialog's result without choosing, so the expected code is whichever
    // row the dialog already has selected.
    f.SpeedButton2->click();
    QCOMPARE(f.Edit6->text(), QString("7"));
    QCOMPARE(foco(), f.Edit6);
}

void TstMovEst2::cliente_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("mostrados"); // mensagens e formulários, em ordem
    QTest::newRow("cliente conhecido") << "12"
                                       << "12"
                                       << "CLIENTE DOZE" << QStringList{};
    QTest::newRow("zero não busca") << "0"
                                    << "0"
                                    << "" << QStringList{};
    // Input that is not an integer becomes 0 and searches nothing.
    QTest::newRow("texto vira zero") << "1,5"
                                     << "0"
                                     << "" << QStringList{};
    // An unknown client shows the message and then opens FormBusca, which returns 5, the smallest
    // client code.
    QTest::newRow("desconhecido abre a busca")
        << "77"
        << "5"
        << "" << QStringList{"        Cliente não Localizado          ", "FormBusca"};
}

void TstMovEst2::cliente()
{
    QFETCH(QString, digitado);
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    digita(f.MaskEdit2, "0");
    f.Edit5->setFocus();
    // The client search button shows only after an exit type.
    QVERIFY(f.SpeedButton3->isVisible());
    f.Edit5->setText(digitado);
    // Moving focus away is what runs the client check.
    f.Edit2->setFocus();
    QTEST(f.Edit5->text(), "codigo");
    QTEST(f.Label15->text(), "nome");
    QStringList mostrados;
    // Messages and forms share one ordered list, so the expectation fixes their order too.
    for (const Mostrado& m : m_i->mostrados)
        mostrados.append(m.texto);
    QTEST(mostrados, "mostrados");
    if (!mostrados.isEmpty()) {
        // A busca devolveu o menor código; sair do campo o confere.
        QCOMPARE(foco(), f.Edit5);
        reativa();
        f.Edit2->setFocus();
        QCOMPARE(f.Label15->text(), QString("CLIENTE CINCO"));
    }
}

void TstMovEst2::buscaDeProduto()
{
    TFormMovEst2& f = abre();
    // The script types ARRU into the search dialog's filter and returns, which picks ABC.
    m_i->roteiros["FormLcPro"] = [](QDialog& d) {
        auto* filtro = d.findChild<QLineEdit*>("Edit1");
        filtro->setText("ARRU");
        return d.result();
    };
    f.SpeedButton1->click();
    QCOMPARE(f.Edit1->text(), QString("ABC"));
    QCOMPARE(f.Label2->text(), QString("ARRUELA"));
    QCOMPARE(foco(), f.Edit1);
    // O saldo e o resto vêm ao sair do campo.
    QCOMPARE(f.Label13->text(), QString("0.0"));
    reativa();
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.Edit4->text(), QString("0,1000"));
}

void TstMovEst2::naoConfirmarLimpaAData()
{
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    f.Edit2->setText("H");
    f.MaskEdit2->setText("1");
    f.Edit3->setText("2");
    // Choosing not to confirm clears every field, including the date, which leaves only the mask
    // separators.
    f.BitBtn3->click();
    for (QLineEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.MaskEdit2})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QCOMPARE(f.MaskEdit1->text(), QString("//"));
    QCOMPARE(foco(), f.Edit1);
}

void TstMovEst2::confirme_data()
{
    QTest::addColumn<int>("scl1");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("linha"); // ENTRADA SAIDA VALOR PEDIDO CCUSTO DATA HISTORICO; vazio: nada gravado
    // An entry stores the cost shown for the product (2,75), uses supplier 7 as PEDIDO and takes
    // the typed date.
    QTest::newRow("entrada") << 1 << "1"
                             << "5"
                             << "01/03/26" << QStringList{} << "5 0 2,75 7 0 01/03/26 NF 10";
    // An empty date saves the fixed day 10/03/26. The minimum-stock warning does not stop the
    // write.
    QTest::newRow("saída com aviso de mínimo")
        << 1 << "0"
        << "3"
        << "" << QStringList{"Produto com estoque inferior ao minimo. \rminimo: 10   Estoque atual: 7"}
        << "0 3 2,75 0 3 10/03/26 NF 10";
    // 10,5 exceeds the stock of the 10.26 movement, so nothing is written.
    QTest::newRow("saída recusada") << 1 << "0"
                                    << "10,5"
                                    << "01/03/26" << QStringList{" ERRO Saida superior ao estoque "} << "";
}

void TstMovEst2::confirme()
{
    QFETCH(int, scl1);
    QFETCH(QString, tipo);
    QFETCH(QString, quantidade);
    QFETCH(QString, data);
    QFETCH(QString, linha);
    cadastro::Scl1(*m_banco, scl1);
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    f.MaskEdit1->setText(data);
    f.Edit2->setText("NF 10");
    digita(f.MaskEdit2, tipo);
    f.Edit3->setText(quantidade);
    // Only exits use a cost center, and the client is set to 0 so that no client lookup runs.
    if (tipo == "0")
        f.Edit7->setText("3");
    f.Edit5->setText("0");
    // Enter no Confirme confirma.
    f.BitBtn1->setFocus();
    // Enter on Confirme must act like a click.
    QTest::keyClick(f.BitBtn1, Qt::Key_Return);
    QTEST(m_i->textos(), "mensagens");
    QCOMPARE(foco(), f.Edit1);
    // The 2020 fixture movement is excluded by the date filter, so at most the new line is read.
    QSqlQuery q = db::Executa(m_banco->banco(), "SELECT ENTRADA, SAIDA, VALOR, PEDIDO, CCUSTO, DATA, HISTORICO "
                                                "FROM ESTFIC WHERE DATA > '2021-01-01'");
    QStringList gravada;
    if (q.next())
        for (int i = 0; i < 7; ++i)
            gravada.append(db::TextoPadrao(q.value(i)));
    QCOMPARE(gravada.join(' '), linha);
    // Each written line comes with exactly one log, and a refusal writes none.
    QCOMPARE(m_banco->conta("LOGS"), linha.isEmpty() ? 0 : 1);
    if (linha.isEmpty()) {
        // Recusada: os campos ficam, o foco vai ao código (que limpa fornecedor e cliente).
        QCOMPARE(f.Edit3->text(), quantidade);
        QCOMPARE(f.Edit1->text(), QString("000012"));
    } else {
        QVERIFY(f.Edit1->text().isEmpty() && f.Edit3->text().isEmpty() && f.Edit4->text().isEmpty());
        QCOMPARE(f.Edit2->text(), QString("NF 10")); // histórico, data e tipo ficam
        QCOMPARE(f.MaskEdit2->text(), tipo);
        QCOMPARE(f.MaskEdit1->text(), data.isEmpty() ? QString("10/03/26") : data); // data vazia: hoje, mostrada
        QVERIFY(f.Edit5->text().isEmpty() && f.Edit6->text().isEmpty());
        QCOMPARE(f.Label13->text(), QString("0.0"));
        // Average cost: (10.3 × 2.0 + 5 × 2.75) / 15.3 = 34.35 / 15.3, which is about 2.245, using
        // the shown balance 10.3 and not the stored 10.26.
        if (tipo == "1")
            QCOMPARE(m_banco->valor("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(),
                     (10.3 * 2.0 + 5 * 2.75) / 15.3);
    }
}

void TstMovEst2::historicoComEmojiNoLimite()
{
    // O histórico tem 30 caracteres: um emoji digitado no último lugar entra inteiro, e o gravado é o mostrado.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xA6");
    // The limit counts characters, so 29 letters plus one emoji fit and a second emoji is refused.
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, QString(29, QLatin1Char('N')));
    // A key event carrying text inserts the whole emoji at once.
    QTest::sendKeyEvent(QTest::Click, f.Edit2, Qt::Key_unknown, emoji, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f.Edit2, Qt::Key_unknown, emoji, Qt::NoModifier); // não cabe
    const QString historico = QString(29, QLatin1Char('N')) + emoji;
    QCOMPARE(f.Edit2->text(), historico);
    digita(f.MaskEdit2, "1");
    f.Edit3->setText("5");
    f.Edit5->setText("0");
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), QStringList{});
    // What is saved must equal what the field showed, with the emoji whole.
    QCOMPARE(m_banco->valor("SELECT HISTORICO FROM ESTFIC WHERE DATA > '2021-01-01'").toString(), historico);
}

void TstMovEst2::dataDigitada_data()
{
    QTest::addColumn<QString>("teclas"); // digitadas na caixa de data; vazio: a caixa apagada
    QTest::addColumn<QDate>("gravada");  // inválida: nada gravado
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("dois algarismos em tudo") << "010326" << QDate(2026, 3, 1) << "";
    QTest::newRow("dia e mês de um algarismo") << "1/3/26" << QDate(2026, 3, 1) << "";
    // An incomplete year is refused with a message that quotes the mask text.
    QTest::newRow("ano de um algarismo") << "01036" << QDate() << "'01/03/6_' não é uma data válida";
    QTest::newRow("sem o ano") << "0103" << QDate() << "'01/03/__' não é uma data válida";
    QTest::newRow("vazia vale hoje") << "" << kHoje << "";
    // An impossible day gives no message and saves the fixed day instead.
    QTest::newRow("31 de fevereiro vale hoje") << "310226" << kHoje << "";
}

void TstMovEst2::dataDigitada()
{
    QFETCH(QString, teclas);
    QFETCH(QDate, gravada);
    QFETCH(QString, mensagem);
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    f.Edit2->setText("NF 10");
    digita(f.MaskEdit2, "1");
    f.Edit3->setText("5");
    f.Edit5->setText("0");
    f.MaskEdit1->setFocus();
    // The date is selected first so that typing replaces it, and a single Backspace then empties
    // it.
    f.MaskEdit1->selectAll();
    if (teclas.isEmpty())
        QTest::keyClick(f.MaskEdit1, Qt::Key_Backspace);
    else
        QTest::keyClicks(f.MaskEdit1, teclas);
    // Captured before the click so a refusal can be shown to keep exactly what was typed.
    const QString mostrada = f.MaskEdit1->displayText();
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    QCOMPARE(m_banco->conta("ESTFIC", "HISTORICO = 'NF 10'"), gravada.isValid() ? 1 : 0);
    QCOMPARE(m_banco->conta("LOGS"), gravada.isValid() ? 1 : 0);
    if (gravada.isValid()) {
        QCOMPARE(m_banco->valor("SELECT DATA FROM ESTFIC WHERE HISTORICO = 'NF 10'").toDate(), gravada);
        // After saving, the field shows the saved date in the form db::TextoData gives.
        QCOMPARE(f.MaskEdit1->text(), db::TextoData(gravada));
    } else {
        // Recusada: a data fica como digitada, com o foco, e o resto da tela também.
        QCOMPARE(f.MaskEdit1->displayText(), mostrada);
        // After a refused date, focus stays on the date.
        QCOMPARE(foco(), f.MaskEdit1);
        QCOMPARE(f.Edit3->text(), QString("5"));
    }
}

void TstMovEst2::numerosDigitados_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("recusada"); // a caixa recusada; vazio: lançado
    QTest::addColumn<QString>("linha");    // ENTRADA SAIDA VALOR do movimento lançado
    QTest::addColumn<QString>("log");
    const QString q = "Edit3", c = "Edit4";
    // The rows from here up to "quantidade no limite" are refused on the quantity: empty, not a
    // number, zero, negative, too large, or too small.
    QTest::newRow("quantidade vazia") << "1"
                                      << ""
                                      << "2" << q << ""
                                      << "";
    QTest::newRow("quantidade abc") << "1"
                                    << "abc"
                                    << "2" << q << ""
                                    << "";
    QTest::newRow("quantidade 0") << "1"
                                  << "0"
                                  << "2" << q << ""
                                  << "";
    QTest::newRow("entrada de -5") << "1"
                                   << "-5"
                                   << "2" << q << ""
                                   << "";
    QTest::newRow("saída de -5") << "0"
                                 << "-5"
                                 << "" << q << ""
                                 << "";
    QTest::newRow("quantidade 1e308") << "1"
                                      << "1e308"
                                      << "2" << q << ""
                                      << "";
    QTest::newRow("quantidade 1000000000000") << "1"
                                              << "1000000000000"
                                              << "2" << q << ""
                                              << "";
    // 0,0004 is below half a thousandth and is refused like zero.
    QTest::newRow("quantidade abaixo de meio milésimo") << "1"
                                                        << "0,0004"
                                                        << "2" << q << ""
                                                        << "";
    // 999999999999,999 is the largest quantity accepted. The log text is cut at 40 characters, so
    // the product name is lost.
    QTest::newRow("quantidade no limite") << "1"
                                          << "999999999999,999"
                                          << "2"
                                          << ""
                                          << "999999999999,999 0 2"
                                          << "Movimentou Produdo Entrada Qt 9999999999"; // o log é cortado em 40
    // Cut at 40: "Movimentou Produdo Entrada Qt " is 30 characters, "12,5 " adds 5, and "PARAF"
    // fills the rest.
    QTest::newRow("quantidade 12,5") << "1"
                                     << "12,5"
                                     << "2"
                                     << ""
                                     << "12,5 0 2"
                                     << "Movimentou Produdo Entrada Qt 12,5 PARAF";
    // The log keeps "+3" as typed, while ENTRADA stores 3.
    QTest::newRow("quantidade +3") << "1"
                                   << "+3"
                                   << "2"
                                   << ""
                                   << "3 0 2"
                                   << "Movimentou Produdo Entrada Qt +3 PARAFUS";
    // An exit stores the product cost 2,75 as VALOR even though no cost was typed.
    QTest::newRow("saída de 2") << "0"
                                << "2"
                                << ""
                                << ""
                                << "0 2 2,75"
                                << "Movimentou Produdo Saida Qt 2 PARAFUSO";
    QTest::newRow("custo 1e308") << "1"
                                 << "1"
                                 << "1e308" << c << ""
                                 << "";
    QTest::newRow("custo 1000000000000") << "1"
                                         << "1"
                                         << "1000000000000" << c << ""
                                         << "";
    QTest::newRow("custo no limite") << "1"
                                     << "1"
                                     << "999999999999,999"
                                     << ""
                                     << "1 0 999999999999,999"
                                     << "Movimentou Produdo Entrada Qt 1 PARAFUSO";
    // Unlike quantity, a cost that is not a number is accepted as 0.
    QTest::newRow("custo abc vale 0") << "1"
                                      << "1"
                                      << "abc"
                                      << ""
                                      << "1 0 0"
                                      << "Movimentou Produdo Entrada Qt 1 PARAFUSO";
}

void TstMovEst2::numerosDigitados()
{
    QFETCH(QString, tipo);
    QFETCH(QString, quantidade);
    QFETCH(QString, custo);
    QFETCH(QString, recusada);
    QFETCH(QString, linha);
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    digita(f.MaskEdit2, tipo);
    // The quantity goes through Enter, but the cost is only set, so its check happens on Confirme.
    digita(f.Edit3, quantidade);
    if (tipo == "1")
        f.Edit4->setText(custo);
    // Counted before the click so the rows can be compared afterwards.
    const int movimentos = m_banco->conta("ESTFIC");
    f.BitBtn1->click();
    QSqlQuery q = db::Executa(m_banco->banco(), "SELECT ENTRADA, SAIDA, VALOR FROM ESTFIC WHERE DATA > '2021-01-01'");
    QStringList gravada;
    // The date filter leaves only the new line, if one was written.
    if (q.next())
        for (int i = 0; i < 3; ++i)
            gravada.append(db::TextoPadrao(q.value(i)));
    QCOMPARE(gravada.join(' '), linha);
    QSqlQuery l = db::Executa(m_banco->banco(), "SELECT HISTORICO FROM LOGS");
    QTEST(l.next() ? l.value(0).toString() : QString(), "log");
    if (recusada.isEmpty()) {
        QVERIFY(!m_i->textos().contains("    valor tem quer ser numerico      "));
        QCOMPARE(m_banco->conta("ESTFIC"), movimentos + 1);
        return;
    }
    // Recusado antes de gravar: nada no banco, a mensagem, o foco na caixa recusada, os campos como estavam.
    QCOMPARE(m_i->textos(), QStringList{"    valor tem quer ser numerico      "});
    QCOMPARE(m_banco->conta("ESTFIC"), movimentos);
    QCOMPARE(m_banco->conta("LOGS"), 0);
    QCOMPARE(foco()->objectName(), recusada);
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QCOMPARE(f.Edit3->text(), quantidade);
    // The product cost must stay as it was when nothing was written.
    QCOMPARE(m_banco->valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 2.75);
}

void TstMovEst2::erroDoBancoMostradoCamposFicam()
{
    // The trigger makes every ESTFIC insert fail with this exception text, which must reach the
    // error shown.
    m_banco->executa("CREATE EXCEPTION RECUSADO 'movimento recusado'");
    m_banco->executa("CREATE TRIGGER T_RECUSA FOR ESTFIC BEFORE INSERT AS BEGIN EXCEPTION RECUSADO; END");
    TFormMovEst2& f = abre();
    digita(f.Edit1, "12");
    digita(f.MaskEdit2, "1");
    f.Edit3->setText("5");
    f.BitBtn1->click();
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY2(m_i->erros().first().contains("movimento recusado"), qPrintable(m_i->erros().first()));
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QCOMPARE(f.Edit3->text(), QString("5"));
    // No log and an unchanged cost show that nothing from the failed Confirme stayed.
    QCOMPARE(m_banco->conta("LOGS"), 0);
    QCOMPARE(m_banco->valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 2.75);
}

QUORVEL_TESTE(TstMovEst2)
#include "tst_movest2.moc"
