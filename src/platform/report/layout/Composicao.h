#pragma once
// A composição: função pura de (definição, linhas, parâmetros) que dá o Documento.
// Os totais correntes vivem nela; compor duas vezes dá as mesmas figuras.
#include "report/layout/Documento.h"

#include <exception>
#include <functional>
#include <memory>

namespace relatorio {

// Compõe com as linhas de def.dados (nenhuma linha quando não há dados).
Documento Compoe(const Definicao& def, const Parametros& parametros = {});

// A mesma composição em etapas, para quem mostra as primeiras páginas enquanto as outras são compostas
// (a prévia). A definição e as suas linhas precisam durar e ficar como estão enquanto ela durar; terminada,
// o documento é o mesmo que Compoe daria.
class Composicao
{
public:
    explicit Composicao(const Definicao& def, const Parametros& parametros = {});
    ~Composicao();

    // Compõe até a página (0 = primeira) ficar pronta, ou até o fim. Um erro de um gancho sobe, e a composição
    // para ali: as chamadas seguintes dão o mesmo erro.
    void ate(int pagina);
    void termina();
    bool terminada() const;
    bool falhou() const { return bool(m_falha); }
    int prontas() const;                // páginas completas até aqui
    const Documento& documento() const; // as páginas compostas até aqui (só as prontas estão completas)

private:
    void executa(const std::function<void()>& passos);

    std::unique_ptr<class Compositor> m_c;
    std::exception_ptr m_falha;
};

} // namespace relatorio
