// Planos das instruções de saldo, dos relatórios de período e de movimento das listagens: os mesmos com a
// seletividade dos índices da criação (tabela vazia) e com a recalculada.
#include "BancoTeste.h"
#include "Testes.h"
#include "reports/ListagemMovimento.h"
#include "reports/Saldos.h"
#include "session/Esquema.h"
#include "session/Estatisticas.h"

#include <QtTest>

class TstPlanos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void planos_data();
    void planos();
};

void TstPlanos::planos_data()
{
    QTest::addColumn<bool>("recalculada");
    QTest::newRow("seletividade da criação") << false;
    QTest::newRow("seletividade recalculada") << true;
}

void TstPlanos::planos()
{
    QFETCH(bool, recalculada);
    BancoTeste b;
    // Muitos produtos em muitos anos, gravados depois da criação dos índices; 50 clientes, 12 centros de custo e
    // 30 fornecedores nos movimentos.
    b.executa("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
              "WHILE (i < 400) DO BEGIN "
              "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALIDADE) VALUES (:i + 1, LPAD(:i + 1, 6, '0'), 'P', "
              "DATEADD(:i DAY TO DATE '2020-01-01')); i = i + 1; END "
              "i = 0; WHILE (i < 20000) DO BEGIN "
              "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, NFISCAL, CLIENTE, CCUSTO, PEDIDO) VALUES (:i + 1, "
              "LPAD(MOD(:i, 400) + 1, 6, '0'), DATEADD(MOD(:i * 7, 9000) DAY TO DATE '2001-01-01'), 2, 1, "
              "MOD(:i, 300), MOD(:i, 50) + 1, MOD(:i, 12) + 1, MOD(:i, 30) + 1); i = i + 1; END END");
    if (recalculada)
        esquema::RecalculaEstatisticas(b.banco());
    // As somas agrupadas leem a tabela uma vez e ordenam, sem percorrer o índice de código e data.
    const QString somas = "PLAN SORT (ESTFIC NATURAL)";
    // A regravação acha as linhas de cada produto só pelo índice de código (e data).
    const QString regrava = "PLAN (E INDEX (ESTFIC_CODIGO_DATA)) PLAN (P NATURAL)";
    const QString movimentos = "PLAN JOIN (A INDEX (ESTFIC_DATA), B INDEX (PRODUTOS_CODIGO))";
    // As saídas de um período pelo índice de datas (o centro de custo só filtra), com o produto de cada código.
    const QString saidas = "PLAN JOIN (SORT (S ESTFIC INDEX (ESTFIC_DATA)), P INDEX (PRODUTOS_CODIGO))";
    // A ficha: só o índice (CODIGO, DATA), fossem quais fossem os filtros de fornecedor e cliente.
    const QString ficha = "PLAN (ESTFIC INDEX (ESTFIC_CODIGO_DATA))";
    const QList<QPair<QString, QString>> casos = {
        {saldos::SqlMovimentoPeriodo(), somas},
        {saldos::SqlSaidasPeriodo(false), saidas},
        {saldos::SqlSaidasPeriodo(true), saidas},
        {saldos::SqlLinhasCliente(), "PLAN JOIN (E INDEX (ESTFIC_CLIENTE), P INDEX (PRODUTOS_CODIGO))"},
        {saldos::SqlSaldoFicha({}), ficha},
        {saldos::SqlSaldoFicha({1, 7}), ficha},
        {saldos::SqlLinhasFicha({}), "PLAN SORT (ESTFIC INDEX (ESTFIC_CODIGO_DATA))"},
        {saldos::SqlLinhasFicha({1, 7}), "PLAN SORT (ESTFIC INDEX (ESTFIC_CODIGO_DATA))"},
        {saldos::SqlMovimentoTotal(), somas},
        {saldos::SqlInventario(), regrava},
        {saldos::SqlValidade(), regrava},
        {SqlMovimentos(TipoMovimento::Saida, true), movimentos},
        {SqlMovimentos(TipoMovimento::Entrada, false), movimentos},
    };
    QStringList errados;
    for (const auto& [sql, esperado] : casos)
        if (const QString plano = PlanoDaConsulta(b.banco(), sql).simplified(); plano != esperado)
            errados << sql + "\n    " + plano;
    QVERIFY2(errados.isEmpty(), qPrintable(errados.join('\n')));
}

QUORVEL_TESTE(TstPlanos)
#include "tst_planos.moc"
