#pragma once
// Relatório do estoque mínimo: por grupo, o saldo, o mínimo e o custo de cada produto e um traço para anotar.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormMinQui
{
public:
    TFormMinQui(const db::Registros& tabProd, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
