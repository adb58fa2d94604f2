#pragma once
// Relatório do resumo de pedidos: data, fornecedor, valor, prazo e entrega de cada pedido, sem totais.
#include "report/model/Definicao.h"
#include "reports/Lancador.h"

class TFormImpRelPed
{
public:
    TFormImpRelPed(const db::Registros& tabFiltro, const lancador::DadosEmpresa& empresa, const QString& periodo);

    relatorio::Definicao QuickRep1;
};
