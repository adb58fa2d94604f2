#pragma once
// Configuração do sistema: a empresa recusa ou não saídas além do saldo (SCL1).
#include <QDialog>
#include <QVariant>

class QCheckBox;
class QPushButton;

class TFormCFG : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCFG(QWidget* parent = nullptr);

    QCheckBox* CheckBox1;
    QPushButton* BitBtn1; // Confirmar

    void BitBtn1Click();

private:
    void le();       // SCL1 como está no banco, na caixa
    QVariant m_lido; // SCL1 como a tela o leu
    bool m_temLinha = false;
};
