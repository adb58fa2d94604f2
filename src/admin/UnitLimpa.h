#pragma once
// Inicializa os arquivos: esvazia os grupos de tabelas marcados com "S", pergunta a pergunta.
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormLimpa : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLimpa(QWidget* parent = nullptr);

    QLabel* Label1;       // Marque  S para os arquivos que deseja zerar
    QLineEdit* Edit2;     // Arquivo de Produtos
    QLineEdit* Edit3;     // Ficha de Movimento do estoque
    QLineEdit* Edit4;     // Controle de Compras
    QLineEdit* Edit5;     // Cadastro Clientes
    QLineEdit* Edit6;     // Cadastro fornecedores
    QPushButton* BitBtn3; // Confirmar
    QPushButton* BitBtn4; // Retornar

    void BitBtn3Click();
};
