#pragma once
// O que as duas telas de item de pedido têm em comum: os campos, a busca do produto, os números que viram
// "0" quando não são números e a gravação do item na tabela de itens da tela de compras.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace db {
class Dataset;
}

class TelaItemPedido : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* Edit1;          // Produto
    QToolButton* SpeedButton1; // busca de produto
    QLabel* Label4;            // nome do produto
    QLabel* Label1;            // Unidade (só na inclusão)
    QLineEdit* Edit3;          // Quantidade
    QLineEdit* Edit2;          // Custo
    QLineEdit* Edit4;          // Aliq ICMS
    QLineEdit* Edit5;          // Aliq IPI
    QLabel* Label12;           // Custo Anterior
    QPushButton* BitBtn1;      // Confirmar
    QPushButton* BitBtn2;      // Retornar

    void SpeedButton1Click();
    void Edit1Exit();
    void BitBtn1Click();

protected:
    // itens: a tabela de itens da tela de compras; pedido: o número do pedido atual.
    TelaItemPedido(bool inclusao, db::Dataset* itens, int pedido, QWidget* parent);
    db::Dataset* m_itens;
    int m_pedido;

private:
    void mostraProduto(const QString& codigo, const QString& nome, const QString& unidade, double custo);
    bool m_inclusao;
};
