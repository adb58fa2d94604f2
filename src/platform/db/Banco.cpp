#include "Banco.h"

#include "Transacao.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>

namespace db {

namespace {
QString g_conexao = QStringLiteral("Logon");
QHash<QString, QHash<QString, int>> g_larguras;
QSet<QString> g_caidas;      // conexões fechadas por conexão perdida, reabertas na próxima instrução
QSet<QString> g_emTransacao; // conexões com uma Transacao aberta
QSet<QString> g_pendentes;   // conexões com uma transação que o banco não deixou desfazer (disco cheio)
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

namespace {
// Frase em português de uma falha comum do motor, pelo texto dele; nula quando não é uma delas.
const char* fraseDaFalha(const QString& tudo)
{
    // O disco cheio vem antes: a falha de gravação pode vir junto com outra (a conexão que o motor encerrou), e o
    // que o usuário pode resolver é o espaço.
    if (contemAlgum(tudo, {"No space left on device", "File too large", "Disk quota exceeded"}))
        return kDiscoCheio;
    if (contemAlgum(tudo, {"read-only database", "read-write access", "Read-only file system"}))
        return kSoLeitura;
    if (contemAlgum(tudo, {"Permission denied"}))
        return kSemPermissao;
    if (contemAlgum(tudo, {"already opened with engine instance", "already opened by another engine"}))
        return kBancoEmUso;
    if (contemAlgum(tudo, {"user name and password are not defined"}))
        return kLoginRecusado;
    // Uma conexão que nem chegou a se estabelecer não foi interrompida: o servidor não respondeu.
    if (contemAlgum(tudo, {"Failed to establish a connection", "Failed to locate host", "connection rejected",
                           "Connection refused"}))
        return kServidorInacessivel;
    if (textoDeConexao(tudo))
        return kConexaoPerdida;
    if (contemAlgum(tudo, {"is not a valid database", "unsupported on-disk structure"}))
        return kNaoEBanco;
    if (contemAlgum(tudo, {"File size is less than expected", "wrong page type", "database file appears corrupt",
                           "checksum error", "consistency check"}))
        return kBancoDanificado;
    if (contemAlgum(tudo, {"No such file or directory"}))
        return kBancoNaoEncontrado;
    if (contemAlgum(tudo, {"update conflicts", "lock conflict", "deadlock"}))
        return kConflito;
    return nullptr;
}

QString comFrase(const char* frase, const QString& texto)
{
    if (!frase)
        return texto;
    // Da conexão perdida o texto do driver não diz nada a mais.
    if (frase == kConexaoPerdida || texto.isEmpty())
        return QString::fromUtf8(frase);
    return QString::fromUtf8(frase) + QStringLiteral("\nDetalhe: ") + texto;
}
} // namespace

QString TextoErro(const QSqlError& erro)
{
    return comFrase(fraseDaFalha(erro.databaseText() + QLatin1Char(' ') + erro.driverText()), textoOriginal(erro));
}

QString TextoErro(const QString& textoDoMotor)
{
    return comFrase(fraseDaFalha(textoDoMotor), textoDoMotor.trimmed());
}

namespace {
// A transação que trava a linha é desta mesma conexão (uma que o banco não deixou terminar): ela não termina
// enquanto se espera, e tentar de novo só repete a espera.
bool travadaPorEstaConexao(const QString& texto, const QSqlDatabase& banco)
{
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch() || !banco.isValid() || !banco.isOpen())
        return false;
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                  "WHERE MON$TRANSACTION_ID = ? AND MON$ATTACHMENT_ID = CURRENT_CONNECTION")))
        return false;
    q.addBindValue(m.captured(1).toLongLong());
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}
} // namespace

void LancaErro(const QSqlError& erro, const QSqlDatabase& banco)
{
    // O servidor já desfez o que estava aberto nesta conexão; fechada, ela é reaberta na próxima instrução.
    if (banco.isValid() && ConexaoPerdida(erro))
        FechaCaida(banco);
    const QString original = textoOriginal(erro);
    // Conflito é outra estação com a mesma linha: quando ela terminar, a nova tentativa passa.
    const bool conflito = (erro.nativeErrorCode() == QLatin1String("-913") ||
                           contemAlgum(original, {"update conflicts", "lock conflict", "deadlock"})) &&
                          !travadaPorEstaConexao(original, banco);
    throw ErroBanco(TextoErro(erro), conflito, erro.nativeErrorCode().toInt(), original);
}

void GaranteConexao(const QSqlDatabase& banco)
{
    if (banco.isOpen()) {
        // Nada roda dentro de uma transação que falhou: ela é desfeita primeiro (ou a instrução recebe o erro).
        if (g_pendentes.contains(banco.connectionName()) && !g_emTransacao.contains(banco.connectionName())) {
            const QSqlError e = TerminaTransacao(banco, false);
            if (e.isValid())
                LancaErro(e, banco);
        }
        return;
    }
    if (!g_caidas.contains(banco.connectionName()))
        throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    QSqlDatabase b(banco);
    if (!b.open()) {
        // Um arquivo que não se grava (disco cheio, só de leitura) não é falta de rede.
        const QSqlError e = b.lastError();
        const char* frase = fraseDaFalha(e.databaseText() + QLatin1Char(' ') + e.driverText());
        const QString texto =
            frase == kDiscoCheio || frase == kSoLeitura ? TextoErro(e) : QString::fromUtf8(kSemConexao);
        b.close();
        throw ErroBanco(texto);
    }
    g_caidas.remove(banco.connectionName());
    AnotaArquivo(banco);
}

namespace {
struct ArquivoAberto
{
    QString caminho;
    dev_t dispositivo;
    ino_t inode;
};
QHash<QString, ArquivoAberto> g_arquivos; // por conexão

bool bancoLocal(const QSqlDatabase& banco)
{
    // "servidor:caminho" (ou "servidor/porta:caminho"); um caminho local do Linux não tem dois-pontos.
    return banco.hostName().isEmpty() && !banco.databaseName().contains(QLatin1Char(':'));
}
} // namespace

void AnotaArquivo(const QSqlDatabase& banco)
{
    g_arquivos.remove(banco.connectionName());
    struct stat st;
    if (banco.isOpen() && bancoLocal(banco) &&
        ::stat(QFile::encodeName(banco.databaseName()).constData(), &st) == 0)
        g_arquivos.insert(banco.connectionName(), {banco.databaseName(), st.st_dev, st.st_ino});
}

void ConfereArquivo(const QSqlDatabase& banco)
{
    const auto it = g_arquivos.constFind(banco.connectionName());
    if (it == g_arquivos.cend() || it->caminho != banco.databaseName())
        return;
    struct stat st;
    bool trocado;
    if (::stat(QFile::encodeName(it->caminho).constData(), &st) == 0)
        trocado = st.st_dev != it->dispositivo || st.st_ino != it->inode;
    else // sem como ler o caminho por outra razão (a pasta sem permissão), o arquivo aberto ainda pode ser o mesmo
        trocado = errno == ENOENT || errno == ENOTDIR;
    if (trocado)
        throw ErroBanco(QString::fromUtf8(kArquivoTrocado));
}

void FechaCaida(const QSqlDatabase& banco)
{
    QSqlDatabase b(banco);
    // O driver só esquece a transação aberta num rollback com a conexão aberta; sem isso, a conexão
    // reaberta recusaria toda transação nova.
    if (g_emTransacao.contains(banco.connectionName()) || g_pendentes.contains(banco.connectionName()))
        b.rollback();
    b.close();
    g_pendentes.remove(banco.connectionName());
    g_caidas.insert(banco.connectionName());
}

QSqlError TerminaTransacao(const QSqlDatabase& banco, bool confirmar)
{
    QSqlDatabase b(banco);
    if (!b.isOpen())
        return {};
    QSqlError erro;
    {
        QSqlQuery q(b);
        if (!q.exec(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
            erro = q.lastError();
    }
    if (!erro.isValid()) {
        // A instrução terminou a transação no banco; o driver ainda a guarda, e rollback() a esquece (a chamada
        // falha sem efeito no banco: a transação já não existe).
        b.rollback();
        g_pendentes.remove(banco.connectionName());
    } else if (ConexaoPerdida(erro)) {
        // O servidor já desfez o que estava aberto.
        FechaCaida(banco);
        if (!confirmar)
            return {};
    } else if (!confirmar) {
        g_pendentes.insert(banco.connectionName());
    }
    return erro;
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

namespace {
// Instrução que só lê: as do programa começam por SELECT ou WITH.
bool soLeitura(const QString& sql)
{
    const QStringView inicio = QStringView(sql).trimmed();
    return inicio.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           inicio.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

QSqlQuery executaNaConexao(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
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
} // namespace

QSqlQuery Executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    if (soLeitura(sql) || EmTransacao(banco))
        return executaNaConexao(banco, sql, parametros);
    // Uma gravação avulsa ganha a sua Transacao: quando a confirmação automática do driver falha, ele esquece a
    // transação, que fica aberta no banco segurando a linha gravada até o processo terminar; a Transacao a desfaz.
    // Com a linha alterada ou travada por outra estação, a instrução recusada não gravou nada e vai de novo, como
    // um lançamento (uma gravação de cadastro escreve só as colunas mudadas).
    QSqlQuery q;
    Transacao::Executa([&](Transacao&) { q = executaNaConexao(banco, sql, parametros); }, banco);
    return q;
}

namespace {
// A conexão da consulta (QSqlQuery não a devolve): a de mesmo driver. Só no caminho do erro.
QSqlDatabase conexaoDa(const QSqlQuery& q)
{
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        const QSqlDatabase b = QSqlDatabase::database(nome, false);
        if (b.driver() == q.driver())
            return b;
    }
    return {};
}
} // namespace

bool ProximaLinha(QSqlQuery& q)
{
    if (q.next())
        return true;
    if (q.lastError().isValid())
        LancaErro(q.lastError(), conexaoDa(q));
    return false;
}

QVariant ValorUnico(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = Executa(banco, sql, parametros);
    QVariant v;
    if (ProximaLinha(q))
        v = q.value(0);
    q.finish();
    return v;
}

QString SemBrancosFinais(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == texto.size() ? texto : texto.left(n);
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
        while (ProximaLinha(q))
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
