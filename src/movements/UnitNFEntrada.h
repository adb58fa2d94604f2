#pragma once
// Entrada de nota fiscal: as mercadorias de uma nota como uma lista de itens (digitados ou importados de
// um pedido de compra), lançada de uma vez; imprime a ordem de entrada.
#include "VariosItens.h"

class TFormNFEntrada : public TelaVariosItens
{
    Q_OBJECT
public:
    explicit TFormNFEntrada(QWidget* parent = nullptr);

    QLineEdit* Edit7;          // Nota Fiscal N.
    QLineEdit* MaskEdit1;      // Data
    QLineEdit* Edit2;          // Pedido/Obs
    QLineEdit* Edit6;          // Fornecedor
    QToolButton* SpeedButton2; // busca de fornecedor
    QLineEdit* Edit8;          // Pedido Numero
    QPushButton* BitBtn5;      // Importar Pedido
    QPushButton* BitBtn6;      // Ver Pedidos
    QPushButton* BitBtn7;      // Imprimir Saida
    QPushButton* BitBtn3;      // &Processar entrada

    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn3Click();

protected:
    double saldoMostrado(const QString& codigo) const override;
    void produtoAchado(const QVariantMap& produto) override;

private:
    QString m_fornecedorDoProduto;
};
