#include "Saldos.h"

#include "db/Transacao.h"

#include <QHash>

namespace saldos {

namespace {
// "+ 0" tira a data dos índices e a expressão no agrupamento impede que o otimizador percorra o índice
// (CODIGO, DATA) para agrupar: o plano é sempre a leitura da tabela e uma ordenação, com ou sem
// estatísticas.
const QString kSomas =
    QStringLiteral("SELECT C AS CODIGO, COALESCE(SUM(ENTRADA), 0) AS TENT, COALESCE(SUM(SAIDA), 0) AS TSAI "
                   "FROM (SELECT CODIGO || '' AS C, ENTRADA, SAIDA FROM ESTFIC%1) GROUP BY C");

// Saldo das linhas do produto P; %1: condição extra sobre E.
QString SaldoCorrelato(const QString& condicao)
{
    return QStringLiteral("(SELECT ROUND(COALESCE(SUM(E.ENTRADA), 0) - COALESCE(SUM(E.SAIDA), 0), 3) "
                          "FROM ESTFIC E WHERE E.CODIGO = P.CODIGO%1)")
        .arg(condicao);
}
} // namespace

QDate Inicio()
{
    return QDate(2001, 1, 1);
}

QString SqlSomas(bool comDatas)
{
    return kSomas.arg(comDatas ? QStringLiteral(" WHERE DATA + 0 BETWEEN ? AND ?") : QString());
}

QString SqlInventario()
{
    return QStringLiteral("UPDATE PRODUTOS P SET P.ESTGERAL = COALESCE(%1, 0)")
        .arg(SaldoCorrelato(QStringLiteral(" AND E.DATA BETWEEN ? AND ?")));
}

QString SqlValidade()
{
    return QStringLiteral("UPDATE PRODUTOS P SET P.ESTOQUE = COALESCE(%1, 0) WHERE P.VALIDADE BETWEEN ? AND ?")
        .arg(SaldoCorrelato(QString()));
}

void AbreSomas(db::Dataset& q, const std::optional<QDate>& de, const std::optional<QDate>& ate)
{
    q.fecha();
    QVariantList parametros;
    if (de || ate)
        parametros << de.value_or(QDate(1, 1, 1)) << ate.value_or(QDate(9999, 12, 31));
    q.defineSql(SqlSomas(de || ate), parametros);
    q.abre();
}

void JuntaProdutos(const db::Registros& somas, const db::Registros& produtos, bool apara,
                   const std::function<void(int, int, double)>& faz)
{
    QHash<QString, int> linhas;
    linhas.reserve(produtos.totalLinhas());
    for (int i = produtos.totalLinhas() - 1; i >= 0; --i)
        linhas.insert(produtos.valorCru(i, QStringLiteral("CODIGO")).toString(), i);
    for (int r = 0; r < somas.totalLinhas(); ++r) {
        QString codigo = somas.valorCru(r, QStringLiteral("CODIGO")).toString();
        if (apara)
            codigo = codigo.left(14).trimmed();
        const auto p = linhas.constFind(codigo);
        if (p == linhas.constEnd())
            continue;
        faz(r, p.value(),
            somas.valorCru(r, QStringLiteral("TENT")).toDouble() -
                somas.valorCru(r, QStringLiteral("TSAI")).toDouble());
    }
}

void GravaInventario(const QDate& data, const QSqlDatabase& banco)
{
    // Uma instrução para todos os produtos; o índice (CODIGO, DATA) acha as linhas de cada um. Quando outra
    // estação trava um produto, tudo é desfeito e a nova tentativa começa do zero.
    db::Transacao::Executa([&](db::Transacao&) { db::Executa(banco, SqlInventario(), {Inicio(), data}); }, banco);
}

void GravaEstoqueValidade(const QDate& data, const QSqlDatabase& banco)
{
    db::Transacao::Executa([&](db::Transacao&) { db::Executa(banco, SqlValidade(), {Inicio(), data}); }, banco);
}

} // namespace saldos
