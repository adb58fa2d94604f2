/*
 * Builds the inventory report definition over a product table that is already ordered. It has a
 * company header reworked to show the inventory date, the page number and the price label, then
 * column titles, one row per product, a footer per group and a grand total. The detail band's
 * antesImprimir adds each row's value to "grupo" and "geral". The group footer prints "grupo" and
 * then zeroes it, and the summary prints "geral" and zeroes both, so the totals are only right
 * when the rows arrive grouped.
 */
#include "UnitInvQui.h"

#include "Formularios.h"
#include "common/UnitBiblioteca.h"

using namespace relatorio;
using formularios::Coluna;
using formularios::Figura;

namespace {
const auto kDir = Alinhamento::Direita;
// Each column has its x and largura; Valor ends at 168 + 27.9 = 195.9, the right edge also used by
// the total rules below.
const Coluna kCodigo{QStringLiteral("Codigo"), 0, 20, kDir}, kNome{QStringLiteral("Nome"), 24, 76},
    kUnid{QStringLiteral("Unidade"), 102, 8}, kQtd{QStringLiteral("Quantidade"), 112, 24, kDir},
    kUnit{QStringLiteral("Unitario"), 139, 26, kDir}, kValor{QStringLiteral("Valor"), 168, 27.9, kDir};

} // namespace

TFormInvQui::TFormInvQui(const db::Registros& qProd, const lancador::DadosEmpresa& empresa, const QString& data,
                         Preco preco)
{
    Definicao& d = QuickRep1;
    d = formularios::Base(QStringLiteral("Inventario"), &qProd, QPageSize::Letter);

    const Fonte f8 = Fonte().tamanho(8), f10 = Fonte().tamanho(10);
    // Indexed by int(preco), so the order must match the enum: Medio, Custo, Venda.
    const QString precos[] = {QStringLiteral("C.Medio"), QStringLiteral("Custo"), QStringLiteral("Venda")};
    lancador::OpcoesCabecalho oc;
    oc.data = data;
    Banda cab = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Inventário"), empresa, oc);
    // "INVENTÁRIO :" com a data e "Pagina :" com o número, em 10 pontos, no lugar de "DATA".
    Elemento* rot = cab.elemento(QStringLiteral("RotData"));
    rot->texto = QStringLiteral("INVENTÁRIO :");
    rot->fonte = f10;
    rot->x = 130;
    Elemento* dt = cab.elemento(QStringLiteral("Data"));
    dt->fonte = f10;
    dt->x = 155;
    // A primeira página de cada composição é a 0002.
    cab.com(Rotulo(QStringLiteral("RotPagina"), 130, 12, QStringLiteral("Pagina :"), f10))
        .com(NumeroPagina(QStringLiteral("Pagina"), 145, 12, f10, 2,
                          [](int n) { return FormataFigura(QStringLiteral("0000"), n); }))
        .com(Rotulo(QStringLiteral("TipoPreco"), 168, 17.5, precos[int(preco)], f8, kDir, 27.9));
    d.cabecalhoPagina = cab;

    d.cabecalhoColunas = formularios::Titulos({{kCodigo, QStringLiteral("CODIGO")},
                                               {kNome, QStringLiteral("PRODUTO")},
                                               {kUnid, QStringLiteral("Und")},
                                               {kQtd, QStringLiteral("QTD")},
                                               {kUnit, QStringLiteral("VL. UNITARIO")},
                                               {kValor, QStringLiteral("SALDO")}},
                                              f8);
    Grupo g = formularios::GrupoClasse(f8);
    // The group rule runs from kUnit.x = 139 to 195.9, so it is 56.9 wide and covers the Unitario
    // and Valor columns.
    g.rodape = Banda(6, {LinhaH(QStringLiteral("LinhaGrupo"), kUnit.x, 0.5, 195.9 - kUnit.x),
                         Rotulo(QStringLiteral("RotTotal"), kUnit.x, 1.2, QStringLiteral("TOTAL"), f8),
                         Rotulo(QStringLiteral("ValorGrupo"), kValor.x, 1.2, QString(), f8, kDir, kValor.largura)});
    // Zeroing after printing makes each group total start from 0 for the next group.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("ValorGrupo"), Figura(QStringLiteral("##,##0.00"), c.var(QStringLiteral("grupo"))));
        c.var(QStringLiteral("grupo")) = 0;
    };
    d.grupos.append(g);

    // Codigo, Nome and Unidade come straight from fields; the three numeric cells are filled by
    // antesImprimir.
    d.detalhe = Banda(AlturaLinha(f8) + 0.4,
                      {formularios::Celula(kCodigo, QStringLiteral("CODIGO"), f8),
                       formularios::Celula(kNome, QStringLiteral("NOME"), f8),
                       formularios::Celula(kUnid, QStringLiteral("UNIDADE"), f8), formularios::Celula(kQtd, {}, f8),
                       formularios::Celula(kUnit, {}, f8), formularios::Celula(kValor, {}, f8)});
    const QString campoPreco = preco == Preco::Medio   ? QStringLiteral("MEDIO")
                               : preco == Preco::Custo ? QStringLiteral("CUSTO")
                                                       : QStringLiteral("VALOR");
    d.detalhe->antesImprimir = [campoPreco](Contexto& c) {
        const double qtd = c.real(QStringLiteral("ESTGERAL"));
        const double unitario = c.real(campoPreco);
        // Example: under Preco::Medio, an ESTGERAL of 12.5 with a MEDIO of 4.00 gives 50.00, which
        // is added to both totals; Venda reads the VALOR field.
        const double valor = qtd * unitario;
        c.define(QStringLiteral("Quantidade"), Figura(QStringLiteral("##,##0.0"), qtd));
        c.define(QStringLiteral("Unitario"), Figura(QStringLiteral("##,##0.00"), unitario));
        c.define(QStringLiteral("Valor"), Figura(QStringLiteral("##,##0.00"), valor));
        c.var(QStringLiteral("grupo")) += valor;
        c.var(QStringLiteral("geral")) += valor;
    };

    const Fonte f8n = Fonte().tamanho(8).emNegrito();
    d.sumario = Banda(7, {LinhaH(QStringLiteral("LinhaGeral"), kUnit.x, 0.5, 195.9 - kUnit.x),
                          Rotulo(QStringLiteral("RotTotalGeral"), kUnit.x, 1.5, QStringLiteral("TOTAL GERAL"), f8n),
                          Rotulo(QStringLiteral("ValorGeral"), kValor.x, 1.5, QString(), f8n, kDir, kValor.largura)});
    // Resetting both variables here means a second print from the preview starts from 0 again.
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("ValorGeral"), Figura(QStringLiteral("##,##0.00"), c.var(QStringLiteral("geral"))));
        c.var(QStringLiteral("geral")) = 0;
        c.var(QStringLiteral("grupo")) = 0;
    };
}
