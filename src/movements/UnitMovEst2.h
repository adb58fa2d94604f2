#pragma once
// Movimento de estoque de um produto ou de um kit ("/" e o código do kit): entrada ou saída, com o
// saldo, o custo, o fornecedor, o centro de custo e o cliente. O "Confirme" chama o lançamento.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace db {
class Dataset;
}

class TFormMovEst2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMovEst2(QWidget* parent = nullptr);

    QLineEdit* Edit1;          // Produto (código do produto ou "/" e o código do kit)
    QToolButton* SpeedButton1; // busca de produto
    QLabel* Label2;            // nome do produto
    QLineEdit* MaskEdit1;      // Data
    QLineEdit* Edit2;          // Historico
    QLineEdit* MaskEdit2;      // Cod Movimento: 0 saída, 1 entrada
    QLabel* Label11;           // (0) Saida / (1) Entrada
    QLineEdit* Edit3;          // Quantidade
    QLineEdit* Edit4;          // Custo
    QLineEdit* Edit6;          // Fornecedor
    QToolButton* SpeedButton2; // busca de fornecedor
    QComboBox* ComboBox2;      // fornecedores do produto
    QLineEdit* Edit7;          // Centro de Custo
    QComboBox* ComboBox1;      // escolha do centro de custo
    QLabel* Label16;           // nome do centro de custo
    QLineEdit* Edit5;          // Cliente
    QToolButton* SpeedButton3; // busca de cliente
    QLabel* Label15;           // nome do cliente
    QLabel* Label21;           // Lote (oculto)
    QLineEdit* Edit8;          // lote (oculto)
    QLabel* Label13;           // Estoque Atual
    QLabel* Label20;           // Estoque Lote
    QLabel* Label5;            // Localização
    QPushButton* BitBtn1;      // Confirme
    QPushButton* BitBtn3;      // Nao Confirmar
    QPushButton* BitBtn4;      // Entrada Varios Itens
    QPushButton* BitBtn5;      // Saida Varios Itens
    QPushButton* BitBtn2;      // Retornar

    void FormCreate();
    void Edit1Enter();
    void Edit1Exit();
    void MaskEdit2Exit();
    void Edit6Enter();
    void Edit6Exit();
    void ComboBox1Enter();
    void ComboBox1Exit();
    void Edit7Exit();
    void Edit5Enter();
    void Edit5Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click(); // Entrada Varios Itens
    void BitBtn5Click(); // Saida Varios Itens

protected:
    void done(int r) override;

private:
    void mostraKit(const QString& codigo);
    void mostraProduto(const QString& codigo);
    void listaFornecedores(const QString& codigo);
    void reabreTabelas();
    db::Dataset* QProd;      // o produto atual
    db::Dataset* TabGenero;  // centros de custo da escolha
    db::Dataset* TabForProd; // fornecedores do produto
    bool m_fechado = false;
};
