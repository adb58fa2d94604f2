#pragma once
// Configuração da rede: grava o endereço do servidor em SetupRede.Ini para a próxima execução.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormSetupRede : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* BitBtn1; // &R-Retornar
    QPushButton* BitBtn2; // &C-Confirmar
    QPlainTextEdit* Memo1;

    void BitBtn2Click();
};
