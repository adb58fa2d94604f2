#include "Banco.h"

#include <QHash>
#include <QSqlError>

namespace db {

namespace {
QString g_conexao = QStringLiteral("Logon");
QHash<QString, QHash<QString, int>> g_larguras;
} // namespace

QSqlDatabase Conexao() { return QSqlDatabase::database(g_conexao, false); }
void DefineConexaoPadrao(const QString& nome) { g_conexao = nome; }
QString NomeConexaoPadrao() { return g_conexao; }

QString TextoErro(const QSqlError& erro)
{
    const QString banco = erro.databaseText().trimmed();
    const QString driver = erro.driverText().trimmed();
    if (!banco.isEmpty())
        return banco;
    return driver.isEmpty() ? erro.text() : driver;
}

void LancaErro(const QSqlError& erro)
{
    const QString texto = TextoErro(erro);
    const bool conflito = erro.nativeErrorCode() == QLatin1String("-913") ||
                          texto.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
                          texto.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
                          texto.contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
    throw ErroBanco(texto, conflito);
}

QSqlQuery Executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    if (!banco.isOpen())
        throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        LancaErro(q.lastError());
    for (const QVariant& p : parametros)
        q.addBindValue(p);
    if (!q.exec())
        LancaErro(q.lastError());
    return q;
}

QVariant ValorUnico(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = Executa(banco, sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        LancaErro(q.lastError());
    q.finish();
    return v;
}

int LarguraColuna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna)
{
    const QString chave = banco.connectionName() + QLatin1Char('|') + banco.databaseName() + QLatin1Char('|') +
                          tabela.toUpper();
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

void EsqueceLarguras() { g_larguras.clear(); }

} // namespace db
