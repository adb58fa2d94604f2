/*
 * Mounts a tmpfs of the requested size on a test folder and can fill it so that only a chosen
 * number of bytes stay free. The constructor leaves m_motivo empty only when the mount succeeded,
 * and montado() tests exactly that, so the destructor unmounts only a real mount. Each call to
 * enche first deletes the previous filler, so it can be called again with a different slack.
 */
#include "DiscoPequeno.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

DiscoPequeno::DiscoPequeno(const QString& pasta, const QString& tamanho, bool soLeitura) : m_pasta(pasta)
{
    QDir().mkpath(pasta);
    // Without root the mount cannot work, so the reason is stored for the test to skip.
    if (::geteuid() != 0) {
        m_motivo = QStringLiteral("montar um sistema de arquivos pequeno pede root");
        return;
    }
    const QByteArray opcoes = (QStringLiteral("size=") + tamanho + QStringLiteral(",mode=0700")).toUtf8();
    const unsigned long marcas = MS_NOSUID | MS_NODEV | (soLeitura ? MS_RDONLY : 0);
    if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", marcas, opcoes.constData()) != 0)
        m_motivo = QStringLiteral("sem como montar um tmpfs aqui: ") + QString::fromLocal8Bit(strerror(errno));
}

DiscoPequeno::~DiscoPequeno()
{
    // MNT_DETACH detaches the mount even if files under it are still open.
    if (montado())
        ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
}

bool DiscoPequeno::enche(qint64 folga)
{
    // Removing the old filler first makes the free space below count from an empty disk again.
    const QByteArray nome = QFile::encodeName(m_pasta + QStringLiteral("/.enchimento"));
    ::unlink(nome.constData());
    struct statvfs disco;
    if (::statvfs(QFile::encodeName(m_pasta).constData(), &disco) != 0)
        return false;
    // Example: 1024 available blocks of 4096 bytes with folga 4096 gives 4190208 bytes to occupy.
    const qint64 ocupar = qint64(disco.f_bavail) * qint64(disco.f_frsize) - folga;
    // Zero counts as success because nothing needs filling; a negative value means less free space
    // than the slack.
    if (ocupar <= 0)
        return ocupar == 0;
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // posix_fallocate returns an error number instead of setting errno, so only zero means the
    // space was reserved.
    const bool ok = ::posix_fallocate(fd, 0, ocupar) == 0;
    ::close(fd);
    return ok;
}
