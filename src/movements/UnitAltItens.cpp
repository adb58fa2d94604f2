/*
 * Opens the item dialog in alteration mode and preloads every box from the items dataset's current
 * row. It leaves them empty when the dataset is closed or has no rows, in which case Confirm
 * inserts instead.
 */
#include "UnitAltItens.h"

#include "db/Conversao.h"
#include "db/Dataset.h"

#include <QLineEdit>

TFormAltItens::TFormAltItens(db::Dataset* itens, int pedido, QWidget* parent)
    : TelaItemPedido(false, itens, pedido, parent)
{
    setObjectName(QStringLiteral("FormAltItens"));
    setWindowTitle(QStringLiteral(".: Alterar Itens :."));
    if (!itens->ativo() || itens->vazio())
        return;
    Edit1->setText(itens->texto(QStringLiteral("CODIGO")));
    Edit2->setText(itens->texto(QStringLiteral("CUSTO")));
    Edit3->setText(itens->texto(QStringLiteral("QUANT")));
    Edit4->setText(itens->texto(QStringLiteral("ICM")));
    Edit5->setText(itens->texto(QStringLiteral("IPI")));
}
