/*
 * Lays out the stock-counting sheet over records that are already filled. Each row shows a
 * product's code, name, location, unit, supplier, minimum and current stock, followed by a line
 * for writing the counted amount. Rows are grouped by class. The definition only describes the
 * layout: the caller passes the records and shows QuickRep1.
 */
#include "UnitConQui.h"

#include "Formularios.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

TFormConQui::TFormConQui(const db::Registros& rela, const lancador::DadosEmpresa& empresa)
{
    const auto dir = Alinhamento::Direita;
    // Each column is a name, a left position, a width and, for codes and numbers, right alignment.
    // Headings and cells share these values, so they stay lined up.
    const Coluna codigo{QStringLiteral("Codigo"), 0, 20, dir}, nome{QStringLiteral("Nome"), 23, 64},
        local{QStringLiteral("Local"), 89, 12}, unid{QStringLiteral("Unidade"), 103, 8},
        fornec{QStringLiteral("Fornecedor"), 112, 14, dir}, minimo{QStringLiteral("Minimo"), 128, 18, dir},
        atual{QStringLiteral("Atual"), 148, 18, dir};
    Definicao& d = QuickRep1;
    // Base replaces the whole definition, so it must come before any band is set; placed later, it
    // would wipe them.
    d = formularios::Base(QStringLiteral("Contar Estoque"), &rela, QPageSize::Letter);
    const Fonte f7 = Fonte().tamanho(7);
    d.cabecalhoPagina = formularios::CabecalhoSemData(QStringLiteral("Quorvel - Contar Estoque"), empresa, 7);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {local, QStringLiteral("LOCAL")},
                                               {unid, QStringLiteral("Und")},
                                               {fornec, QStringLiteral("FORNEC.")},
                                               {minimo, QStringLiteral("MINIMO")},
                                               {atual, QStringLiteral("ATUAL")}},
                                              f7);
    Grupo g = formularios::GrupoClasse(f7);
    g.rodape = Banda(3);
    d.grupos.append(g);
    // The Minimo and Atual cells have no field, so antesImprimir fills them for each row. The line
    // sits at the bottom edge of the row, in the blank space to the right of Atual, where the
    // counted quantity is written.
    d.detalhe = Banda(AlturaLinha(f7) + 1.5,
                      {Celula(codigo, QStringLiteral("CODIGO"), f7), Celula(nome, QStringLiteral("NOME"), f7),
                       Celula(local, QStringLiteral("LOCACAO"), f7), Celula(unid, QStringLiteral("UNIDADE"), f7),
                       Celula(fornec, QStringLiteral("FORNECEDOR"), f7), Celula(minimo, {}, f7), Celula(atual, {}, f7),
                       LinhaH(QStringLiteral("Traco"), 170, AlturaLinha(f7), 25.9)});
    // Runs before each detail row and formats both numbers with the one-decimal, grouped mask.
    // ESTOQUE holds the balance that MontaContar stored.
    d.detalhe->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("Minimo"),
                 formularios::Figura(QStringLiteral("##,##0.0"), c.real(QStringLiteral("MINIMO"))));
        c.define(QStringLiteral("Atual"),
                 formularios::Figura(QStringLiteral("##,##0.0"), c.real(QStringLiteral("ESTOQUE"))));
    };
}
