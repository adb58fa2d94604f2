#pragma once
// Estoque inicial de um produto novo: grava ESTGERAL e a entrada "Estoque Inicial" quando fecha.
#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormEstIni : public QDialog
{
    Q_OBJECT
public:
    // dataEstoqueInicial: a data do cadastro de produtos, lida ao abrir e trocada pela confirmada aqui.
    explicit TFormEstIni(QDateTime& dataEstoqueInicial, QWidget* parent = nullptr);

    QLabel* Label1;        // Informe o Estoque Inicial
    QLineEdit* MaskEdit1;  // Data
    QLineEdit* Edit1;      // Estoque
    QPushButton* BitBtn1;  // &Confirme

    void BitBtn1Click();
    void done(int r) override;

private:
    void FormClose();
    QDateTime& m_data;
    bool m_fechou = false;
};
