#pragma once
// Relatório dos produtos com validade vencida até a data e com estoque, por grupo.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormDatValidQ
{
public:
    TFormDatValidQ(const db::Registros& qProd, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
