/*
 * Lays out the stock entry list for a period. Each row is one movement with its code, date, name,
 * location, unit value and quantity, and a summary shows the total value. Rows are formatted and
 * summed as they print, through a report variable shared by the detail and summary bands.
 */
#include "UnitEntQui.h"

#include "Formularios.h"
#include "db/Conversao.h"

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;
using formularios::Figura;

TFormEntQui::TFormEntQui(const db::Registros& qFic, const lancador::DadosEmpresa& empresa, const QString& periodo)
{
    const auto dir = Alinhamento::Direita;
    const Coluna codigo{QStringLiteral("Codigo"), 0, 20, dir}, data{QStringLiteral("DataMov"), 23, 14},
        nome{QStringLiteral("Nome"), 39, 62}, local{QStringLiteral("Local"), 103, 22},
        valor{QStringLiteral("Valor"), 127, 24, dir}, qtd{QStringLiteral("Entrada"), 153, 24, dir};
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Relatorio de Entradas"), &qFic, QPageSize::Letter);
    const Fonte f8 = Fonte().tamanho(8);
    d.cabecalhoPagina =
        formularios::CabecalhoPeriodo(QStringLiteral("Quorvel - Relatorio de Entradas"), empresa, periodo);
    d.cabecalhoColunas = formularios::Titulos({{codigo, QStringLiteral("CODIGO")},
                                               {data, QStringLiteral("DATA")},
                                               {nome, QStringLiteral("PRODUTO")},
                                               {local, QStringLiteral("Local/Estoque")},
                                               {valor, QStringLiteral("Valor")},
                                               {qtd, QStringLiteral("Entrada")}},
                                              f8);
    // The name, value and quantity cells have no field; antesImprimir fills them.
    d.detalhe = Banda(AlturaLinha(f8) + 0.4,
                      {Celula(codigo, QStringLiteral("CODIGO"), f8), Celula(data, QStringLiteral("DATA"), f8),
                       Celula(nome, {}, f8), Celula(local, QStringLiteral("LOCACAO"), f8), Celula(valor, {}, f8),
                       Celula(qtd, {}, f8)});
    // The name is cut to 30 characters, the unit value gets two decimals and the quantity one.
    // Each row adds value times quantity to total: 10.00 by 3, then 2.50 by 4, leaves 40.00.
    d.detalhe->antesImprimir = [](Contexto& c) {
        const double unitario = c.real(QStringLiteral("VALOR")), entrada = c.real(QStringLiteral("ENTRADA"));
        c.define(QStringLiteral("Nome"), db::Corta(c.texto(QStringLiteral("NOME")), 30));
        c.define(QStringLiteral("Valor"), Figura(QStringLiteral("0.00"), unitario));
        c.define(QStringLiteral("Entrada"), Figura(QStringLiteral("##,##0.0"), entrada));
        c.var(QStringLiteral("total")) += unitario * entrada;
    };
    // The rule and the total share the Valor column's position and width, so the total lines up
    // under the values.
    d.sumario = Banda(7, {LinhaH(QStringLiteral("LinhaTotal"), valor.x, 0.5, valor.largura),
                          Rotulo(QStringLiteral("RotTotal"), local.x, 1.5, QStringLiteral("Total"), f8),
                          Rotulo(QStringLiteral("Total"), valor.x, 1.5, QString(), f8, dir, valor.largura)});
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("Total"), Figura(QStringLiteral("##,##0.00"), c.var(QStringLiteral("total"))));
        // Reset after printing, so another pass over the same definition does not add onto this
        // total.
        c.var(QStringLiteral("total")) = 0;
    };
}
