#pragma once
// Relatório da listagem de clientes: três linhas por registro.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormListCliQui
{
public:
    TFormListCliQui(const db::Registros& tabela, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
