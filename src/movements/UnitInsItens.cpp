/*
 * Insertion screen: TelaItemPedido built with true, then renamed and retitled.
 */
#include "UnitInsItens.h"

TFormInsItens::TFormInsItens(db::Dataset* itens, int pedido, QWidget* parent)
    : TelaItemPedido(true, itens, pedido, parent)
{
    setObjectName(QStringLiteral("FormInsItens"));
    setWindowTitle(QStringLiteral(".: Inserir Itens :."));
}
