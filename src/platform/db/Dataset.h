#pragma once
// Linhas de uma consulta guardadas em memória, com inserção, alteração e exclusão gravadas pelo ID
// (ou pela chave da tabela) com parâmetros ligados. Cada gravação vai ao banco na hora.
#include "Banco.h"
#include "Registros.h"

#include <QHash>
#include <functional>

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

    // Para uma tabela inteira grande, reaberta muitas vezes (consulta padrão, chave inteira): ao abrir de novo,
    // só as linhas gravadas desde a leitura anterior vêm do banco (pela versão de cada linha,
    // RDB$RECORD_VERSION); quando alguma foi excluída, tudo vem de novo. As colunas blob são lidas só quando
    // pedidas, da linha pedida.
    void defineReleituraIncremental(bool sim = true);

    // Uma alteração grava só os campos mudados, e só onde ainda têm o valor lido; quando outra estação (ou um
    // lançamento) mudou algum deles desde a leitura, ou excluiu a linha, nada é gravado: sobe db::RegistroMudou
    // (Otimista.h), e a linha fica como o banco a tem agora.
    // Linhas do banco que a última alteração ou exclusão gravada tocou (0 na exclusão: a linha já não existia,
    // excluída por outra estação); -1 quando nada foi ao banco.
    int linhasAfetadas() const { return m_afetadas; }

    // Inclusões, alterações e exclusões pela chave conferidas quando a conexão cai na confirmação: ao reconectar, a
    // linha é procurada pela chave tirada do gerador (na alteração, com os valores novos; na exclusão, a falta dela).
    // Achada, a gravação segue como confirmada e gravacaoConferida() o diz; senão sobe ConfirmacaoPerdida, com a
    // edição pendente. onde: onde o usuário confere quando o servidor não volta (ver Conferencia).
    void defineConferencia(const QString& onde) { m_ondeConferir = onde; }
    bool gravacaoConferida() const { return m_conferida; }

private:
    void persisteInsercao(QVector<QVariant>& linha) override;
    void persisteAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha) override;
    void persisteExclusao(const QVector<QVariant>& linha) override;
    void gravaInsercao(QVector<QVariant>& linha);
    void gravaAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha);
    void gravaExclusao(const QVector<QVariant>& linha);
    // Os textos que a gravação manda ao banco (na alteração, os mudados), para achar o longo demais.
    QList<TextoGravado> textosGravados(const QVector<QVariant>* original, const QVector<QVariant>& linha) const;
    void exigeTabela() const;
    // Roda a gravação pela chave e devolve as linhas tocadas; com conferência definida, numa transação conferida.
    int gravaPelaChave(const std::function<int()>& grava, const std::function<bool(const QSqlDatabase&)>& gravou);
    bool existeChave(const QSqlDatabase& b, const QVariant& id) const;
    int indiceChave() const;
    bool incremental() const;
    void abreIncremental();
    void leColunasDaTabela();
    QString listaColunas() const;
    int chaveDaTabela() const; // índice da chave em m_camposTabela
    // Lê as linhas da consulta (as colunas de m_colunasLidas) no formato dos campos da tabela.
    void leLinhas(QSqlQuery& q, const std::function<void(qint64 id, QVector<QVariant>)>& linha);

    int m_afetadas = -1;
    QString m_ondeConferir;
    bool m_conferida = false;
    QString m_conexao; // pelo nome: a conexão pode ser aberta depois do dataset
    QString m_tabela;
    QString m_chave;
    QString m_sql;
    QVariantList m_parametros;

    // Releitura incremental
    bool m_incremental = false;
    QString m_origem;                     // conexão e banco das linhas guardadas
    QList<Campo> m_camposTabela;          // campos da tabela, na ordem dela (blobs sob demanda)
    QList<int> m_colunasLidas;            // índice em m_camposTabela de cada coluna lida (as que não são blob)
    QList<QVector<QVariant>> m_guardadas; // linhas da última abertura, guardadas ao fechar
    qint64 m_limite = 0;                  // MON$OLDEST_SNAPSHOT quando a leitura anterior começou
};

} // namespace db
