/*
 * Builds the client listing from the shared register-listing layout, then replaces only its page
 * header with a smaller one.
 */
#include "UnitListCliQui.h"

#include "ListagemCadastro.h"

using namespace relatorio;

TFormListCliQui::TFormListCliQui(const db::Registros& tabela, const lancador::DadosEmpresa& empresa)
{
    QuickRep1 = ListagemCadastro(QStringLiteral("Listagem de Clientes"), tabela, QStringLiteral("NOME DO CLIENTE"));
    // Só o nome da empresa, o título sem o nome do programa e a data.
    const Fonte f8 = Fonte().tamanho(8);
    // This overwrites the header that ListagemCadastro set and keeps its columns and detail. The
    // company name sits at x 20, after its label at 0, and the date is printed as dd/MM/yy at x
    // 157.
    QuickRep1.cabecalhoPagina =
        Banda(14, {Rotulo(QStringLiteral("Titulo"), 0, 0, QStringLiteral("Listegem de Clientes"),
                          Fonte().tamanho(13).emNegrito()),
                   Rotulo(QStringLiteral("RotEmpresa"), 0, 7, QStringLiteral("EMPRESA"), f8),
                   Rotulo(QStringLiteral("Empresa"), 20, 7, empresa.empresa, f8),
                   Rotulo(QStringLiteral("RotData"), 145, 7, QStringLiteral("DATA"), f8),
                   DataHora(QStringLiteral("Data"), 157, 7, f8, QStringLiteral("dd/MM/yy"))});
}
