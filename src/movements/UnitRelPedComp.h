#pragma once
// Resumo dos pedidos de compra de um período: uma linha por pedido, com o valor sem IPI.
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db

class TFormRelPedComp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRelPedComp(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1; // Periodo (primeira data)
    QLineEdit* MaskEdit2; // a (última data)
    QPushButton* BitBtn1; // Imprimir
    QPushButton* BitBtn2; // Retornar
    db::Dataset* TabEmpresa;
    db::TabelaMemoria* TabFiltro; // o resultado

    void BitBtn1Click();
};
