#pragma once
// Centros de custo (GENERO); as saídas de estoque os nomeiam em ESTFIC.CCUSTO.
#include "CodigoNome.h"

class TFormCCustos : public TelaCodigoNome
{
    Q_OBJECT
public:
    explicit TFormCCustos(QWidget* parent = nullptr);
    db::Dataset* TabGenero;
};
