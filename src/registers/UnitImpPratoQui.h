#pragma once
// Ficha técnica do kit atual: os componentes com quantidade, custo e total, e o custo da composição.
#include "report/model/Definicao.h"

class TTabela;

class TFormImpPratoQui
{
public:
    // Abre a tabela da empresa; fecha-a ao terminar. As linhas são as de TabKitProd como a tela de kits
    // as deixou (o kit atual); o custo de cada produto vem de TabProd.
    explicit TFormImpPratoQui(TTabela& tabela);
    ~TFormImpPratoQui();
    TFormImpPratoQui(const TFormImpPratoQui&) = delete;
    TFormImpPratoQui& operator=(const TFormImpPratoQui&) = delete;

    relatorio::Definicao QuickRep1;

    // Elementos que quem imprime preenche.
    static inline const QString QRLabelProduto = QStringLiteral("QRLabel8");     // kit / nome
    static inline const QString QRLabelCustoTotal = QStringLiteral("QRLabel17"); // VALOT do kit

private:
    TTabela& m_tabela;
};
