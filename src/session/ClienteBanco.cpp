#include "ClienteBanco.h"

#include "db/Transacao.h"

#include <ibase.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// As funções do cliente do Firebird abaixo têm os nomes e as assinaturas das do cliente: definidas no executável
// (que as exporta, -Wl,--export-dynamic-symbol=isc_*), elas vêm antes das do cliente para o driver do Qt e para o
// próprio programa, e chamam as do cliente (dlsym com RTLD_NEXT).

namespace {

using Relogio = std::chrono::steady_clock;

long long agoraMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now().time_since_epoch()).count();
}

std::atomic<int> g_travaSeg{clientebanco::Limites{}.travaSeg};
std::atomic<int> g_conexaoSeg{clientebanco::Limites{}.conexaoSeg};
std::atomic<int> g_limiarMs{clientebanco::Limites{}.limiarMs};
std::atomic<int> g_intervaloMs{clientebanco::Limites{}.intervaloMs};
std::atomic<int> g_sondagens{0};
std::atomic<int> g_cancelamentos{0};

// A função de mesmo nome do cliente do Firebird.
template <typename F> F doCliente(const char* nome)
{
    void* f = ::dlsym(RTLD_NEXT, nome);
    if (!f)
        std::abort(); // sem o cliente do banco no processo nada do que segue funcionaria
    return reinterpret_cast<F>(f);
}

#define DO_CLIENTE(nome) static const auto real = doCliente<decltype(&::nome)>(#nome)

// --- Chamadas em andamento, por fio

struct Fio
{
    std::atomic<long long> inicio{0}; // da chamada mais externa em andamento; 0 sem chamada
    int profundidade = 0;
};

std::mutex g_mutexFios;
std::vector<Fio*> g_fios;

struct RegistroFio
{
    Fio fio;
    RegistroFio()
    {
        std::lock_guard l(g_mutexFios);
        g_fios.push_back(&fio);
    }
    ~RegistroFio()
    {
        std::lock_guard l(g_mutexFios);
        std::erase(g_fios, &fio);
    }
};

Fio& fioAtual()
{
    thread_local RegistroFio r;
    return r.fio;
}

class EmChamada
{
public:
    EmChamada() : m_fio(fioAtual())
    {
        if (m_fio.profundidade++ == 0)
            m_fio.inicio.store(agoraMs(), std::memory_order_relaxed);
    }
    ~EmChamada()
    {
        if (--m_fio.profundidade == 0)
            m_fio.inicio.store(0, std::memory_order_relaxed);
    }
    EmChamada(const EmChamada&) = delete;
    EmChamada& operator=(const EmChamada&) = delete;

private:
    Fio& m_fio;
};

// --- Conexões com servidores

struct Conexao
{
    std::string servidor;       // "endereço" ou "endereço/porta"
    std::string nome;           // como foi dado ao conectar
    std::vector<ISC_SCHAR> dpb; // com o limite de resposta
};

std::mutex g_mutexConexoes;
std::map<isc_db_handle, Conexao> g_conexoes;

// O servidor de um nome de banco ("servidor:caminho", "servidor/porta:caminho"); vazio num caminho local.
std::string servidorDe(const std::string& nome)
{
    const std::size_t doisPontos = nome.find(':');
    if (doisPontos == std::string::npos || doisPontos == 0)
        return {};
    return nome.substr(0, doisPontos);
}

// O DPB com o limite de resposta do servidor ao conectar, quando ainda não tem um.
std::vector<ISC_SCHAR> comLimite(const ISC_SCHAR* dpb, short tamanho, int segundos)
{
    std::vector<ISC_SCHAR> d;
    if (dpb && tamanho > 0)
        d.assign(dpb, dpb + tamanho);
    if (d.empty())
        d.push_back(isc_dpb_version1);
    if (static_cast<unsigned char>(d[0]) == isc_dpb_version1) {
        for (std::size_t i = 1; i + 1 < d.size(); i += 2 + static_cast<unsigned char>(d[i + 1]))
            if (static_cast<unsigned char>(d[i]) == isc_dpb_connect_timeout)
                return d;
        d.push_back(isc_dpb_connect_timeout);
        d.push_back(4);
        for (int b = 0; b < 4; ++b)
            d.push_back(static_cast<ISC_SCHAR>((segundos >> (8 * b)) & 0xff));
    }
    return d;
}

// O TPB das transações sem parâmetros: o padrão do motor (concorrência, espera, gravação) com limite na espera.
std::vector<ISC_SCHAR> tpbComLimite()
{
    const int segundos = g_travaSeg.load();
    std::vector<ISC_SCHAR> t{isc_tpb_version3, isc_tpb_write,        isc_tpb_concurrency,
                             isc_tpb_wait,     isc_tpb_lock_timeout, 4};
    for (int b = 0; b < 4; ++b)
        t.push_back(static_cast<ISC_SCHAR>((segundos >> (8 * b)) & 0xff));
    return t;
}

// Uma falha de rede ao conectar: o servidor não respondeu (ou não há como chegar a ele).
bool semResposta(const ISC_STATUS* s)
{
    for (const ISC_STATUS* p = s; p[0] != isc_arg_end; p += 2) {
        if (p[0] != isc_arg_gds)
            continue;
        switch (p[1]) {
        case isc_network_error:
        case isc_net_connect_err:
        case isc_net_connect_listen_err:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_connect_reject:
        case isc_lost_db_connection:
        case isc_unavailable:
            return true;
        default:
            break;
        }
    }
    return false;
}

// --- O TCP do servidor, com limite

// O cliente do banco liga o TCP esperando o que o sistema esperar: com a rede muda (os pedidos de conexão sem
// resposta), cerca de dois minutos, e o limite de resposta ao conectar (isc_dpb_connect_timeout) só vale depois.
// Antes de cada conexão com um servidor, o programa liga o TCP ele mesmo, com o limite: se o servidor não atende a
// tempo, a conexão nem é tentada.

// O endereço e a porta de "endereço" ou "endereço/porta" (a porta padrão do Firebird sem ela).
bool separaServidor(const std::string& servidor, std::string& endereco, std::string& porta)
{
    endereco = servidor;
    porta = "3050";
    const std::size_t barra = servidor.rfind('/');
    if (barra != std::string::npos) {
        endereco = servidor.substr(0, barra);
        porta = servidor.substr(barra + 1);
        if (porta.find_first_not_of("0123456789") != std::string::npos) {
            const servent* se = ::getservbyname(porta.c_str(), "tcp");
            if (!se)
                return false;
            porta = std::to_string(ntohs(static_cast<std::uint16_t>(se->s_port)));
        }
    }
    if (endereco.size() >= 2 && endereco.front() == '[' && endereco.back() == ']')
        endereco = endereco.substr(1, endereco.size() - 2);
    return !endereco.empty() && !porta.empty();
}

// Os endereços do nome, em até ms; vazio quando o nome não se resolve a tempo (ou não se resolve).
struct Enderecos
{
    addrinfo* lista = nullptr;
    ~Enderecos()
    {
        if (lista)
            ::freeaddrinfo(lista);
    }
};

bool resolve(const std::string& endereco, const std::string& porta, long long prazo, Enderecos& r)
{
    addrinfo dicas{};
    dicas.ai_socktype = SOCK_STREAM;
    dicas.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    if (::getaddrinfo(endereco.c_str(), porta.c_str(), &dicas, &r.lista) == 0)
        return true;
    // Um nome: a consulta ao DNS também tem limite. O pedido fica vivo até o fim da consulta, mesmo abandonado.
    struct Pedido
    {
        std::string nome, servico;
        addrinfo dicas{};
        gaicb cb{};
    };
    auto* p = new Pedido{endereco, porta, {}, {}};
    p->dicas.ai_socktype = SOCK_STREAM;
    p->dicas.ai_flags = AI_NUMERICSERV;
    p->cb.ar_name = p->nome.c_str();
    p->cb.ar_service = p->servico.c_str();
    p->cb.ar_request = &p->dicas;
    gaicb* lista[] = {&p->cb};
    if (::getaddrinfo_a(GAI_NOWAIT, lista, 1, nullptr) != 0) {
        delete p;
        return false;
    }
    for (;;) {
        const long long falta = prazo - agoraMs();
        const int e = ::gai_error(&p->cb);
        if (e != EAI_INPROGRESS) {
            r.lista = e == 0 ? p->cb.ar_result : nullptr;
            delete p;
            return r.lista != nullptr;
        }
        if (falta <= 0) {
            if (::gai_cancel(&p->cb) == EAI_CANCELED) {
                if (p->cb.ar_result)
                    ::freeaddrinfo(p->cb.ar_result);
                delete p;
            } // senão a consulta segue noutro fio, que ainda usa o pedido: fica para ela
            return false;
        }
        const timespec t{static_cast<time_t>(falta / 1000), static_cast<long>((falta % 1000) * 1000000)};
        const gaicb* espera[] = {&p->cb};
        ::gai_suspend(espera, 1, &t);
    }
}

// Os servidores que não atenderam há instantes, até quando: as conexões seguintes de uma mesma operação (a
// reconexão, a conferência da confirmação, o passo seguinte da tela) esperam só um instante, o bastante para ver
// que a rede voltou, em vez de esperar o prazo inteiro de novo.
constexpr int kInstanteMs = 250;
// Por quanto tempo depois de não responder: o bastante para a operação inteira (a conferência espera o servidor
// voltar por 5 segundos); passado ele, a conexão seguinte tem de novo o prazo inteiro.
constexpr int kJanelaMudoMs = 10000;
std::mutex g_mutexMudos;
std::map<std::string, long long> g_mudosAte;

void anotaMudo(const std::string& servidor)
{
    std::lock_guard l(g_mutexMudos);
    g_mudosAte[servidor] = agoraMs() + kJanelaMudoMs;
}

bool mudoHaInstantes(const std::string& servidor)
{
    std::lock_guard l(g_mutexMudos);
    const auto m = g_mudosAte.find(servidor);
    if (m == g_mudosAte.end())
        return false;
    if (agoraMs() < m->second)
        return true;
    g_mudosAte.erase(m);
    return false;
}

// A última conexão feita com cada servidor: uma sonda que volta sem resposta depois dela está velha.
std::map<std::string, long long> g_conectadoEm;

void esqueceMudo(const std::string& servidor)
{
    std::lock_guard l(g_mutexMudos);
    g_mudosAte.erase(servidor);
    g_conectadoEm[servidor] = agoraMs();
}

bool conectouDesde(const std::string& servidor, long long desde)
{
    std::lock_guard l(g_mutexMudos);
    const auto c = g_conectadoEm.find(servidor);
    return c != g_conectadoEm.end() && c->second >= desde;
}

bool ligaTcp(const std::string& servidor, int ms);

// O servidor atendeu (ou recusou) a conexão TCP a tempo? Falso quando o prazo acabou sem resposta; um endereço que
// não se entende fica para o cliente do banco dizer.
bool atendeATempo(const std::string& servidor, int ms)
{
    // Só a conexão com o banco feita diz que o servidor voltou (um servidor congelado ainda aceita o TCP).
    const bool haInstantes = mudoHaInstantes(servidor);
    const bool atendeu = ligaTcp(servidor, haInstantes ? std::min(ms, kInstanteMs) : ms);
    if (!atendeu && !haInstantes)
        anotaMudo(servidor);
    return atendeu;
}

bool ligaTcp(const std::string& servidor, int ms)
{
    std::string endereco, porta;
    if (!separaServidor(servidor, endereco, porta))
        return true;
    const long long prazo = agoraMs() + ms;
    Enderecos r;
    if (!resolve(endereco, porta, prazo, r))
        return agoraMs() < prazo; // o nome não existe: o cliente diz isso
    for (const addrinfo* a = r.lista; a; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        int erro = ::connect(s, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (erro == EINPROGRESS) {
            pollfd f{s, POLLOUT, 0};
            const long long falta = std::max(0LL, prazo - agoraMs());
            if (::poll(&f, 1, static_cast<int>(falta)) == 1) {
                socklen_t n = sizeof erro;
                if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &n) != 0)
                    erro = errno;
            } else {
                erro = ETIMEDOUT;
            }
        }
        ::close(s);
        if (erro != ETIMEDOUT)
            return true; // ligou, ou foi recusado na hora: o cliente do banco faz (ou diz) o resto
        if (agoraMs() >= prazo)
            return false;
    }
    return agoraMs() < prazo;
}

// A falha de uma conexão que não foi tentada: a mesma que o cliente do banco dá a um servidor que não atende.
ISC_STATUS semAtendimento(ISC_STATUS* s, const std::string& servidor)
{
    thread_local std::string nome;
    nome = servidor;
    s[0] = isc_arg_gds;
    s[1] = isc_network_error;
    s[2] = isc_arg_string;
    s[3] = reinterpret_cast<ISC_STATUS>(nome.c_str());
    s[4] = isc_arg_gds;
    s[5] = isc_net_connect_err;
    s[6] = isc_arg_end;
    return s[1];
}

// --- O vigia

class Vigia
{
public:
    Vigia() : m_fio([this] { roda(); }) {}
    ~Vigia()
    {
        {
            std::lock_guard l(m_mutex);
            m_fim = true;
        }
        m_cv.notify_all();
        m_fio.join();
    }

private:
    void roda()
    {
        std::unique_lock l(m_mutex);
        while (!m_fim) {
            m_cv.wait_for(l, std::chrono::milliseconds(250));
            if (m_fim)
                break;
            l.unlock();
            varre();
            l.lock();
        }
    }

    static bool responde(const Conexao& c)
    {
        DO_CLIENTE(isc_attach_database);
        static const auto desliga = doCliente<decltype(&::isc_detach_database)>("isc_detach_database");
        ++g_sondagens;
        if (!atendeATempo(c.servidor, g_conexaoSeg.load() * 1000))
            return false;
        ISC_STATUS_ARRAY s;
        isc_db_handle h = 0;
        if (!real(s, 0, c.nome.c_str(), &h, static_cast<short>(c.dpb.size()), c.dpb.data())) {
            desliga(s, &h);
            esqueceMudo(c.servidor);
            return true;
        }
        // Respondeu recusando (a senha, o limite de conexões): está no ar.
        return !semResposta(s);
    }

    // Uma sonda em andamento, num fio solto: quem espera por ela desiste no prazo, e o fio termina sozinho.
    struct Sonda
    {
        std::mutex mutex;
        std::condition_variable pronta;
        bool terminou = false;
        bool mudo = false;
    };

    void varre()
    {
        const long long agora = agoraMs();
        std::vector<std::pair<const Fio*, long long>> presas;
        {
            std::lock_guard l(g_mutexFios);
            for (const Fio* f : g_fios) {
                const long long inicio = f->inicio.load(std::memory_order_relaxed);
                if (inicio != 0 && agora - inicio > g_limiarMs.load())
                    presas.emplace_back(f, inicio);
            }
        }
        // Alguma das chamadas presas antes da sonda ainda está presa (a mesma chamada: o mesmo começo)?
        const auto aindaPresa = [&presas] {
            std::lock_guard l(g_mutexFios);
            for (const auto& [f, inicio] : presas)
                if (std::find(g_fios.begin(), g_fios.end(), f) != g_fios.end() &&
                    f->inicio.load(std::memory_order_relaxed) == inicio)
                    return true;
            return false;
        };
        if (presas.empty()) {
            m_sondado.clear();
            return;
        }
        std::map<std::string, Conexao> porServidor;
        std::map<std::string, std::vector<isc_db_handle>> conexoes;
        {
            std::lock_guard l(g_mutexConexoes);
            for (const auto& [h, c] : g_conexoes) {
                porServidor.emplace(c.servidor, c);
                conexoes[c.servidor].push_back(h);
            }
        }
        // Os servidores sondados ao mesmo tempo. A sonda tem o limite da conexão; passado ele (e um pouco), o
        // servidor conta como mudo, mesmo que a sonda ainda não tenha voltado.
        std::map<std::string, std::shared_ptr<Sonda>> sondas;
        for (const auto& [servidor, c] : porServidor) {
            const auto s = m_sondado.find(servidor);
            if (s != m_sondado.end() && agora - s->second < g_intervaloMs.load())
                continue;
            m_sondado[servidor] = agora;
            auto& anterior = m_emAndamento[servidor];
            if (anterior) {
                std::lock_guard l(anterior->mutex);
                if (!anterior->terminou) {
                    // A sonda anterior passou do prazo e não voltou: o servidor segue mudo.
                    sondas[servidor] = anterior;
                    continue;
                }
            }
            auto sonda = std::make_shared<Sonda>();
            anterior = sonda;
            sondas[servidor] = sonda;
            std::thread([sonda, c = c] {
                const bool mudo = !responde(c);
                std::lock_guard l(sonda->mutex);
                sonda->terminou = true;
                sonda->mudo = mudo;
                sonda->pronta.notify_all();
            }).detach();
        }
        const auto prazo = Relogio::now() + std::chrono::milliseconds(g_conexaoSeg.load() * 1000 + 1000);
        for (const auto& [servidor, sonda] : sondas) {
            bool mudo;
            {
                std::unique_lock l(sonda->mutex);
                sonda->pronta.wait_until(l, prazo, [&] { return sonda->terminou; });
                mudo = !sonda->terminou || sonda->mudo;
            }
            // Uma conexão feita depois do começo da sonda, ou a chamada que voltou enquanto isso: o servidor respondeu.
            if (!mudo || conectouDesde(servidor, agora) || !aindaPresa())
                continue;
            // O servidor não respondeu: as chamadas presas nele não voltariam. Canceladas, cada conexão cai e a
            // chamada volta com o erro de conexão perdida.
            anotaMudo(servidor);
            ++g_cancelamentos;
            for (isc_db_handle h : conexoes[servidor]) {
                ISC_STATUS_ARRAY st;
                fb_cancel_operation(st, &h, fb_cancel_abort);
            }
        }
    }

    std::map<std::string, long long> m_sondado; // última sonda de cada servidor, com uma chamada presa
    std::map<std::string, std::shared_ptr<Sonda>> m_emAndamento; // a última sonda de cada servidor
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fim = false;
    std::thread m_fio;
};

std::once_flag g_ligado;
std::unique_ptr<Vigia> g_vigia;

} // namespace

namespace clientebanco {

void Liga()
{
    std::call_once(g_ligado, [] { g_vigia = std::make_unique<Vigia>(); });
}

Limites LimitesAtuais()
{
    return {g_travaSeg.load(), g_conexaoSeg.load(), g_limiarMs.load(), g_intervaloMs.load()};
}

void DefineLimites(const Limites& limites)
{
    // Duas esperas pela linha travada, e o conflito segue para quem chamou.
    db::Transacao::DefineEsperaConflitos(2 * limites.travaSeg * 1000);
    g_travaSeg = limites.travaSeg;
    g_conexaoSeg = limites.conexaoSeg;
    g_limiarMs = limites.limiarMs;
    g_intervaloMs = limites.intervaloMs;
}

int Sondagens()
{
    return g_sondagens.load();
}

int Cancelamentos()
{
    return g_cancelamentos.load();
}

} // namespace clientebanco

// --- As funções do cliente

extern "C" {

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* s, short tamanhoNome, const ISC_SCHAR* nome, isc_db_handle* banco,
                                          short tamanhoDpb, const ISC_SCHAR* dpb)
{
    DO_CLIENTE(isc_attach_database);
    const std::string n = tamanhoNome > 0 ? std::string(nome, std::size_t(tamanhoNome)) : std::string(nome ? nome : "");
    std::string servidor = servidorDe(n);
    if (servidor.empty()) {
        EmChamada c;
        return real(s, tamanhoNome, nome, banco, tamanhoDpb, dpb);
    }
    // Logo depois de o servidor não responder, a resposta ao conectar também só espera um instante: as conexões
    // seguintes da mesma operação não somam o prazo inteiro cada uma.
    const bool haInstantes = mudoHaInstantes(servidor);
    const std::vector<ISC_SCHAR> d = comLimite(dpb, tamanhoDpb, haInstantes ? 1 : g_conexaoSeg.load());
    ISC_STATUS r;
    {
        EmChamada c;
        if (!atendeATempo(servidor, g_conexaoSeg.load() * 1000))
            return semAtendimento(s, servidor);
        r = real(s, tamanhoNome, nome, banco, static_cast<short>(d.size()), d.data());
    }
    if (r) {
        if (!haInstantes && semResposta(s))
            anotaMudo(servidor);
        return r;
    }
    esqueceMudo(servidor);
    if (banco && *banco) {
        std::lock_guard l(g_mutexConexoes);
        g_conexoes[*banco] = Conexao{std::move(servidor), n, comLimite(dpb, tamanhoDpb, g_conexaoSeg.load())};
    }
    return r;
}

// A conexão que termina sai da lista do vigia antes de ir ao cliente.
#define TERMINA_CONEXAO(nome)                                                                                          \
    ISC_STATUS ISC_EXPORT nome(ISC_STATUS* s, isc_db_handle* banco)                                                    \
    {                                                                                                                  \
        DO_CLIENTE(nome);                                                                                              \
        if (banco) {                                                                                                   \
            std::lock_guard l(g_mutexConexoes);                                                                        \
            g_conexoes.erase(*banco);                                                                                  \
        }                                                                                                              \
        EmChamada c;                                                                                                   \
        return real(s, banco);                                                                                         \
    }

TERMINA_CONEXAO(isc_detach_database)
TERMINA_CONEXAO(isc_drop_database)

#undef TERMINA_CONEXAO

// Como o cliente as lê (why.cpp): o banco, o tamanho e o TPB de cada uma.
struct Teb
{
    isc_db_handle* banco;
    int tamanho;
    const ISC_SCHAR* tpb;
};

ISC_STATUS ISC_EXPORT isc_start_multiple(ISC_STATUS* s, isc_tr_handle* transacao, short quantas, void* vetor)
{
    DO_CLIENTE(isc_start_multiple);
    std::vector<Teb> tebs(static_cast<const Teb*>(vetor), static_cast<const Teb*>(vetor) + std::max<short>(quantas, 0));
    const std::vector<ISC_SCHAR> padrao = tpbComLimite();
    for (Teb& t : tebs)
        if (t.tamanho == 0 || !t.tpb) {
            t.tamanho = static_cast<int>(padrao.size());
            t.tpb = padrao.data();
        }
    EmChamada c;
    return real(s, transacao, quantas, tebs.data());
}

ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* s, isc_tr_handle* transacao, short quantas, ...)
{
    std::vector<Teb> tebs(static_cast<std::size_t>(std::max<short>(quantas, 0)));
    va_list a;
    va_start(a, quantas);
    for (Teb& t : tebs) {
        t.banco = va_arg(a, isc_db_handle*);
        t.tamanho = va_arg(a, int);
        t.tpb = va_arg(a, const ISC_SCHAR*);
    }
    va_end(a);
    return isc_start_multiple(s, transacao, quantas, tebs.data());
}

#define VIGIADA(nome, parametros, argumentos)                                                                          \
    ISC_STATUS ISC_EXPORT nome parametros                                                                              \
    {                                                                                                                  \
        DO_CLIENTE(nome);                                                                                              \
        EmChamada c;                                                                                                   \
        return real argumentos;                                                                                        \
    }

VIGIADA(isc_commit_transaction, (ISC_STATUS * s, isc_tr_handle* t), (s, t))
VIGIADA(isc_commit_retaining, (ISC_STATUS * s, isc_tr_handle* t), (s, t))
VIGIADA(isc_rollback_transaction, (ISC_STATUS * s, isc_tr_handle* t), (s, t))
VIGIADA(isc_rollback_retaining, (ISC_STATUS * s, isc_tr_handle* t), (s, t))
VIGIADA(isc_dsql_allocate_statement, (ISC_STATUS * s, isc_db_handle* b, isc_stmt_handle* i), (s, b, i))
VIGIADA(isc_dsql_alloc_statement2, (ISC_STATUS * s, isc_db_handle* b, isc_stmt_handle* i), (s, b, i))
VIGIADA(isc_dsql_prepare,
        (ISC_STATUS * s, isc_tr_handle* t, isc_stmt_handle* i, unsigned short n, const ISC_SCHAR* sql, unsigned short d,
         XSQLDA* x),
        (s, t, i, n, sql, d, x))
VIGIADA(isc_dsql_describe, (ISC_STATUS * s, isc_stmt_handle* i, unsigned short d, XSQLDA* x), (s, i, d, x))
VIGIADA(isc_dsql_describe_bind, (ISC_STATUS * s, isc_stmt_handle* i, unsigned short d, XSQLDA* x), (s, i, d, x))
VIGIADA(isc_dsql_sql_info, (ISC_STATUS * s, isc_stmt_handle* i, short n, const ISC_SCHAR* itens, short m, ISC_SCHAR* r),
        (s, i, n, itens, m, r))
VIGIADA(isc_dsql_execute, (ISC_STATUS * s, isc_tr_handle* t, isc_stmt_handle* i, unsigned short d, const XSQLDA* x),
        (s, t, i, d, x))
VIGIADA(isc_dsql_execute2,
        (ISC_STATUS * s, isc_tr_handle* t, isc_stmt_handle* i, unsigned short d, const XSQLDA* x, const XSQLDA* y),
        (s, t, i, d, x, y))
VIGIADA(isc_dsql_execute_immediate,
        (ISC_STATUS * s, isc_db_handle* b, isc_tr_handle* t, unsigned short n, const ISC_SCHAR* sql, unsigned short d,
         const XSQLDA* x),
        (s, b, t, n, sql, d, x))
VIGIADA(isc_dsql_exec_immed2,
        (ISC_STATUS * s, isc_db_handle* b, isc_tr_handle* t, unsigned short n, const ISC_SCHAR* sql, unsigned short d,
         const XSQLDA* x, const XSQLDA* y),
        (s, b, t, n, sql, d, x, y))
VIGIADA(isc_dsql_fetch, (ISC_STATUS * s, isc_stmt_handle* i, unsigned short d, const XSQLDA* x), (s, i, d, x))
VIGIADA(isc_dsql_free_statement, (ISC_STATUS * s, isc_stmt_handle* i, unsigned short o), (s, i, o))
VIGIADA(isc_database_info, (ISC_STATUS * s, isc_db_handle* b, short n, const ISC_SCHAR* itens, short m, ISC_SCHAR* r),
        (s, b, n, itens, m, r))
VIGIADA(isc_transaction_info,
        (ISC_STATUS * s, isc_tr_handle* t, short n, const ISC_SCHAR* itens, short m, ISC_SCHAR* r),
        (s, t, n, itens, m, r))
VIGIADA(isc_open_blob2,
        (ISC_STATUS * s, isc_db_handle* b, isc_tr_handle* t, isc_blob_handle* h, ISC_QUAD* q, ISC_USHORT n,
         const ISC_UCHAR* bpb),
        (s, b, t, h, q, n, bpb))
VIGIADA(isc_create_blob2,
        (ISC_STATUS * s, isc_db_handle* b, isc_tr_handle* t, isc_blob_handle* h, ISC_QUAD* q, short n,
         const ISC_SCHAR* bpb),
        (s, b, t, h, q, n, bpb))
VIGIADA(isc_get_segment, (ISC_STATUS * s, isc_blob_handle* h, unsigned short* lido, unsigned short n, ISC_SCHAR* r),
        (s, h, lido, n, r))
VIGIADA(isc_put_segment, (ISC_STATUS * s, isc_blob_handle* h, unsigned short n, const ISC_SCHAR* d), (s, h, n, d))
VIGIADA(isc_close_blob, (ISC_STATUS * s, isc_blob_handle* h), (s, h))

#undef VIGIADA

} // extern "C"
