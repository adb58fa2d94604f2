/*
 * Runs one SQL statement straight through the ibase.h client API and fetches every row, reading
 * each byte of each value, so only the database client's own cost is left. Descritor sizes an
 * XSQLDA. Valores gives each output column its own buffer and null flag, and liga binds each
 * QVariant parameter. The calls run in a fixed order: start a transaction, allocate, prepare,
 * describe, describe the bind, bind, execute, then fetch until the end status. Both the success
 * path and every failure leave through termina, which drops the statement and commits.
 */
#include "Piso.h"

#include "db/Erros.h"
#include "session/Estatisticas.h"

#include <QDate>

#include <ibase.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace bench {

namespace {

// Because the store is volatile, it cannot be dropped, so the byte loop that feeds it stays in the
// measured work.
volatile unsigned g_sumidouro; // a soma dos valores lidos: a leitura não some na compilação

// Um descritor de colunas (ou de parâmetros) com espaço para n.
struct Descritor
{
    // The buffer is zero-filled by the trailing (), so every sqlvar starts with null pointers and
    // zero lengths.
    std::unique_ptr<char[]> memoria;
    XSQLDA* da = nullptr;

    // std::max(1, n) keeps the descriptor valid for zero columns or zero parameters: n = 0 still
    // allocates room for one sqlvar, with sqln = 1.
    explicit Descritor(int n)
        : memoria(new char[XSQLDA_LENGTH(std::max(1, n))]()), da(reinterpret_cast<XSQLDA*>(memoria.get()))
    {
        da->version = SQLDA_VERSION1;
        da->sqln = short(std::max(1, n));
    }
};

// Os valores de cada variável de um descritor, com o indicador de nulo.
struct Valores
{
    std::vector<std::vector<char>> dados;
    std::vector<short> nulos;

    // Needs da->sqld already filled by a describe call. Each sqldata and sqlind points into
    // vectors that are sized once here and never resized, so those pointers stay valid as long as
    // this object lives.
    explicit Valores(XSQLDA* da) : dados(size_t(da->sqld)), nulos(size_t(da->sqld), 0)
    {
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR& v = da->sqlvar[i];
            // Clearing bit 0 removes the nullable flag and leaves the base type.
            const int tipo = v.sqltype & ~1;
            // A VARYING value starts with a 2-byte length, so a column with sqllen 10 gets a
            // 12-byte buffer.
            dados[size_t(i)].assign(size_t(v.sqllen) + (tipo == SQL_VARYING ? 2 : 0), 0);
            v.sqldata = dados[size_t(i)].data();
            v.sqlind = &nulos[size_t(i)];
        }
    }
};

// O parâmetro no tipo que o cliente converte para o da instrução.
void liga(XSQLVAR& v, const QVariant& valor, std::vector<char>& dados, short& nulo)
{
    // An indicator of -1 tells the client the parameter is NULL; the bytes stored below are then
    // not used as a value.
    nulo = valor.isNull() ? -1 : 0;
    v.sqlind = &nulo;
    v.sqlscale = 0;
    v.sqlsubtype = 0;
    // Replaces the type the statement described with the QVariant's own type. The added bit 1
    // makes the client honour sqlind, and sqllen is cast to short.
    auto guarda = [&](const void* p, size_t n, short tipo) {
        dados.assign(static_cast<const char*>(p), static_cast<const char*>(p) + n);
        v.sqltype = short(tipo | 1);
        v.sqllen = short(n);
        v.sqldata = dados.data();
    };
    switch (valor.typeId()) {
    case QMetaType::QDate: {
        const QDate d = valor.toDate();
        std::tm t{};
        // struct tm counts years from 1900 and months from 0, so year Y and month M become Y -
        // 1900 and M - 1 before encoding.
        t.tm_year = d.year() - 1900;
        t.tm_mon = d.month() - 1;
        t.tm_mday = d.day();
        ISC_DATE data = 0;
        isc_encode_sql_date(&t, &data);
        guarda(&data, sizeof data, SQL_TYPE_DATE);
        break;
    }
    case QMetaType::Int: {
        const ISC_LONG n = valor.toInt();
        guarda(&n, sizeof n, SQL_LONG);
        break;
    }
    case QMetaType::LongLong: {
        const ISC_INT64 n = valor.toLongLong();
        guarda(&n, sizeof n, SQL_INT64);
        break;
    }
    case QMetaType::Double: {
        const double x = valor.toDouble();
        guarda(&x, sizeof x, SQL_DOUBLE);
        break;
    }
    // Any other type, QString included, goes in as UTF-8 text, and its byte count becomes sqllen.
    default: {
        const QByteArray t = valor.toString().toUtf8();
        guarda(t.constData(), size_t(t.size()), SQL_TEXT);
        break;
    }
    }
}

} // namespace

qint64 LeTudoPeloCliente(const QSqlDatabase& banco, const Instrucao& instrucao)
{
    isc_db_handle conexao = ConexaoDoCliente(banco);

    ISC_STATUS_ARRAY status;
    isc_tr_handle transacao = 0;
    isc_stmt_handle comando = 0;
    // A transação padrão do cliente, como a do driver numa consulta fora de transação.
    if (isc_start_transaction(status, &transacao, 1, &conexao, 0, nullptr))
        throw db::ErroBanco(TextoDoStatus(status));
    // Takes the error text from status first, then cleans up using a separate status array. It
    // commits even on failure, and it throws whenever falhou is set, so each termina(true) below
    // ends the function.
    const auto termina = [&](bool falhou) {
        const QString erro = falhou ? TextoDoStatus(status) : QString();
        ISC_STATUS_ARRAY s;
        if (comando)
            isc_dsql_free_statement(s, &comando, DSQL_drop);
        isc_commit_transaction(s, &transacao);
        if (falhou)
            throw db::ErroBanco(erro);
    };

    const QByteArray texto = instrucao.sql.toUtf8();
    Descritor saida(1);
    if (isc_dsql_allocate_statement(status, &conexao, &comando) ||
        isc_dsql_prepare(status, &transacao, &comando, 0, texto.constData(), SQL_DIALECT_V6, saida.da))
        termina(true);
    Descritor colunas(saida.da->sqld);
    if (isc_dsql_describe(status, &comando, SQL_DIALECT_V6, colunas.da))
        termina(true);
    Valores valores(colunas.da);

    const int n = int(instrucao.parametros.size());
    Descritor parametros(n);
    if (isc_dsql_describe_bind(status, &comando, SQL_DIALECT_V6, parametros.da))
        termina(true);
    // On a count mismatch the statement is dropped and the transaction committed, and only then is
    // db::Erro thrown, rather than db::ErroBanco.
    if (parametros.da->sqld != n) {
        const QString erro = QStringLiteral("A instrução pede %1 parâmetros; vieram %2").arg(parametros.da->sqld).arg(n);
        termina(false);
        throw db::Erro(erro);
    }
    std::vector<std::vector<char>> dadosParametros(static_cast<size_t>(n));
    std::vector<short> nulosParametros(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        liga(parametros.da->sqlvar[i], instrucao.parametros.at(i), dadosParametros[size_t(i)],
             nulosParametros[size_t(i)]);

    // With no parameters, no input descriptor is passed at all.
    if (isc_dsql_execute(status, &transacao, &comando, SQL_DIALECT_V6, n ? parametros.da : nullptr))
        termina(true);
    // Cada valor buscado é lido (somado byte a byte) e esquecido.
    qint64 linhas = 0;
    unsigned soma = 0;
    ISC_STATUS r = 0;
    while ((r = isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, colunas.da)) == 0) {
        ++linhas;
        for (int i = 0; i < colunas.da->sqld; ++i) {
            if (valores.nulos[size_t(i)] < 0)
                continue;
            const XSQLVAR& v = colunas.da->sqlvar[i];
            const unsigned char* p = reinterpret_cast<const unsigned char*>(v.sqldata);
            size_t tamanho = size_t(v.sqllen);
            // For VARYING values, the first 2 bytes give the used length, and the bytes after them
            // are the text.
            if ((v.sqltype & ~1) == SQL_VARYING) {
                short usado = 0;
                std::memcpy(&usado, p, sizeof usado);
                p += 2;
                tamanho = size_t(usado);
            }
            // An unsigned rolling hash that wraps on overflow. Starting from 0, bytes 1 and 2 give
            // 0*31+1 = 1, then 1*31+2 = 33.
            for (size_t k = 0; k < tamanho; ++k)
                soma = soma * 31 + p[k];
        }
    }
    if (r != 100)
        termina(true);
    termina(false);
    g_sumidouro = soma;
    return linhas;
}

} // namespace bench
