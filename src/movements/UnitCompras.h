#pragma once
// Controle de compras: um pedido por vez, com os itens, os totais, a impressão e o resumo pelo menu.
// Pedidos não mexem no estoque.
#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class TFormCompras : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCompras(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QAction* SairdoControle1;  // &A-Sair do Controle de Compras
    QAction* ResumoPedido1;    // &A-RESUMO DE PEDIDO DE COMPRA
    QPushButton* BitBtn7;      // &A-Novo Pedido
    QPushButton* BitBtn8;      // &B-Ver Pedidos
    QPushButton* BitBtn9;      // &C-Excluir Pedido
    QLineEdit* DBEdit5;        // Pedido (só mostra)
    QLineEdit* DBEdit1;        // Data pedido
    QLineEdit* DBEdit3;        // Data para entrega
    QLineEdit* DBEdit4;        // Prazo
    QLineEdit* DBEdit2;        // Fornecedor
    QToolButton* SpeedButton1; // busca de fornecedor
    QLabel* DBText1;           // nome do fornecedor
    QLineEdit* DBEdit6;        // Observação
    QPushButton* BitBtn6;      // &D-Confirme
    QPushButton* BitBtn1;      // &E-Inserir
    QPushButton* BitBtn2;      // &F-Alterar
    QPushButton* BitBtn3;      // &G-Excluir
    QTableView* DBGrid1;       // itens
    QLabel* Label11;           // total do pedido
    QLabel* Label15;           // total do IPI
    QLabel* Label16;           // total geral
    QPushButton* BitBtn5;      // &P-Imprimir

    db::Dataset* TabCompras; // COMPRAS; a linha atual é o pedido atual
    db::Dataset* TabItens;   // COMPPED do pedido atual
    db::Dataset* TabForne;   // FORNECEDOR
    db::Dataset* TabEmpresa; // EMPRESA

    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn6Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void SpeedButton1Click();
    void DBEdit2Exit();
    void ResumoPedido1Click();

    // Seleciona os itens do pedido atual (nenhum quando não há pedido) e recalcula os totais.
    void SelecionaItens();
    void Totaliza();

protected:
    void done(int r) override;

private:
    bool semPedido() const;
    void carregaNomes();
    template <class Tela> void abreItem(); // a tela de item sobre os itens do pedido atual; depois, nomes e totais
    void mostraPedido();
    QHash<QString, QPair<QString, QString>> m_produtos; // código -> nome, unidade
    int m_numero = 0;                                   // número do pedido atual; 0 sem pedido
    bool m_fechado = false;
};
