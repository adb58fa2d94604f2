#pragma once
// Configuração da impressora: porta ou nome da impressora principal e o tipo, em TRQSETUP.INI.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormSetupImp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSetupImp(QWidget* parent = nullptr);

    QLineEdit* Edit1;          // porta ou impressora
    QGroupBox* RadioGroup1;    // Tipo de Impressora
    QRadioButton* Matricial;   // item 0
    QRadioButton* JatoDeTinta; // item 1
    QPushButton* BitBtn1;      // Confirmar
    QPushButton* BitBtn2;      // Ajuda

    void BitBtn1Click();
    void BitBtn2Click();
};
