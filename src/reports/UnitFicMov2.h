#pragma once
// Ficha de movimento: produto, fornecedor e cliente opcionais e período; abre TFormFicQui.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormFicMov2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFicMov2(QWidget* parent = nullptr);

    QLineEdit* Edit1;     // Codigo Produto
    QLineEdit* Edit2;     // Nome
    QPushButton* BitBtn1; // &Localizar
    QLineEdit* Edit3;     // Fornecedor
    QLineEdit* Edit4;     // Cliente
    QLineEdit* MaskEdit1; // Periodo: primeiro dia
    QLineEdit* MaskEdit2; // último dia
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Sair
    QLabel* saldo;        // oculto: o saldo de abertura, em texto

    db::Dataset* TabProd;
    db::Dataset* TabEmpresa;
    db::TabelaMemoria* TabFicha;

    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    void done(int r) override;
};
