#include "Estoque.h"

#include "db/Transacao.h"

namespace {
const QString kSaldo = QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC ");
// "DATA + 0": o período não escolhe índice (ver Estoque.h).
const QString kPeriodo = QStringLiteral(" AND DATA + 0 BETWEEN ? AND ?");
} // namespace

double SaldoProduto(const QString& codigo, const QSqlDatabase& banco)
{
    return db::ValorUnico(banco, kSaldo + QStringLiteral("WHERE CODIGO = ?"), {codigo}).toDouble();
}

QDate InicioSaldo()
{
    return QDate(2001, 1, 1);
}

QString SqlSaldoAte()
{
    return kSaldo + QStringLiteral("WHERE CODIGO = ?") + kPeriodo;
}

QString SqlSaldosAte(int produtos)
{
    QStringList marcas;
    for (int i = 0; i < produtos; ++i)
        marcas.append(QStringLiteral("?"));
    return QStringLiteral("SELECT CODIGO, COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                          "WHERE CODIGO IN (") +
           marcas.join(QLatin1Char(',')) + QLatin1Char(')') + kPeriodo + QStringLiteral(" GROUP BY CODIGO");
}

double SaldoAte(const QString& codigo, const QDate& ate, const QSqlDatabase& banco)
{
    return db::ValorUnico(banco, SqlSaldoAte(), {codigo, InicioSaldo(), ate}).toDouble();
}

QHash<QString, double> SaldosAte(const QStringList& codigos, const QDate& ate, const QSqlDatabase& banco)
{
    QHash<QString, double> saldos;
    if (codigos.isEmpty())
        return saldos;
    QVariantList parametros;
    for (const QString& c : codigos)
        parametros.append(c);
    parametros << InicioSaldo() << ate;
    QSqlQuery q = db::Executa(banco, SqlSaldosAte(codigos.size()), parametros);
    // O erro da busca (a trava em conflito aparece aqui) sobe como erro do banco. O código agrupado pode vir de
    // uma linha gravada com brancos à direita, que o banco compara igual ao código pedido.
    while (db::ProximaLinha(q))
        saldos.insert(db::SemBrancosFinais(q.value(0).toString()), q.value(1).toDouble());
    return saldos;
}

void NormalizaLote(const QSqlDatabase& banco)
{
    // Uma instrução só (uma varredura de ESTFIC em vez de duas); quando outra estação normaliza as mesmas
    // linhas ao mesmo tempo, a nova tentativa já as encontra normalizadas.
    db::Transacao::Executa(
        [&](db::Transacao&) {
            db::Executa(banco, QStringLiteral("UPDATE ESTFIC SET SDATA = '0' WHERE SDATA IS NULL OR SDATA = ''"));
        },
        banco);
}
