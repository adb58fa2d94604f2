#pragma once
// Saída de diversos itens: uma lista de produtos para um cliente e um centro de custo, lançada de uma
// vez; o pedido de compra citado sai junto. Imprime a ordem de saída com custos e total.
#include "VariosItens.h"

class QComboBox;

class TFormNFSaida : public TelaVariosItens
{
    Q_OBJECT
public:
    explicit TFormNFSaida(QWidget* parent = nullptr);

    QLineEdit* Edit7;          // Documento
    QLineEdit* Edit8;          // Pedido Numero
    QLineEdit* MaskEdit1;      // Data
    QLineEdit* Edit2;          // Histórico
    QLineEdit* Edit9;          // Centro de Custo
    QComboBox* ComboBox1;      // escolha do centro de custo
    QLabel* Label16;           // nome do centro de custo
    QLineEdit* Edit6;          // Cliente
    QToolButton* SpeedButton2; // busca de cliente
    QLabel* Label4;            // nome do cliente
    QPushButton* BitBtn5;      // &Imprimir
    QPushButton* BitBtn3;      // &Processar Saida

    void ComboBox1Enter();
    void ComboBox1Exit();
    void Edit9Exit();
    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn5Click();
    void BitBtn3Click();

protected:
    double saldoMostrado(const QString& codigo) const override;
};
