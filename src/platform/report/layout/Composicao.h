#pragma once
// A composição: função pura de (definição, linhas, parâmetros) que dá o Documento.
// Os totais correntes vivem nela; compor duas vezes dá as mesmas figuras.
#include "report/layout/Documento.h"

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

    // Compõe até a página (0 = primeira) ficar pronta, ou até o fim.
    void ate(int pagina);
    void termina();
    bool terminada() const;
    int prontas() const;                // páginas completas até aqui
    const Documento& documento() const; // as páginas compostas até aqui (só as prontas estão completas)

private:
    std::unique_ptr<class Compositor> m_c;
};

} // namespace relatorio
