// Leitura direta pelo cliente do banco: cada tipo de coluna chega com o valor que o banco guarda (textos em UTF-8
// com os brancos, números com a escala, nulos), uma busca que falha no meio lança o erro, e nenhum caminho deixa a
// transação da leitura aberta na conexão.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "db/Erros.h"
#include "session/LeituraDireta.h"

#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// Transações abertas nesta conexão, além da que faz a contagem.
int transacoesAbertas(const QSqlDatabase& banco)
{
    return db::ValorUnico(banco, "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
               .toInt() -
           1;
}

} // namespace

class TstLeituraDireta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valorDeCadaTipo_data();
    void valorDeCadaTipo();
    void falhaOuAbandonoNaoDeixaTransacao_data();
    void falhaOuAbandonoNaoDeixaTransacao();
};

void TstLeituraDireta::valorDeCadaTipo_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<bool>("nulo");
    QTest::addColumn<QString>("texto"); // o texto, numa coluna de texto
    QTest::addColumn<double>("real");   // o número, numa coluna de número

    QTest::newRow("varchar com acentos") << "CAST('AÇÃO € 𝄞' AS VARCHAR(14))" << false << "AÇÃO € 𝄞" << 0.0;
    QTest::newRow("varchar com brancos no fim") << "CAST('000012  ' AS VARCHAR(14))" << false << "000012  " << 0.0;
    QTest::newRow("char completado com brancos") << "CAST('AB' AS CHAR(5))" << false << "AB   " << 0.0;
    QTest::newRow("texto vazio não é nulo") << "CAST('' AS VARCHAR(9))" << false << "" << 0.0;
    QTest::newRow("texto nulo") << "CAST(NULL AS VARCHAR(9))" << true << "" << 0.0;
    QTest::newRow("texto do maior tamanho")
        << "CAST('" + QString(250, 'x') + "' AS VARCHAR(250))" << false << QString(250, 'x') << 0.0;
    QTest::newRow("smallint negativo") << "CAST(-5 AS SMALLINT)" << false << "" << -5.0;
    QTest::newRow("integer") << "CAST(2147483647 AS INTEGER)" << false << "" << 2147483647.0;
    QTest::newRow("bigint") << "CAST(-9000000000000 AS BIGINT)" << false << "" << -9e12;
    QTest::newRow("numeric com escala") << "CAST(12.34 AS NUMERIC(15,2))" << false << "" << 12.34;
    QTest::newRow("numeric curto com escala") << "CAST(-0.0005 AS NUMERIC(4,4))" << false << "" << -0.0005;
    QTest::newRow("double") << "CAST(1.5e300 AS DOUBLE PRECISION)" << false << "" << 1.5e300;
    QTest::newRow("float") << "CAST(0.5 AS FLOAT)" << false << "" << 0.5;
    QTest::newRow("número nulo") << "CAST(NULL AS DOUBLE PRECISION)" << true << "" << 0.0;
    QTest::newRow("soma de nenhuma linha") << "(SELECT SUM(ENTRADA) FROM ESTFIC WHERE 1 = 0)" << true << "" << 0.0;
}

void TstLeituraDireta::valorDeCadaTipo()
{
    QFETCH(QString, expressao);
    QFETCH(bool, nulo);
    QFETCH(QString, texto);
    QFETCH(double, real);
    BancoTeste banco;
    // A coluna entre duas outras: cada valor no seu lugar, com o tamanho de cada um.
    LeituraDireta q(banco.banco(), "SELECT 'A', " + expressao + ", CAST(7 AS INTEGER) FROM RDB$DATABASE");
    QCOMPARE(q.colunas(), 3);
    QVERIFY(q.proxima());
    QCOMPARE(q.texto(0), QString("A"));
    QCOMPARE(q.nulo(1), nulo);
    QCOMPARE(q.texto(1), texto);
    QCOMPARE(q.bytes(1).size(), texto.toUtf8().size());
    QVERIFY2(q.real(1) == real || std::abs(q.real(1) - real) < 1e-12 * std::abs(real),
             qPrintable(QString::number(q.real(1), 'g', 17)));
    QCOMPARE(q.real(2), 7.0);
    QVERIFY(!q.proxima());
    QVERIFY(!q.proxima());
    QCOMPARE(transacoesAbertas(banco.banco()), 0);
}

void TstLeituraDireta::falhaOuAbandonoNaoDeixaTransacao_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("ate");      // linhas lidas antes de parar (-1: todas)
    QTest::addColumn<int>("lidas");    // linhas que a leitura dá
    QTest::addColumn<QString>("erro"); // trecho do erro; vazio quando não há
    const QString cinco = "WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                          "SELECT I + 1 FROM N WHERE I < 5) ";
    QTest::newRow("consulta recusada") << "SELECT X FROM TABELA_QUE_NAO_HA" << -1 << 0 << "TABELA_QUE_NAO_HA";
    QTest::newRow("falha na terceira linha") << cinco + "SELECT 10 / (3 - I) FROM N" << -1 << 2 << "divide by zero";
    QTest::newRow("abandonada no meio") << cinco + "SELECT I FROM N" << 2 << 2 << "";
    QTest::newRow("lida até o fim") << cinco + "SELECT I FROM N" << -1 << 5 << "";
    QTest::newRow("tipo que não se lê") << "SELECT CURRENT_DATE FROM RDB$DATABASE" << -1 << 0
                                        << "não é texto nem número";
}

void TstLeituraDireta::falhaOuAbandonoNaoDeixaTransacao()
{
    QFETCH(QString, sql);
    QFETCH(int, ate);
    QFETCH(int, lidas);
    QFETCH(QString, erro);
    BancoTeste banco;
    int n = 0;
    QString recebido;
    try {
        LeituraDireta q(banco.banco(), sql);
        while ((ate < 0 || n < ate) && q.proxima()) {
            ++n;
            if (!sql.contains("10 /"))
                QCOMPARE(q.real(0), double(n));
        }
    } catch (const db::Erro& e) {
        recebido = e.texto();
    }
    QCOMPARE(n, lidas);
    QVERIFY2(erro.isEmpty() ? recebido.isEmpty() : recebido.contains(erro, Qt::CaseInsensitive), qPrintable(recebido));
    // A conexão segue aberta e sem a transação da leitura.
    QVERIFY(banco.banco().isOpen());
    QCOMPARE(transacoesAbertas(banco.banco()), 0);
}

QUORVEL_TESTE(TstLeituraDireta)
#include "tst_leitura.moc"
