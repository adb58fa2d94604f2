#pragma once
// Listagem geral dos produtos, de um grupo ou de todos, por grupo e código ou nome.
#include "db/Dataset.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace lancador {
class RadioGroup;
}

// Abre qProd com os produtos do grupo (nada: todos), em ordem de CLASSE e CODIGO ou, alfabetica, de CLASSE e NOME.
void AbreListagemGeral(db::Dataset& qProd, const std::optional<QString>& grupo, bool alfabetica);

class TFormListGeral : public QDialog
{
    Q_OBJECT
public:
    explicit TFormListGeral(QWidget* parent = nullptr);

    QComboBox* ComboBox1;              // Grupo / Família
    lancador::RadioGroup* RadioGroup1; // | Ordem de Impressao |
    QProgressBar* ProgressBar1;        // não se move nesta listagem
    QPushButton* BitBtn2;              // &Imprimir
    QPushButton* BitBtn3;              // &Retorna

    db::Dataset* QProd;
    db::Dataset* TabTipos;
    db::Dataset* TabEmpresa;

    void BitBtn2Click();
    void done(int r) override;
};
