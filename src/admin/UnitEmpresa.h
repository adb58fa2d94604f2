#pragma once
// Cadastro da empresa: mostra nome, endereço, cidade e estado; edita CNPJ e inscrição estadual.
#include "db/Dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEmpresa(QWidget* parent = nullptr);

    QLineEdit* DBEdit1; // EMPRESA
    QLineEdit* DBEdit2; // ENDERECO
    QLineEdit* DBEdit3; // CIDADE
    QLineEdit* DBEdit4; // ESTADO
    QLineEdit* DBEdit5; // CNPJ
    QLineEdit* DBEdit6; // IESTADUAL
    QPushButton* BitBtn1; // Retornar
    db::Dataset* TabEmpresa;

    void BitBtn1Click();

protected:
    void done(int r) override;
};
