// A alteração de um registro que outra estação também alterou: cada campo mudado só é gravado onde ainda tem o valor
// lido, conferido pelo banco para cada tipo de coluna (nulos e blobs incluídos); o conflito não grava nada, nem o
// resto da transação de quem chama, e deixa a linha como o banco a tem agora.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Dataset.h"
#include "db/Otimista.h"
#include "db/Transacao.h"

#include <QtTest>

Q_DECLARE_METATYPE(db::CampoMudado)

namespace {

// Uma tabela com uma coluna de cada tipo que os cadastros gravam, e a linha 1 com os valores dados.
void criaTabela(const BancoTeste& b, const QVariantList& linha)
{
    b.executa("CREATE TABLE FICHA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(20), NUMERO DOUBLE PRECISION, "
              "INTEIRO INTEGER, DATA DATE, NOTA BLOB SUB_TYPE TEXT, OUTRO VARCHAR(10), EXTRA VARCHAR(10))");
    b.executa("INSERT INTO FICHA (ID, TEXTO, NUMERO, INTEIRO, DATA, NOTA, OUTRO) VALUES (1, ?, ?, ?, ?, ?, 'O')",
              linha);
}

QVariant nulo()
{
    return QVariant();
}

} // namespace

class TstOtimista : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conferePeloValorLido_data();
    void conferePeloValorLido();
    void conflitoDesfazOResto();
    void linhaExcluidaPorOutra();
    void frases_data();
    void frases();
};

void TstOtimista::conferePeloValorLido_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("daOutra"); // inválido: a outra estação muda só EXTRA, que a tela não muda
    QTest::addColumn<QVariant>("daTela");
    QTest::addColumn<bool>("conflito");
    // Linha: TEXTO 'ANA', NUMERO 0,1, INTEIRO nulo, DATA 01/02/2026, NOTA 'NOTA'.
    const QVariant semOutra;
    QTest::newRow("texto, outra muda outro campo") << "TEXTO" << semOutra << QVariant("BIA") << false;
    QTest::newRow("texto, outra muda o mesmo") << "TEXTO" << QVariant("CAIO") << QVariant("BIA") << true;
    QTest::newRow("número, outra muda outro campo") << "NUMERO" << semOutra << QVariant(0.3) << false;
    QTest::newRow("número, outra muda o mesmo") << "NUMERO" << QVariant(0.2) << QVariant(0.3) << true;
    QTest::newRow("nulo, outra muda outro campo") << "INTEIRO" << semOutra << QVariant(5) << false;
    QTest::newRow("nulo, outra preenche") << "INTEIRO" << QVariant(4) << QVariant(5) << true;
    QTest::newRow("tela esvazia, outra muda outro campo") << "TEXTO" << semOutra << nulo() << false;
    QTest::newRow("tela esvazia, outra esvaziou antes")
        << "NUMERO" << QVariant(QMetaType::fromType<double>()) << nulo() << true;
    QTest::newRow("data, outra muda outro campo") << "DATA" << semOutra << QVariant(QDate(2026, 3, 1)) << false;
    QTest::newRow("data, outra muda a mesma")
        << "DATA" << QVariant(QDate(2026, 2, 2)) << QVariant(QDate(2026, 3, 1)) << true;
    QTest::newRow("blob, outra muda outro campo") << "NOTA" << semOutra << QVariant("NOVA NOTA") << false;
    QTest::newRow("blob, outra muda o mesmo") << "NOTA" << QVariant("DA OUTRA") << QVariant("NOVA NOTA") << true;
}

void TstOtimista::conferePeloValorLido()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, daOutra);
    QFETCH(QVariant, daTela);
    QFETCH(bool, conflito);
    BancoTeste banco;
    criaTabela(banco, {"ANA", 0.1, nulo(), QDate(2026, 2, 1), "NOTA"});
    db::Dataset ficha;
    ficha.defineTabela("FICHA");
    ficha.defineLegenda(coluna, "Campo da tela");
    ficha.abre();
    const QVariant lido = ficha.valor(coluna);

    // A outra estação grava pelo mesmo caminho, depois da leitura desta.
    OutraConexao outra(banco);
    db::Dataset daOutraEstacao(outra.banco());
    daOutraEstacao.defineTabela("FICHA");
    daOutraEstacao.abre();
    daOutraEstacao.edita();
    daOutraEstacao.defineValor(daOutra.isValid() ? coluna : "EXTRA", daOutra.isValid() ? daOutra : "DA OUTRA");
    daOutraEstacao.grava();

    ficha.edita();
    ficha.defineValor(coluna, daTela);
    ficha.defineValor("OUTRO", "DESTA");
    QString frase;
    try {
        ficha.grava();
    } catch (const db::RegistroMudou& e) {
        frase = e.texto();
        QCOMPARE(e.colunas(), QStringList{coluna});
    }
    const QVariant gravado = banco.valor("SELECT " + coluna + " FROM FICHA WHERE ID = 1");
    const QVariant outro = banco.valor("SELECT OUTRO FROM FICHA WHERE ID = 1");
    if (!conflito) {
        QCOMPARE(frase, QString());
        QCOMPARE(gravado.isNull(), daTela.isNull());
        if (!daTela.isNull())
            QCOMPARE(gravado.toString(), daTela.toString());
        QCOMPARE(outro.toString(), QString("DESTA"));
        QCOMPARE(banco.valor("SELECT EXTRA FROM FICHA WHERE ID = 1").toString(), QString("DA OUTRA"));
        return;
    }
    // Nada desta gravação ficou, e a tela tem a linha como a outra a deixou, sem a edição.
    QVERIFY(frase.startsWith("Outra estação (ou um lançamento) mudou o campo Campo da tela "));
    QCOMPARE(gravado.isNull(), daOutra.isNull());
    QCOMPARE(outro.toString(), QString("O"));
    QCOMPARE(ficha.estado(), db::Registros::Navegando);
    QCOMPARE(ficha.valor("OUTRO").toString(), QString("O"));
    QCOMPARE(ficha.valor(coluna).isNull(), daOutra.isNull());
    if (!daOutra.isNull())
        QCOMPARE(ficha.valor(coluna).toString(), daOutra.toString());
    QVERIFY(ficha.valor(coluna).isNull() != lido.isNull() || ficha.valor(coluna) != lido);
    // Gravada de novo sobre o que agora está na tela, a alteração passa.
    ficha.edita();
    ficha.defineValor(coluna, daTela);
    ficha.grava();
    QCOMPARE(banco.valor("SELECT " + coluna + " FROM FICHA WHERE ID = 1").isNull(), daTela.isNull());
}

void TstOtimista::conflitoDesfazOResto()
{
    // Uma gravação de quem chama, na mesma transação da alteração recusada, também não fica.
    BancoTeste banco;
    criaTabela(banco, {"ANA", 1.0, 1, QDate(2026, 2, 1), "NOTA"});
    db::Dataset ficha;
    ficha.defineTabela("FICHA");
    ficha.abre();
    OutraConexao outra(banco);
    db::Executa(outra.banco(), "UPDATE FICHA SET TEXTO = 'DA OUTRA' WHERE ID = 1");
    ficha.edita();
    ficha.defineValor("TEXTO", "DESTA");
    QVERIFY_THROWS_EXCEPTION(db::RegistroMudou, db::Transacao::Executa([&](db::Transacao&) {
                                 db::Executa("INSERT INTO FICHA (ID, TEXTO) VALUES (2, 'JUNTO')");
                                 ficha.grava();
                             }));
    QCOMPARE(banco.conta("FICHA"), 1);
    QCOMPARE(banco.valor("SELECT TEXTO FROM FICHA WHERE ID = 1").toString(), QString("DA OUTRA"));
    QCOMPARE(ficha.texto("TEXTO"), QString("DA OUTRA"));
}

void TstOtimista::linhaExcluidaPorOutra()
{
    // A linha que outra estação excluiu não volta e não é dada como gravada: ela sai da tela, que mostra a seguinte.
    BancoTeste banco;
    criaTabela(banco, {"ANA", 1.0, 1, QDate(2026, 2, 1), "NOTA"});
    banco.executa("INSERT INTO FICHA (ID, TEXTO) VALUES (2, 'BIA')");
    db::Dataset ficha;
    ficha.defineTabela("FICHA");
    ficha.abre();
    ficha.defineOrdem({"ID"});
    ficha.primeiro();
    OutraConexao outra(banco);
    db::Executa(outra.banco(), "DELETE FROM FICHA WHERE ID = 1");
    ficha.edita();
    ficha.defineValor("TEXTO", "DESTA");
    bool excluida = false;
    try {
        ficha.proximo();
    } catch (const db::RegistroMudou& e) {
        excluida = e.excluido();
        QCOMPARE(e.texto(), QString("Outra estação excluiu este registro enquanto a alteração era feita aqui.\r"
                                    "Nada foi gravado. A tela mostra os registros como estão agora."));
    }
    QVERIFY(excluida);
    QCOMPARE(banco.conta("FICHA"), 1);
    QCOMPARE(ficha.contagem(), 1);
    QCOMPARE(ficha.texto("TEXTO"), QString("BIA"));
    QVERIFY(!ficha.emEdicao());
}

void TstOtimista::frases_data()
{
    QTest::addColumn<QList<db::CampoMudado>>("campos");
    QTest::addColumn<QString>("frase");
    const QString fim =
        "\rNada foi gravado. A tela mostra o registro como está agora: confira e, se for o caso, faça a "
        "alteração de novo.";
    QTest::newRow("um campo") << QList<db::CampoMudado>{{"Venda", QString("33")}}
                              << "Outra estação (ou um lançamento) mudou o campo Venda enquanto a alteração era feita "
                                 "aqui; agora ele tem \"33\"." +
                                     fim;
    QTest::newRow("vazio") << QList<db::CampoMudado>{{"Cidade", QString()}}
                           << "Outra estação (ou um lançamento) mudou o campo Cidade enquanto a alteração era feita "
                              "aqui; agora ele está vazio." +
                                  fim;
    QTest::newRow("três, um sigiloso")
        << QList<db::CampoMudado>{{"Nome", QString("ANA")}, {"Senha", std::nullopt}, {"Tipo Master", QString("S")}}
        << "Outra estação (ou um lançamento) mudou os campos Nome, Senha e Tipo Master enquanto a alteração era feita "
           "aqui; agora Nome tem \"ANA\", Senha tem outro valor (não mostrado) e Tipo Master tem \"S\"." +
               fim;
}

void TstOtimista::frases()
{
    QFETCH(QList<db::CampoMudado>, campos);
    QTEST(db::TextoRegistroMudou(campos), "frase");
}

QUORVEL_TESTE(TstOtimista)
#include "tst_otimista.moc"
