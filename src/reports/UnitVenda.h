#pragma once
// Tabela de venda: o preço de venda dos produtos, de um grupo ou de todos, por grupo e nome.
#include "db/Dataset.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;

// Abre qProd com os produtos do grupo (nada: todos), em ordem de CLASSE e NOME.
void AbreTabelaVenda(db::Dataset& qProd, const std::optional<QString>& grupo);

class TFormVenda : public QDialog
{
    Q_OBJECT
public:
    explicit TFormVenda(QWidget* parent = nullptr);

    QComboBox* ComboBox1;       // Centro de Custo (grupo)
    QProgressBar* ProgressBar1; // não se move nesta listagem
    QPushButton* BitBtn2;       // &Imprimir
    QPushButton* BitBtn3;       // &Retorna

    db::Dataset* QProd;
    db::Dataset* TabTipos;
    db::Dataset* TabEmpresa;

    void BitBtn2Click();
    void done(int r) override;
};
