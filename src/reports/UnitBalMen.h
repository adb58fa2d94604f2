#pragma once
// Balancete mensal: período, grupo, valor usado e filtro; abre TFormBal.
#include "Saldos.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

class TFormBalMen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBalMen(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;              // Periodo: primeiro dia
    QLineEdit* MaskEdit2;              // último dia
    QComboBox* ComboBox1;              // Grupo / Família
    lancador::RadioGroup* RadioGroup1; // Opção
    lancador::RadioGroup* RadioGroup4; // | Usar valores |
    lancador::RadioGroup* RadioGroup3; // Todos / Positivo
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // imprime
    QPushButton* BitBtn3; // &Retorna
    QLabel* Label5;       // aviso da demora

    db::Dataset* TabEmpresa;
    db::Dataset* TabTipos;
    db::Dataset* QProd;
    db::TabelaMemoria* rela;

    void BitBtn2Click();
    void done(int r) override;
};
