#pragma once
// Balancete mensal impresso: as linhas de rela agrupadas por CLASSE, com totais do grupo e total geral.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormBal
{
public:
    TFormBal(const db::Registros& rela, const lancador::DadosEmpresa& empresa);

    relatorio::Definicao QuickRep1;

    static inline const QString QRLabelData = QStringLiteral("Data");         // o período
    static inline const QString QRLabelValor = QStringLiteral("TituloValor"); // "Custo", "Venda" ou "Medio"
};
