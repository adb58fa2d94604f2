#pragma once
// Etiquetas para a impressora Argox: tiras de três etiquetas, cópias de cada produto de uma faixa de códigos.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db

class TFormEtiqueta2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEtiqueta2(QWidget* parent = nullptr);

    QLabel* Image2;            // EAN-13 de exemplo
    QLineEdit* Edit1;          // primeiro código
    QLineEdit* Edit2;          // último código
    QToolButton* SpeedButton1; // busca do primeiro código
    QToolButton* SpeedButton2; // busca do último código
    QLineEdit* Edit3;          // Quatidade de Etiqueta de cada
    QPushButton* BitBtn2;      // Confirmar
    QPushButton* BitBtn1;      // Retornar

    db::Dataset* TabProd; // a tabela de produtos compartilhada
    db::TabelaMemoria* Etiqueta;
    db::TabelaMemoria* Etiqueta2;

    static inline const QString CodigoExemplo = QStringLiteral("9780201379624");

    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();
    void done(int r) override;

private:
    void localizaDaBusca(const QString& codigo, QLineEdit* caixa);
};
