#pragma once
// Folha para contar o estoque: os produtos com movimento até hoje, de um grupo ou de todos, com o saldo
// e um traço para a quantidade contada.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

enum class OrdemContar { Codigo = 0, Alfabetica = 1 };

void DeclaraContar(db::TabelaMemoria& rela);
// Recria rela com um produto por linha (saldo de 01/01/2001 até hoje), ordenada por INDEX.
// grupo: nada para todos; somenteComSaldo deixa de fora os saldos 0.
void MontaContar(db::TabelaMemoria& rela, db::Dataset& qProd, const std::optional<QString>& grupo, OrdemContar ordem,
                 bool somenteComSaldo);

class TFormContar : public QDialog
{
    Q_OBJECT
public:
    explicit TFormContar(QWidget* parent = nullptr);

    QComboBox* ComboBox1;              // Grupo/Familia
    lancador::RadioGroup* RadioGroup4; // | Filtros |
    lancador::RadioGroup* RadioGroup1; // | Ordem de Impressao |
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* QProd;
    db::Dataset* TabTipos;
    db::Dataset* TabEmpresa;
    db::TabelaMemoria* rela;

    void BitBtn2Click();
    void done(int r) override;
};
