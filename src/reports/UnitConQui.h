#pragma once
// Folha de contagem: por grupo, local, unidade, fornecedor, mínimo e saldo, e um traço para a contagem.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormConQui
{
public:
    TFormConQui(const db::Registros& rela, const lancador::DadosEmpresa& empresa);
    relatorio::Definicao QuickRep1;
};
