#pragma once
// Relatório da listagem geral dos produtos: por grupo (com o nome), código, nome e unidade.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormLGeral
{
public:
    TFormLGeral(const db::Registros& qProd, const db::Registros& tabTipos, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
