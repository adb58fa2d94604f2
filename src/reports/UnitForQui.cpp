/*
 * Builds the supplier listing from the shared ListagemCadastro layout, then replaces its page
 * header with the company header showing the date and time.
 */
#include "UnitForQui.h"

#include "ListagemCadastro.h"

TFormForQui::TFormForQui(const db::Registros& tabela, const lancador::DadosEmpresa& empresa)
{
    QuickRep1 = ListagemCadastro(QStringLiteral("Listagem Fornecedor"), tabela, QStringLiteral("NOME DO FORNECEDOR"));
    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    QuickRep1.cabecalhoPagina =
        lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Listegem de Fornecedores"), empresa, oc);
}
