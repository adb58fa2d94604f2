#include "Gravacao.h"

#include "db/Banco.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivo {

namespace {

// Códigos que têm motivo próprio; os textos do Qt para eles são os do sistema (qt_error_string).
constexpr int kCodigos[] = {ENOSPC,  EDQUOT, EFBIG,        EACCES, EPERM,  EROFS, ENOENT,
                            ENOTDIR, EISDIR, ENAMETOOLONG, EIO,    EMFILE, ENFILE};

// O Qt só guarda o texto do erro: o código é o daquele texto.
int codigoDoTexto(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    for (int c : kCodigos)
        if (texto.contains(qt_error_string(c)))
            return c;
    return 0;
}

QString motivo(int codigo)
{
    switch (codigo) {
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar na pasta ou no arquivo");
    case EROFS:
        return QStringLiteral("o disco é só de leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais");
    case EIO:
        return QStringLiteral("erro de gravação no disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais");
    default:
        return {};
    }
}

[[noreturn]] void lanca(const QString& caminho, const QString& textoSistema)
{
    throw db::Erro(TextoFalha(caminho, codigoDoTexto(textoSistema), textoSistema));
}

} // namespace

QString TextoFalha(const QString& caminho, int codigo, const QString& textoSistema)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    if (codigo == ENOSPC || codigo == EDQUOT || codigo == EFBIG)
        return QString::fromUtf8(db::kDiscoCheioArquivo).arg(nome);
    QString m = motivo(codigo);
    if (m.isEmpty() && codigo != 0)
        m = qt_error_string(codigo);
    if (m.isEmpty())
        m = !textoSistema.isEmpty() ? textoSistema : QStringLiteral("motivo desconhecido");
    return QStringLiteral("Não foi possível gravar o arquivo ") + nome + QStringLiteral(": ") + m + QLatin1Char('.');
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
    if (!m_f.open(QIODevice::WriteOnly))
        falha();
}

Gravacao::~Gravacao()
{
    if (m_f.isOpen())
        m_f.cancelWriting();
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
}

void Gravacao::desiste(const QString& motivo)
{
    if (m_falhou || m_f.error() != QFileDevice::NoError)
        falha();
    m_f.cancelWriting();
    throw db::Erro(TextoFalha(m_caminho, 0, motivo));
}

void Gravacao::falha()
{
    // O motivo que o Qt guardou, quando guardou; senão o do sistema.
    const QString texto = m_f.error() != QFileDevice::NoError ? m_f.errorString() : QString();
    const int codigo = codigoDoTexto(texto) != 0 ? codigoDoTexto(texto) : m_codigo;
    if (m_f.isOpen())
        m_f.cancelWriting();
    throw db::Erro(TextoFalha(m_caminho, codigo, codigo != 0 ? QString() : texto));
}

void Grava(const QString& caminho, const QByteArray& conteudo)
{
    Gravacao g(caminho);
    g.escreve(conteudo);
    g.confirma();
}

void GravaPeloNome(const QString& caminho, const std::function<int(const QByteArray& temporario)>& grava)
{
    const QFileInfo final(caminho);
    QTemporaryFile temporario(
        final.absoluteDir().filePath(QLatin1Char('.') + final.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporario.open())
        lanca(caminho, temporario.errorString());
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
        throw db::Erro(TextoFalha(caminho, codigo));
    temporario.setAutoRemove(false);
}

} // namespace arquivo
