#pragma once
// O que a entrada e a saída de vários itens têm em comum: a caixa do produto, a quantidade, o custo e
// a venda, a lista em memória com o total, "&Confirme" e "&Estornar", e as linhas para o lançamento.
#include "Compras.h"
#include "Documento.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db

class TelaVariosItens : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1;            // título da tela
    QLineEdit* Edit1;          // Produto
    QToolButton* SpeedButton1; // busca de produto
    QLabel* Label2;            // nome do produto
    QLabel* Label15;           // saldo do produto
    QLineEdit* Edit3;          // Quantidade
    QLineEdit* Edit5;          // Custo
    QLineEdit* Edit4;          // Venda
    QPushButton* BitBtn1;      // &Confirme
    QTableView* DBGrid1;       // a lista
    QPushButton* BitBtn4;      // &Estornar
    QLabel* Label11;           // Total Custo
    QPushButton* BitBtn2;      // &Retornar

    db::TabelaMemoria* TabPedido; // a lista de itens
    db::Dataset* TabEmpresa;      // EMPRESA: a venda pelo custo e o cabeçalho da folha

    void Edit1Enter();
    void Edit1Exit();
    void Edit5Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void Totaliza();

protected:
    // vendaInteira: a venda da linha guardada como número inteiro (saída).
    TelaVariosItens(bool vendaInteira, QWidget* parent);
    // Saldo mostrado ao achar o produto.
    virtual double saldoMostrado(const QString& codigo) const = 0;
    // Depois de achar o produto (a entrada guarda o fornecedor dele).
    virtual void produtoAchado(const QVariantMap&) {}
    // Acrescenta uma linha à lista.
    void acrescenta(const QString& codigo, const QString& nome, double quantidade, double custo, const QVariant& venda);
    QList<documento::Linha> linhas() const;
    // Lança a lista com o cabeçalho dado; data inválida vira hoje na caixa, pela metade é recusada. Lançado:
    // lista vazia, total zerado, as caixas dadas e as do produto limpas.
    bool processa(documento::Documento& d, QLineEdit* data, const QList<QLineEdit*>& limpar);
    // Inteiro da caixa; texto que não é inteiro vira "0" na caixa.
    static int InteiroOuZero(QLineEdit* e);
    void done(int r) override;
    bool vendaPeloCusto() const;

private:
    std::optional<compras::ProdutoItem> produtoDaCaixa(const QString& codigo); // mensagem quando não existe
    bool m_vendaInteira;
    bool m_fechado = false;
};
