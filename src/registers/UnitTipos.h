#pragma once
// Grupos / famílias de produtos (TIPOS); os produtos levam o código em CLASSE com seis dígitos.
#include "CodigoNome.h"

class TFormTipos : public TelaCodigoNome
{
    Q_OBJECT
public:
    explicit TFormTipos(QWidget* parent = nullptr);
    db::Dataset* TabTipos;
};
