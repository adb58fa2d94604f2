#pragma once
// A sessão com o banco: a conexão Logon, o sorteio de IDs pelos geradores e o log do sistema.
#include "db/Registros.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>

// Texto de DATA de uma linha de LOGS: dd/mm/aa hh:mm:ss (a hora some à meia-noite em ponto).
QString TextoDataLog(const QDateTime& quando);

// Próximo valor do gerador (nome de gerador, constante do programa).
int GeraNovoId(const QString& gerador, const QSqlDatabase& banco);
int GeraNovoId(const QString& gerador);
// Põe na coluna ID da linha que está sendo inserida o próximo valor do gerador.
void GeraNovoId(db::Registros& registros, const QString& gerador);
void GeraNovoId(db::Registros& registros, const QString& gerador, const QSqlDatabase& banco);

// Uma linha de LOGS: ID do gerador LOGS, DATA agora, HISTORICO (até 40) e USUARIO (até 15).
// Dentro de uma Transacao aberta na mesma conexão, vai junto com ela.
void GravaLog(const QString& historico, const QString& usuario);
void GravaLog(const QString& historico, const QString& usuario, const QSqlDatabase& banco);

class TLOGON : public QObject
{
    Q_OBJECT
public:
    // Descobre o endereço do servidor e conecta; mostra TFormErro quando o servidor não responde.
    explicit TLOGON(QObject* parent = nullptr);
    ~TLOGON() override;

    static TLOGON* instancia();
    QSqlDatabase Logon() const;
    bool conectado() const;
    QString nomeBanco() const;   // o texto de conexão usado
    QString erroConexao() const { return m_erro; }

    // Texto de conexão: endereço (sem aparar), dois-pontos e o caminho no servidor; ou o caminho local.
    static QString NomeBanco(const QString& ipServidor, const QString& caminhoServidor, const QString& caminhoLocal);

private:
    bool tenta(const QString& nome);
    QString m_erro;
};
