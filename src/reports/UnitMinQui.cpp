/*
 * Builds the minimum-stock report over tabProd. It uses a Letter page, a header without a date,
 * six column titles and one group per class. Each detail row holds code, name, unit, current
 * balance, minimum and cost, followed by a short horizontal line. Exports are limited to
 * spreadsheet, RTF and text.
 */
#include "UnitMinQui.h"

#include "Formularios.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

TFormMinQui::TFormMinQui(const db::Registros& tabProd, const lancador::DadosEmpresa& empresa)
{
    const auto dir = Alinhamento::Direita;
    // Columns are in mm: code 0–20, name 24–94 and unit 96–104. Then come three right-aligned
    // numbers: 106–128, 130–152 and 154–174.
    const Coluna codigo{QStringLiteral("Codigo"), 0, 20, dir}, nome{QStringLiteral("Nome"), 24, 70},
        unid{QStringLiteral("Unidade"), 96, 8}, atual{QStringLiteral("Atual"), 106, 22, dir},
        minimo{QStringLiteral("Minimo"), 130, 22, dir}, custo{QStringLiteral("Custo"), 154, 20, dir};
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Estoque Minimo"), &tabProd, QPageSize::Letter,
                          {Formato::Planilha, Formato::Rtf, Formato::Texto});
    const Fonte f8 = Fonte().tamanho(8);
    d.cabecalhoPagina = formularios::CabecalhoSemData(QStringLiteral("Quorvel - Estoque Minimo"), empresa);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {unid, QStringLiteral("Und")},
                                               {atual, QStringLiteral("ATUAL")},
                                               {minimo, QStringLiteral("MINIMO")},
                                               {custo, QStringLiteral("CUSTO")}},
                                              f8);
    // GrupoClasse gets no group table here, whereas the general listing and the sale table pass
    // tabTipos.
    Grupo g = formularios::GrupoClasse(f8);
    g.rodape = Banda(3);
    d.grupos.append(g);
    // The current-balance cell reads the estgeral field. The line Traco starts at x 178, right of
    // the cost column's end at 174, and is 17.9 long, so it ends at 195.9. It sits one line height
    // down, inside a row one unit taller than the text.
    d.detalhe = Banda(AlturaLinha(f8) + 1,
                      {Celula(codigo, QStringLiteral("codigo"), f8), Celula(nome, QStringLiteral("nome"), f8),
                       Celula(unid, QStringLiteral("unidade"), f8), Celula(atual, QStringLiteral("estgeral"), f8),
                       Celula(minimo, QStringLiteral("minimo"), f8), Celula(custo, QStringLiteral("CUSTO"), f8),
                       LinhaH(QStringLiteral("Traco"), 178, AlturaLinha(f8), 17.9)});
}
