#pragma once
// Esvaziamento das tabelas para recomeçar os registros. Cada etapa apaga as suas tabelas numa
// transação só: quando o banco recusa, a etapa não deixa nada pela metade.
#include "db/Banco.h"

namespace limpeza {

enum class Etapa {
    Produtos,     // PRODUTOS e ESTFIC
    Movimento,    // ESTFIC; ESTGERAL dos produtos volta a 0
    Compras,      // COMPRAS e COMPPED
    Clientes,     // CLIENTES
    Fornecedores, // FORNECEDOR e FORNEPROD
};

// db::Erro quando o banco recusa; as tabelas da etapa ficam como estavam.
void Esvazia(Etapa etapa, QSqlDatabase banco = db::Conexao());

} // namespace limpeza
