#pragma once
// A composição: função pura de (definição, linhas, parâmetros) que dá o Documento.
// Os totais correntes vivem nela; compor duas vezes dá as mesmas figuras.
#include "report/layout/Documento.h"

namespace relatorio {

// Compõe com as linhas de def.dados (nenhuma linha quando não há dados).
Documento Compoe(const Definicao& def, const Parametros& parametros = {});

} // namespace relatorio
