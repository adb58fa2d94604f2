#pragma once
// Busca de cliente ou fornecedor pelo começo do nome: a lista inteira em memória, a linha atual vai para o
// primeiro nome que começa pelo texto digitado.
#include "BuscaComum.h"
#include "db/Dataset.h"

class QLabel;
class QLineEdit;
class QTableView;

class TelaBuscaNome : public TelaBusca
{
    Q_OBJECT
public:
    struct Config
    {
        QString objeto, titulo, sql, dica;
        bool ordemPorNome = false;     // ordena na memória por NOME depois de abrir
        bool duploCliqueFecha = false;
    };
    TelaBuscaNome(const Config& config, QWidget* parent);

    QLabel* Label1;      // Digite
    QLineEdit* Edit1;    // começa com um branco, selecionado
    QTableView* DBGrid1;

    void Edit1Change();

protected:
    void FormClose() override;
    db::Dataset* m_tabela;

private:
    void FormCreate(bool ordemPorNome);
};
