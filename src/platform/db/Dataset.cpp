#include "Dataset.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace db {

Dataset::Dataset(QObject* parent) : Registros(parent), m_conexao(NomeConexaoPadrao()) {}

Dataset::Dataset(QSqlDatabase banco, QObject* parent) : Registros(parent), m_conexao(banco.connectionName()) {}

void Dataset::defineTabela(const QString& tabela, const QString& chave)
{
    m_tabela = tabela.toUpper();
    m_chave = chave.toUpper();
    if (m_sql.isEmpty())
        m_sql = QStringLiteral("SELECT * FROM ") + m_tabela;
}

void Dataset::defineSql(const QString& sql, const QVariantList& parametros)
{
    m_sql = sql;
    m_parametros = parametros;
}

namespace {
Tipo tipoDe(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Tipo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return Tipo::Real;
    case QMetaType::QDate:
        return Tipo::Data;
    case QMetaType::QDateTime:
        return Tipo::DataHora;
    case QMetaType::QByteArray:
        return Tipo::Blob;
    default:
        return Tipo::Texto;
    }
}
} // namespace

void Dataset::abre()
{
    if (ativo())
        return;
    if (m_sql.isEmpty())
        throw Erro(QStringLiteral("Consulta sem texto"));
    QSqlQuery q = Executa(banco(), m_sql, m_parametros);
    const QSqlRecord rec = q.record();
    QList<Campo> campos;
    for (int i = 0; i < rec.count(); ++i) {
        Campo c;
        c.nome = rec.fieldName(i).toUpper();
        c.tipo = tipoDe(rec.field(i));
        if (c.tipo == Tipo::Texto && !m_tabela.isEmpty())
            c.largura = LarguraColuna(banco(), m_tabela, c.nome);
        campos.append(c);
    }
    QList<QVector<QVariant>> linhas;
    while (q.next()) {
        QVector<QVariant> l(campos.size());
        for (int i = 0; i < campos.size(); ++i) {
            QVariant v = q.value(i);
            // Colunas CHAR do banco vêm com brancos à direita; o texto guardado é o mesmo.
            if (v.isNull())
                v = QVariant();
            l[i] = v;
        }
        linhas.append(std::move(l));
    }
    if (q.lastError().isValid())
        LancaErro(q.lastError());
    q.finish();
    defineCampos(campos);
    carrega(std::move(linhas));
}

void Dataset::fecha()
{
    if (!ativo())
        return;
    esvazia();
}

void Dataset::reabre()
{
    fecha();
    abre();
}

void Dataset::exigeTabela() const
{
    if (m_tabela.isEmpty())
        throw Erro(QStringLiteral("Consulta somente de leitura"));
}

int Dataset::indiceChave() const { return m_chave.isEmpty() ? -1 : indiceCampo(m_chave); }

void Dataset::persisteInsercao(QVector<QVariant>& linha)
{
    exigeTabela();
    QStringList colunas, marcas;
    QVariantList valores;
    for (int i = 0; i < campos().size() && i < linha.size(); ++i) {
        if (campos().at(i).calculo || linha.at(i).isNull())
            continue;
        colunas.append(campos().at(i).nome);
        marcas.append(QStringLiteral("?"));
        valores.append(linha.at(i));
    }
    const int chave = indiceChave();
    const bool chaveDoBanco = chave >= 0 && linha.value(chave).isNull();
    QString sql;
    if (colunas.isEmpty())
        sql = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" DEFAULT VALUES");
    else
        sql = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + colunas.join(QLatin1Char(',')) +
              QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    if (chaveDoBanco) {
        // O banco preenche a chave (identidade); ela volta para a linha em memória.
        sql += QStringLiteral(" RETURNING ") + m_chave;
        QSqlQuery q = Executa(banco(), sql, valores);
        if (q.next())
            linha[chave] = q.value(0);
        q.finish();
    } else {
        Executa(banco(), sql, valores);
    }
}

void Dataset::persisteAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha)
{
    exigeTabela();
    QStringList sets;
    QVariantList valores;
    for (int i = 0; i < campos().size() && i < linha.size(); ++i) {
        if (campos().at(i).calculo)
            continue;
        const QVariant antes = original.value(i), depois = linha.at(i);
        if (antes.isNull() == depois.isNull() && antes == depois)
            continue;
        sets.append(campos().at(i).nome + QStringLiteral(" = ?"));
        valores.append(depois);
    }
    if (sets.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    const int chave = indiceChave();
    if (!m_chave.isEmpty()) {
        if (chave < 0 || original.value(chave).isNull())
            throw Erro(QStringLiteral("Registro sem chave não pode ser alterado"));
        sql += QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?");
        valores.append(original.value(chave));
    }
    Executa(banco(), sql, valores);
}

void Dataset::persisteExclusao(const QVector<QVariant>& linha)
{
    exigeTabela();
    QString sql = QStringLiteral("DELETE FROM ") + m_tabela;
    QVariantList valores;
    if (!m_chave.isEmpty()) {
        const int chave = indiceChave();
        if (chave < 0 || linha.value(chave).isNull())
            throw Erro(QStringLiteral("Registro sem chave não pode ser excluído"));
        sql += QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?");
        valores.append(linha.value(chave));
    }
    Executa(banco(), sql, valores);
}

} // namespace db
