#include "InstanciaUnica.h"

#include "Instalacao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Pede à instância que tem o canal que venha para a frente; false quando ninguém atende.
bool pedeAFrente(const QString& nome)
{
    QLocalSocket outra;
    outra.connectToServer(nome);
    if (!outra.waitForConnected(200))
        return false;
    outra.write("frente\n");
    outra.waitForBytesWritten(500);
    outra.disconnectFromServer();
    return true;
}

// O caminho da pasta com as ligações simbólicas resolvidas, exista ela ou não: na primeira partida a pasta ainda
// não foi criada, e a chave tem de ser a mesma das partidas seguintes, por qualquer caminho.
QString caminhoResolvido(const QString& pasta)
{
    namespace fs = std::filesystem;
    std::error_code erro;
    fs::path p = fs::absolute(fs::path(QFile::encodeName(pasta).toStdString()), erro);
    for (int ligacoes = 0; !erro && ligacoes < 40; ++ligacoes) {
        // Resolve a parte que existe e junta o resto como está; uma ligação cujo alvo ainda não existe
        // é a primeira parte que "não existe" e é trocada pelo alvo.
        const fs::path resolvido = fs::weakly_canonical(p, erro);
        if (erro)
            break;
        p = resolvido;
        fs::path existente;
        auto parte = p.begin();
        for (; parte != p.end() && fs::exists(existente / *parte, erro); ++parte)
            existente /= *parte;
        if (parte == p.end() || !fs::is_symlink(fs::symlink_status(existente / *parte, erro)))
            break;
        fs::path resto;
        for (auto depois = std::next(parte); depois != p.end(); ++depois)
            resto /= *depois;
        const fs::path alvo = fs::read_symlink(existente / *parte, erro);
        if (!erro)
            p = existente / alvo / resto;
    }
    p = p.lexically_normal();
    // Sem a barra do fim ("/pasta/" é "/pasta", como no caminho resolvido de uma pasta que existe).
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
}
} // namespace

QString InstanciaUnica::nomeCanal(const QString& titulo)
{
    // Um canal por título, pasta de instalação e usuário do sistema: duas instalações do mesmo usuário
    // rodam lado a lado.
    const QString caminho = caminhoResolvido(instalacao::PastaTarquen());
    const QByteArray chave =
        titulo.toUtf8() + '\0' + caminho.toUtf8() + '\0' + QByteArray::number(static_cast<qulonglong>(getuid()));
    return QStringLiteral("quorvel-") +
           QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16));
}

InstanciaUnica::InstanciaUnica(const QString& titulo, QObject* parent) : QObject(parent)
{
    const QString nome = nomeCanal(titulo);
    // Quem decide é a trava de um arquivo ao lado do canal: só uma execução a tem, e ela se solta sozinha quando o
    // processo termina (nenhuma trava fica órfã). O canal só leva o pedido de vir para a frente.
    m_arquivoTrava = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + nome + QStringLiteral(".lock"));
    // A que tem a trava pode estar ainda abrindo o canal; se ela terminar nesse meio-tempo, a trava fica livre.
    const QDeadlineTimer prazo(5000);
    for (;;) {
        m_trava = ::open(m_arquivoTrava.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_trava < 0)
            break;
        if (::flock(m_trava, LOCK_EX | LOCK_NB) == 0) {
            // A dona anterior apaga o arquivo ao terminar: a trava só vale no arquivo que ainda está no caminho.
            struct stat travado, noCaminho;
            if (::fstat(m_trava, &travado) == 0 && ::stat(m_arquivoTrava.constData(), &noCaminho) == 0 &&
                travado.st_dev == noCaminho.st_dev && travado.st_ino == noCaminho.st_ino)
                break;
            ::close(m_trava);
            continue;
        }
        const bool ocupada = errno == EWOULDBLOCK;
        ::close(m_trava);
        m_trava = -1;
        if (!ocupada)
            break;
        if (pedeAFrente(nome) || prazo.hasExpired()) {
            m_jaExiste = true;
            return;
        }
        QThread::msleep(50);
    }
    // Sem o arquivo de trava, o canal decide sozinho.
    if (m_trava < 0 && pedeAFrente(nome)) {
        m_jaExiste = true;
        return;
    }
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(nome)) {
        // Canal de uma execução que terminou sem fechá-lo (com a trava, nenhuma outra viva o usa).
        QLocalServer::removeServer(nome);
        m_servidor->listen(nome);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            trazParaFrente();
            Q_EMIT pedidoDeFrente();
        }
    });
}

InstanciaUnica::~InstanciaUnica()
{
    // O canal fecha antes de a trava se soltar: a próxima execução não acha um canal sem dono. O arquivo é apagado
    // ainda travado (quem o abriu antes confere o caminho depois de travar).
    if (m_servidor)
        m_servidor->close();
    if (m_trava >= 0) {
        ::unlink(m_arquivoTrava.constData());
        ::close(m_trava);
    }
}

void InstanciaUnica::trazParaFrente()
{
    QWidget* janela = m_janela ? m_janela.data() : QApplication::activeWindow();
    if (!janela)
        return;
    if (janela->isMinimized())
        janela->showMaximized();
    janela->raise();
    janela->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
