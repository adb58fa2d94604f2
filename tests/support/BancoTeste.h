#pragma once
// Um banco novo para cada teste: pasta de instalação temporária (TARQUEN_DIR) e um banco embutido
// copiado de um modelo criado uma vez por processo.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class BancoTeste
{
public:
    // Abre o banco na conexão dada (a padrão é a conexão Logon da sessão).
    explicit BancoTeste(const QString& conexao = QStringLiteral("Logon"));
    ~BancoTeste();

    QSqlDatabase banco() const;
    QString pasta() const { return m_dir->path(); }
    QString caminho() const { return m_caminho; }

    void executa(const QString& sql, const QVariantList& parametros = {}) const;
    QVariant valor(const QString& sql, const QVariantList& parametros = {}) const;
    int conta(const QString& tabela, const QString& onde = {}, const QVariantList& parametros = {}) const;
    // Recria a coluna com outro tipo, como a de um banco antigo (o banco não estreita uma coluna);
    // os valores dela se perdem.
    void recriaColuna(const QString& tabela, const QString& coluna, const QString& tipo) const;

    // Caminho de um modelo criado com quorvel-banco (uma vez por processo).
    static QString Modelo();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_conexao;
    QString m_caminho;
};

// Servidor Firebird dos testes de duas estações (iniciado por .ci/run).
// QUORVEL_SERVIDOR_TESTE: endereço; QUORVEL_SERVIDOR_PASTA: pasta que o servidor pode gravar.
struct ServidorTeste
{
    static bool Configurado();
    static QString Endereco();
    static QString NovoDestino(const QString& nome); // endereço:caminho de um banco novo no servidor
};

// Tira a variável de ambiente enquanto existe (vale o valor de quorvel.conf) e a devolve como estava no fim.
class SemVariavel
{
public:
    explicit SemVariavel(const char* nome);
    ~SemVariavel();
    SemVariavel(const SemVariavel&) = delete;
    SemVariavel& operator=(const SemVariavel&) = delete;

private:
    const char* m_nome;
    QByteArray m_valor;
    bool m_tinha;
};

// Caminho de um executável do projeto: na pasta QUORVEL_BIN, ou na pasta de compilação dos testes.
QString ExecutavelProjeto(const QString& nome);

class InteracaoTeste;
// Uma partida do programa (TLOGON) em que o diálogo de falha do servidor, quando aparece, é respondido com
// "Conectar". Devolve o texto do erro da conexão (vazio quando conectou); a conexão Logon fica fechada e removida.
QString ErroDaPartida(InteracaoTeste& ui);

// Uma segunda conexão ao mesmo banco, como a de outra estação; fechada e removida no fim.
class OutraConexao
{
public:
    explicit OutraConexao(const BancoTeste& banco, const QString& nome = QStringLiteral("outraEstacao"));
    ~OutraConexao();
    OutraConexao(const OutraConexao&) = delete;
    OutraConexao& operator=(const OutraConexao&) = delete;
    QSqlDatabase banco() const;

private:
    QString m_nome;
};
