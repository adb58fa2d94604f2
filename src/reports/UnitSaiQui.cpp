/*
 * Builds the exit movement report over qFic: a header carrying the period as typed, six columns
 * and one row per record, with no groups. The detail callback formats the name, the prices and the
 * quantity. It also sums sale value, cost value and quantity into report variables, which the
 * summary prints and then clears.
 */
#include "UnitSaiQui.h"

#include "Formularios.h"
#include "db/Conversao.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;
using formularios::Figura;

TFormSaiQui::TFormSaiQui(const db::Registros& qFic, const lancador::DadosEmpresa& empresa, const QString& periodo)
{
    const auto dir = Alinhamento::Direita;
    // Columns are in mm. The three numbers are right-aligned, at 24, 24 and 26 wide, and the last
    // one ends at 190.
    const Coluna codigo{QStringLiteral("Codigo"), 0, 20, dir}, data{QStringLiteral("DataMov"), 23, 15},
        nome{QStringLiteral("Nome"), 40, 70}, venda{QStringLiteral("Venda"), 112, 24, dir},
        custo{QStringLiteral("Custo"), 138, 24, dir}, qtd{QStringLiteral("Saidas"), 164, 26, dir};
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Relatorio de Saidas"), &qFic, QPageSize::Letter);
    const Fonte f9 = Fonte().tamanho(9);
    d.cabecalhoPagina =
        formularios::CabecalhoPeriodo(QStringLiteral("Quorvel - Relatorio de Saidas"), empresa, periodo);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {data, QStringLiteral("DATA")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {venda, QStringLiteral("Valor")},
                                               {custo, QStringLiteral("Custo")},
                                               {qtd, QStringLiteral("Saidas")}},
                                              f9);
    // Only code and date are bound to fields. The other four cells take their text from the
    // callback below, which addresses them by the column names Nome, Venda, Custo and Saidas.
    d.detalhe = Banda(AlturaLinha(f9) + 0.4,
                      {Celula(codigo, QStringLiteral("CODIGO"), f9), Celula(data, QStringLiteral("DATA"), f9),
                       Celula(nome, {}, f9), Celula(venda, {}, f9), Celula(custo, {}, f9), Celula(qtd, {}, f9)});
    d.detalhe->antesImprimir = [](Contexto& c) {
        // VENDA is the sale price and VALOR the unit cost. Both totals are weighted by SAIDA; for
        // example, 3 units at 10.00 add 30.00 to venda.
        const double preco = c.real(QStringLiteral("VENDA")), unitario = c.real(QStringLiteral("VALOR")),
                     saida = c.real(QStringLiteral("SAIDA"));
        // The name is cut to 30 characters before it goes into its 70 mm column.
        c.define(QStringLiteral("Nome"), db::Corta(c.texto(QStringLiteral("NOME")), 30));
        c.define(QStringLiteral("Venda"), Figura(QStringLiteral("0.00"), preco));
        c.define(QStringLiteral("Custo"), Figura(QStringLiteral("0.00"), unitario));
        c.define(QStringLiteral("Saidas"), Figura(QStringLiteral("##,##0.00"), saida));
        c.var(QStringLiteral("venda")) += preco * saida;
        c.var(QStringLiteral("custo")) += unitario * saida;
        c.var(QStringLiteral("qtd")) += saida;
    };
    const Fonte f9n = Fonte().tamanho(9).emNegrito();
    // The total line starts at the sale column and ends at 195.9, past the quantity column's end
    // at 190.
    d.sumario = Banda(7, {LinhaH(QStringLiteral("LinhaTotal"), venda.x, 0.5, 195.9 - venda.x),
                          Rotulo(QStringLiteral("TotalVenda"), venda.x, 1.5, QString(), f9n, dir, venda.largura),
                          Rotulo(QStringLiteral("TotalCusto"), custo.x, 1.5, QString(), f9n, dir, custo.largura),
                          Rotulo(QStringLiteral("TotalSaidas"), qtd.x, 1.5, QString(), f9n, dir, qtd.largura)});
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("TotalVenda"), Figura(QStringLiteral("0.00"), c.var(QStringLiteral("venda"))));
        c.define(QStringLiteral("TotalCusto"), Figura(QStringLiteral("0.00"), c.var(QStringLiteral("custo"))));
        c.define(QStringLiteral("TotalSaidas"), Figura(QStringLiteral("##,##0.00"), c.var(QStringLiteral("qtd"))));
        // The three sums are cleared only after all three have been printed above.
        c.var(QStringLiteral("venda")) = c.var(QStringLiteral("custo")) = c.var(QStringLiteral("qtd")) = 0;
    };
}
