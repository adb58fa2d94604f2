#pragma once
// Saídas por cliente: período, cliente e valor usado; abre TFormBalCliQui.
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

class TFormBalCli : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBalCli(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;              // Periodo: primeiro dia
    QLineEdit* MaskEdit2;              // último dia
    QComboBox* ComboBox1;              // Clientes
    lancador::RadioGroup* RadioGroup1; // | Selecione |
    QProgressBar* ProgressBar1;        // não se move
    QPushButton* BitBtn2;              // &Imprimir
    QPushButton* BitBtn3;              // &Retorna

    db::Dataset* TabEmpresa;
    db::Dataset* TabCliente;
    db::TabelaMemoria* TabCenCusto;

    void BitBtn2Click();
    void done(int r) override;
};
