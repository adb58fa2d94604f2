/*
 * Builds the sale price table over qProd. It uses a header without a date, with a right-aligned
 * date added at the top right, and five column titles. It adds one group per class, named from
 * tabTipos, and rows of code, reference, name, unit and price.
 */
#include "UnitVenQui.h"

#include "Formularios.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

TFormVenQui::TFormVenQui(const db::Registros& qProd, const db::Registros& tabTipos,
                         const lancador::DadosEmpresa& empresa)
{
    const auto dir = Alinhamento::Direita;
    // Columns are in mm: the name spans 55–145 and the right-aligned price 160–190.
    const Coluna codigo{QStringLiteral("Codigo"), 0, 22, dir}, ref{QStringLiteral("Referencia"), 25, 28},
        nome{QStringLiteral("Nome"), 55, 90}, unid{QStringLiteral("Unidade"), 147, 10},
        venda{QStringLiteral("Venda"), 160, 30, dir};
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Tabela de Venda"), &qProd, QPageSize::Letter);
    Banda cab = formularios::CabecalhoSemData(QStringLiteral("Quorvel - Tabela de Venda"), empresa);
    // The date is added to the shared header at x 160 with width 35.9, so its right edge is at
    // 195.9. It is printed as dd/MM/yy in 10-point type.
    cab.com(DataHora(QStringLiteral("Data"), 160, 7, Fonte().tamanho(10), QStringLiteral("dd/MM/yy"), dir, 35.9));
    d.cabecalhoPagina = cab;
    const Fonte f9 = Fonte().tamanho(9);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {ref, QStringLiteral("REF.")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {unid, QStringLiteral("Und")},
                                               {venda, QStringLiteral("VENDA")}},
                                              f9);
    // Group headers use 8-point type while the rows use 9.
    Grupo g = formularios::GrupoClasse(Fonte().tamanho(8), &tabTipos);
    g.rodape = Banda(3);
    d.grupos.append(g);
    // The price column reads VALOR.
    d.detalhe = Banda(AlturaLinha(f9) + 0.4,
                      {Celula(codigo, QStringLiteral("CODIGO"), f9), Celula(ref, QStringLiteral("REFERENCIA"), f9),
                       Celula(nome, QStringLiteral("NOME"), f9), Celula(unid, QStringLiteral("UNIDADE"), f9),
                       Celula(venda, QStringLiteral("VALOR"), f9)});
    // An empty summary 3 high only leaves a gap at the end.
    d.sumario = Banda(3);
}
