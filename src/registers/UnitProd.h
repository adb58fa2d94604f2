#pragma once
// Cadastro de produtos: um produto por vez, achado pelo código digitado (criado na hora quando não existe),
// com custo médio, margem, saldo, fornecedores e foto; estoque inicial, clonagem, busca pelo nome e exclusão.
#include "db/Dataset.h"

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TFormProd : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProd(QWidget* parent = nullptr);

    // Campos, na ordem da tela
    QLineEdit* Edit1;        // Codigo (não ligado; comanda a tela)
    QLineEdit* DBEdit15;     // Referencia
    QComboBox* DBComboBox1;  // Grupo/Familia
    QLineEdit* DBEdit2;      // Produto
    QLineEdit* DBEdit7;      // Descrição
    QLineEdit* DBEdit3;      // Obs
    QLineEdit* DBEdit1;      // Cor
    QLineEdit* DBEdit10;     // NCM
    QLineEdit* DBEdit4;      // Unidade
    QLabel* Label15;         // Custo Medio
    QLabel* Label29;         // Margem
    QLineEdit* DBEdit11;     // Est.Min
    QLineEdit* DBEdit5;      // Est.Max
    QComboBox* ComboBox2;    // Fornecedor (nomes dos fornecedores ligados)
    QToolButton* SpeedButton1; // escolhe o fornecedor
    QLineEdit* DBEdit12;     // ICMS I/Fiscal
    QLineEdit* DBEdit14;     // Localização
    QLineEdit* DBEdit17;     // Serie (a mesma coluna de Cor)
    QLineEdit* DBEdit6;      // Aliq IPI %
    QLineEdit* DBEdit16;     // Marca
    QLineEdit* DBEdit19;     // Validade
    QLineEdit* DBEdit18;     // Num/Tamanho
    QLineEdit* DBEdit9;      // Custo
    QLineEdit* DBEdit8;      // Venda
    QLabel* Label14;         // Estoque ->
    QLabel* Label3;          // Prod Cadastrado.:
    QFrame* Panel1;          // Foto do Produto
    QLabel* Image1;          // a foto

    QPushButton* BitBtn6;    // Novo numeração / &Automatico
    QPushButton* BitBtn1;    // &Novo
    QPushButton* BitBtn7;    // Copiar/Clonar Reg
    QPushButton* BitBtn2;    // &Loc p/Nome
    QPushButton* BitBtn3;    // &Excluir
    QPushButton* BitBtn8;    // Cad/Alt &Foto
    QPushButton* BitBtn4;    // &Retornar
    QPushButton* BitBtn5;    // &Confirme/Atualizar
    QTableView* DBGrid1;     // produtos
    QTableView* DBGrid2;     // escolha do fornecedor, sobre a tela

    db::Dataset* TabProd;     // o produto mostrado (no máximo uma linha)
    db::Dataset* GridProduto; // CODIGO e NOME de todos, por código
    db::Dataset* TabForne;    // FORNECEDOR, aberto só durante a escolha

    QString NovoProduto = QStringLiteral("N");
    QDateTime DataEstoqueInicial;

    // Tratamentos
    void MostraProduto();
    void Edit1Enter();
    void Edit1Exit();
    void BitBtn1Click();  // Novo
    void BitBtn6Click();  // Automatico
    void BitBtn5Click();  // Confirme
    void BitBtn3Click();  // Excluir
    void BitBtn2Click();  // Loc p/Nome
    void BitBtn7Click();  // Clonar
    void BitBtn8Click();  // Foto
    void SpeedButton1Click();
    void DBGrid1Escolhe();
    void DBGrid2Exit();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abreProduto(const QString& codigo);
    bool temProduto() const;
    QString codigoMostrado() const;
    void limpaValores();
    void mostraSaldo();
    void mostraContagem();
    void mostraFornecedores();
    void mostraFoto();
    void estoqueInicial();
    void preencheGrupos();
};
