#pragma once
// Alteração do item escolhido do pedido atual da tela de compras.
#include "ItemPedido.h"

class TFormAltItens : public TelaItemPedido
{
    Q_OBJECT
public:
    TFormAltItens(db::Dataset* itens, int pedido, QWidget* parent = nullptr);
};
