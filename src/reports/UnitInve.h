#pragma once
// Inventário: grava em ESTGERAL o saldo de cada produto na data e lista os que têm saldo, valorizados.
#include "db/Dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

class TFormInve : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInve(QWidget* parent = nullptr);

    QLineEdit* MaskEdit2;              // Data do Inventario
    QComboBox* ComboBox1;              // Centro de Custo (grupo)
    lancador::RadioGroup* RadioGroup1; // preço: Cusro Medio, Custo Real, Venda
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* TabTipos;
    db::Dataset* TabEmpresa;
    db::Dataset* QProd;

    void BitBtn2Click();
    void done(int r) override;
};
