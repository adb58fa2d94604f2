#pragma once
// Intermediário TCP entre o programa e o servidor Firebird dos testes: passa os bytes como vieram e, quando o teste
// manda, derruba as conexões (o servidor vê o cliente sumir e o cliente, o servidor), recusa conexões novas ou
// segura as respostas do servidor até uma condição, derrubando em vez de entregar a que chega com ela verdadeira, ou
// derruba tudo em vez de entregar ao servidor o próximo pedido de um cliente.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Intermediario
{
public:
    explicit Intermediario(int portaServidor);
    ~Intermediario();
    Intermediario(const Intermediario&) = delete;
    Intermediario& operator=(const Intermediario&) = delete;

    int porta() const { return m_porta; }

    // Fecha agora as conexões abertas; volta depois de fechadas.
    void derruba();
    // Conexões novas aceitas e fechadas na hora (o servidor fica inalcançável).
    void recusa(bool sim);
    // Cada resposta do servidor espera a condição (avaliada na linha do intermediário, com conexão própria ao
    // servidor): falsa, a resposta passa; verdadeira, as conexões caem sem ela e o intermediário volta a só passar.
    void seguraAte(std::function<bool()> condicao);
    // Silenciado, o intermediário não passa mais nada em nenhum sentido, nem fecha as conexões (as abertas e as que
    // chegarem): um cabo puxado, uma rede que parou. Sem silêncio, volta a passar o que chegar depois.
    void silencia(bool sim);
    // O próximo pedido que um cliente mandar não chega ao servidor: as conexões caem sem ele, e o intermediário volta
    // a só passar.
    void derrubaNoProximoPedido();
    // Quantas vezes a condição ou o pedido seguinte derrubaram as conexões.
    int derrubadas() const { return m_derrubadas; }

private:
    void roda();
    void acorda();

    int m_portaServidor;
    int m_porta = 0;
    int m_escuta = -1;
    int m_aviso[2] = {-1, -1}; // acorda a linha do intermediário
    std::thread m_linha;
    std::mutex m_mutex;
    std::condition_variable m_feito;
    bool m_derrubar = false;
    bool m_fim = false;
    std::atomic<bool> m_recusa = false;
    std::function<bool()> m_condicao;
    std::atomic<bool> m_derrubaNoPedido = false;
    bool m_silencio = false; // com m_mutex
    std::atomic<int> m_derrubadas = 0;
};
