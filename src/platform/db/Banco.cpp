#include "Banco.h"

#include <QHash>
#include <QSet>
#include <QSqlError>

#include <atomic>

namespace db {

namespace {
QString g_conexao = QStringLiteral("Logon");
QHash<QString, QHash<QString, int>> g_larguras;
QSet<QString> g_caidas;      // conexões fechadas por conexão perdida, reabertas na próxima instrução
QSet<QString> g_emTransacao; // conexões com uma Transacao aberta
std::atomic<qint64> g_instrucoes = 0;

bool contemAlgum(const QString& texto, std::initializer_list<const char*> trechos)
{
    for (const char* t : trechos)
        if (texto.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

// Textos do cliente do Firebird (sempre em inglês) de uma conexão que caiu ou não se estabelece.
bool textoDeConexao(const QString& texto)
{
    return contemAlgum(texto, {"Error reading data from the connection", "Error writing data to the connection",
                               "Unable to complete network request", "Connection lost to database",
                               "connection shutdown", "Failed to establish a connection", "connection rejected",
                               "Connection refused", "Broken pipe", "Connection reset"});
}
} // namespace

QSqlDatabase Conexao()
{
    return QSqlDatabase::database(g_conexao, false);
}
void DefineConexaoPadrao(const QString& nome)
{
    g_conexao = nome;
}
QString NomeConexaoPadrao()
{
    return g_conexao;
}

namespace {
QString textoOriginal(const QSqlError& erro)
{
    const QString banco = erro.databaseText().trimmed();
    const QString driver = erro.driverText().trimmed();
    if (!banco.isEmpty())
        return banco;
    return driver.isEmpty() ? erro.text() : driver;
}
} // namespace

bool ConexaoPerdida(const QSqlError& erro)
{
    return erro.isValid() && textoDeConexao(erro.databaseText() + QLatin1Char(' ') + erro.driverText());
}

QString TextoErro(const QSqlError& erro)
{
    const QString texto = textoOriginal(erro);
    if (ConexaoPerdida(erro))
        return QString::fromUtf8(kConexaoPerdida);
    if (contemAlgum(texto, {"No space left on device", "File too large", "Disk quota exceeded"}))
        return QString::fromUtf8(kDiscoCheio);
    if (contemAlgum(texto, {"read-only database", "read-write access", "Read-only file system"}))
        return QString::fromUtf8(kSoLeitura);
    return texto;
}

void LancaErro(const QSqlError& erro, const QSqlDatabase& banco)
{
    // O servidor já desfez o que estava aberto nesta conexão; fechada, ela é reaberta na próxima instrução.
    if (banco.isValid() && ConexaoPerdida(erro))
        FechaCaida(banco);
    const QString texto = TextoErro(erro);
    const bool conflito = erro.nativeErrorCode() == QLatin1String("-913") ||
                          texto.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
                          texto.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
                          texto.contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
    throw ErroBanco(texto, conflito);
}

void GaranteConexao(const QSqlDatabase& banco)
{
    if (banco.isOpen())
        return;
    if (!g_caidas.contains(banco.connectionName()))
        throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    QSqlDatabase b(banco);
    if (!b.open()) {
        b.close();
        throw ErroBanco(QString::fromUtf8(kSemConexao));
    }
    g_caidas.remove(banco.connectionName());
}

void FechaCaida(const QSqlDatabase& banco)
{
    QSqlDatabase b(banco);
    // O driver só esquece a transação aberta num rollback com a conexão aberta; sem isso, a conexão
    // reaberta recusaria toda transação nova.
    if (g_emTransacao.contains(banco.connectionName()))
        b.rollback();
    b.close();
    g_caidas.insert(banco.connectionName());
}

bool EmTransacao(const QSqlDatabase& banco)
{
    return g_emTransacao.contains(banco.connectionName());
}

void MarcaTransacao(const QSqlDatabase& banco, bool ativa)
{
    if (ativa)
        g_emTransacao.insert(banco.connectionName());
    else
        g_emTransacao.remove(banco.connectionName());
}

qint64 InstrucoesExecutadas()
{
    return g_instrucoes;
}

QSqlQuery Executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    ++g_instrucoes;
    GaranteConexao(banco);
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        const QSqlError e = q.lastError();
        // A conexão caiu antes desta instrução (o servidor parou e voltou): nada dela chegou ao servidor.
        // Fora de uma transação, reabre e prepara de novo uma vez.
        if (!ConexaoPerdida(e) || g_emTransacao.contains(banco.connectionName()))
            LancaErro(e, banco);
        q = QSqlQuery();
        FechaCaida(banco);
        GaranteConexao(banco);
        q = QSqlQuery(banco);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            LancaErro(q.lastError(), banco);
    }
    for (const QVariant& p : parametros)
        q.addBindValue(p);
    // Fora de uma transação o driver confirma logo depois da instrução e devolve true mesmo quando a confirmação
    // falha (uma gravação que o banco não aceitou ao confirmar): o erro fica só em lastError.
    if (!q.exec() || q.lastError().isValid())
        LancaErro(q.lastError(), banco);
    return q;
}

QVariant ValorUnico(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = Executa(banco, sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        LancaErro(q.lastError(), banco);
    q.finish();
    return v;
}

QString Corta(const QString& texto, int largura)
{
    int caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (caracteres == largura)
            return texto.left(i);
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        ++caracteres;
    }
    return texto;
}

int LarguraColuna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna)
{
    const QString chave =
        banco.connectionName() + QLatin1Char('|') + banco.databaseName() + QLatin1Char('|') + tabela.toUpper();
    auto it = g_larguras.find(chave);
    if (it == g_larguras.end()) {
        QHash<QString, int> larguras;
        QSqlQuery q = Executa(banco,
                              QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                                             "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                             "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                             "WHERE RF.RDB$RELATION_NAME = ?"),
                              {tabela.toUpper()});
        while (q.next())
            larguras.insert(q.value(0).toString(), q.value(1).isNull() ? 0 : q.value(1).toInt());
        it = g_larguras.insert(chave, larguras);
    }
    return it->value(coluna.toUpper(), 0);
}

void EsqueceLarguras()
{
    g_larguras.clear();
}

} // namespace db
