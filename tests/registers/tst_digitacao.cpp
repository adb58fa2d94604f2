// Digitar depois que o programa ou o Enter pôs o cursor num campo dos cadastros: o texto que estava é substituído
// (o código proposto por "Novo", o código recusado, o valor da linha); só o clique põe o cursor dentro do texto.
#include "BancoTeste.h"
#include "Clique.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "registers/Unitforne.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

void insere(const BancoTeste& b, const QString& tabela, const QString& nome, int codigo, const QString& texto)
{
    static int id = 7000;
    b.executa("INSERT INTO " + tabela + " (ID, CODIGO, " + nome + ") VALUES (?, ?, ?)", {++id, codigo, texto});
}

bool ativa(QDialog& f)
{
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}

// Enter na caixa e o que a conferência da saída deixou para depois (o foco devolvido).
void enter(QWidget* campo)
{
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

class TstDigitacaoCadastros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void novoPropoeOCodigoQueADigitacaoSubstitui_data();
    void novoPropoeOCodigoQueADigitacaoSubstitui();
    void enterLevaAoProximoQueADigitacaoSubstitui();
    void codigoRecusadoVoltaSelecionado_data();
    void codigoRecusadoVoltaSelecionado();
    void cliqueDigitaOndeSeClicou();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstDigitacaoCadastros::novoPropoeOCodigoQueADigitacaoSubstitui_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("fornecedores") << "fornecedores"
                                  << "000042";
    QTest::newRow("grupos") << "grupos"
                            << "000042";
    QTest::newRow("centros de custo") << "centros"
                                      << "42";
    QTest::newRow("produtos") << "produtos"
                              << "000042";
}

void TstDigitacaoCadastros::novoPropoeOCodigoQueADigitacaoSubstitui()
{
    // Com o cursor na caixa do código, "Novo" escreve nela o código seguinte ao maior; o que se digita depois
    // o substitui.
    QFETCH(QString, tela);
    BancoTeste banco;
    std::unique_ptr<QDialog> f;
    QLineEdit* codigo = nullptr;
    QAbstractButton* novo = nullptr;
    if (tela == "fornecedores") {
        insere(banco, "FORNECEDOR", "NOME", 41, "F");
        auto* t = new TFormForne;
        f.reset(t), codigo = t->Edit1, novo = t->SpeedButton1;
    } else if (tela == "grupos" || tela == "centros") {
        const bool grupos = tela == "grupos";
        insere(banco, grupos ? "TIPOS" : "GENERO", grupos ? "NOME" : "GENERO", 41, "G");
        TelaCodigoNome* t = grupos ? static_cast<TelaCodigoNome*>(new TFormTipos) : new TFormCCustos;
        f.reset(t), codigo = t->Edit1, novo = t->SpeedButton1;
    } else {
        banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1001, '000041', 'P')");
        auto* t = new TFormProd;
        f.reset(t), codigo = t->Edit1, novo = t->BitBtn6;
    }
    QVERIFY(ativa(*f));
    QCOMPARE(QApplication::focusWidget(), codigo);
    QTest::mouseClick(novo, Qt::LeftButton);
    QTEST(codigo->text(), "proposto");
    QCOMPARE(QApplication::focusWidget(), codigo);
    QTest::keyClicks(codigo, "77");
    QCOMPARE(codigo->text(), QString("77"));
}

void TstDigitacaoCadastros::enterLevaAoProximoQueADigitacaoSubstitui()
{
    // O código achado leva o cursor ao nome, e o Enter de caixa em caixa: cada valor da linha é substituído pelo
    // que se digita, e o Confirme grava o digitado.
    BancoTeste banco;
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE) VALUES (1, 5, 'CINCO', 'RUA A', 'X')");
    TFormForne f;
    QVERIFY(ativa(f));
    QTest::keyClicks(f.Edit1, "5");
    enter(f.Edit1);
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    QTest::keyClicks(f.DBEdit1, "metais");
    enter(f.DBEdit1);
    QCOMPARE(QApplication::focusWidget(), f.DBEdit2);
    QTest::keyClicks(f.DBEdit2, "rua b");
    enter(f.DBEdit2);
    QTest::keyClicks(f.DBEdit3, "lins");
    f.BitBtn2->click();
    QSqlQuery q = db::Executa(banco.banco(), "SELECT NOME, ENDERECO, CIDADE FROM FORNECEDOR");
    QVERIFY(q.next());
    QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}),
             (QStringList{"METAIS", "RUA B", "LINS"}));
}

void TstDigitacaoCadastros::codigoRecusadoVoltaSelecionado_data()
{
    QTest::addColumn<bool>("clientes");
    QTest::addColumn<QString>("recusado");
    QTest::addColumn<QString>("mostrado"); // o que a caixa do código mostra com o cursor de volta
    QTest::addColumn<QString>("mensagem");
    // O fornecedor recusado e o que não foi cadastrado: a caixa mostra o código da linha atual.
    QTest::newRow("fornecedor: código que não é número") << false << "ABC"
                                                         << "000005"
                                                         << "";
    QTest::newRow("fornecedor não cadastrado") << false << "9"
                                               << "000005"
                                               << "Fornecedor Nao Cadastrado";
    QTest::newRow("cliente: código que não é inteiro") << true << "2,5"
                                                       << "2,5"
                                                       << "'2,5' não é um valor inteiro válido";
}

void TstDigitacaoCadastros::codigoRecusadoVoltaSelecionado()
{
    QFETCH(bool, clientes);
    QFETCH(QString, recusado);
    BancoTeste banco;
    insere(banco, clientes ? "CLIENTES" : "FORNECEDOR", "NOME", 5, "CINCO");
    std::unique_ptr<TelaCadastroCodigo> f;
    if (clientes)
        f = std::make_unique<TFormCliente>();
    else
        f = std::make_unique<TFormForne>();
    QVERIFY(ativa(*f));
    m_i->respostas = {Botao::Nao};
    QTest::keyClicks(f->Edit1, recusado);
    enter(f->Edit1);
    QFETCH(QString, mensagem);
    QCOMPARE(m_i->textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    QCOMPARE(QApplication::focusWidget(), f->Edit1);
    QTEST(f->Edit1->text(), "mostrado");
    QTest::keyClicks(f->Edit1, "distr");
    QCOMPARE(f->Edit1->text(), QString("DISTR"));
    QCOMPARE(banco.conta(clientes ? "CLIENTES" : "FORNECEDOR"), 1);
}

void TstDigitacaoCadastros::cliqueDigitaOndeSeClicou()
{
    // Com o nome selecionado pelo programa, o clique põe o cursor entre "CIN" e "CO" e o digitado entra ali.
    BancoTeste banco;
    insere(banco, "FORNECEDOR", "NOME", 5, "CINCO");
    TFormForne f;
    QVERIFY(ativa(f));
    QTest::keyClicks(f.Edit1, "5");
    enter(f.Edit1);
    QCOMPARE(f.DBEdit1->selectedText(), QString("CINCO"));
    QTest::mouseClick(f.DBEdit1, Qt::LeftButton, {}, PontoDaPosicao(f.DBEdit1, 3));
    QTest::keyClicks(f.DBEdit1, "x");
    QCOMPARE(f.DBEdit1->text(), QString("CINXCO"));
    f.BitBtn2->click();
    QCOMPARE(banco.valor("SELECT NOME FROM FORNECEDOR").toString(), QString("CINXCO"));
}

QUORVEL_TESTE(TstDigitacaoCadastros)
#include "tst_digitacao.moc"
