#include "Encerramento.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_sinal = 0;

// Só chamadas seguras dentro de um tratador de sinal: guardar o número e escrever um byte.
void avisa(int sinal)
{
    const int salvo = errno;
    g_sinal = sinal;
    if (g_pipe[1] >= 0) {
        const char c = static_cast<char>(sinal);
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    }
    errno = salvo;
}

void tratador(int sinal)
{
    avisa(sinal);
}

// O motor pede confirmação antes de se desligar por um sinal: recusa, e o programa é avisado.
int confirmacaoDoMotor(const int motivo, const int, void*)
{
    if (motivo == fb_shutrsn_signal) {
        avisa(SIGTERM);
        return 1;
    }
    return 0;
}

} // namespace

namespace encerramento {

void Instala()
{
    static std::atomic<bool> instalado{false};
    if (instalado.exchange(true))
        return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, confirmacaoDoMotor, fb_shut_confirmation, nullptr);
}

int SinalRecebido()
{
    return g_sinal;
}

} // namespace encerramento

AvisoDeEncerramento::AvisoDeEncerramento(QObject* parent) : QObject(parent)
{
    encerramento::Instala();
    if (g_pipe[0] < 0)
        return;
    m_aviso = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        int sinal = 0;
        while (::read(g_pipe[0], &c, 1) == 1)
            sinal = static_cast<unsigned char>(c);
        if (sinal)
            Q_EMIT pedido(sinal);
    });
}
