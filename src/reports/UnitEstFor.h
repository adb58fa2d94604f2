#pragma once
// Entradas e saídas por fornecedor: período e fornecedor; abre TFormBalFor e fecha-se depois.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFormEstFor : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEstFor(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1; // Periodo: primeiro dia
    QLineEdit* MaskEdit2; // último dia
    QLineEdit* MaskEdit3; // oculto: a véspera do primeiro dia
    QComboBox* ComboBox1; // Fornecedores
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* QProd; // PRODUTOS, com as colunas do relatório
    db::TabelaMemoria* TabBalancete;

    void BitBtn2Click();
    void done(int r) override;
};
