/*
 * Builds the printed ficha definition over TabFicha: a company header with product and period, a
 * band of column titles, one detail band per row and a summary band with the period totals. The
 * detail band's antesImprimir keeps three running sums in Contexto variables, and the summary
 * reads two of them, so the totals depend on every detail row having been processed first.
 */
#include "UnitFicQui.h"

using namespace relatorio;
using lancador::Numero;

namespace {
// Horizontal column positions in report units. Entrada, Saida and Estoque start 24 apart, exactly
// kLNumero, so each right-aligned number fills its slot, and the last slot ends at 166 + 24 = 190.
constexpr double kData = 0, kHistorico = 16, kLHistorico = 52, kLote = 70, kCliente = 88, kCCusto = 102;
constexpr double kEntrada = 118, kSaida = 142, kEstoque = 166, kLNumero = 24;
const QString kQtd = QStringLiteral("##,##0.0");
} // namespace

TFormFicQui::TFormFicQui(const db::Registros& tab, const lancador::DadosEmpresa& empresa, const QString& produto,
                         const QString& periodo, double abertura)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Ficha de Movimento");
    // Only the address of tab is kept, so the table must stay alive while QuickRep1 is previewed
    // or printed.
    d.dados = &tab;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.exportacoes = {Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Pdf};

    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    oc.rotuloQuarta = produto;
    Banda cab = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Ficha de Movimento"), empresa, oc);
    cab.com(Rotulo(QStringLiteral("Periodo"), 145, 21, periodo, Fonte().tamanho(8)));
    d.cabecalhoPagina = cab;

    Fonte f8;
    f8.nome = QStringLiteral("Lucida Console");
    f8.pontos = 8;
    const auto dir = Alinhamento::Direita;
    auto col = [&](const char* nome, double x, const char* texto, bool direita = false) {
        return direita ? Rotulo(QString::fromLatin1(nome), x, 0.5, QString::fromUtf8(texto), f8, dir, kLNumero)
                       : Rotulo(QString::fromLatin1(nome), x, 0.5, QString::fromUtf8(texto), f8);
    };
    // The rule under the titles spans from 0 to kEstoque + kLNumero = 190, the right edge of the
    // last number.
    d.cabecalhoColunas = Banda(5, {col("ColData", kData, "Data"), col("ColHistorico", kHistorico, "Historico"),
                                   col("ColLote", kLote, "Lote"), col("ColCliente", kCliente, "Cliente"),
                                   col("ColCCusto", kCCusto, "C Custo"), col("ColEntrada", kEntrada, "Entrada", true),
                                   col("ColSaida", kSaida, "Saida", true), col("ColEstoque", kEstoque, "Estoque", true),
                                   LinhaH(QStringLiteral("LinhaColunas"), 0, 4.5, kEstoque + kLNumero)});

    const Fonte f7 = Fonte().tamanho(7);
    // The text columns come straight from the ficha fields; the three numeric labels start empty
    // and are filled for each row by antesImprimir.
    d.detalhe = Banda(
        4, {CampoDado(QStringLiteral("Data"), kData, 0, QStringLiteral("Data"), f7),
            CampoDado(QStringLiteral("Historico"), kHistorico, 0, QStringLiteral("Historico"), f7, {}, kLHistorico),
            CampoDado(QStringLiteral("Lote"), kLote, 0, QStringLiteral("LOTE"), f7),
            CampoDado(QStringLiteral("Cliente"), kCliente, 0, QStringLiteral("Cliente"), f7),
            CampoDado(QStringLiteral("CCusto"), kCCusto, 0, QStringLiteral("CCusto"), f7),
            Rotulo(QStringLiteral("Entrada"), kEntrada, 0, QString(), f7, dir, kLNumero),
            Rotulo(QStringLiteral("Saida"), kSaida, 0, QString(), f7, dir, kLNumero),
            Rotulo(QStringLiteral("Estoque"), kEstoque, 0, QString(), f7, dir, kLNumero)});
    // Os totais da composição começam em 0: o estoque corrente é a abertura mais o que as linhas somaram,
    // e uma nova impressão pela prévia dá a mesma ficha.
    d.detalhe->antesImprimir = [abertura](Contexto& c) {
        // Example: with abertura 10, a row with entrada 5 and saida 2 makes movimento 3 and prints
        // Estoque 13; a next row with saida 4 makes movimento -1 and prints 9.
        const double e = c.real(QStringLiteral("entrada")), s = c.real(QStringLiteral("saida"));
        c.var(QStringLiteral("movimento")) += e - s;
        c.var(QStringLiteral("entradas")) += e;
        c.var(QStringLiteral("saidas")) += s;
        c.define(QStringLiteral("Entrada"), Numero(kQtd, e));
        c.define(QStringLiteral("Saida"), Numero(kQtd, s));
        c.define(QStringLiteral("Estoque"), Numero(kQtd, abertura + c.var(QStringLiteral("movimento"))));
    };

    // The total rule starts at kEntrada and is 190 - 118 = 72 wide, so it covers the Entrada,
    // Saida and Estoque slots.
    d.sumario = Banda(6, {LinhaH(QStringLiteral("LinhaTotal"), kEntrada, 0.5, kEstoque + kLNumero - kEntrada),
                          Rotulo(QStringLiteral("RotTotal"), kHistorico, 1.2, QStringLiteral("Total do Período"), f8),
                          Rotulo(QStringLiteral("TotalEntrada"), kEntrada, 1.2, QString(), f8, dir, kLNumero),
                          Rotulo(QStringLiteral("TotalSaida"), kSaida, 1.2, QString(), f8, dir, kLNumero)});
    // The totals are the plain sums of the detail rows; the opening balance is not added to them.
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("TotalEntrada"), Numero(kQtd, c.var(QStringLiteral("entradas"))));
        c.define(QStringLiteral("TotalSaida"), Numero(kQtd, c.var(QStringLiteral("saidas"))));
    };
}
