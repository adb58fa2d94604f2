#include "LeituraDireta.h"

#include "Estatisticas.h"

#include "db/Banco.h"

#include <QSqlError>

#include <cstring>

namespace {

// O erro do motor como o driver do Qt o daria: o texto do motor e o código SQL.
QSqlError erroDoStatus(const ISC_STATUS* status)
{
    return QSqlError(QStringLiteral("Não foi possível ler as linhas da consulta"), TextoDoStatus(status),
                     QSqlError::StatementError, QString::number(isc_sqlcode(status)));
}

bool ehTexto(int tipo)
{
    return tipo == SQL_TEXT || tipo == SQL_VARYING;
}

bool ehNumero(int tipo)
{
    return tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64 || tipo == SQL_FLOAT || tipo == SQL_DOUBLE ||
           tipo == SQL_D_FLOAT;
}

} // namespace

LeituraDireta::LeituraDireta(const QSqlDatabase& banco, const QString& sql) : m_banco(banco)
{
    if (db::EmTransacao(banco))
        throw db::Erro(
            QStringLiteral("Leitura direta dentro de uma transação: ela não veria o que a transação gravou"));
    db::GaranteConexao(banco);
    try {
        abre(sql);
    } catch (const db::ErroBanco&) {
        // A conexão caiu antes (o servidor parou e voltou): a consulta não mudou nada, e vai uma vez de novo na
        // conexão reaberta, como db::Executa.
        if (m_banco.isOpen())
            throw;
        db::GaranteConexao(banco);
        abre(sql);
    }
}

LeituraDireta::~LeituraDireta()
{
    solta();
}

void LeituraDireta::abre(const QString& sql)
{
    m_fim = false;
    isc_db_handle conexao = ConexaoDoCliente(m_banco);
    ISC_STATUS_ARRAY status;
    // Só de leitura, num instantâneo: as somas de uma consulta longa não misturam antes e depois de um lançamento
    // de outra estação.
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    if (isc_start_transaction(status, &m_transacao, 1, &conexao, short(sizeof tpb), tpb))
        falha(status);

    const QByteArray texto = sql.toUtf8();
    m_descritor.reset(new char[XSQLDA_LENGTH(1)]());
    auto* da = reinterpret_cast<XSQLDA*>(m_descritor.get());
    da->version = SQLDA_VERSION1;
    da->sqln = 1;
    if (isc_dsql_allocate_statement(status, &conexao, &m_comando) ||
        isc_dsql_prepare(status, &m_transacao, &m_comando, 0, texto.constData(), SQL_DIALECT_V6, da))
        falha(status);
    const int n = da->sqld;
    if (n > da->sqln) {
        m_descritor.reset(new char[XSQLDA_LENGTH(n)]());
        da = reinterpret_cast<XSQLDA*>(m_descritor.get());
        da->version = SQLDA_VERSION1;
        da->sqln = short(n);
        if (isc_dsql_describe(status, &m_comando, SQL_DIALECT_V6, da))
            falha(status);
    }

    // Cada texto vira VARCHAR e cada número DOUBLE PRECISION na saída (o cliente converte, com a escala): cada
    // valor num lugar alinhado de um só vetor.
    m_colunas.assign(size_t(n), {});
    m_nulos.assign(size_t(n), 0);
    size_t posicao = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        const int tipo = v.sqltype & ~1;
        Coluna& c = m_colunas[size_t(i)];
        c.posicao = posicao;
        if (ehTexto(tipo)) {
            c.texto = true;
            v.sqltype = SQL_VARYING | 1;
            posicao += (sizeof(short) + size_t(v.sqllen) + sizeof(double) - 1) / sizeof(double);
        } else if (ehNumero(tipo)) {
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = sizeof(double);
            v.sqlscale = 0;
            v.sqlsubtype = 0;
            posicao += 1;
        } else {
            const QString nome = QString::fromUtf8(v.aliasname, v.aliasname_length);
            solta();
            throw db::Erro(QStringLiteral("Leitura direta: a coluna %1 não é texto nem número").arg(nome));
        }
    }
    m_dados.assign(std::max<size_t>(posicao, 1), 0);
    for (int i = 0; i < n; ++i) {
        da->sqlvar[i].sqldata = reinterpret_cast<char*>(m_dados.data() + m_colunas[size_t(i)].posicao);
        da->sqlvar[i].sqlind = &m_nulos[size_t(i)];
    }

    if (isc_dsql_execute(status, &m_transacao, &m_comando, SQL_DIALECT_V6, nullptr))
        falha(status);
}

bool LeituraDireta::proxima()
{
    if (m_fim)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS r =
        isc_dsql_fetch(status, &m_comando, SQL_DIALECT_V6, reinterpret_cast<XSQLDA*>(m_descritor.get()));
    if (r == 0)
        return true;
    if (r != 100)
        falha(status);
    m_fim = true;
    solta();
    return false;
}

QByteArrayView LeituraDireta::bytes(int coluna) const
{
    const Coluna& c = m_colunas[size_t(coluna)];
    if (!c.texto || nulo(coluna))
        return {};
    const char* p = reinterpret_cast<const char*>(m_dados.data() + c.posicao);
    short tamanho = 0;
    std::memcpy(&tamanho, p, sizeof tamanho);
    return QByteArrayView(p + sizeof tamanho, tamanho);
}

double LeituraDireta::real(int coluna) const
{
    const Coluna& c = m_colunas[size_t(coluna)];
    return c.texto || nulo(coluna) ? 0 : m_dados[c.posicao];
}

void LeituraDireta::solta() noexcept
{
    // O que falhar aqui (a conexão que caiu) não muda nada no banco: a transação só leu.
    ISC_STATUS_ARRAY status;
    if (m_comando)
        isc_dsql_free_statement(status, &m_comando, DSQL_drop);
    m_comando = 0;
    if (m_transacao && isc_commit_transaction(status, &m_transacao))
        isc_rollback_transaction(status, &m_transacao);
    m_transacao = 0;
}

void LeituraDireta::falha(const ISC_STATUS* status)
{
    const QSqlError erro = erroDoStatus(status);
    m_fim = true;
    // A transação e a instrução saem antes: uma conexão perdida é fechada pelo driver, que não fecharia com uma
    // transação dela ainda aberta.
    solta();
    db::LancaErro(erro, m_banco);
}
