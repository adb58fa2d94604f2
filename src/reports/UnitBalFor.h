#pragma once
// Entradas e saídas por fornecedor impressas: as linhas agrupadas pelo texto do fornecedor (Classe).
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormBalFor
{
public:
    TFormBalFor(const db::Registros& tabBalancete, const lancador::DadosEmpresa& empresa);

    relatorio::Definicao QuickRep1;
};
