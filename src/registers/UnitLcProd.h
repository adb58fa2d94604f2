#pragma once
// Busca de produto por parte do nome ou da referência. Enquanto aberta, a tabela de produtos compartilhada
// fica fechada; ao fechar, é reaberta no produto escolhido.
#include "BuscaComum.h"
#include "db/Dataset.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

class TFormLcPro : public TelaBusca
{
    Q_OBJECT
public:
    explicit TFormLcPro(QWidget* parent = nullptr);

    QLabel* Label1;          // Filtro
    QLineEdit* Edit1;        // filtro (maiúsculas)
    QLabel* Label2;          // Codigo (oculto)
    QLineEdit* Edit2;        // código (oculto)
    QToolButton* SpeedButton1; // oculto, sem ação
    QGroupBox* RadioGroup1;  // | Filtros de Busca |
    QRadioButton* RadioNome; // Nome Produto
    QRadioButton* RadioReferencia; // Referência
    QTableView* DBGrid1;
    db::Dataset* TabProd;    // própria da tela

    void FormCreate();
    void Edit1Change();
    void Edit2Change();

protected:
    void FormClose() override;
};
