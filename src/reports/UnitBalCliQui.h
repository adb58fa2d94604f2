#pragma once
// Saídas por cliente impressas: uma linha dupla por movimento, agrupadas por dia.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormBalCliQui
{
public:
    TFormBalCliQui(const db::Registros& tabCenCusto, const lancador::DadosEmpresa& empresa);

    relatorio::Definicao QuickRep1;

    static inline const QString QRLabelCliente = QStringLiteral("Quarta"); // o texto da caixa de clientes
    static inline const QString QRLabelPeriodo = QStringLiteral("Periodo");
    static inline const QString QRLabelValor = QStringLiteral("TituloValor"); // "CUSTO", "VALOR" ou "MEDIO"
};
