#pragma once
// Saídas por centro de custo: período, centro de custo e valor usado; abre TFormBalCenQui.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

class TFormBalCen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBalCen(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;              // Periodo: primeiro dia
    QLineEdit* MaskEdit2;              // último dia
    QComboBox* ComboBox1;              // Centro de Custo
    lancador::RadioGroup* RadioGroup4; // | Usar valores |
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* TabEmpresa;
    db::Dataset* TabGenero;
    db::Dataset* TabTipos;
    db::TabelaMemoria* TabCenCusto;

    void BitBtn2Click();
    void done(int r) override;
};
