#pragma once
// Relatório de saída
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormSaiQui
{
public:
    // qFic: as linhas (com NOME, LOCACAO e VENDA do produto); periodo: "dd/mm/aa a dd/mm/aa" como digitado.
    TFormSaiQui(const db::Registros& qFic, const lancador::DadosEmpresa& empresa, const QString& periodo);
    relatorio::Definicao QuickRep1;
};
