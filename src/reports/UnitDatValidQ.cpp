/*
 * Lays out the list of products with an expiry date and stock, grouped by class, over records the
 * caller has already selected. Nothing is filtered or computed here: each cell shows its field as
 * it stands.
 */
#include "UnitDatValidQ.h"

#include "Formularios.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

TFormDatValidQ::TFormDatValidQ(const db::Registros& qProd, const lancador::DadosEmpresa& empresa)
{
    const auto dir = Alinhamento::Direita;
    const Coluna codigo{QStringLiteral("Codigo"), 0, 22}, nome{QStringLiteral("Nome"), 25, 80},
        unid{QStringLiteral("Unidade"), 108, 16}, validade{QStringLiteral("Validade"), 127, 18},
        estoque{QStringLiteral("Estoque"), 150, 24, dir};
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Validade"), &qProd, QPageSize::Letter);
    // The preview opens at a fixed 100 percent zoom.
    d.pagina.zoom = Pagina::Zoom::Percentual;
    d.pagina.zoomPercentual = 100;
    const Fonte f8 = Fonte().tamanho(8);
    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    // The page header also carries the print date and time.
    d.cabecalhoPagina =
        lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Relatório produtos com validade vencida"), empresa, oc);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {unid, QStringLiteral("Unidade")},
                                               {validade, QStringLiteral("Validade")},
                                               {estoque, QStringLiteral("Estoque")}},
                                              f8);
    // The empty 3-unit footer leaves a gap after each class group; the empty summary band leaves a
    // gap at the end.
    Grupo g = formularios::GrupoClasse(f8);
    g.rodape = Banda(3);
    d.grupos.append(g);
    d.detalhe = Banda(AlturaLinha(f8) + 0.4,
                      {Celula(codigo, QStringLiteral("CODIGO"), f8), Celula(nome, QStringLiteral("NOME"), f8),
                       Celula(unid, QStringLiteral("UNIDADE"), f8), Celula(validade, QStringLiteral("VALIDADE"), f8),
                       Celula(estoque, QStringLiteral("ESTOQUE"), f8)});
    d.sumario = Banda(3);
}
