#pragma once
// Busca de cliente pelo começo do nome.
#include "BuscaNome.h"

class TFormBusca : public TelaBuscaNome
{
    Q_OBJECT
public:
    explicit TFormBusca(QWidget* parent = nullptr);
    db::Dataset* TabCliente;
};
