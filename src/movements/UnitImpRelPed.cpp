/*
 * Builds the purchase order summary print definition on Letter paper, with RTF, spreadsheet, PDF
 * and text export. The page header comes from lancador::CabecalhoEmpresa, with page numbering and
 * the period in the date slot. A headings band follows, then one detail line for each row of
 * tabFiltro; there is no summary band. The address of tabFiltro is kept, so the rows must outlive
 * any use of the definition.
 */
#include "UnitImpRelPed.h"

#include "common/UnitBiblioteca.h"

using namespace relatorio;

TFormImpRelPed::TFormImpRelPed(const db::Registros& tabFiltro, const lancador::DadosEmpresa& empresa,
                               const QString& periodo)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Resumo de Pedido de Compra");
    d.dados = &tabFiltro;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.pagina.zoom = Pagina::Zoom::LarguraPagina;
    d.exportacoes = {Formato::Rtf, Formato::Planilha, Formato::Pdf, Formato::Texto};

    lancador::OpcoesCabecalho oc;
    oc.pagina = true;
    oc.data = periodo;
    Banda cab = lancador::CabecalhoEmpresa(QStringLiteral(": RESUMO DE PEDIDO DE COMPRA :"), empresa, oc);
    // O período ocupa o lugar do texto "DATA".
    cab.elemento(QStringLiteral("RotData"))->visivel = false;
    // Moving the period 12 mm left puts it where the hidden label stood.
    cab.elemento(QStringLiteral("Data"))->x -= 12;
    d.cabecalhoPagina = cab;

    const Fonte f8 = Fonte().tamanho(8);
    const Fonte f8n = Fonte().tamanho(8).emNegrito();
    const auto dir = Alinhamento::Direita;
    // Heading x positions match the detail fields below; VALOR is right-aligned in the same 30 mm
    // as the Valor field, so both end at 130 mm.
    d.cabecalhoColunas = Banda(6, {Rotulo(QStringLiteral("ColData"), 0, 1, QStringLiteral("DATA"), f8n),
                                   Rotulo(QStringLiteral("ColFornecedor"), 22, 1, QStringLiteral("FORNECEDOR"), f8n),
                                   Rotulo(QStringLiteral("ColValor"), 100, 1, QStringLiteral("VALOR"), f8n, dir, 30),
                                   Rotulo(QStringLiteral("ColPrazo"), 140, 1, QStringLiteral("PRAZO"), f8n),
                                   Rotulo(QStringLiteral("ColEntrega"), 170, 1, QStringLiteral("ENTREGA"), f8n),
                                   LinhaH(QStringLiteral("LinhaColunas"), 0, 5.5, 195)});
    d.detalhe =
        Banda(4.5, {CampoDado(QStringLiteral("Data"), 0, 0.5, QStringLiteral("Data"), f8),
                    CampoDado(QStringLiteral("Fornecedor"), 22, 0.5, QStringLiteral("Fornecedor"), f8),
                    CampoDado(QStringLiteral("Valor"), 100, 0.5, QStringLiteral("Valor"), f8, dir, 30,
                              [](const QVariant& v) { return FormataFigura(QStringLiteral("0.00"), v.toDouble()); }),
                    CampoDado(QStringLiteral("Prazo"), 140, 0.5, QStringLiteral("Prazo"), f8),
                    CampoDado(QStringLiteral("Vencimento"), 170, 0.5, QStringLiteral("Vencimento"), f8)});
}
