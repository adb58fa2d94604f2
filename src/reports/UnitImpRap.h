#pragma once
// Posição do estoque atual (impressão rápida): escolhe grupo, valor e sinal do saldo e abre o relatório.
#include "PosicaoEstoque.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

class TFormImpRap : public QDialog
{
    Q_OBJECT
public:
    explicit TFormImpRap(QWidget* parent = nullptr);

    QComboBox* ComboBox1;             // Grupo / Família
    QLineEdit* MaskEdit2;             // Data (só impressa no cabeçalho)
    lancador::RadioGroup* RadioGroup1; // | Opção |
    lancador::RadioGroup* RadioGroup3; // | Usar valores |
    lancador::RadioGroup* RadioGroup4; // Estoque
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;             // &Imprimir
    QPushButton* BitBtn3;             // &Retorna

    db::Dataset* QProd;
    db::Dataset* TabTipos;
    db::Dataset* TabEmpresa;
    db::TabelaMemoria* rela;
    ProdutosPosicao produtosGuardados; // os produtos como a posição os usa, guardados quando eles são lidos

    void BitBtn1Click();
    void done(int r) override;
};
