#pragma once
// Relatório da tabela de venda: por grupo (com o nome), código, referência, nome, unidade e preço.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormVenQui
{
public:
    TFormVenQui(const db::Registros& qProd, const db::Registros& tabTipos, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
