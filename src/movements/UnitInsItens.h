#pragma once
// Inclusão de um item no pedido atual da tela de compras.
#include "ItemPedido.h"

class TFormInsItens : public TelaItemPedido
{
    Q_OBJECT
public:
    TFormInsItens(db::Dataset* itens, int pedido, QWidget* parent = nullptr);
};
