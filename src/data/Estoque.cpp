#include "Estoque.h"

#include "db/Transacao.h"

double SaldoProduto(const QString& codigo, const QSqlDatabase& banco)
{
    return db::ValorUnico(banco,
                          QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                                         "WHERE CODIGO = ?"),
                          {codigo})
        .toDouble();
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
