#pragma once
// Relatório da posição do estoque: as linhas de rela agrupadas por CLASSE, com total do grupo e total geral.
#include "Lancador.h"
#include "report/model/Definicao.h"


class TFormRapQui
{
public:
    // rela: as linhas (ordenadas por INDEX); tabTipos: os grupos, para o nome de cada grupo.
    TFormRapQui(const db::Registros& rela, const db::Registros& tabTipos, const lancador::DadosEmpresa& empresa);

    relatorio::Definicao QuickRep1;

    // Elementos que o lançador preenche.
    static inline const QString QRLabelData = QStringLiteral("Data");          // a data digitada
    static inline const QString QRLabelValor = QStringLiteral("TituloValor");  // "CUSTO", "VENDA" ou "Medio"
};
