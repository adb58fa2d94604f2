/*
 * Builds the printed definition of the balance sheet over the rows of rela: a page header, column
 * titles, one group per CLASSE, a detail band per row and a closing summary. The bands share
 * running totals through context variables. The group header zeroes entGrupo, saiGrupo and
 * valorGrupo, and each detail row adds its entries, exits and line total to them. The group footer
 * prints these totals and adds valorGrupo into geral, and the summary prints geral. Quantities
 * print with one decimal place, money with two.
 */
#include "UnitBal.h"

#include "db/Banco.h"

using namespace relatorio;
using lancador::Numero;

namespace {
// Colunas (mm a partir da margem esquerda).
constexpr double kCodigo = 0, kProduto = 22.5, kLProduto = 52, kNcm = 75, kUnid = 89;
// Each number column starts where the one before it ends, since kLNumero is 16 mm: 95 + 16 = 111,
// 111 + 16 = 127, and so on up to 159 + 16 = 175. The right edge of the report is kTotal + kLTotal
// = 195.9 mm.
constexpr double kAnterior = 95, kEntrada = 111, kSaida = 127, kAtual = 143, kValor = 159, kTotal = 175;
constexpr double kLNumero = 16, kLTotal = 20.9;
const QString kQtd = QStringLiteral("##,##0.0"), kDinheiro = QStringLiteral("##,##0.00");
} // namespace

TFormBal::TFormBal(const db::Registros& rela, const lancador::DadosEmpresa& empresa)
{
    // d.dados keeps a pointer to rela, so rela must outlive QuickRep1.
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Balancete");
    d.dados = &rela;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.exportacoes = {Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Pdf};

    lancador::OpcoesCabecalho oc;
    oc.pagina = true;
    d.cabecalhoPagina = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Balanço"), empresa, oc);

    Fonte f7;
    f7.nome = QStringLiteral("Lucida Console");
    f7.pontos = 7;
    const auto dir = Alinhamento::Direita;
    // Builds a right-aligned column title 0.5 mm from the top of the band, 16 mm wide unless a
    // width is given (TOTAL uses 20.9).
    auto col = [&](const char* nome, double x, const char* texto, double largura = kLNumero) {
        return Rotulo(QString::fromLatin1(nome), x, 0.5, QString::fromUtf8(texto), f7, dir, largura);
    };
    // The value column title is left blank here; it is the label named by TFormBal::QRLabelValor.
    d.cabecalhoColunas = Banda(5, {Rotulo(QStringLiteral("ColCodigo"), kCodigo, 0.5, QStringLiteral("CODIGO"), f7),
                                   Rotulo(QStringLiteral("ColProduto"), kProduto, 0.5, QStringLiteral("PRODUTO"), f7),
                                   Rotulo(QStringLiteral("ColNcm"), kNcm, 0.5, QStringLiteral("NCM"), f7),
                                   Rotulo(QStringLiteral("ColUnid"), kUnid, 0.5, QStringLiteral("UNID"), f7),
                                   col("ColAnterior", kAnterior, "ANTERIOR"), col("ColEntrada", kEntrada, "ENTRADAS"),
                                   col("ColSaida", kSaida, "SAIDAS"), col("ColAtual", kAtual, "ATUAL"),
                                   Rotulo(QRLabelValor, kValor, 0.5, QString(), f7, dir, kLNumero),
                                   col("ColTotal", kTotal, "TOTAL", kLTotal),
                                   LinhaH(QStringLiteral("LinhaColunas"), 0, 4.3, kTotal + kLTotal)});

    Grupo g;
    g.campo = QStringLiteral("CLASSE");
    Fonte f8n = f7;
    f8n.tamanho(8).emNegrito();
    g.cabecalho = Banda(5, {Rotulo(QStringLiteral("RotGrupo"), 0, 1, QStringLiteral("CENTRO DE CUSTO : "), f8n),
                            CampoDado(QStringLiteral("Grupo"), 30, 1, QStringLiteral("CLASSE"), f8n)});
    // Runs at the start of every CLASSE group, so one group's totals never carry into the next.
    g.cabecalho->antesImprimir = [](Contexto& c) {
        c.var(QStringLiteral("entGrupo")) = 0;
        c.var(QStringLiteral("saiGrupo")) = 0;
        c.var(QStringLiteral("valorGrupo")) = 0;
    };
    // The entries total prints under the ANTERIOR column and the exits total under ATUAL, both at
    // the height of the rule line below them.
    g.rodape = Banda(6, {Rotulo(QStringLiteral("RotTotalGrupo"), kProduto, 1.2, QStringLiteral("TOTAL "), f7),
                         LinhaH(QStringLiteral("LinhaGrupo"), kAnterior, 0.5, kTotal + kLTotal - kAnterior),
                         Rotulo(QStringLiteral("EntGrupo"), kAnterior, 1.2, QString(), f7, dir, kLNumero),
                         Rotulo(QStringLiteral("SaiGrupo"), kAtual, 1.2, QString(), f7, dir, kLNumero),
                         Rotulo(QStringLiteral("ValorGrupo"), kTotal, 1.2, QString(), f7, dir, kLTotal)});
    // The group's money total goes into geral before the group counters are cleared. valorGrupo is
    // not cleared here, because the next group header resets it.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("EntGrupo"), Numero(kQtd, c.var(QStringLiteral("entGrupo"))));
        c.define(QStringLiteral("SaiGrupo"), Numero(kQtd, c.var(QStringLiteral("saiGrupo"))));
        c.define(QStringLiteral("ValorGrupo"), Numero(kDinheiro, c.var(QStringLiteral("valorGrupo"))));
        c.var(QStringLiteral("geral")) += c.var(QStringLiteral("valorGrupo"));
        c.var(QStringLiteral("entGrupo")) = 0;
        c.var(QStringLiteral("saiGrupo")) = 0;
    };
    d.grupos.append(g);

    // The name is cut to 35 characters and then trimmed, so it fits in the 52 mm product column.
    d.detalhe =
        Banda(3.6, {CampoDado(QStringLiteral("Codigo"), kCodigo, 0, QStringLiteral("CODIGO"), f7, {}, 20),
                    Calculado(
                        QStringLiteral("Nome"), kProduto, 0,
                        [](const Contexto& c) { return db::Corta(c.texto(QStringLiteral("NOME")), 35).trimmed(); }, f7,
                        {}, kLProduto),
                    CampoDado(QStringLiteral("Ncm"), kNcm, 0, QStringLiteral("NCM"), f7, {}, 14),
                    CampoDado(QStringLiteral("Unidade"), kUnid, 0, QStringLiteral("UNIDADE"), f7, {}, 5),
                    Rotulo(QStringLiteral("Anterior"), kAnterior, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Entrada"), kEntrada, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Saida"), kSaida, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Atual"), kAtual, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Valor"), kValor, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Total"), kTotal, 0, QString(), f7, dir, kLTotal)});
    // The balance is recomputed from the row as anterior + entrada − saída, and it is always
    // valued at CUSTO. For example, 10 + 5 − 3 = 12.0 units at a cost of 2.50 prints a total of
    // 30.00, which is also added to valorGrupo.
    d.detalhe->antesImprimir = [](Contexto& c) {
        const double a = c.real(QStringLiteral("ANTERIOR")), e = c.real(QStringLiteral("ENTRADA")),
                     s = c.real(QStringLiteral("SAIDA")), v = c.real(QStringLiteral("CUSTO"));
        const double atual = a + e - s;
        c.define(QStringLiteral("Anterior"), Numero(kQtd, a));
        c.define(QStringLiteral("Entrada"), Numero(kQtd, e));
        c.define(QStringLiteral("Saida"), Numero(kQtd, s));
        c.define(QStringLiteral("Atual"), Numero(kQtd, atual));
        c.define(QStringLiteral("Valor"), Numero(kDinheiro, v));
        c.define(QStringLiteral("Total"), Numero(kDinheiro, atual * v));
        c.var(QStringLiteral("entGrupo")) += e;
        c.var(QStringLiteral("saiGrupo")) += s;
        c.var(QStringLiteral("valorGrupo")) += atual * v;
    };

    d.sumario = Banda(7, {Rotulo(QStringLiteral("RotTotalGeral"), kAtual, 1.5, QStringLiteral("TOTAL GERAL"), f8n),
                          LinhaH(QStringLiteral("LinhaGeral"), kAnterior, 0.5, kTotal + kLTotal - kAnterior),
                          Rotulo(QStringLiteral("ValorGeral"), kTotal, 1.5, QString(), f8n, dir, kLTotal)});
    // geral holds the sum of every group footer. It is cleared after printing so that a new print
    // run starts from 0.
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("ValorGeral"), Numero(kDinheiro, c.var(QStringLiteral("geral")), false));
        c.var(QStringLiteral("geral")) = 0;
    };
}
