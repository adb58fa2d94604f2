// Os cadastros sem registro mostrado não mandam ao banco uma linha sem código nem ID (as caixas não recebem o que se
// digita), e as recusas do banco ao gravar um cadastro chegam como uma frase que nomeia o campo pelo rótulo dele.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "registers/UnitCliente.h"
#include "registers/UnitKit.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "registers/Unitforne.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

void ativa(QDialog& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCoreApplication::processEvents();
}

void tecla(QWidget* w, Qt::Key k)
{
    QTest::keyClick(w, k);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Digita o código na caixa e tecla Enter: a saída da caixa confere o código.
void digitaCodigo(QDialog& f, QLineEdit* edit, const QString& texto)
{
    f.activateWindow();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
    tecla(edit, Qt::Key_Return);
}

// Teclas com o texto de cada caractere (keyClicks só conhece os do ASCII).
void teclas(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// O que o usuário digita numa caixa em que o cursor está.
void digita(QLineEdit* e, const QString& texto)
{
    e->selectAll();
    teclas(e, texto);
}

} // namespace

// ----------------------------------------------------------------------------------------------------------
// Sem registro mostrado

class TstSemRegistro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void fornecedorNovoNaoDigitadoNaoGrava();
    void nenhumCaminhoGravaLinhaSemCodigo_data();
    void nenhumCaminhoGravaLinhaSemCodigo();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstSemRegistro::fornecedorNovoNaoDigitadoNaoGrava()
{
    // Tabela vazia: "Novo", Enter, "Não" a "Fornecedor Nao Cadastrado", o que se digita nas caixas e "Primeiro".
    BancoTeste banco;
    TFormForne f;
    ativa(f);
    f.SpeedButton1->click();
    QCOMPARE(f.Edit1->text(), QString("000001"));
    m_i->respostas = {Botao::Nao};
    tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(m_i->textos(), QStringList{"Fornecedor Nao Cadastrado"});
    QTest::keyClicks(f.DBEdit1, "acme");
    QTest::keyClicks(f.DBEdit2, "rua a");
    QCOMPARE(f.DBEdit1->text(), QString());
    QCOMPARE(f.DBEdit2->text(), QString());
    QVERIFY(m_i->bipes > 0);
    f.SpeedButton11->click();
    QCOMPARE(m_i->textos(), QStringList{"Fornecedor Nao Cadastrado"});
    QCOMPARE(banco.conta("FORNECEDOR"), 0);
    QVERIFY(!f.TabForne->emEdicao());
    QCOMPARE(f.Edit1->text(), QString("000000"));
    // Dito "Sim" ao mesmo código, o fornecedor nasce com código e ID e as caixas recebem o que se digita.
    m_i->respostas = {Botao::Sim};
    digitaCodigo(f, f.Edit1, "1");
    digita(f.DBEdit1, "acme");
    f.BitBtn2->click();
    QCOMPARE(m_i->erros(), QStringList());
    QCOMPARE(banco.conta("FORNECEDOR", "CODIGO = 1 AND NOME = 'ACME' AND ID IS NOT NULL"), 1);
}

void TstSemRegistro::nenhumCaminhoGravaLinhaSemCodigo_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("botao"); // objectName do botão do caminho; "fechar": a janela fecha
    const char* const codigos[][2] = {{"SpeedButton11", "Primeiro"}, {"SpeedButton10", "Anterior"},
                                      {"SpeedButton9", "Próximo"},   {"SpeedButton8", "Último"},
                                      {"SpeedButton1", "Novo"},      {"SpeedButton3", "Excluir"},
                                      {"SpeedButton4", "Localizar"}, {"BitBtn2", "Confirme"},
                                      {"fechar", "fechar"}};
    for (const char* tela : {"fornecedor", "cliente"})
        for (const auto& [botao, nome] : codigos)
            QTest::addRow("%s: %s", tela, nome) << tela << botao;
    // No kit, o cabeçalho não se edita sem kit.
    for (const auto& [botao, nome] : {std::pair{"SpeedButton1", "Primeiro"}, {"SpeedButton4", "Último"},
                                      {"BitBtn1", "Novo Kit"}, {"fechar", "fechar"}})
        QTest::addRow("kit: %s", nome) << "kit" << botao;
}

void TstSemRegistro::nenhumCaminhoGravaLinhaSemCodigo()
{
    QFETCH(QString, tela);
    QFETCH(QString, botao);
    BancoTeste banco;
    std::unique_ptr<TTabela> tabelas;
    std::unique_ptr<QDialog> f;
    QString tabela;
    QList<QLineEdit*> caixas;
    if (tela == "kit") {
        tabelas = std::make_unique<TTabela>();
        auto* k = new TFormKit;
        f.reset(k);
        caixas = {k->DBEdit1, k->DBEdit2};
        tabela = "KITMASTER";
    } else {
        TelaCadastroCodigo* c = nullptr;
        if (tela == "fornecedor")
            c = new TFormForne;
        else
            c = new TFormCliente;
        f.reset(c);
        caixas = {c->caixa("DBEdit1"), c->caixa("DBEdit2")};
        tabela = tela == "fornecedor" ? "FORNECEDOR" : "CLIENTES";
    }
    ativa(*f);
    // As teclas vão direto às caixas, estejam onde estiverem o cursor e a conferência do código.
    for (QLineEdit* e : caixas)
        QTest::keyClicks(e, "digitado");
    for (QLineEdit* e : caixas)
        QCOMPARE(e->text(), QString());
    if (botao == "fechar")
        f->close();
    else
        f->findChild<QAbstractButton*>(botao)->click();
    QCoreApplication::processEvents();
    QCOMPARE(m_i->erros(), QStringList());
    QCOMPARE(banco.conta(tabela), 0);
}

// ----------------------------------------------------------------------------------------------------------
// Recusas do banco

class TstRecusaNaTela : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void recusaNomeiaOCampo_data();
    void recusaNomeiaOCampo();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstRecusaNaTela::recusaNomeiaOCampo_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QStringList>("recria"); // tabela, coluna, tipo: a coluna como a de um banco antigo
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("codigo"); // digitado na caixa do código, com Enter (vazio: nenhum)
    QTest::addColumn<QList<Botao>>("respostas");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("nadaGravado"); // consulta que conta o que a recusa não deixou gravar
    // Colunas obrigatórias e índices únicos que um banco antigo pode ter.
    const QString cnpjUnico = "CREATE UNIQUE INDEX FORNECEDOR_CNPJ ON FORNECEDOR (CNPJ)";
    const QStringList doisFornecedores{"INSERT INTO FORNECEDOR (ID, CODIGO) VALUES (501, 1)",
                                       "INSERT INTO FORNECEDOR (ID, CODIGO, CNPJ) VALUES (502, 2, '111')"};
    QTest::newRow("fornecedor: vazio ao criar")
        << "fornecedor" << QStringList{"FORNECEDOR", "CONTATO", "VARCHAR(40) NOT NULL"} << QStringList{} << "7"
        << QList<Botao>{Botao::Sim} << "" << "" << "" << "O campo Contato precisa ser preenchido."
        << "SELECT COUNT(*) FROM FORNECEDOR";
    QTest::newRow("fornecedor: repetido no Confirme")
        << "fornecedor" << QStringList{} << QStringList{cnpjUnico} + doisFornecedores << "1" << QList<Botao>{}
        << "DBEdit6" << "111" << "BitBtn2" << "Já existe um registro com este CNPJ/CPF."
        << "SELECT COUNT(*) FROM FORNECEDOR WHERE ID = 501 AND CNPJ IS NOT NULL";
    QTest::newRow("fornecedor: repetido ao mudar de linha")
        << "fornecedor" << QStringList{} << QStringList{cnpjUnico} + doisFornecedores << "" << QList<Botao>{}
        << "DBEdit6" << "111" << "SpeedButton9" << "Já existe um registro com este CNPJ/CPF."
        << "SELECT COUNT(*) FROM FORNECEDOR WHERE ID = 501 AND CNPJ IS NOT NULL";
    QTest::newRow("cliente: vazio ao criar")
        << "cliente" << QStringList{"CLIENTES", "CIDADE", "VARCHAR(20) NOT NULL"} << QStringList{} << "25"
        << QList<Botao>{Botao::Sim} << "" << "" << "" << "O campo Cidade precisa ser preenchido."
        << "SELECT COUNT(*) FROM CLIENTES";
    QTest::newRow("grupos: repetido no Confirme")
        << "grupos" << QStringList{}
        << QStringList{"CREATE UNIQUE INDEX TIPOS_NOME ON TIPOS (NOME)",
                       "INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (500, 5, 'FERRAGENS')"}
        << "9" << QList<Botao>{} << "Edit2" << "ferragens" << "BitBtn1" << "Já existe um registro com este SubIten."
        << "SELECT COUNT(*) FROM TIPOS WHERE CODIGO = 9";
    QTest::newRow("produto: repetido no Confirme")
        << "produto" << QStringList{}
        << QStringList{"DROP INDEX PRODUTOS_REFERENCIA",
                       "CREATE UNIQUE INDEX PRODUTOS_REFERENCIA ON PRODUTOS (REFERENCIA)",
                       "INSERT INTO PRODUTOS (ID, CODIGO, REFERENCIA, ESTGERAL) VALUES (1001, '000001', 'R1', 0)",
                       "INSERT INTO PRODUTOS (ID, CODIGO, ESTGERAL) VALUES (1002, '000002', 0)"}
        << "2" << QList<Botao>{} << "DBEdit15" << "r1" << "BitBtn5" << "Já existe um registro com este Referencia."
        << "SELECT (SELECT COUNT(*) FROM LOGS) + (SELECT COUNT(*) FROM PRODUTOS WHERE ID = 1002 AND REFERENCIA IS "
           "NOT NULL) FROM RDB$DATABASE";
}

void TstRecusaNaTela::recusaNomeiaOCampo()
{
    QFETCH(QString, tela);
    QFETCH(QStringList, recria);
    QFETCH(QStringList, sql);
    QFETCH(QString, codigo);
    QFETCH(QString, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, botao);
    BancoTeste banco;
    if (!recria.isEmpty())
        banco.recriaColuna(recria.at(0), recria.at(1), recria.at(2));
    for (const QString& s : sql)
        banco.executa(s);
    std::unique_ptr<QDialog> f;
    if (tela == "fornecedor")
        f = std::make_unique<TFormForne>();
    else if (tela == "cliente")
        f = std::make_unique<TFormCliente>();
    else if (tela == "grupos")
        f = std::make_unique<TFormTipos>();
    else
        f = std::make_unique<TFormProd>();
    ativa(*f);
    QFETCH(QList<Botao>, respostas);
    m_i->respostas = respostas;
    if (!codigo.isEmpty())
        digitaCodigo(*f, f->findChild<QLineEdit*>("Edit1"), codigo);
    if (!caixa.isEmpty()) {
        QLineEdit* e = f->findChild<QLineEdit*>(caixa);
        e->setFocus();
        digita(e, texto);
    }
    if (!botao.isEmpty())
        f->findChild<QAbstractButton*>(botao)->click();
    QCoreApplication::processEvents();
    const QStringList erros = m_i->erros();
    QCOMPARE(erros.size(), 1);
    QFETCH(QString, frase);
    QCOMPARE(erros.first().section('\n', 0, 0), frase);
    QVERIFY2(erros.first().section('\n', 1).startsWith("Detalhe: "), qPrintable(erros.first()));
    QVERIFY(f->isVisible());
    QFETCH(QString, nadaGravado);
    QCOMPARE(banco.valor(nadaGravado).toInt(), 0);
    // O que foi digitado continua na caixa, para o usuário corrigir.
    if (!caixa.isEmpty())
        QVERIFY(!f->findChild<QLineEdit*>(caixa)->text().isEmpty());
}

QUORVEL_TESTE(TstSemRegistro)
QUORVEL_TESTE(TstRecusaNaTela)
#include "tst_recusas.moc"
