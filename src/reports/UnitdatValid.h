#pragma once
// Produtos por data de validade: regrava ESTOQUE dos produtos que vencem até a data e lista os que têm estoque.
#include "db/Dataset.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

class TFormDatValid : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDatValid(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;              // Data para verificação
    lancador::RadioGroup* RadioGroup1; // Opção
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1; // &Imprimir
    QPushButton* BitBtn2; // &Retornar

    db::Dataset* QProd;
    db::Dataset* TabEmpresa;

    void BitBtn1Click();
    void done(int r) override;
};
