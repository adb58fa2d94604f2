#pragma once
// Lista de todos os kits; a linha em que a tela fecha fica sendo o kit atual da tela de kits.
#include <QDialog>

class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class TFormVerKits : public QDialog
{
    Q_OBJECT
public:
    explicit TFormVerKits(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* BitBtn1; // Retorna

private:
    db::Dataset* m_kits;
};
