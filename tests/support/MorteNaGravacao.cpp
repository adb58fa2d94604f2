/*
 * Runs the test executable again as the station grava-e-para and kills it while a write is half
 * done. The child starts a write in the chosen mode, prints "parado" and sleeps; the parent reads
 * its stdout until that word shows, then sends SIGKILL and checks for a crash exit. Exit code
 * kSemComo tells the parent the mode cannot be set up here, so the test skips rather than fails.
 */
#include "MorteNaGravacao.h"

#include "Testes.h"
#include "db/Erros.h"
#include "session/Esquema.h"
#include "shell/Gravacao.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// MataNoMeioDaGravacao sets Morte::pular when the child exits with this code.
constexpr int kSemComo = 77;

// Diz que parou e espera o SIGKILL.
void para()
{
    std::fputs("parado\n", stdout);
    // Standard output into a pipe is buffered, so without the flush the parent would not see the
    // word before the sleep.
    std::fflush(stdout);
    // The sleep lasts as long as the parent waits, so the kill lands during it.
    QThread::msleep(kEsperaMs);
}

} // namespace

int GravaEPara(const QStringList& argumentos)
{
    const QString modo = argumentos.value(0), caminho = argumentos.value(1);
    if (modo == QLatin1String("semnome")) {
        // O Qt só faz um temporário sem nome quando há /proc: escondido aqui, num espaço de montagem só deste processo.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0) {
            // The parent reads stderr as the reason for not dying mid-write.
            std::fprintf(stderr, "sem como esconder /proc: %s\n", std::strerror(errno));
            return kSemComo;
        }
    }
    try {
        if (modo == QLatin1String("nome")) {
            arquivo::GravaPeloNome(caminho, [](const QByteArray& temporario) {
                QFile f(QFile::decodeName(temporario));
                if (f.open(QIODevice::WriteOnly) && f.write("metade") == 6 && f.flush())
                    para();
                // Reached only if the write failed or the kill never came, so the write reports a
                // failure.
                return EIO;
            });
        } else if (modo == QLatin1String("criar")) {
            int passos = 0;
            esquema::CriaBanco(caminho, instalacao::Configuracao(QStringLiteral("usuario_banco")),
                               instalacao::Configuracao(QStringLiteral("senha_banco")), {},
                               instalacao::Configuracao(QStringLiteral("senha_inicial")), [&passos] {
                                   // The tenth step stops the creation between two statements.
                                   if (++passos == 10)
                                       para();
                               });
        } else {
            arquivo::Gravacao g(caminho);
            g.escreve("metade");
            para();
        }
    } catch (const db::Erro& e) {
        std::fprintf(stderr, "%s\n", e.texto().toUtf8().constData());
        // Exit 2 separates a database error from 1, which means the child passed para without
        // being killed.
        return 2;
    }
    return 1;
}

Morte MataNoMeioDaGravacao(const QString& modo, const QString& caminho)
{
    Morte m;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--estacao"), QStringLiteral("grava-e-para"), modo, caminho});
    if (!p.waitForStarted(kEsperaMs)) {
        m.motivo = QStringLiteral("a estação não partiu");
        return m;
    }
    m.pid = p.processId();
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    // Reads in 100 ms slices until the word shows, the child exits or the wait runs out.
    while (!saida.contains("parado") && p.state() == QProcess::Running && relogio.elapsed() < kEsperaMs) {
        p.waitForReadyRead(100);
        saida += p.readAllStandardOutput();
    }
    if (!saida.contains("parado")) {
        p.kill();
        p.waitForFinished(kEsperaMs);
        // A child that returned kSemComo before printing the word is marked to skip.
        m.pular = p.exitCode() == kSemComo;
        m.motivo = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return m;
    }
    ::kill(pid_t(m.pid), SIGKILL);
    // QProcess reports death by a signal as CrashExit.
    m.morta = p.waitForFinished(kEsperaMs) && p.exitStatus() == QProcess::CrashExit;
    if (!m.morta)
        m.motivo = QStringLiteral("a estação não morreu com o SIGKILL");
    return m;
}
