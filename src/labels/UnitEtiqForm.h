#pragma once
// Uma página de etiquetas grandes com até quinze códigos digitados, uma linha de quatro etiquetas por código.
#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
class TabelaMemoria;
} // namespace db

class TFormEtiqForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEtiqForm(QWidget* parent = nullptr);

    QList<QLineEdit*> Edits; // Edit1 a Edit15: "Linha 01" a "Linha 15"
    QPushButton* BitBtn1;    // Imprimir

    db::Dataset* TabProd; // a tabela de produtos compartilhada
    db::TabelaMemoria* Table1;

    void BitBtn1Click();
};
