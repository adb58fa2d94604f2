#include "UnitRelFor.h"

#include "UnitForQui.h"
#include "report/preview/VisualizarImpressao.h"

// Supplier list launcher: the cadastro listing dialog set to the FORNECEDOR table. Mostra builds
// TFormForQui over the loaded table and the company data, then previews it.
TFormRelFor::TFormRelFor(QWidget* parent)
    : LancadorCadastro(QStringLiteral("FormRelFor"), QStringLiteral("Relacao de Fornecedor"),
                       QStringLiteral("Listagem de Fornecedor"), QStringLiteral("FORNECEDOR"), parent)
{
}

void TFormRelFor::Mostra()
{
    TFormForQui rel(*Tabela, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
}
