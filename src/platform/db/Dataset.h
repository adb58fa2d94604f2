#pragma once
// Linhas de uma consulta guardadas em memória, com inserção, alteração e exclusão gravadas pelo ID
// (ou pela chave da tabela) com parâmetros ligados. Cada gravação vai ao banco na hora.
#include "Banco.h"
#include "Registros.h"

namespace db {

class Dataset : public Registros
{
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    explicit Dataset(QSqlDatabase banco, QObject* parent = nullptr);

    // Tabela que recebe as gravações e dá a largura dos campos; a consulta padrão é "SELECT * FROM tabela".
    // chave vazia: tabela de uma linha só, alterada sem WHERE.
    void defineTabela(const QString& tabela, const QString& chave = QStringLiteral("ID"));
    void defineSql(const QString& sql, const QVariantList& parametros = {});
    QString tabela() const { return m_tabela; }
    QString sql() const { return m_sql; }
    QSqlDatabase banco() const { return QSqlDatabase::database(m_conexao, false); }
    void defineBanco(const QSqlDatabase& banco) { m_conexao = banco.connectionName(); }

    void abre();    // roda a consulta e guarda as linhas; ErroBanco quando o banco recusa
    void fecha();   // descarta edições pendentes
    void reabre();  // fecha e abre: o banco como está agora, na primeira linha

private:
    void persisteInsercao(QVector<QVariant>& linha) override;
    void persisteAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha) override;
    void persisteExclusao(const QVector<QVariant>& linha) override;
    void exigeTabela() const;
    int indiceChave() const;

    QString m_conexao; // pelo nome: a conexão pode ser aberta depois do dataset
    QString m_tabela;
    QString m_chave;
    QString m_sql;
    QVariantList m_parametros;
};

} // namespace db
