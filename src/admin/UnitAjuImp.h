#pragma once
// Ajuda na configuração da impressora: como informar a porta ou a impressora da rede.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFormAjuImp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAjuImp(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // Retornar
};
