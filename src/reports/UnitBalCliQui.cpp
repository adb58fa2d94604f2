/*
 * Builds the report definition for client outputs. Each row prints on two lines: date, code, unit
 * and product, then location, history and the three numbers. Rows are grouped by the Data field.
 * Detail callbacks add quantity and total to per-day variables, which the day footer prints and
 * zeroes. They also add to a running "geral" total, which only the summary band prints and resets.
 * The caller fills the Quarta, Periodo and TituloValor labels by name before previewing.
 */
#include "UnitBalCliQui.h"

#include "db/Conversao.h"

using namespace relatorio;
using lancador::Numero;

namespace {
// kData and kHistorico also serve as x positions on the second line, at y = l2: LOCACAO sits under
// the date and HISTORICO under the code, since both values are 16.
constexpr double kData = 0, kCodigo = 16, kUnd = 42, kProduto = 50, kHistorico = 16;
// The number columns are 26 apart and 22 wide, so the rules end at kTotal + kLNumero = 144.
constexpr double kSaida = 70, kValor = 96, kTotal = 122, kLNumero = 22;
const QString kQtd = QStringLiteral("0.0"), kDinheiro = QStringLiteral("0.00");
} // namespace

TFormBalCliQui::TFormBalCliQui(const db::Registros& tab, const lancador::DadosEmpresa& empresa)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Resumo por Cliente");
    d.dados = &tab;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.exportacoes = {Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Pdf};

    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    // Only the caption of the fourth header line is set here; its text is filled later through the
    // Quarta label name.
    oc.rotuloQuarta = QStringLiteral("Cliente");
    Banda cab = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Resumo por Cliente"), empresa, oc);
    // The period label starts empty at x 145 on the fourth header row and is filled by name.
    cab.com(Rotulo(QRLabelPeriodo, 145, 21, QString(), Fonte().tamanho(8)));
    d.cabecalhoPagina = cab;

    Fonte f8;
    f8.nome = QStringLiteral("Lucida Console");
    f8.pontos = 8;
    const auto dir = Alinhamento::Direita;
    const double l2 = 4;
    d.cabecalhoColunas =
        Banda(9, {Rotulo(QStringLiteral("ColData"), kData, 0.5, QStringLiteral("DATA"), f8),
                  Rotulo(QStringLiteral("ColCodigo"), kCodigo, 0.5, QStringLiteral("CODIGO"), f8),
                  Rotulo(QStringLiteral("ColUnd"), kUnd, 0.5, QStringLiteral("UND"), f8),
                  Rotulo(QStringLiteral("ColProduto"), kProduto, 0.5, QStringLiteral("PRODUTO"), f8),
                  Rotulo(QStringLiteral("ColLocacao"), kData, l2, QStringLiteral("LOCAÇÂO"), f8),
                  Rotulo(QStringLiteral("ColHistorico"), kHistorico, l2, QStringLiteral("HISTORICO"), f8),
                  Rotulo(QStringLiteral("ColSaida"), kSaida, l2, QStringLiteral("SAIDAS"), f8, dir, kLNumero),
                  Rotulo(QRLabelValor, kValor, l2, QString(), f8, dir, kLNumero),
                  Rotulo(QStringLiteral("ColTotal"), kTotal, l2, QStringLiteral("TOTAL"), f8, dir, kLNumero),
                  LinhaH(QStringLiteral("LinhaColunas"), 0, 8, kTotal + kLNumero)});

    Grupo g;
    // One group per Data value, so the day header and footer surround that day's rows.
    g.campo = QStringLiteral("Data");
    g.cabecalho = Banda(5, {Rotulo(QStringLiteral("RotDia"), 0, 1, QStringLiteral("Data : "), f8),
                            CampoDado(QStringLiteral("Dia"), 14, 1, QStringLiteral("Data"), f8)});
    // Zeroes the day accumulators before each day's first row.
    g.cabecalho->antesImprimir = [](Contexto& c) {
        c.var(QStringLiteral("saiDia")) = 0;
        c.var(QStringLiteral("valorDia")) = 0;
    };
    g.rodape = Banda(6, {LinhaH(QStringLiteral("LinhaDia"), kSaida, 0.5, kTotal + kLNumero - kSaida),
                         Rotulo(QStringLiteral("RotTotalDia"), kHistorico, 1.2, QStringLiteral("TOTAL "), f8),
                         Rotulo(QStringLiteral("SaiDia"), kSaida, 1.2, QString(), f8, dir, kLNumero),
                         Rotulo(QStringLiteral("ValorDia"), kTotal, 1.2, QString(), f8, dir, kLNumero)});
    // Prints the day's quantity and value, then zeroes both so the next day starts from 0.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("SaiDia"), Numero(kQtd, c.var(QStringLiteral("saiDia")), false));
        c.define(QStringLiteral("ValorDia"), Numero(kDinheiro, c.var(QStringLiteral("valorDia")), false));
        c.var(QStringLiteral("saiDia")) = 0;
        c.var(QStringLiteral("valorDia")) = 0;
    };
    d.grupos.append(g);

    d.detalhe = Banda(8, {CampoDado(QStringLiteral("Data"), kData, 0, QStringLiteral("Data"), f8),
                          CampoDado(QStringLiteral("Codigo"), kCodigo, 0, QStringLiteral("CODIGO"), f8),
                          CampoDado(QStringLiteral("Unidade"), kUnd, 0, QStringLiteral("UNIDADE"), f8),
                          CampoDado(QStringLiteral("Nome"), kProduto, 0, QStringLiteral("NOME"), f8),
                          CampoDado(QStringLiteral("Locacao"), kData, l2, QStringLiteral("LOCACAO"), f8),
                          CampoDado(QStringLiteral("Historico"), kHistorico, l2, QStringLiteral("Historico"), f8),
                          Rotulo(QStringLiteral("Saida"), kSaida, l2, QString(), f8, dir, kLNumero),
                          Rotulo(QStringLiteral("Valor"), kValor, l2, QString(), f8, dir, kLNumero),
                          Rotulo(QStringLiteral("Total"), kTotal, l2, QString(), f8, dir, kLNumero)});
    d.detalhe->antesImprimir = [](Contexto& c) {
        // Example: SAIDA 3 and CUSTO 1.5 print as 3.0, 1.50 and 4.50, and add 4.5 to the day total
        // and to geral.
        const double s = c.real(QStringLiteral("SAIDA")), v = c.real(QStringLiteral("CUSTO"));
        c.define(QStringLiteral("Saida"), Numero(kQtd, s, false));
        // Um valor que não se lê deixa a coluna vazia (e conta 0).
        c.define(QStringLiteral("Valor"),
                 c.valor(QStringLiteral("CUSTO")).isNull() ? QString() : Numero(kDinheiro, v, false));
        c.define(QStringLiteral("Total"), Numero(kDinheiro, s * v, false));
        c.var(QStringLiteral("saiDia")) += s;
        c.var(QStringLiteral("valorDia")) += s * v;
        // geral spans all days and is not reset by the group bands; only the summary resets it.
        c.var(QStringLiteral("geral")) += s * v;
    };

    d.sumario = Banda(7, {Rotulo(QStringLiteral("RotTotalGeral"), kValor, 1.5, QStringLiteral("TOTAL GERAL"), f8),
                          LinhaH(QStringLiteral("LinhaGeral"), kSaida, 0.5, kTotal + kLNumero - kSaida),
                          Rotulo(QStringLiteral("ValorGeral"), kTotal, 1.5, QString(), f8, dir, kLNumero)});
    d.sumario->antesImprimir = [](Contexto& c) {
        // The summary uses its own pattern, "##,##0.00", instead of kDinheiro, which the lines and
        // day totals use.
        c.define(QStringLiteral("ValorGeral"),
                 Numero(QStringLiteral("##,##0.00"), c.var(QStringLiteral("geral")), false));
        c.var(QStringLiteral("geral")) = 0;
    };
}
