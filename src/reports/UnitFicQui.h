#pragma once
// Ficha de movimento impressa: as linhas na ordem do ID, com o estoque corrente a partir do saldo de abertura.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormFicQui
{
public:
    // produto: "PRODUTO  : " e o nome; periodo: "Periodo de ... - ..."; abertura: o saldo antes do período.
    TFormFicQui(const db::Registros& tabFicha, const lancador::DadosEmpresa& empresa, const QString& produto,
                const QString& periodo, double abertura);

    relatorio::Definicao QuickRep1;
};
