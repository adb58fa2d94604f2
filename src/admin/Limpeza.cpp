/*
 * Turns each Etapa into its list of DELETE or UPDATE statements and runs them in list order inside
 * a single db::Transacao::Executa call. An Etapa value outside the switch gets an empty list,
 * which means an empty transaction.
 */
#include "Limpeza.h"

#include "db/Transacao.h"

#include <QStringList>

namespace limpeza {

namespace {

QStringList instrucoes(Etapa etapa)
{
    switch (etapa) {
    case Etapa::Produtos:
        return {QStringLiteral("DELETE FROM PRODUTOS"), QStringLiteral("DELETE FROM ESTFIC")};
    case Etapa::Movimento:
        // Só o saldo guardado: os demais campos dos produtos ficam.
        return {QStringLiteral("DELETE FROM ESTFIC"), QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0")};
    case Etapa::Compras:
        return {QStringLiteral("DELETE FROM COMPRAS"), QStringLiteral("DELETE FROM COMPPED")};
    case Etapa::Clientes:
        return {QStringLiteral("DELETE FROM CLIENTES")};
    case Etapa::Fornecedores:
        return {QStringLiteral("DELETE FROM FORNECEDOR"), QStringLiteral("DELETE FROM FORNEPROD")};
    }
    return {};
}

} // namespace

void Esvazia(Etapa etapa, QSqlDatabase banco)
{
    const QStringList sql = instrucoes(etapa);
    // The statements run one after another inside the callback; the first one that fails stops the
    // rest.
    db::Transacao::Executa(
        [&](db::Transacao& t) {
            for (const QString& s : sql)
                db::Executa(t.banco(), s);
        },
        banco);
}

} // namespace limpeza
