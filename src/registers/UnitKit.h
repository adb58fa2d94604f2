#pragma once
// Cadastro de kits (composições): cabeçalho em KITMASTER, componentes em KITPROD e o custo da composição.
// Trabalha nas tabelas compartilhadas do módulo de dados (TabkitMaster, TabKitProd, TabProd).
#include "db/Banco.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

// Exclui o kit e todas as suas linhas, juntos ou nada.
void ExcluiKit(const QVariant& id, const QString& codigo, const QSqlDatabase& banco = db::Conexao());

class TFormKit : public QDialog
{
    Q_OBJECT
public:
    explicit TFormKit(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QAction* VisualizarArquivos1; // &A-Visualizar Arquivos
    QAction* SairdoKits1;         // &Z-Sair do Kits
    QAction* RelatoriosdosKits1;  // &A-Relatorios dos Kits
    QAction* ImprimirComposicao1; // &B-Imprimir Composição
    QAction* SairdoKits2;         // &3-Sair / &Z-Sair do Kits

    QPushButton* BitBtn1;      // Novo Kit
    QToolButton* SpeedButton1; // primeiro kit
    QToolButton* SpeedButton2; // anterior
    QToolButton* SpeedButton3; // próximo
    QToolButton* SpeedButton4; // último
    QPushButton* BitBtn2;      // Excluir (o kit)

    QLabel* DBText1;     // código do kit
    QLineEdit* DBEdit1;  // Nome
    QLineEdit* DBEdit2;  // Valor
    QTableView* DBGrid1; // componentes do kit

    QLineEdit* Edit1;          // Cod Produto
    QToolButton* SpeedButton5; // busca de produto
    QLineEdit* Edit2;          // Nome do Produto
    QLineEdit* Edit3;          // Quantidade
    QPushButton* BitBtn3;      // Novo Prod
    QPushButton* BitBtn4;      // Excluir (o componente)
    QPushButton* BitBtn5;      // Confirma
    QLabel* Label8;            // custo da composição

    QFrame* Panel1;       // novo kit
    QLineEdit* Edit4;     // Codigo
    QLineEdit* Edit5;     // Nome
    QLineEdit* Edit6;     // Valor
    QPushButton* BitBtn6; // Retornar
    QPushButton* BitBtn7; // Confirmar

    void FormShow();
    void BitBtn1Click();
    void Navega(int botao);
    void BitBtn2Click();
    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton5Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void VisualizarArquivos1Click();
    void RelatoriosdosKits1Click();
    void ImprimirComposicao1Click();

    // O kit atual passa a ser seguido: filtro dos componentes e custo.
    void Segue();
    // Custo da composição do kit atual: soma de QUANT × CUSTO do produto de cada linha.
    void CalculaCusto();

protected:
    void done(int r) override;

private:
    void limpaComponente();
    // Normaliza e localiza o código do componente; desconhecido: a mensagem e o foco de volta na caixa.
    bool localizaComponente();
    void atualizaCabecalho();
    void gravaCabecalho(); // a alteração pendente do cabeçalho vai para o banco
    db::Dataset* m_kits;
    db::Dataset* m_linhas;
    db::Dataset* m_produtos;
    bool m_fechado = false;
};
