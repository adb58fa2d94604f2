#include "Gravacao.h"

#include "db/Banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivo {

namespace {

const char* const kGravando = "gravando";
const char* const kCriando = "criando";
const char* const kAnotacao = "temporario";
constexpr int kSufixoQt = 7; // "-XXXXXX", que o QTemporaryFile completa

// O motivo de cada código que abrir, escrever, descarregar, trocar de nome ou ligar um arquivo pode dar (no disco,
// num pendrive, numa pasta de rede). O disco cheio tem mensagem própria.
QString motivo(int codigo)
{
    const char* m = nullptr;
    switch (codigo) {
    case EACCES:
    case EPERM:
        m = "sem permissão para gravar na pasta ou no arquivo";
        break;
    case EROFS:
        m = "o disco é só de leitura";
        break;
    case ENOENT:
        m = "a pasta não existe";
        break;
    case ENOTDIR:
        m = "uma parte do caminho é um arquivo, não uma pasta";
        break;
    case EISDIR:
    case ENOTEMPTY:
        m = "já existe uma pasta com esse nome";
        break;
    case EEXIST:
        m = "já existe um arquivo com esse nome";
        break;
    case ENAMETOOLONG:
        m = "o nome é longo demais";
        break;
    case ELOOP:
        m = "o caminho passa por atalhos (links simbólicos) demais";
        break;
    case EIO:
        m = "erro de gravação no disco";
        break;
    case EMFILE:
    case ENFILE:
        m = "arquivos abertos demais";
        break;
    case ETXTBSY:
    case EBUSY:
        m = "o arquivo está em uso";
        break;
    case EAGAIN:
        m = "o arquivo está ocupado por outro programa";
        break;
    case EINTR:
        m = "a gravação foi interrompida";
        break;
    case EINVAL:
        m = "o disco não aceita esse nome";
        break;
    case EXDEV:
        m = "o temporário ficou em outro disco";
        break;
    case EMLINK:
        m = "a pasta tem itens demais";
        break;
    case ENOMEM:
        m = "falta memória";
        break;
    case ENXIO:
    case ENODEV:
        m = "o disco não está disponível";
        break;
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNRESET:
    case ECONNREFUSED:
    case ECONNABORTED:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ENOLINK:
    case EREMOTEIO:
        m = "a pasta de rede não responde";
        break;
    case EOPNOTSUPP:
    case ENOSYS:
        m = "o disco não permite essa gravação";
        break;
    case EOVERFLOW:
        m = "o arquivo é grande demais";
        break;
    case ENOLCK:
        m = "o disco não consegue travar o arquivo";
        break;
    case ECANCELED:
        m = "a gravação foi cancelada";
        break;
    case EBADF:
    case EFAULT:
        m = "falha interna na gravação";
        break;
    default:
        break;
    }
    return m ? QString::fromUtf8(m) : QString();
}

// O Qt só guarda o texto do erro: o código é o daquele texto (o mais longo que couber: "No such device" está dentro
// de "No such device or address"). Os motivos do próprio QSaveFile não vêm do sistema, e podem estar traduzidos.
int codigoDoTexto(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    int codigo = 0;
    qsizetype maior = 0;
    for (int c = 1; c <= 140; ++c) {
        const QString t = qt_error_string(c);
        if (t.size() > maior && texto.contains(t)) {
            codigo = c;
            maior = t.size();
        }
    }
    if (codigo != 0)
        return codigo;
    static const struct
    {
        const char* texto;
        int codigo;
    } kDoQt[] = {{"Filename refers to a directory", EISDIR},
                 {"Existing file %1 is not writable", EACCES},
                 {"Writing canceled by application", ECANCELED}};
    for (const auto& q : kDoQt)
        for (const QString& modelo :
             {QString::fromLatin1(q.texto), QCoreApplication::translate("QSaveFile", q.texto)}) {
            const QStringList partes = modelo.split(QStringLiteral("%1"));
            if (texto.startsWith(partes.first()) && texto.endsWith(partes.last()))
                return q.codigo;
        }
    return 0;
}

[[noreturn]] void lanca(const QString& caminho, int codigo)
{
    throw db::Erro(TextoFalha(caminho, codigo));
}

// O maior nome que a pasta aceita, em bytes; 0 quando a pasta não existe.
qsizetype maiorNome(const QString& pasta)
{
    const long n = ::pathconf(QFile::encodeName(pasta).constData(), _PC_NAME_MAX);
    return n > 0 ? qsizetype(n) : 0;
}

// Um nome maior do que o disco aceita é recusado antes de qualquer escrita.
void confereNome(const QString& caminho)
{
    const QFileInfo info(caminho);
    const qsizetype maximo = maiorNome(info.absolutePath());
    if (maximo > 0 && QFile::encodeName(info.fileName()).size() > maximo)
        lanca(caminho, ENAMETOOLONG);
}

bool processoMorto(const QString& pid)
{
    bool ok = false;
    const qint64 n = pid.toLongLong(&ok);
    if (!ok || n <= 0 || n > INT_MAX || n == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(n), 0) != 0 && errno == ESRCH;
}

// Um arquivo comum deste usuário (um link ou o arquivo de outro não é apagado).
bool ehArquivoNosso(const QByteArray& caminho)
{
    struct stat st;
    return ::lstat(caminho.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// O temporário do Qt que uma anotação nomeia, se ainda existir e for o de um arquivo cujo nome começa como o dela.
int apagaAnotado(const QDir& pasta, const QString& inicio, const QString& anotacao)
{
    QFile f(anotacao);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString nome = QFile::decodeName(f.read(1024));
    static const QRegularExpression doQt(QStringLiteral("^[^/]+\\.[A-Za-z]{6}$"));
    if (!nome.startsWith(inicio) || !doQt.match(nome).hasMatch())
        return 0;
    const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
    return ehArquivoNosso(caminho) && ::unlink(caminho.constData()) == 0 ? 1 : 0;
}

} // namespace

QString Motivo(int codigo)
{
    if (codigo == ENOSPC || codigo == EDQUOT || codigo == EFBIG)
        return QStringLiteral("não há espaço no disco");
    const QString m = motivo(codigo);
    return !m.isEmpty() ? m : QStringLiteral("erro do sistema número %1").arg(codigo);
}

QString TextoFalha(const QString& caminho, int codigo, const QString& motivoDado)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    if (codigo == ENOSPC || codigo == EDQUOT || codigo == EFBIG)
        return QString::fromUtf8(db::kDiscoCheioArquivo).arg(nome);
    QString m = codigo != 0 ? Motivo(codigo) : motivoDado;
    if (m.isEmpty())
        m = QStringLiteral("motivo desconhecido");
    return QStringLiteral("Não foi possível gravar o arquivo ") + nome + QStringLiteral(": ") + m + QLatin1Char('.');
}

QString Temporario(const QString& caminho, const QString& marca, int sufixo)
{
    const QFileInfo final(caminho);
    const QString fim =
        QLatin1Char('.') + marca + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    qsizetype maximo = maiorNome(final.absolutePath());
    if (maximo <= 0)
        maximo = NAME_MAX;
    const qsizetype cabe = maximo - 1 - QFile::encodeName(fim).size() - sufixo;
    QString nome = final.fileName();
    if (QFile::encodeName(nome).size() > cabe) {
        // Encurtado em caracteres inteiros: o temporário de um nome que o disco aceita sempre cabe nele.
        QString curto;
        for (const QString& c : db::Caracteres(nome)) {
            if (QFile::encodeName(curto + c).size() > cabe)
                break;
            curto += c;
        }
        nome = curto;
    }
    return final.absoluteDir().filePath(QLatin1Char('.') + nome + fim);
}

int LimpaTemporarios(const QString& pasta)
{
    static const QRegularExpression padrao(
        QStringLiteral("^\\.(.+)\\.(?:criando-([0-9]+)|(gravando|temporario)-([0-9]+)-[A-Za-z]{6})$"));
    const QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists())
        return 0;
    int apagados = 0;
    const QStringList filtros{QStringLiteral(".*.%1-*").arg(QLatin1String(kCriando)),
                              QStringLiteral(".*.%1-*").arg(QLatin1String(kGravando)),
                              QStringLiteral(".*.%1-*").arg(QLatin1String(kAnotacao))};
    for (const QString& nome : dir.entryList(filtros, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch() || !processoMorto(m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)))
            continue;
        const QString caminho = dir.filePath(nome);
        if (!ehArquivoNosso(QFile::encodeName(caminho)))
            continue;
        if (m.captured(3) == QLatin1String(kAnotacao))
            apagados += apagaAnotado(dir, m.captured(1), caminho);
        if (::unlink(QFile::encodeName(caminho).constData()) == 0)
            ++apagados;
    }
    return apagados;
}

// O dispositivo entregue a quem escreve por conta própria: cada escrita vai ao arquivo e a que não vai inteira
// fica como falha da gravação.
class Gravacao::Dispositivo : public QIODevice
{
public:
    explicit Dispositivo(Gravacao& g) : m_g(g) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        return m_g.escreveBruto(dados, tamanho) ? tamanho : -1;
    }

private:
    Gravacao& m_g;
};

Gravacao::Gravacao(const QString& caminho) : m_caminho(caminho), m_f(caminho)
{
    LimpaTemporarios(QFileInfo(caminho).absolutePath());
    confereNome(caminho);
    if (!m_f.open(QIODevice::WriteOnly))
        falha();
    anotaTemporario();
}

Gravacao::~Gravacao()
{
    if (m_f.isOpen())
        m_f.cancelWriting();
    esqueceAnotacao();
}

// Onde o disco tem arquivos sem nome, o temporário do Qt não tem nome e some com o processo. Onde não tem, ele se
// chama "NOME.XXXXXX", que não se distingue de um arquivo do usuário: o nome vai anotado num temporário do programa.
void Gravacao::anotaTemporario()
{
    struct stat st;
    if (::fstat(m_f.handle(), &st) != 0 || st.st_nlink == 0)
        return;
    // O Qt grava ao lado do alvo de um link simbólico.
    QFileInfo final(m_caminho);
    for (int i = 0; i < 128 && final.isSymLink(); ++i)
        final.setFile(final.symLinkTarget());
    const QDir pasta = final.absoluteDir();
    const QString inicio = final.fileName() + QLatin1Char('.');
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome.size() != inicio.size() + 6 || !nome.startsWith(inicio))
            continue;
        struct stat e;
        if (::stat(QFile::encodeName(pasta.filePath(nome)).constData(), &e) != 0 || e.st_ino != st.st_ino ||
            e.st_dev != st.st_dev)
            continue;
        QTemporaryFile anotacao(Temporario(final.filePath(), QLatin1String(kAnotacao), kSufixoQt) +
                                QStringLiteral("-XXXXXX"));
        anotacao.setAutoRemove(false);
        if (!anotacao.open())
            return;
        m_anotacao = anotacao.fileName();
        const QByteArray conteudo = QFile::encodeName(nome);
        if (anotacao.write(conteudo) != conteudo.size() || !anotacao.flush())
            esqueceAnotacao();
        return;
    }
}

void Gravacao::esqueceAnotacao()
{
    if (!m_anotacao.isEmpty())
        QFile::remove(m_anotacao);
    m_anotacao.clear();
}

QIODevice* Gravacao::dispositivo()
{
    if (!m_dispositivo)
        m_dispositivo = std::make_unique<Dispositivo>(*this);
    return m_dispositivo.get();
}

bool Gravacao::escreveBruto(const char* dados, qint64 tamanho)
{
    if (m_falhou)
        return false;
    // Uma escrita pela metade (o disco encheu no meio) volta do Qt sem motivo: o do sistema é o que ficou em errno.
    errno = 0;
    if (m_f.write(dados, tamanho) == tamanho)
        return true;
    m_codigo = errno;
    m_falhou = true;
    return false;
}

void Gravacao::escreve(const QByteArray& dados)
{
    if (!escreveBruto(dados.constData(), dados.size()))
        falha();
}

void Gravacao::confirma()
{
    if (m_falhou)
        falha();
    // No Qt 6.4 commit() dá certo mesmo quando o último descarregar falha (o que coube no buffer, menos de 16 KiB,
    // nunca chegou ao disco) e põe no lugar um arquivo vazio ou cortado: o descarregar é conferido antes.
    errno = 0;
    if (!m_f.flush() || m_f.error() != QFileDevice::NoError) {
        m_codigo = errno;
        falha();
    }
    errno = 0;
    if (!m_f.commit()) {
        m_codigo = errno;
        falha();
    }
    esqueceAnotacao();
}

void Gravacao::desiste(const QString& motivo)
{
    if (m_falhou || m_f.error() != QFileDevice::NoError)
        falha();
    m_f.cancelWriting();
    esqueceAnotacao();
    throw db::Erro(TextoFalha(m_caminho, 0, motivo));
}

void Gravacao::falha()
{
    // O motivo que o Qt guardou, quando guardou; senão o do sistema.
    const int doTexto = m_f.error() != QFileDevice::NoError ? codigoDoTexto(m_f.errorString()) : 0;
    const int codigo = doTexto != 0 ? doTexto : m_codigo;
    if (m_f.isOpen())
        m_f.cancelWriting();
    esqueceAnotacao();
    lanca(m_caminho, codigo);
}

void Grava(const QString& caminho, const QByteArray& conteudo)
{
    Gravacao g(caminho);
    g.escreve(conteudo);
    g.confirma();
}

void GravaPeloNome(const QString& caminho, const std::function<int(const QByteArray& temporario)>& grava)
{
    LimpaTemporarios(QFileInfo(caminho).absolutePath());
    confereNome(caminho);
    QTemporaryFile temporario(Temporario(caminho, QLatin1String(kGravando), kSufixoQt) + QStringLiteral("-XXXXXX"));
    if (!temporario.open())
        lanca(caminho, codigoDoTexto(temporario.errorString()));
    temporario.close();
    const QByteArray nome = QFile::encodeName(temporario.fileName());
    const QByteArray destino = QFile::encodeName(caminho);
    int codigo = grava(nome);
    if (codigo == 0) {
        // As permissões do arquivo anterior, ou as de um arquivo novo (o temporário nasce só do dono).
        struct stat st;
        mode_t modo = 0;
        if (::stat(destino.constData(), &st) == 0) {
            modo = st.st_mode & 07777;
        } else {
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            modo = 0666 & ~mascara;
        }
        // No disco antes de trocar de nome, como o QSaveFile faz.
        const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fchmod(fd, modo) != 0 || ::fsync(fd) != 0)
            codigo = errno;
        if (fd >= 0)
            ::close(fd);
    }
    if (codigo == 0 && std::rename(nome.constData(), destino.constData()) != 0)
        codigo = errno;
    if (codigo != 0)
        lanca(caminho, codigo);
    temporario.setAutoRemove(false);
}

} // namespace arquivo
