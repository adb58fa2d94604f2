/*
 * Technical sheet for one kit. It prints the TabKitProd rows as they currently stand, prices each
 * one from TabProd, and accumulates a total. The constructor opens the company table (the
 * destructor closes it) and lays out the page header, column header, detail and summary bands. It
 * also installs two antesImprimir callbacks that share the report variable "total": the detail
 * adds to it, and the summary prints it and then resets it. The caller fills QRLabelProduto and
 * QRLabelCustoTotal.
 */
#include "UnitImpPratoQui.h"

#include "UnitImpKits.h"
#include "common/UnitBiblioteca.h"
#include "data/UnitTabela.h"

using namespace relatorio;

TFormImpPratoQui::TFormImpPratoQui(TTabela& tabela) : m_tabela(tabela)
{
    m_tabela.TabEmpresa->abre();
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Ficha Tecnica");
    d.dados = tabela.TabKitProd;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.exportacoes = {Formato::Texto, Formato::Pdf, Formato::Planilha, Formato::Rtf};

    const Fonte f10 = Fonte().tamanho(10), f12 = Fonte().tamanho(12);
    const auto dir = Alinhamento::Direita;
    // Left edges of the three numeric columns, each kL = 30 wide: QUANT ends at 130, CUSTO at 165
    // and TOTAL at 195, which is also where the column rule ends.
    constexpr double kQuant = 100, kCusto = 135, kTotal = 165, kL = 30;

    Banda cabecalho(28);
    cabecalho.com(
        Rotulo(QStringLiteral("QRLabel1"), 0, 0, QStringLiteral("FICHA TÉCNICA"), Fonte().tamanho(13).emNegrito()));
    // Passing true adds the ESTADO caption, which moves the state value to x 84.
    BlocoEmpresaKits(cabecalho, *tabela.TabEmpresa, 7, true);
    cabecalho.com(Rotulo(QStringLiteral("RotData"), 145, 7, QStringLiteral("DATA"), Fonte().tamanho(8)))
        .com(DataHora(QStringLiteral("QRSysData1"), 157, 7, Fonte().tamanho(8)))
        .com(Rotulo(QStringLiteral("QRLabel7"), 0, 22, QStringLiteral("Produto"), f10))
        .com(Rotulo(QRLabelProduto, 20, 22, QString(), f10));
    d.cabecalhoPagina = cabecalho;

    d.cabecalhoColunas =
        Banda(7, {Rotulo(QStringLiteral("QRLabel2"), 0, 0.5, QStringLiteral("CODIGO"), f12, dir, 22),
                  Rotulo(QStringLiteral("QRLabel3"), 26, 0.5, QStringLiteral("PRODUTO"), f12),
                  Rotulo(QStringLiteral("QRLabel4"), kQuant, 0.5, QStringLiteral("QUANT."), f12, dir, kL),
                  Rotulo(QStringLiteral("QRLabel5"), kCusto, 0.5, QStringLiteral("CUSTO"), f12, dir, kL),
                  Rotulo(QStringLiteral("QRLabel6"), kTotal, 0.5, QStringLiteral("TOTAL"), f12, dir, kL),
                  LinhaH(QStringLiteral("QRShape1"), 0, 6.5, kTotal + kL)});

    d.detalhe = Banda(5, {CampoDado(QStringLiteral("QRDBText1"), 0, 0.5, QStringLiteral("CODPROD"), f10, dir, 22),
                          CampoDado(QStringLiteral("QRDBText2"), 26, 0.5, QStringLiteral("NOME"), f10),
                          Rotulo(QStringLiteral("QRLabel9"), kQuant, 0.5, QString(), f10, dir, kL),
                          Rotulo(QStringLiteral("QRLabel10"), kCusto, 0.5, QString(), f10, dir, kL),
                          Rotulo(QStringLiteral("QRLabel11"), kTotal, 0.5, QString(), f10, dir, kL)});
    // O custo de cada linha é o do produto; linha cujo produto já não existe custa 0, como na tela de kits.
    // O total corrente é da composição: imprimir de novo começa do zero.
    const db::Dataset* produtos = tabela.TabProd;
    d.detalhe->antesImprimir = [produtos](Contexto& c) {
        const double quant = c.real(QStringLiteral("QUANT"));
        // CUSTO is looked up in the product row whose CODIGO equals this line's CODPROD.
        const double custo =
            produtos->procura(QStringLiteral("CODIGO"), c.valor(QStringLiteral("CODPROD")), QStringLiteral("CUSTO"))
                .toDouble();
        // Quantity is shown with eight decimals in 13 characters, and money with two decimals in
        // 12. For example, QUANT 2.5 with CUSTO 4 prints a line total of 10 and adds 10 to
        // "total".
        c.define(QStringLiteral("QRLabel9"), AlinhaDir(QStringLiteral("#,##0.00000000"), 13, quant));
        c.define(QStringLiteral("QRLabel10"), AlinhaDir(QStringLiteral("#,##0.00"), 12, custo));
        c.define(QStringLiteral("QRLabel11"), AlinhaDir(QStringLiteral("#,##0.00"), 12, quant * custo));
        c.var(QStringLiteral("total")) += quant * custo;
    };

    // QRShape2 runs from 135 to 195, under the CUSTO and TOTAL columns only.
    d.sumario = Banda(
        22, {LinhaH(QStringLiteral("QRShape2"), kCusto, 0.5, kTotal + kL - kCusto),
             Rotulo(QStringLiteral("QRLabel12"), kCusto - 10, 2, QStringLiteral("TOTAL GERAL"), f12, dir, 40),
             Rotulo(QStringLiteral("QRLabel13"), kTotal, 2, QString(), f12, dir, kL),
             Rotulo(QStringLiteral("QRLabel14"), kCusto - 10, 10, QStringLiteral("Custo da Composição"), f10, dir, 40),
             Rotulo(QStringLiteral("QRLabel15"), kTotal, 10, QString(), f10, dir, kL),
             Rotulo(QStringLiteral("QRLabel16"), kCusto - 10, 15, QStringLiteral("Custo Total"), f10, dir, 40),
             Rotulo(QRLabelCustoTotal, kTotal, 15, QString(), f10, dir, kL)});
    d.sumario->antesImprimir = [](Contexto& c) {
        // TOTAL GERAL and Custo da Composição both show the same running sum. Custo Total shows
        // the kit's VALOT, which the caller sets.
        const QString total = AlinhaDir(QStringLiteral("#,##0.00"), 12, c.var(QStringLiteral("total")));
        c.define(QStringLiteral("QRLabel13"), total);
        c.define(QStringLiteral("QRLabel15"), total);
        c.var(QStringLiteral("total")) = 0;
    };
}

TFormImpPratoQui::~TFormImpPratoQui()
{
    m_tabela.TabEmpresa->fecha();
}
