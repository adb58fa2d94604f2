// Consultas de saldo de um produto: o plano vai pelo índice de código e data com a seletividade dos índices
// antiga (nunca recalculada desde a criação, na tabela vazia) ou recalculada.
#include "BancoTeste.h"
#include "Testes.h"
#include "data/Estoque.h"
#include "session/Esquema.h"
#include "session/Estatisticas.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TstEstoque : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void planoPeloCodigoEData_data();
    void planoPeloCodigoEData();
    void saldosDoPeriodo();
};

namespace {
// Histórico de muitos produtos em muitos anos, gravado depois da criação dos índices.
void preencheHistorico(const BancoTeste& b)
{
    b.executa("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
              "WHILE (i < 20000) DO BEGIN "
              "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (:i + 1, "
              "LPAD(MOD(:i, 400) + 1, 6, '0'), DATEADD(MOD(:i * 7, 9000) DAY TO DATE '2001-01-01'), 2, 1, '0'); "
              "i = i + 1; END END");
}
} // namespace

void TstEstoque::planoPeloCodigoEData_data()
{
    QTest::addColumn<bool>("recalculada");
    QTest::newRow("seletividade da criação") << false;
    QTest::newRow("seletividade recalculada") << true;
}

void TstEstoque::planoPeloCodigoEData()
{
    QFETCH(bool, recalculada);
    BancoTeste b;
    preencheHistorico(b);
    if (recalculada)
        esquema::RecalculaEstatisticas(b.banco());
    else // a seletividade é a da criação, com a tabela vazia
        QCOMPARE(b.valor("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ESTFIC_DATA'").toDouble(),
                 0.0);
    for (const QString& sql : {SqlSaldoAte(), SqlSaldosAte(3)}) {
        // Só o índice de código e data, e nenhuma leitura da tabela inteira.
        const QString plano = PlanoDaConsulta(b.banco(), sql);
        QSet<QString> indices;
        for (const auto& m : QRegularExpression("\\bESTFIC_\\w+").globalMatch(plano))
            indices.insert(m.captured());
        QVERIFY2(indices == QSet<QString>{"ESTFIC_CODIGO_DATA"}, qPrintable(plano));
        QVERIFY2(!plano.contains("NATURAL"), qPrintable(plano));
    }
}

void TstEstoque::saldosDoPeriodo()
{
    BancoTeste b;
    const auto linha = [&](int id, const char* codigo, const QVariant& data, double entrada, double saida) {
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (?, ?, ?, ?, ?)",
                  {id, codigo, data, entrada, saida});
    };
    linha(1, "000001", QDate(2000, 12, 31), 100, 0); // antes do período
    linha(2, "000001", QDate(2001, 1, 1), 10, 0);
    linha(3, "000001", QDate(2026, 6, 30), 0, 4);
    linha(4, "000001", QDate(2026, 7, 1), 50, 0);                    // depois do fim
    linha(5, "000001", QVariant(QMetaType(QMetaType::QDate)), 7, 0); // sem data
    linha(6, "000002", QDate(2010, 5, 5), 3, 1);
    linha(7, "000003 ", QDate(2010, 5, 5), 5, 0); // o banco compara sem os brancos à direita
    QCOMPARE(SaldoAte("000001", QDate(2026, 6, 30), b.banco()), 6.0);
    QCOMPARE(SaldoProduto("000001", b.banco()), 163.0);
    const QHash<QString, double> s =
        SaldosAte({"000001", "000002", "000003", "000004"}, QDate(2026, 6, 30), b.banco());
    QCOMPARE(s.value("000001"), 6.0);
    QCOMPARE(s.value("000002"), 2.0);
    QCOMPARE(s.value("000003"), 5.0);
    QVERIFY(!s.contains("000004"));
}

QUORVEL_TESTE(TstEstoque)
#include "tst_estoque.moc"
