#pragma once
// Listagem de estoque mínimo: todo produto com movimento, com o saldo de todas as linhas, o mínimo e o custo.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

// Recria tabProd (CLASSE, codigo, nome, unidade, estgeral, minimo, CUSTO) ordenada por CLASSE.
void DeclaraEstMin(db::TabelaMemoria& tabProd);
void MontaEstMin(db::TabelaMemoria& tabProd, db::Dataset& qProd);

class TFormEstMin : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEstMin(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1; // Data (não usada pela listagem)
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* QProd;
    db::Dataset* TabEmpresa;
    db::TabelaMemoria* TabProd;

    void BitBtn2Click();
    void done(int r) override;
};
