#pragma once
// "Operação Restrita": outro usuário confirma, com nome e senha, uma operação que o usuário logado não pode.
#include "db/Dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormAcessos : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAcessos(QWidget* parent = nullptr);

    QLineEdit* Edit1; // nome
    QLineEdit* Edit2; // senha
    QPushButton* BitBtn1; // &Ok
    QPushButton* BitBtn2; // Cancela

    void BitBtn1Click();

protected:
    void done(int r) override;

private:
    db::Dataset* TabSenha;
};
