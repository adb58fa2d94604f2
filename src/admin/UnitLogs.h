#pragma once
// Relatório de log do sistema: sem parâmetros, imprime todo o LOGS, o mais novo primeiro.
#include <QDialog>

class QPushButton;

namespace db {
class Dataset;
}

class TFormLogs : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLogs(QWidget* parent = nullptr);

    QPushButton* Button1; // &Retornar
    QPushButton* Button2; // &Confirmar
    db::Dataset* QLOGS;

    void Button2Click();
};
