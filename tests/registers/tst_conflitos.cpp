// Duas estações no mesmo registro, em cada cadastro: a tela grava um campo mudado só onde ele ainda tem o que ela
// leu. A outra estação (uma segunda conexão ao mesmo banco, gravando pelo mesmo caminho) muda o mesmo campo: nada
// da gravação da tela fica, o aviso nomeia o campo pelo rótulo e diz o que ele tem agora, e a tela mostra o registro
// como está; muda outro campo: as duas gravações ficam; exclui a linha: a tela avisa e não a grava de novo. E um
// lançamento que grava o preço de venda enquanto a tela do produto está aberta.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitCFG.h"
#include "admin/UnitEmpresa.h"
#include "admin/UnitManSen.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Otimista.h"
#include "movements/Documento.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitKit.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "registers/Unitforne.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Um campo da tela: a coluna, a caixa (nula: a tela não mostra o campo) com o seu rótulo, o que se digita nela e
// o que isso grava, o que a outra estação grava e como a tela e o aviso mostram isso.
struct Campo
{
    QString coluna;
    const char* caixa = nullptr;
    QString legenda;
    QString digitado; // numa caixa de marcar: um clique
    QVariant daTela;
    QVariant daOutra;
    QString outraNaTela;
    QString outraNoAviso;
};

struct Cadastro
{
    const char* nome;
    QString tabela;
    QString chave;                                      // vazia: a tabela de uma linha só
    std::function<QVariant(const BancoTeste&)> prepara; // a linha (e as vizinhas); devolve a chave dela
    std::function<std::unique_ptr<QDialog>()> abre;     // a tela, mostrando a linha
    QStringList caminhos;                               // botões que gravam a linha em edição
    Campo a, b;                                         // b sem coluna: a tela só tem um campo
    bool excluivel = true;
};

QString naTela(QWidget* w)
{
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? "marcada" : "desmarcada";
    return qobject_cast<QLineEdit*>(w)->text();
}

void muda(QWidget* w, const QString& digitado)
{
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->click();
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(w);
    e->selectAll();
    QTest::keyClicks(e, digitado);
}

template <class Tela> std::function<std::unique_ptr<QDialog>()> tela()
{
    return [] { return std::unique_ptr<QDialog>(new Tela); };
}

const QList<Cadastro>& cadastros()
{
    static const QList<Cadastro> lista = {
        {"produtos",
         "PRODUTOS",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, ESTGERAL) "
                       "VALUES (1, '000001', 'PARAFUSO', 10, 5, 0)");
             return QVariant(1);
         },
         tela<TFormProd>(),
         {"BitBtn5"},
         {"NOME", "DBEdit2", "Produto", "parafuso sextavado", "PARAFUSO SEXTAVADO", "PARAFUSO PHILIPS",
          "PARAFUSO PHILIPS", "PARAFUSO PHILIPS"},
         {"VALOR", "DBEdit8", "Venda", "22", 22.0, 33.0, "33", "33"}},
        {"clientes",
         "CLIENTES",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE) VALUES (1, 1, 'ANA', 'SANTOS')");
             b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE) VALUES (2, 2, 'BIA', 'SANTOS')");
             return QVariant(1);
         },
         tela<TFormCliente>(),
         {"BitBtn2", "SpeedButton9", "SpeedButton1"},
         {"NOME", "DBEdit1", "Cliente", "ana maria", "ANA MARIA", "ANA PAULA", "ANA PAULA", "ANA PAULA"},
         {"CIDADE", "DBEdit3", "Cidade", "campinas", "CAMPINAS", "SOROCABA", "SOROCABA", "SOROCABA"}},
        {"fornecedores",
         "FORNECEDOR",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, FONE) VALUES (1, 1, 'ACME', '1111')");
             b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, FONE) VALUES (2, 2, 'BETA', '2222')");
             return QVariant(1);
         },
         tela<TFormForne>(),
         {"BitBtn2", "SpeedButton9", "SpeedButton1"},
         {"NOME", "DBEdit1", "Fornecedor", "acme ltda", "ACME LTDA", "ACME S/A", "ACME S/A", "ACME S/A"},
         {"FONE", "DBEdit8", "Telefone", "3333", "3333", "4444", "4444", "4444"}},
        {"grupos",
         "TIPOS",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME, QUANT) VALUES (1, 5, 'FERRAGENS', 1)");
             return QVariant(1);
         },
         tela<TFormTipos>(),
         {"BitBtn1"},
         {"NOME", "Edit2", "SubIten", "ferragens leves", "FERRAGENS LEVES", "FERRAMENTAS", "FERRAMENTAS",
          "FERRAMENTAS"},
         {"QUANT", nullptr, {}, {}, {}, 2.0, {}, {}}},
        {"centros de custo",
         "GENERO",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 5, 'OFICINA')");
             return QVariant(1);
         },
         tela<TFormCCustos>(),
         {"BitBtn1"},
         {"GENERO", "Edit2", "SubIten", "oficina 2", "OFICINA 2", "PINTURA", "PINTURA", "PINTURA"},
         {}},
        {"kits",
         "KITMASTER",
         "ID",
         [](const BancoTeste& b) {
             b.executa("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (1, 'K1', 'CESTA', 10)");
             b.executa("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (2, 'K2', 'CAIXA', 20)");
             return QVariant(1);
         },
         tela<TFormKit>(),
         {"SpeedButton3", "BitBtn1"},
         {"NOME", "DBEdit1", "Nome", "cesta basica", "CESTA BASICA", "CESTA GRANDE", "CESTA GRANDE", "CESTA GRANDE"},
         {"VALOT", "DBEdit2", "Valor", "12", 12.0, 15.5, "15,5", "15,5"}},
        {"empresa",
         "EMPRESA",
         {},
         [](const BancoTeste& b) {
             b.executa("UPDATE EMPRESA SET CNPJ = '1', IESTADUAL = '2'");
             return QVariant();
         },
         tela<TFormEmpresa>(),
         {"BitBtn1"},
         {"CNPJ", "DBEdit5", "CNPJ", "11.111.111/0001-11", "11.111.111/0001-11", "22.222.222/0001-22",
          "22.222.222/0001-22", "22.222.222/0001-22"},
         {"IESTADUAL", "DBEdit6", "I Estadual", "333", "333", "444", "444", "444"},
         false},
        {"usuários",
         "TARQUEN",
         "ID",
         [](const BancoTeste& b) {
             b.executa("UPDATE TARQUEN SET CODVEND = 0");
             b.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (900, 'ZECA', 'X', 'S', 0)");
             return b.valor("SELECT ID FROM TARQUEN WHERE NOME = 'TARQUEN'");
         },
         tela<TFormManSen>(),
         {"BitBtn5", "BitBtn3"},
         {"NOME", "DBEdit1", "Nome", "maria", "MARIA", "JOANA", "JOANA", "JOANA"},
         {"CODVEND", "CheckBox1", "Acessos", {}, 1, 4, "desmarcada", "Imprimir Balnço do Estoque"}},
        {"configuração",
         "EMPRESA",
         {},
         [](const BancoTeste& b) {
             b.executa("UPDATE EMPRESA SET SCL1 = 0");
             return QVariant();
         },
         tela<TFormCFG>(),
         {"BitBtn1"},
         {"SCL1", "CheckBox1", "Nao Permite saida no estoque Negativo", {}, 1, 2, "desmarcada", "desmarcado"},
         {},
         false},
    };
    return lista;
}

const Cadastro& cadastroDe(const QString& nome)
{
    for (const Cadastro& c : cadastros())
        if (QString::fromUtf8(c.nome) == nome)
            return c;
    qFatal("cadastro desconhecido");
}

QString onde(const Cadastro& c)
{
    return c.chave.isEmpty() ? QString() : " WHERE " + c.chave + " = ?";
}

QVariantList chave(const Cadastro& c, const QVariant& id)
{
    return c.chave.isEmpty() ? QVariantList{} : QVariantList{id};
}

// A outra estação grava o campo pelo mesmo caminho que as telas.
void outraGrava(const QSqlDatabase& banco, const Cadastro& c, const QVariant& id, const Campo& campo)
{
    db::Dataset d(banco);
    d.defineTabela(c.tabela, c.chave);
    d.abre();
    if (!c.chave.isEmpty())
        QVERIFY(d.localiza(c.chave, id));
    d.edita();
    d.defineValor(campo.coluna, campo.daOutra);
    d.grava();
}

QString noBanco(const BancoTeste& b, const Cadastro& c, const QVariant& id, const QString& coluna)
{
    return b.valor("SELECT " + coluna + " FROM " + c.tabela + onde(c), chave(c, id)).toString();
}

} // namespace

class TstConflitos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        sessao::OperadorLogado = "MARIA";
    }

    void duasEstacoes_data();
    void duasEstacoes();
    void lancamentoEProduto_data();
    void lancamentoEProduto();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstConflitos::duasEstacoes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caso"); // mesmo, diferentes, excluido
    QTest::addColumn<QString>("caminho");
    for (const Cadastro& c : cadastros()) {
        for (const QString& caminho : c.caminhos)
            QTest::addRow("%s: o mesmo campo, %s", c.nome, qPrintable(caminho)) << c.nome << "mesmo" << caminho;
        if (!c.b.coluna.isEmpty())
            QTest::addRow("%s: campos diferentes", c.nome) << c.nome << "diferentes" << c.caminhos.first();
        if (c.excluivel)
            QTest::addRow("%s: excluído na outra", c.nome) << c.nome << "excluido" << c.caminhos.first();
    }
}

void TstConflitos::duasEstacoes()
{
    QFETCH(QString, nome);
    QFETCH(QString, caso);
    QFETCH(QString, caminho);
    const Cadastro& c = cadastroDe(nome);
    BancoTeste banco;
    TTabela tabela;
    const QVariant id = c.prepara(banco);
    OutraConexao outra(banco);
    const QString aAntes = noBanco(banco, c, id, c.a.coluna);
    const QString bAntes = c.b.coluna.isEmpty() ? QString() : noBanco(banco, c, id, c.b.coluna);
    const int linhas = banco.conta(c.tabela), logs = banco.conta("LOGS");

    std::unique_ptr<QDialog> f = c.abre();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QWidget* caixaA = f->findChild<QWidget*>(c.a.caixa);
    QWidget* caixaB = c.b.caixa ? f->findChild<QWidget*>(c.b.caixa) : nullptr;
    QVERIFY(caixaA);
    const QString bNaTela = caixaB ? naTela(caixaB) : QString();

    muda(caixaA, c.a.digitado);
    if (caso == "mesmo" && caixaB)
        muda(caixaB, c.b.digitado);
    if (caso == "mesmo")
        outraGrava(outra.banco(), c, id, c.a);
    else if (caso == "diferentes")
        outraGrava(outra.banco(), c, id, c.b);
    else
        db::Executa(outra.banco(), "DELETE FROM " + c.tabela + onde(c), chave(c, id));
    f->findChild<QAbstractButton*>(caminho)->click();

    if (caso == "diferentes") {
        QCOMPARE(m_i->textos(), QStringList());
        QCOMPARE(noBanco(banco, c, id, c.a.coluna), c.a.daTela.toString());
        QCOMPARE(noBanco(banco, c, id, c.b.coluna), c.b.daOutra.toString());
        return;
    }
    // Um aviso só, e nada desta gravação no banco.
    QCOMPARE(m_i->mostrados.size(), 1);
    QCOMPARE(m_i->mostrados.first().tipo, QString("aviso"));
    QCOMPARE(m_i->mostrados.first().icone, Icone::Aviso);
    QCOMPARE(banco.conta("LOGS"), logs);
    if (caso == "excluido") {
        QCOMPARE(m_i->mostrados.first().texto, db::TextoRegistroMudou({}));
        QCOMPARE(banco.conta(c.tabela), linhas - 1);
        QCOMPARE(banco.conta(c.tabela, c.chave + " = ?", {id}), 0);
        QVERIFY(naTela(caixaA) != c.a.digitado.toUpper());
        return;
    }
    QCOMPARE(m_i->mostrados.first().texto, db::TextoRegistroMudou({{c.a.legenda, c.a.outraNoAviso}}));
    QCOMPARE(noBanco(banco, c, id, c.a.coluna), c.a.daOutra.toString());
    QVERIFY(noBanco(banco, c, id, c.a.coluna) != aAntes);
    if (!c.b.coluna.isEmpty())
        QCOMPARE(noBanco(banco, c, id, c.b.coluna), bAntes);
    // A tela mostra o registro como está agora: o campo da outra estação, e o outro sem a edição desta.
    QCOMPARE(naTela(caixaA), c.a.outraNaTela);
    if (caixaB)
        QCOMPARE(naTela(caixaB), bNaTela);
    QVERIFY(f->isVisible());
}

void TstConflitos::lancamentoEProduto_data()
{
    QTest::addColumn<bool>("venda"); // a tela muda o preço de venda, que o lançamento também gravou
    QTest::newRow("o preço de venda") << true;
    QTest::newRow("o nome") << false;
}

void TstConflitos::lancamentoEProduto()
{
    // A tela do produto foi aberta antes de uma entrada de outra estação que grava o preço de venda 33.
    QFETCH(bool, venda);
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, ESTGERAL) "
                  "VALUES (1, '000001', 'PARAFUSO', 10, 5, 0)");
    TFormProd f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    OutraConexao outra(banco);
    documento::Documento d;
    d.data = QDate(2026, 3, 2);
    d.numero = "123";
    d.linhas.append({"000001", 2, 6, 33.0});
    QCOMPARE(documento::Processa(d, outra.banco()).linhas, 1);
    QLineEdit* caixa = venda ? f.DBEdit8 : f.DBEdit2;
    caixa->selectAll();
    QTest::keyClicks(caixa, venda ? "22" : "parafuso m6");
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), 33.0);
    QCOMPARE(banco.valor("SELECT CUSTO FROM PRODUTOS WHERE ID = 1").toDouble(), 6.0);
    if (!venda) {
        QCOMPARE(m_i->textos(), QStringList());
        QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), QString("PARAFUSO M6"));
        return;
    }
    QCOMPARE(m_i->textos(), QStringList{db::TextoRegistroMudou({{"Venda", QString("33")}})});
    QCOMPARE(f.DBEdit8->text(), QString("33"));
    QCOMPARE(banco.conta("LOGS"), 0);
    // Confirmado de novo sobre o que a tela mostra agora, o 22 é gravado.
    f.DBEdit8->selectAll();
    QTest::keyClicks(f.DBEdit8, "22");
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), 22.0);
}

QUORVEL_TESTE(TstConflitos)
#include "tst_conflitos.moc"
