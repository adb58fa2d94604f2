/*
 * Reads the plan the optimizer picks by going beneath the Qt driver to the database client on the
 * same connection. ConexaoDoCliente takes the client handle from the driver, and TextoDoStatus
 * turns a client status vector into text. PlanoDaConsulta prepares the statement in a short
 * read-only transaction and asks for its plan. It frees the statement and the transaction before
 * throwing any error.
 */
#include "Estatisticas.h"

#include "db/Banco.h"

#include <QSqlDriver>

QString TextoDoStatus(const ISC_STATUS* status)
{
    QString texto;
    char buffer[512];
    const ISC_STATUS* p = status;
    // fb_interpret moves p past each message it formats, so the loop collects every message of the
    // vector until it returns zero.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QLatin1Char(' ');
        texto += QString::fromUtf8(buffer);
    }
    return texto;
}

isc_db_handle ConexaoDoCliente(const QSqlDatabase& banco)
{
    if (!banco.isOpen() || !banco.driver())
        throw db::ErroBanco(QStringLiteral("Banco de dados não conectado"));
    const QVariant h = banco.driver()->handle();
    if (!h.isValid() || !h.constData())
        throw db::ErroBanco(QStringLiteral("Conexão sem acesso ao cliente do banco"));
    return *static_cast<const isc_db_handle*>(h.constData());
}

namespace {

[[noreturn]] void falha(const ISC_STATUS* status)
{
    throw db::ErroBanco(TextoDoStatus(status));
}

} // namespace

QString PlanoDaConsulta(const QSqlDatabase& banco, const QString& sql)
{
    isc_db_handle conexao = ConexaoDoCliente(banco);

    ISC_STATUS_ARRAY status;
    isc_tr_handle transacao = 0;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    if (isc_start_transaction(status, &transacao, 1, &conexao, short(sizeof tpb), tpb))
        falha(status);
    isc_stmt_handle instrucao = 0;
    QString plano;
    QString erro;
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_allocate_statement(status, &conexao, &instrucao) ||
        isc_dsql_prepare(status, &transacao, &instrucao, 0, texto.constData(), SQL_DIALECT_V6, nullptr)) {
        // The text is captured now because the cleanup calls below reuse status and would
        // overwrite it.
        erro = TextoDoStatus(status);
    } else {
        char pedido[] = {isc_info_sql_get_plan};
        char resposta[8192];
        if (isc_dsql_sql_info(status, &instrucao, sizeof pedido, pedido, sizeof resposta, resposta))
            erro = TextoDoStatus(status);
        else if (resposta[0] == isc_info_sql_get_plan) {
            // The reply is the tag, then a two-byte little-endian length, then the text. A reply
            // of tag, 40, 0 means 40 bytes of plan starting at resposta + 3.
            const int tamanho = isc_vax_integer(resposta + 1, 2);
            plano = QString::fromUtf8(resposta + 3, tamanho).trimmed();
        }
    }
    if (instrucao)
        isc_dsql_free_statement(status, &instrucao, DSQL_drop);
    isc_rollback_transaction(status, &transacao);
    if (!erro.isEmpty())
        throw db::ErroBanco(erro);
    return plano;
}
