/*
 * Finds the installation paths under the Tarquen folder and answers configuration keys from the
 * environment, then from quorvel.conf, then from built-in defaults. Every read of quorvel.conf
 * goes through abreConfiguracao, which returns a descriptor only for a regular file reached
 * without a symbolic link. Configuracao rereads and parses the whole file on each call.
 * GaranteConfiguracao uses the same opening to tighten an existing file's permissions, or writes a
 * new file holding every key with its default when none exists.
 */
#include "Instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instalacao {

namespace {

// One known key: its name in quorvel.conf, the environment variable that overrides it, and its
// default; a null default stands for the local database path.
struct Chave
{
    const char* nome;
    const char* ambiente;
    const char* padrao;
};

// Keys are written into a new quorvel.conf in this order.
const Chave kChaves[] = {
    {"usuario_banco", "QUORVEL_USUARIO_BANCO", "SYSDBA"},      {"senha_banco", "QUORVEL_SENHA_BANCO", "brovintal"},
    {"senha_inicial", "QUORVEL_SENHA_INICIAL", "9736"},        {"servidor_padrao", "QUORVEL_SERVIDOR_PADRAO", ""},
    {"caminho_servidor", "QUORVEL_CAMINHO_SERVIDOR", nullptr},
};

QString emQuorvel(const char* nome)
{
    return PastaQuorvel() + QLatin1Char('/') + QLatin1String(nome);
}

QString textoRecusado(const QString& caminho)
{
    return QStringLiteral("O arquivo de configuração ") + caminho +
           QStringLiteral(" não é um arquivo comum (é um link simbólico?) e não foi usado.");
}

// Abre quorvel.conf para ler sem seguir um link e sem esperar num FIFO. -1 com 'problema' preenchido quando ele
// existe mas não é um arquivo comum; -1 com errno quando não abre por outro motivo (ENOENT: não existe).
int abreConfiguracao(QString& problema, struct stat& st)
{
    const QString caminho = ArquivoConfiguracao();
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        // The stat result goes back to the caller, which checks its mode to decide whether
        // permissions need tightening.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            return fd;
        ::close(fd);
        problema = textoRecusado(caminho);
        return -1;
    }
    // Um link (ELOOP), um soquete (ENXIO) ou um dispositivo que não abre: existe e não é um arquivo comum.
    const int motivo = errno;
    // lstat only tells an existing non-regular entry apart from a plain failure; errno is restored
    // afterwards because callers branch on it, for example on ENOENT.
    if (motivo != ENOENT && ::lstat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        problema = textoRecusado(caminho);
    errno = motivo;
    return -1;
}

// Conteúdo de quorvel.conf; o que não é um arquivo comum não é lido.
QByteArray leConteudo()
{
    QString problema;
    struct stat st;
    const int fd = abreConfiguracao(problema, st);
    if (fd < 0)
        return {};
    QByteArray conteudo;
    char buffer[4096];
    ssize_t n;
    // Reads to end of file; a read error stops the loop and keeps whatever was read before it.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        conteudo.append(buffer, n);
    ::close(fd);
    return conteudo;
}

QHash<QString, QString> leArquivo()
{
    QHash<QString, QString> valores;
    const QList<QByteArray> linhas = leConteudo().split('\n');
    for (QByteArray linha : linhas) {
        // trimmed also drops the carriage return at the end of CRLF lines.
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        const int igual = linha.indexOf('=');
        // Lines without '=' or with an empty key are skipped. Only the first '=' splits, so "a =
        // b=c" gives key "a" and value "b=c", and a repeated key keeps its last value.
        if (igual <= 0)
            continue;
        valores.insert(QString::fromUtf8(linha.left(igual)).trimmed(),
                       QString::fromUtf8(linha.mid(igual + 1)).trimmed());
    }
    return valores;
}

const Chave* procura(const QString& chave)
{
    for (const Chave& c : kChaves)
        if (chave == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

QString padrao(const Chave& c)
{
    return c.padrao ? QString::fromUtf8(c.padrao) : CaminhoBancoLocal();
}

} // namespace

QString PastaTarquen()
{
    // An empty TARQUEN_DIR counts as unset.
    const QString env = qEnvironmentVariable("TARQUEN_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share/tarquen");
}

QString PastaQuorvel()
{
    return PastaTarquen() + QStringLiteral("/Quorvel");
}
QString PastaImagens()
{
    return PastaQuorvel() + QStringLiteral("/imagens");
}
QString CaminhoBancoLocal()
{
    return emQuorvel("ARMFBTARQ16.FDB");
}
QString ArquivoSetupRede()
{
    return emQuorvel("SetupRede.Ini");
}
QString ArquivoTempLogo()
{
    return emQuorvel("templogo.ini");
}
QString ArquivoTrqSetup()
{
    return PastaTarquen() + QStringLiteral("/TRQSETUP.INI");
}
QString ArquivoPorta()
{
    return emQuorvel("PORTA.INI");
}
QString ArquivoEtiqueta1()
{
    return emQuorvel("etiqueta1.INI");
}
QString ArquivoEtiqueta2()
{
    return emQuorvel("etiqueta2.INI");
}
QString ArquivoConfiguracao()
{
    return emQuorvel("quorvel.conf");
}

QString Configuracao(const QString& chave)
{
    const Chave* c = procura(chave);
    if (!c)
        return {};
    // A variable that is set wins even when it is empty; an unknown key returns empty before the
    // file is read.
    if (qEnvironmentVariableIsSet(c->ambiente))
        return qEnvironmentVariable(c->ambiente);
    const QHash<QString, QString> valores = leArquivo();
    auto it = valores.constFind(chave);
    if (it != valores.constEnd())
        return it.value();
    return padrao(*c);
}

QString ConfereConfiguracao()
{
    QString problema;
    struct stat st;
    const int fd = abreConfiguracao(problema, st);
    if (fd >= 0)
        ::close(fd);
    return problema;
}

QString GaranteConfiguracao()
{
    const QString caminho = ArquivoConfiguracao();
    const QByteArray nome = QFile::encodeName(caminho);
    // As permissões mudam no próprio arquivo aberto, nunca no que um link apontaria.
    QString problema;
    struct stat st;
    int fd = abreConfiguracao(problema, st);
    if (!problema.isEmpty())
        return problema;
    if (fd >= 0) {
        // Only group or other bits trigger the change: 0644 becomes 0600, while 0600 or 0400 is
        // left alone.
        if ((st.st_mode & 077) && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
            problema = QStringLiteral("Não foi possível restringir as permissões de ") + caminho +
                       QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
        ::close(fd);
        return problema;
    }
    // Any other failure to open, such as EACCES, leaves everything as it is and returns no
    // message.
    if (errno != ENOENT)
        return {};
    QDir().mkpath(PastaQuorvel());
    QByteArray texto = "# Configuracoes da instalacao do Quorvel (somente o dono le este arquivo)\n";
    for (const Chave& c : kChaves)
        texto += QByteArray(c.nome) + '=' + padrao(c).toUtf8() + '\n';
    // Criado já com 0600; O_EXCL não segue um link posto no lugar entre a verificação e a criação.
    fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // EEXIST means another process created the file in the meantime; the call repeats to check and
    // tighten that file.
    if (fd < 0)
        return errno == EEXIST ? GaranteConfiguracao() : QString();
    // The create mode passes through the umask, so under umask 0277 the file would start as 0400;
    // fchmod sets exactly 0600.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (qsizetype feito = 0; ok && feito < texto.size();) {
        const ssize_t n = ::write(fd, texto.constData() + feito, size_t(texto.size() - feito));
        // A write that returns zero bytes or an error ends the loop as a failure.
        ok = n > 0;
        feito += n;
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(nome.constData()); // sem arquivo pela metade: a próxima execução cria de novo
    return {};
}

} // namespace instalacao
