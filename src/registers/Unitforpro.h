#pragma once
// Vínculos fornecedor x produto (FORNEPROD): a lista de todos, por produto e fornecedor, e a exclusão
// dos vínculos errados.
#include "db/Dataset.h"

#include <QDialog>

class QPushButton;
class QTableView;

class TFormforpro : public QDialog
{
    Q_OBJECT
public:
    explicit TFormforpro(QWidget* parent = nullptr);

    db::Dataset* TabForProd;
    QTableView* DBGrid1;
    QPushButton* BitBtn1; // &Excluir
    QPushButton* BitBtn2; // &Retornar

    void BitBtn1Click();
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arruma();
};
