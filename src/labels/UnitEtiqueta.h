#pragma once
// Etiquetas de código de barras em folha, quatro por linha, para uma faixa de códigos de produto.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db
namespace lancador {
class RadioGroup;
}

class TFormEtiqueta : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEtiqueta(QWidget* parent = nullptr);

    QLineEdit* Edit1;                  // primeiro código
    QLineEdit* Edit2;                  // último código
    QCheckBox* CheckBox1;              // sem o preço de venda
    QComboBox* ComboBox1;              // Opção de impressão (cópias)
    lancador::RadioGroup* RadioGroup1; // | Etiqueta por linha |
    QLineEdit* Edit3;                  // | Empresa |
    lancador::RadioGroup* RadioGroup2; // | Tipo de Papel |
    QPushButton* BitBtn3;              // Ajustar Etiqueta na folha
    QPushButton* BitBtn6;              // Formatar Pagina
    QPushButton* BitBtn1;              // Retornar
    QPushButton* BitBtn2;              // Confirmar

    db::Dataset* TabProd; // a tabela de produtos compartilhada
    db::TabelaMemoria* Table1;

    void BitBtn2Click();
    void done(int r) override;
};
