#pragma once
// Saídas por centro de custo impressas: as linhas agrupadas pelo grupo do produto (CCUSTO).
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormBalCenQui
{
public:
    // tabTipos: os grupos, para o nome de cada grupo.
    TFormBalCenQui(const db::Registros& tabCenCusto, const db::Registros& tabTipos,
                   const lancador::DadosEmpresa& empresa, const QString& centro);

    relatorio::Definicao QuickRep1;

    static inline const QString QRLabelPeriodo1 = QStringLiteral("Periodo1"); // na linha da cidade
    static inline const QString QRLabelPeriodo2 = QStringLiteral("Periodo2"); // na quarta linha
    static inline const QString QRLabelValor = QStringLiteral("TituloValor"); // "Custo", "Venda" ou "Medio"
};
