/*
 * Builds the stock position report field by field instead of through the shared form helpers. The
 * rows of rela are grouped by CLASSE, and each row shows code, lot, NCM, ICMS, unit, name, stock,
 * unit value and line total. The detail callback formats the numbers and adds them into three
 * report variables. The group footer prints and then zeroes the group sums, and the summary prints
 * the grand total. Group names are copied from tabTipos into a shared map when the report is
 * built, so the group header does not read tabTipos while printing.
 */
#include "UnitRapQui.h"

#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Registros.h"

#include <memory>

using namespace relatorio;

namespace {
// Colunas (mm a partir da margem esquerda): início e largura.
constexpr double kCodigo = 0, kLCodigo = 22;
// Each column starts 2 mm past the previous one's end where a width is given. For example, the
// code ends at 0+22 = 22 and the lot starts at 24. The product name spans 72 to 136.
constexpr double kLote = 24, kNcm = 39, kIcms = 54, kUnid = 63, kProduto = 72, kLProduto = 64;
// The stock and value columns are 18 wide (137–155 and 156–174) and the total is 20.9 wide, so the
// right edge is 175 + 20.9 = 195.9.
constexpr double kEstoque = 137, kValor = 156, kTotal = 175, kLNumero = 18, kLTotal = 20.9;

// Formats x with the picture through AlinhaDir at width 12, then trims the padding, since each
// label does its own right alignment.
QString numero(const QString& figura, double x) { return AlinhaDir(figura, 12, x).trimmed(); }
} // namespace

TFormRapQui::TFormRapQui(const db::Registros& rela, const db::Registros& tabTipos,
                         const lancador::DadosEmpresa& empresa)
{
    // Os nomes dos grupos, lidos uma vez; a definição os leva consigo.
    auto grupos = std::make_shared<QHash<int, QString>>();
    // If two rows share a CODIGO, the later one overwrites the earlier, because QHash::insert
    // replaces the value.
    for (int i = 0; i < tabTipos.contagem(); ++i)
        grupos->insert(tabTipos.valorNaVista(i, QStringLiteral("CODIGO")).toInt(),
                        db::TextoPadrao(tabTipos.valorNaVista(i, QStringLiteral("NOME"))));

    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Posicao do Estoque");
    // dados is a pointer to rela, so rela must stay alive for as long as the definition is
    // printed.
    d.dados = &rela;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.pagina.margemInferior = 20;
    d.exportacoes = {Formato::Pdf, Formato::Planilha, Formato::Rtf, Formato::Texto};

    lancador::OpcoesCabecalho oc;
    oc.pagina = true;
    // oc.pagina turns on the page number in the company header.
    d.cabecalhoPagina = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Estoque "), empresa, oc);

    const Fonte f7 = Fonte().tamanho(7);
    const auto dir = Alinhamento::Direita;
    // Titles sit 0.5 down in a band 5 high, over a line at 4.3 that spans the full 195.9 width.
    // The value title is left blank, to be set by name through QRLabelValor.
    d.cabecalhoColunas = Banda(5, {Rotulo(QStringLiteral("ColCodigo"), kCodigo, 0.5, QStringLiteral("CODIGO"), f7, dir,
                                          kLCodigo),
                                   Rotulo(QStringLiteral("ColLote"), kLote, 0.5, QStringLiteral("Lote"), f7),
                                   Rotulo(QStringLiteral("ColNcm"), kNcm, 0.5, QStringLiteral("NCM"), f7),
                                   Rotulo(QStringLiteral("ColIcms"), kIcms, 0.5, QStringLiteral("ICMs"), f7),
                                   Rotulo(QStringLiteral("ColUnid"), kUnid, 0.5, QStringLiteral("UNID"), f7),
                                   Rotulo(QStringLiteral("ColProduto"), kProduto, 0.5, QStringLiteral("PRODUTO"), f7),
                                   Rotulo(QStringLiteral("ColEstoque"), kEstoque, 0.5, QStringLiteral("ESTOQUE"), f7,
                                          dir, kLNumero),
                                   Rotulo(QRLabelValor, kValor, 0.5, QString(), f7, dir, kLNumero),
                                   Rotulo(QStringLiteral("ColTotal"), kTotal, 0.5, QStringLiteral("TOTAL"), f7, dir,
                                          kLTotal),
                                   LinhaH(QStringLiteral("LinhaColunas"), 0, 4.3, kTotal + kLTotal)});

    Grupo g;
    g.campo = QStringLiteral("CLASSE");
    g.cabecalho = Banda(5, {Rotulo(QStringLiteral("RotGrupo"), 0, 1, QStringLiteral("GRUPO/FAMILIA: "),
                                   Fonte().tamanho(8).emNegrito()),
                            CampoDado(QStringLiteral("Grupo"), 26, 1, QStringLiteral("CLASSE"),
                                      Fonte().tamanho(8).emNegrito()),
                            Calculado(
                                QStringLiteral("NomeGrupo"), 40, 1,
                                [grupos](const Contexto& c) {
                                    bool ok = false;
                                    // CLASSE is read as trimmed text and parsed. If it does not
                                    // parse, or the code is not in the map, the header shows "Nao
                                    // encontrado...". For example, " 12" parses to 12 and shows
                                    // the name stored for code 12.
                                    const int codigo = db::LeInteiro(c.texto(QStringLiteral("CLASSE")).trimmed(), &ok);
                                    const auto it = ok ? grupos->constFind(codigo) : grupos->constEnd();
                                    return it != grupos->constEnd() ? it.value()
                                                                     : QStringLiteral("Nao encontrado...");
                                },
                                Fonte().tamanho(8).emNegrito())});
    // The group line runs from the stock column to the right edge: 195.9 − 137 = 58.9 long.
    g.rodape = Banda(6, {LinhaH(QStringLiteral("LinhaGrupo"), kEstoque, 0.5, kTotal + kLTotal - kEstoque),
                         Rotulo(QStringLiteral("RotTotalGrupo"), kProduto, 1.2, QStringLiteral("TOTAL "), f7),
                         Rotulo(QStringLiteral("QtdGrupo"), kEstoque, 1.2, QString(), f7, dir, kLNumero),
                         Rotulo(QStringLiteral("ValorGrupo"), kTotal, 1.2, QString(), f7, dir, kLTotal)});
    // Runs before each group footer prints. It shows the sums gathered since the previous footer,
    // then zeroes them so the next group starts from 0. Zeroing first would print zeros.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("QtdGrupo"), numero(QStringLiteral("##,##0.00"), c.var(QStringLiteral("qtdGrupo"))));
        c.define(QStringLiteral("ValorGrupo"),
                 numero(QStringLiteral("##,##0.00"), c.var(QStringLiteral("valorGrupo"))));
        c.var(QStringLiteral("qtdGrupo")) = 0;
        c.var(QStringLiteral("valorGrupo")) = 0;
    };
    d.grupos.append(g);

    d.detalhe = Banda(3.6, {CampoDado(QStringLiteral("Codigo"), kCodigo, 0, QStringLiteral("CODIGO"), f7, dir, kLCodigo),
                            CampoDado(QStringLiteral("Lote"), kLote, 0, QStringLiteral("LOTE"), f7, {}, 14),
                            CampoDado(QStringLiteral("Ncm"), kNcm, 0, QStringLiteral("NCM"), f7, {}, 14),
                            CampoDado(QStringLiteral("Icms"), kIcms, 0, QStringLiteral("ICMS"), f7, {}, 8),
                            CampoDado(QStringLiteral("Unidade"), kUnid, 0, QStringLiteral("UNIDADE"), f7, {}, 8),
                            CampoDado(QStringLiteral("Nome"), kProduto, 0, QStringLiteral("NOME"), f7, {}, kLProduto),
                            Rotulo(QStringLiteral("Estoque"), kEstoque, 0, QString(), f7, dir, kLNumero),
                            Rotulo(QStringLiteral("Valor"), kValor, 0, QString(), f7, dir, kLNumero),
                            Rotulo(QStringLiteral("Total"), kTotal, 0, QString(), f7, dir, kLTotal)});
    // For each row, line total = CUSTO × ESTOQUE; for example, 2.50 × 4 = 10.00. Stock and total
    // are added to the group sums, and the total also goes into geral, which is never zeroed in
    // this code.
    d.detalhe->antesImprimir = [](Contexto& c) {
        const double estoque = c.real(QStringLiteral("ESTOQUE"));
        const double unitario = c.real(QStringLiteral("CUSTO"));
        const double linha = unitario * estoque;
        // Stock and unit value use a picture without thousands separators, while the line total
        // uses one.
        c.define(QStringLiteral("Estoque"), numero(QStringLiteral("####0.00"), estoque));
        c.define(QStringLiteral("Valor"), numero(QStringLiteral("####0.00"), unitario));
        c.define(QStringLiteral("Total"), numero(QStringLiteral("##,##0.00"), linha));
        c.var(QStringLiteral("qtdGrupo")) += estoque;
        c.var(QStringLiteral("valorGrupo")) += linha;
        c.var(QStringLiteral("geral")) += linha;
    };

    // The grand-total band repeats the group line, with the label and the value in bold 8-point
    // type.
    d.sumario = Banda(7, {LinhaH(QStringLiteral("LinhaGeral"), kEstoque, 0.5, kTotal + kLTotal - kEstoque),
                          Rotulo(QStringLiteral("RotTotalGeral"), kEstoque, 1.5, QStringLiteral("TOTAL GERAL"),
                                 Fonte().tamanho(8).emNegrito()),
                          Rotulo(QStringLiteral("ValorGeral"), kTotal, 1.5, QString(), Fonte().tamanho(8).emNegrito(),
                                 dir, kLTotal)});
    // Prints geral, the sum of every row's line total.
    d.sumario->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("ValorGeral"), numero(QStringLiteral("##,##0.00"), c.var(QStringLiteral("geral"))));
    };
}
