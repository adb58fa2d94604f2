/*
 * Builds the report definition for the general product listing. It sets up a Letter page over
 * qProd, a company header with date and time, and column titles. It adds one group per class,
 * which also receives tabTipos, and a detail row of code, name and unit, all in 8-point type.
 */
#include "UnitLGeral.h"

#include "Formularios.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

TFormLGeral::TFormLGeral(const db::Registros& qProd, const db::Registros& tabTipos,
                         const lancador::DadosEmpresa& empresa)
{
    // Columns are in mm from the left margin: the code runs 0–22 and is right-aligned, the name
    // 25–125 and the unit 128–148, with a 3 mm gap between columns.
    const Coluna codigo{QStringLiteral("Codigo"), 0, 22, Alinhamento::Direita}, nome{QStringLiteral("Nome"), 25, 100},
        unid{QStringLiteral("Unidade"), 128, 20};
    Definicao& d = QuickRep1;
    // Base replaces the whole definition, so it has to come before every field set below, or it
    // would wipe them.
    d = formularios::Base(QStringLiteral("Listagem Geral dos Produtos"), &qProd, QPageSize::Letter);
    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    d.cabecalhoPagina =
        lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Listagem Geral dos Produtos"), empresa, oc);
    const Fonte f8 = Fonte().tamanho(8);
    d.cabecalhoColunas = formularios::Titulos(
        {{codigo, QStringLiteral("CODIGO")}, {nome, QStringLiteral("PRODUTO")}, {unid, QStringLiteral("Unidade")}}, f8);
    Grupo g = formularios::GrupoClasse(f8, &tabTipos);
    // The group footer is an empty band 3 high, which only leaves a gap after each group.
    g.rodape = Banda(3);
    d.grupos.append(g);
    // The row height is the 8-point line height plus 0.4 of spacing.
    d.detalhe = Banda(AlturaLinha(f8) + 0.4,
                      {Celula(codigo, QStringLiteral("CODIGO"), f8), Celula(nome, QStringLiteral("NOME"), f8),
                       Celula(unid, QStringLiteral("UNIDADE"), f8)});
}
