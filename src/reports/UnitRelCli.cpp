#include "UnitRelCli.h"

#include "UnitListCliQui.h"
#include "report/preview/VisualizarImpressao.h"

// Client list launcher: the cadastro listing dialog set to the CLIENTES table. Mostra builds
// TFormListCliQui over the loaded table and the company data, then previews it.
TFormRelCli::TFormRelCli(QWidget* parent)
    : LancadorCadastro(QStringLiteral("FormRelCli"), QStringLiteral("Relação de Clientes"),
                       QStringLiteral("Listagem de Clientes"), QStringLiteral("CLIENTES"), parent)
{
}

void TFormRelCli::Mostra()
{
    TFormListCliQui rel(*Tabela, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
}
