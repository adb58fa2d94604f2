#pragma once
// Relatório da listagem de fornecedores: três linhas por registro.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormForQui
{
public:
    TFormForQui(const db::Registros& tabela, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
