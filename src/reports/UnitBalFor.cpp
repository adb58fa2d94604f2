/*
 * Builds the A4 report definition for a per-supplier balance: one group per Classe value and a
 * detail line per row. Each detail line derives the current quantity as anterior plus entrada
 * minus saida and values it at Custo. Group variables collect entries, outputs and value. The
 * group footer adds the group value into "geral", which the summary prints and resets. No label is
 * left for the caller to fill; everything printed comes from row fields and company data.
 */
#include "UnitBalFor.h"

#include "db/Banco.h"

using namespace relatorio;
using lancador::Numero;

namespace {
// The five number columns are 17 apart and 17 wide, from 105 to 173, so the rules end at 190.
constexpr double kCodigo = 0, kReferencia = 22, kForn = 44, kProduto = 53, kLProduto = 52;
constexpr double kEntrada = 105, kSaida = 122, kAtual = 139, kCusto = 156, kTotal = 173, kLNumero = 17;
const QString kQtd = QStringLiteral("##,##0.0"), kDinheiro = QStringLiteral("##,##0.00");
} // namespace

TFormBalFor::TFormBalFor(const db::Registros& tab, const lancador::DadosEmpresa& empresa)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Balanco por fornecedor");
    d.dados = &tab;
    d.pagina.papel = QPageSize(QPageSize::A4);
    d.exportacoes = {Formato::Texto, Formato::Pdf, Formato::Rtf, Formato::Planilha};

    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    d.cabecalhoPagina = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Balanço"), empresa, oc);

    Fonte f7;
    f7.nome = QStringLiteral("Lucida Console");
    f7.pontos = 7;
    const auto dir = Alinhamento::Direita;
    // Builds a right-aligned header label kLNumero wide at y 0.5; the text is read as UTF-8.
    auto col = [&](const char* nome, double x, const char* texto) {
        return Rotulo(QString::fromLatin1(nome), x, 0.5, QString::fromUtf8(texto), f7, dir, kLNumero);
    };
    d.cabecalhoColunas =
        Banda(5, {Rotulo(QStringLiteral("ColCodigo"), kCodigo, 0.5, QStringLiteral("CODIGO"), f7),
                  Rotulo(QStringLiteral("ColReferencia"), kReferencia, 0.5, QStringLiteral("REFERENCIA"), f7),
                  Rotulo(QStringLiteral("ColForn"), kForn, 0.5, QStringLiteral("FORN"), f7),
                  Rotulo(QStringLiteral("ColProduto"), kProduto, 0.5, QStringLiteral("PRODUTO"), f7),
                  col("ColEntrada", kEntrada, "ENTRADAS"), col("ColSaida", kSaida, "SAIDAS"),
                  col("ColAtual", kAtual, "ATUAL"), col("ColCusto", kCusto, "CUSTO"), col("ColTotal", kTotal, "TOTAL"),
                  LinhaH(QStringLiteral("LinhaColunas"), 0, 4.3, kTotal + kLNumero)});

    Grupo g;
    g.campo = QStringLiteral("Classe");
    g.cabecalho = Banda(5, {Rotulo(QStringLiteral("RotGrupo"), 0, 1, QStringLiteral("FORNECEDOR"), f7),
                            CampoDado(QStringLiteral("Grupo"), 18, 1, QStringLiteral("Classe"), f7)});
    // Only the group header zeroes these three variables, because the footer below leaves them as
    // they are. That reset is what keeps one supplier's sums out of the next.
    g.cabecalho->antesImprimir = [](Contexto& c) {
        c.var(QStringLiteral("entGrupo")) = 0;
        c.var(QStringLiteral("saiGrupo")) = 0;
        c.var(QStringLiteral("valorGrupo")) = 0;
    };
    g.rodape = Banda(6, {Rotulo(QStringLiteral("RotTotalGrupo"), kProduto, 1.2, QStringLiteral("TOTAL "), f7),
                         LinhaH(QStringLiteral("LinhaGrupo"), kEntrada, 0.5, kTotal + kLNumero - kEntrada),
                         Rotulo(QStringLiteral("EntGrupo"), kEntrada, 1.2, QString(), f7, dir, kLNumero),
                         Rotulo(QStringLiteral("SaiGrupo"), kSaida, 1.2, QString(), f7, dir, kLNumero),
                         Rotulo(QStringLiteral("ValorGrupo"), kTotal, 1.2, QString(), f7, dir, kLNumero)});
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("EntGrupo"), Numero(kQtd, c.var(QStringLiteral("entGrupo")), false));
        c.define(QStringLiteral("SaiGrupo"), Numero(kQtd, c.var(QStringLiteral("saiGrupo")), false));
        c.define(QStringLiteral("ValorGrupo"), Numero(kDinheiro, c.var(QStringLiteral("valorGrupo")), false));
        // Adds each printed group value into geral, so the summary total is the sum of the group
        // totals.
        c.var(QStringLiteral("geral")) += c.var(QStringLiteral("valorGrupo"));
    };
    d.grupos.append(g);

    d.detalhe =
        Banda(3.6, {CampoDado(QStringLiteral("Codigo"), kCodigo, 0, QStringLiteral("Duplicata"), f7, {}, 21),
                    CampoDado(QStringLiteral("Referencia"), kReferencia, 0, QStringLiteral("Referencia"), f7, {}, 21),
                    CampoDado(QStringLiteral("Forn"), kForn, 0, QStringLiteral("fornecedor"), f7, dir, 8),
                    Calculado(
                        QStringLiteral("Produto"), kProduto, 0,
                        [](const Contexto& c) {
                            // The trimmed Nome and obs are joined by one space and cut to 35 by
                            // db::Corta.
                            return db::Corta(c.texto(QStringLiteral("Nome")).trimmed() + QStringLiteral(" ") +
                                                 c.texto(QStringLiteral("obs")).trimmed(),
                                             35);
                        },
                        f7, {}, kLProduto),
                    Rotulo(QStringLiteral("Entrada"), kEntrada, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Saida"), kSaida, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Atual"), kAtual, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Custo"), kCusto, 0, QString(), f7, dir, kLNumero),
                    Rotulo(QStringLiteral("Total"), kTotal, 0, QString(), f7, dir, kLNumero)});
    d.detalhe->antesImprimir = [](Contexto& c) {
        const double a = c.real(QStringLiteral("anterior")), e = c.real(QStringLiteral("entrada")),
                     s = c.real(QStringLiteral("saida")), v = c.real(QStringLiteral("Custo"));
        // Example: anterior 10, entrada 5 and saida 3 give atual 12; with Custo 2, the line total
        // is 24.00 and 24 is added to valorGrupo.
        const double atual = a + e - s;
        c.define(QStringLiteral("Entrada"), Numero(kQtd, e, false));
        c.define(QStringLiteral("Saida"), Numero(kQtd, s, false));
        c.define(QStringLiteral("Atual"), Numero(kQtd, atual, false));
        c.define(QStringLiteral("Custo"), Numero(kDinheiro, v, false));
        c.define(QStringLiteral("Total"), Numero(kDinheiro, v * atual, false));
        c.var(QStringLiteral("entGrupo")) += e;
        c.var(QStringLiteral("saiGrupo")) += s;
        c.var(QStringLiteral("valorGrupo")) += v * atual;
    };

    d.sumario = Banda(7, {Rotulo(QStringLiteral("RotTotalGeral"), kAtual, 1.5, QStringLiteral("TOTAL GERAL"), f7),
                          LinhaH(QStringLiteral("LinhaGeral"), kEntrada, 0.5, kTotal + kLNumero - kEntrada),
                          Rotulo(QStringLiteral("ValorGeral"), kTotal, 1.5, QString(), f7, dir, kLNumero)});
    d.sumario->antesImprimir = [](Contexto& c) {
        // Prints the sum of the group values and zeroes geral after the last group.
        c.define(QStringLiteral("ValorGeral"), Numero(kDinheiro, c.var(QStringLiteral("geral")), false));
        c.var(QStringLiteral("geral")) = 0;
    };
}
