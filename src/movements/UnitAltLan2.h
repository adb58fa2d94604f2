#pragma once
// As linhas de movimento de um produto: uma linha alterada no lugar ou excluída, cada uma gravada sozinha
// pelo seu ID. O produto não é ajustado: o saldo vem das linhas que ficam.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class TFormAltLan2 : public QDialog
{
    Q_OBJECT
public:
    // qfic: as linhas do produto, da primeira tela.
    explicit TFormAltLan2(db::Dataset* qfic, QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QToolButton* Primeiro; // navegador: primeira, anterior, próxima, última linha
    QToolButton* Anterior;
    QToolButton* Proximo;
    QToolButton* Ultimo;
    QLineEdit* DBEdit1;   // Codigo (só leitura)
    QLineEdit* DBEdit2;   // Data
    QLineEdit* DBEdit3;   // Historico
    QLineEdit* DBEdit4;   // Entrada
    QLineEdit* DBEdit5;   // Saida
    QLineEdit* DBEdit6;   // C. Custo
    QPushButton* BitBtn4; // &Alterar Lanc.
    QPushButton* BitBtn1; // &Confirma
    QPushButton* BitBtn2; // &Excluir
    QPushButton* BitBtn3; // &Retornar

    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Navegando(); // entrar na grade ou no navegador: volta a navegar e descarta a alteração

private:
    void habilitaCampos(bool sim);
    db::Dataset* QFic;
    double m_entradaAntiga = 0;
    double m_saidaAntiga = 0;
};
