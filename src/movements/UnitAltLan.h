#pragma once
// Alteração de lançamento: escolhe o produto e pede nome e senha de um usuário master antes de abrir as
// linhas de movimento do produto para alterar ou excluir.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}

class TFormAltLan : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAltLan(QWidget* parent = nullptr);

    QLineEdit* Edit1;     // Codigo Produto
    QPushButton* BitBtn1; // &Localizar
    QLineEdit* Edit2;     // Nome do produto
    QLineEdit* Edit3;     // Nome do usuário master
    QLineEdit* Edit4;     // Senha
    QPushButton* BitBtn2; // &Confirma
    QPushButton* BitBtn3; // &Sair
    QLabel* Label5;       // Periodo (oculto)
    QLineEdit* MaskEdit1; // período (oculto)
    QLineEdit* MaskEdit2; // período (oculto)

    db::Dataset* QFic;     // as linhas do produto, que a segunda tela altera e exclui
    db::Dataset* TabSenha; // usuários

    void Edit1Enter();
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void done(int r) override;
};
