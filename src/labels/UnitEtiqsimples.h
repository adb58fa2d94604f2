#pragma once
// Etiquetas pequenas, cinco por linha, para uma faixa de códigos de produto.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db
namespace lancador {
class RadioGroup;
}

class TFormEtiqsimples : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEtiqsimples(QWidget* parent = nullptr);

    QLineEdit* Edit1;                  // primeiro código
    QLineEdit* Edit2;                  // último código
    QToolButton* SpeedButton1;         // sem ação
    QToolButton* SpeedButton2;         // sem ação
    lancador::RadioGroup* RadioGroup2; // | Tipo de Papel |
    QPushButton* BitBtn3;              // Ajustar Etiqueta na folha
    QPushButton* BitBtn1;              // Retornar
    QPushButton* BitBtn2;              // Confirmar

    db::Dataset* TabProd; // a tabela de produtos compartilhada
    db::TabelaMemoria* Table1;

    void BitBtn2Click();
    void done(int r) override;
};
