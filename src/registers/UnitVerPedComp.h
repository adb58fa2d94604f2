#pragma once
// Escolha de um pedido de compra na lista de todos os pedidos.
#include "BuscaComum.h"
#include "db/Dataset.h"

class QPushButton;
class QTableView;

class TFormVerPedComp : public TelaBusca
{
    Q_OBJECT
public:
    explicit TFormVerPedComp(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* BitBtn1;    // Retornar
    db::Dataset* TabCompras; // COMPRAS, com o nome do fornecedor

protected:
    void FormClose() override;
};
