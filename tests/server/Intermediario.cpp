/*
 * Relays TCP bytes unchanged between test clients and a server on a loopback port, and can cut,
 * refuse, freeze or drop traffic on demand. The constructor binds a listening socket on a free
 * loopback port, makes a pipe and starts a worker thread in roda(). That thread polls the
 * listener, the pipe and every client/server socket pair, copying whatever arrives to the other
 * side. Control methods called from other threads set flags under m_mutex or atomics, and the ones
 * that must act at once write to the pipe so poll returns and the loop rereads them.
 */
#include "Intermediario.h"

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// One relayed connection: the socket accepted from the client and the socket opened to the real
// server.
struct Par
{
    int cliente;
    int servidor;
};

// shutdown before close makes each peer see the connection end even if another handle to the
// socket stays open.
void fecha(const Par& p)
{
    for (int fd : {p.cliente, p.servidor}) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

// send may write fewer bytes than asked, so it loops: n=100 with a first send of 60 leaves 40 for
// the next. MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
// Any error or zero-byte send gives false.
bool enviaTudo(int fd, const char* dados, ssize_t n)
{
    while (n > 0) {
        const ssize_t k = ::send(fd, dados, size_t(n), MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        dados += k;
        n -= k;
    }
    return true;
}

// Port 0 lets bind pick a free port; the port is converted to network order.
sockaddr_in local(int porta)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

Intermediario::Intermediario(int portaServidor) : m_portaServidor(portaServidor)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = local(0);
    if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_escuta, 16) != 0)
        qFatal("intermediário: não escuta");
    // Reads back the port the kernel chose, since bind was given 0.
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    if (::pipe(m_aviso) != 0)
        qFatal("intermediário: sem pipe");
    // The thread starts only after the listener and pipe exist, because roda() polls both.
    m_linha = std::thread([this] { roda(); });
}

Intermediario::~Intermediario()
{
    {
        std::lock_guard l(m_mutex);
        m_fim = true;
    }
    acorda();
    m_linha.join();
    for (int fd : {m_escuta, m_aviso[0], m_aviso[1]})
        ::close(fd);
}

// Self-pipe wakeup: the byte's value is irrelevant, and the worker drains up to 65536 bytes in one
// read, so several wakeups collapse into one.
void Intermediario::acorda()
{
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_aviso[1], &c, 1);
}

void Intermediario::derruba()
{
    // wait releases the lock, which lets the worker take it, close the pairs and clear m_derrubar
    // before this returns.
    std::unique_lock l(m_mutex);
    m_derrubar = true;
    acorda();
    m_feito.wait(l, [this] { return !m_derrubar; });
}

// Atomic and with no wakeup: it is only read when the next connection is accepted.
void Intermediario::recusa(bool sim)
{
    m_recusa = sim;
}

void Intermediario::silencia(bool sim)
{
    {
        std::lock_guard l(m_mutex);
        m_silencio = sim;
    }
    acorda();
}

void Intermediario::derrubaNoProximoPedido()
{
    m_derrubaNoPedido = true;
}

// No wakeup needed: the condition is read each time a server response arrives.
void Intermediario::seguraAte(std::function<bool()> condicao)
{
    std::lock_guard l(m_mutex);
    m_condicao = std::move(condicao);
}

void Intermediario::roda()
{
    std::vector<Par> pares;
    const auto derrubaTudo = [&] {
        for (const Par& p : pares)
            fecha(p);
        pares.clear();
    };
    char buffer[65536];
    for (;;) {
        bool silencio;
        {
            std::lock_guard l(m_mutex);
            silencio = m_silencio;
        }
        // Em silêncio só o aviso é ouvido: o que chega fica nas conexões sem ser lido, um fechamento não passa, e as
        // conexões novas esperam na fila da escuta.
        std::vector<pollfd> fds{{silencio ? -1 : m_escuta, POLLIN, 0}, {m_aviso[0], POLLIN, 0}};
        if (!silencio)
            for (const Par& p : pares) {
                fds.push_back({p.cliente, POLLIN, 0});
                fds.push_back({p.servidor, POLLIN, 0});
            }
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        // The pipe is handled before anything else and the loop restarts, because closing pairs
        // would invalidate the indexes into fds.
        if (fds[1].revents) {
            [[maybe_unused]] const ssize_t n = ::read(m_aviso[0], buffer, sizeof buffer);
            std::lock_guard l(m_mutex);
            if (m_fim) {
                derrubaTudo();
                return;
            }
            if (m_derrubar) {
                derrubaTudo();
                m_derrubar = false;
                m_feito.notify_all();
            }
            continue; // os pares mudaram
        }
        // Só os pares que já estavam no poll têm entradas em fds; um aceito agora entra no próximo.
        const size_t noPoll = silencio ? 0 : pares.size();
        if (fds[0].revents) {
            const int c = ::accept(m_escuta, nullptr, nullptr);
            if (c >= 0) {
                // When refusing, s stays -1, so the else branch closes the accepted client at
                // once.
                const int s = m_recusa ? -1 : ::socket(AF_INET, SOCK_STREAM, 0);
                const sockaddr_in a = local(m_portaServidor);
                if (s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
                    const int um = 1;
                    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
                    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
                    pares.push_back({c, s});
                } else {
                    if (s >= 0)
                        ::close(s);
                    ::close(c);
                }
            }
        }
        // Pair i's entries sit at 2+2i and 3+2i, matching the order they were pushed after the two
        // fixed entries.
        for (size_t i = 0; i < noPoll; ++i) {
            const Par p = pares[i];
            const pollfd& doCliente = fds[2 + 2 * i];
            const pollfd& doServidor = fds[3 + 2 * i];
            bool caiu = false;
            if (doCliente.revents) {
                const ssize_t n = ::recv(p.cliente, buffer, sizeof buffer, 0);
                // exchange consumes the flag, so only one request is dropped, and the bytes just
                // read are never forwarded.
                if (n > 0 && m_derrubaNoPedido.exchange(false)) {
                    ++m_derrubadas;
                    derrubaTudo();
                    break;
                }
                caiu = n <= 0 || !enviaTudo(p.servidor, buffer, n);
            }
            if (!caiu && doServidor.revents) {
                const ssize_t n = ::recv(p.servidor, buffer, sizeof buffer, 0);
                std::function<bool()> condicao;
                {
                    std::lock_guard l(m_mutex);
                    condicao = m_condicao;
                }
                if (n > 0 && condicao && condicao()) {
                    // A resposta que chegou com a condição verdadeira não é entregue: todas as conexões caem.
                    {
                        std::lock_guard l(m_mutex);
                        m_condicao = nullptr;
                    }
                    ++m_derrubadas;
                    derrubaTudo();
                    break;
                }
                caiu = n <= 0 || !enviaTudo(p.cliente, buffer, n);
            }
            // A closed peer (recv returns 0), a recv error or a failed forward closes only this
            // pair.
            if (caiu) {
                fecha(p);
                pares.erase(pares.begin() + long(i));
                break; // os índices de fds mudaram; o próximo poll vê o resto
            }
        }
    }
}
