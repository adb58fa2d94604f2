/*
 * Builds the report definition for a cost-center table: a page header with company data and the
 * period, a column header, one group per CCUSTO value and a detail line per row. Group names come
 * from a hash built once from the TIPOS rows and captured by the calculated field. Detail
 * callbacks compute each line total as SAIDA times CUSTO and add it to a group variable, which the
 * group footer prints and then zeroes. The caller fills Periodo1, Periodo2 and TituloValor by
 * name, and the row table must outlive QuickRep1.
 */
#include "UnitBalCenQui.h"

#include "db/Conversao.h"
#include "db/Registros.h"

#include <memory>

using namespace relatorio;
using lancador::Numero;

namespace {
// These are column x positions and widths. The number columns start 24 apart (122, 146, 170) and
// are each 24 wide, so the rules run out to kTotal + kLNumero = 194.
constexpr double kCodigo = 0, kLCodigo = 30, kProduto = 33, kLProduto = 88;
constexpr double kSaida = 122, kValor = 146, kTotal = 170, kLNumero = 24;
const QString kQtd = QStringLiteral("##,##0.0"), kDinheiro = QStringLiteral("##,##0.00");
} // namespace

TFormBalCenQui::TFormBalCenQui(const db::Registros& tab, const db::Registros& tabTipos,
                               const lancador::DadosEmpresa& empresa, const QString& centro)
{
    // A shared pointer lets the lambda copied into the Calculado field keep the hash alive after
    // the constructor returns.
    auto grupos = std::make_shared<QHash<int, QString>>();
    // If two rows share a CODIGO, the later NOME replaces the earlier one, because insert
    // overwrites.
    for (int i = 0; i < tabTipos.contagem(); ++i)
        grupos->insert(tabTipos.valorNaVista(i, QStringLiteral("CODIGO")).toInt(),
                       db::TextoPadrao(tabTipos.valorNaVista(i, QStringLiteral("NOME"))));

    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Centro de Custo");
    // Only the address is stored, so tab must stay alive for as long as QuickRep1 is previewed.
    d.dados = &tab;
    d.pagina.papel = QPageSize(QPageSize::Letter);
    d.exportacoes = {Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Pdf};

    lancador::OpcoesCabecalho oc;
    oc.dataHora = true;
    oc.rotuloQuarta = QStringLiteral("CENTRO DE CUSTO");
    oc.quarta = centro;
    Banda cab = lancador::CabecalhoEmpresa(QStringLiteral("Quorvel - Centro de Custo"), empresa, oc);
    // "DATA" na linha do endereço, o período na da cidade e de novo na quarta linha, à direita.
    const Fonte f8 = Fonte().tamanho(8);
    for (const char* nome : {"RotData", "Data"})
        cab.elemento(QString::fromLatin1(nome))->y = 10.5;
    cab.elemento(QStringLiteral("Quarta"))->x = 30;
    // Both period labels start empty and are filled by name through defineTexto.
    cab.com(Rotulo(QRLabelPeriodo1, 145, 14, QString(), f8)).com(Rotulo(QRLabelPeriodo2, 145, 21, QString(), f8));
    d.cabecalhoPagina = cab;

    const auto dir = Alinhamento::Direita;
    d.cabecalhoColunas =
        Banda(5, {Rotulo(QStringLiteral("ColCodigo"), kCodigo, 0.5, QStringLiteral("CODIGO"), f8, dir, kLCodigo),
                  Rotulo(QStringLiteral("ColProduto"), kProduto, 0.5, QStringLiteral("PRODUTO"), f8),
                  Rotulo(QStringLiteral("ColSaida"), kSaida, 0.5, QStringLiteral("SAIDAS"), f8, dir, kLNumero),
                  Rotulo(QRLabelValor, kValor, 0.5, QString(), f8, dir, kLNumero),
                  Rotulo(QStringLiteral("ColTotal"), kTotal, 0.5, QStringLiteral("TOTAL"), f8, dir, kLNumero),
                  LinhaH(QStringLiteral("LinhaColunas"), 0, 4.5, kTotal + kLNumero)});

    const Fonte f8n = Fonte().tamanho(8).emNegrito();
    Grupo g;
    g.campo = QStringLiteral("CCUSTO");
    g.cabecalho =
        Banda(5.5, {Rotulo(QStringLiteral("RotGrupo"), 0, 1, QStringLiteral("GRUPO/FAMILIA"), f8n),
                    CampoDado(QStringLiteral("Grupo"), 26, 1, QStringLiteral("CCUSTO"), f8n),
                    Calculado(
                        QStringLiteral("NomeGrupo"), 44, 1,
                        [grupos](const Contexto& c) {
                            bool ok = false;
                            const int codigo = db::LeInteiro(c.texto(QStringLiteral("CCUSTO")).trimmed(), &ok);
                            // A CCUSTO that does not parse, or that has no TIPOS entry, prints
                            // "Nao encontrado...". For example, " 12 " is trimmed, read as 12 and
                            // matched.
                            const auto it = ok ? grupos->constFind(codigo) : grupos->constEnd();
                            return it != grupos->constEnd() ? it.value() : QStringLiteral("Nao encontrado...");
                        },
                        f8n)});
    // Zeroes the group accumulators before the first detail line of each group.
    g.cabecalho->antesImprimir = [](Contexto& c) {
        c.var(QStringLiteral("saiGrupo")) = 0;
        c.var(QStringLiteral("valorGrupo")) = 0;
    };
    g.rodape = Banda(7, {LinhaH(QStringLiteral("LinhaGrupo"), kSaida, 0.5, kTotal + kLNumero - kSaida),
                         Rotulo(QStringLiteral("RotTotalGrupo"), kValor, 1.5, QStringLiteral("TOTAL GERAL"), f8n),
                         Rotulo(QStringLiteral("ValorGrupo"), kTotal, 1.5, QString(), f8n, dir, kLNumero)});
    // Prints valorGrupo with two decimals and then zeroes it, so no total carries into the next
    // group.
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("ValorGrupo"), Numero(kDinheiro, c.var(QStringLiteral("valorGrupo")), false));
        c.var(QStringLiteral("valorGrupo")) = 0;
    };
    d.grupos.append(g);

    const Fonte f10 = Fonte().tamanho(10);
    d.detalhe = Banda(5, {CampoDado(QStringLiteral("Codigo"), kCodigo, 0, QStringLiteral("CODIGO"), f10, dir, kLCodigo),
                          CampoDado(QStringLiteral("Nome"), kProduto, 0, QStringLiteral("NOME"), f10, {}, kLProduto),
                          Rotulo(QStringLiteral("Saida"), kSaida, 0, QString(), f10, dir, kLNumero),
                          Rotulo(QStringLiteral("Valor"), kValor, 0, QString(), f10, dir, kLNumero),
                          Rotulo(QStringLiteral("Total"), kTotal, 0, QString(), f10, dir, kLNumero)});
    d.detalhe->antesImprimir = [](Contexto& c) {
        // Example: SAIDA 2.5 and CUSTO 4 print as 2.5, 4.00 and 10.00, and add 10 to valorGrupo.
        const double s = c.real(QStringLiteral("SAIDA")), v = c.real(QStringLiteral("CUSTO"));
        c.define(QStringLiteral("Saida"), Numero(kQtd, s, false));
        c.define(QStringLiteral("Valor"), Numero(kDinheiro, v, false));
        c.define(QStringLiteral("Total"), Numero(kDinheiro, s * v, false));
        c.var(QStringLiteral("saiGrupo")) += s;
        c.var(QStringLiteral("valorGrupo")) += s * v;
    };
}
