/*
 * Builds the print definition for the goods exit order on A4. It reuses TituloOrdem with yColunas
 * 40 and the Custo and Total headings, writes the TextosSaida lines above the headings, prints
 * five fields per row of tabPedido and ends with the observation, the list total and the
 * signatures. The total travels through the report context variable total: the detail hook adds to
 * it and the summary hook reads it.
 */
#include "UnitEntsaiQui2.h"

#include "UnitEntSaiQui.h"
#include "common/UnitBiblioteca.h"

using namespace relatorio;

namespace {
QString doisDecimais(double x)
{
    return FormataFigura(QStringLiteral("0.00"), x);
}
} // namespace

TFormEntSaiqui2::TFormEntSaiqui2(const db::Registros& tabPedido, const QVariantMap& empresa, const QString& titulo,
                                 const QString& rotuloQuantidade, const TextosSaida& textos)
{
    Definicao& r = QuickRep1;
    r.nome = QStringLiteral("Ordem de Saida");
    r.dados = &tabPedido;
    r.pagina.papel = QPageSize(QPageSize::A4);
    r.pagina.zoom = Pagina::Zoom::LarguraPagina;

    const Fonte f8 = Fonte().tamanho(8);
    const auto dir = Alinhamento::Direita;
    Banda t = TituloOrdem(titulo, empresa, 40, rotuloQuantidade, {QStringLiteral("Custo"), QStringLiteral("Total")});
    // Rows 28 and 32.5 fit above the rule that TituloOrdem draws at 39; the date is right-aligned
    // in 70 mm from x 120, so it ends at ordem::Fim.
    t.com(Rotulo(QStringLiteral("CentroCusto"), 0, 28, textos.centroCusto, f8))
        .com(Rotulo(QStringLiteral("Cliente"), 0, 32.5,
                    textos.cliente.isEmpty() ? QStringLiteral("CLIENTE") : textos.cliente, f8))
        .com(Rotulo(QStringLiteral("DataHora"), 120, 32.5, textos.data, f8, dir, 70));
    r.titulo = t;

    Banda det(5);
    det.com(CampoDado(QStringLiteral("Codigo"), ordem::Codigo + 1, 0.8, QStringLiteral("Codigo"), f8))
        .com(CampoDado(QStringLiteral("Nome"), ordem::Produto + 1, 0.8, QStringLiteral("Nome"), f8, {},
                       ordem::Quantidade - ordem::Produto - 2))
        .com(CampoDado(QStringLiteral("Quantidade"), ordem::Quantidade, 0.8, QStringLiteral("Quantidade"), f8, dir,
                       ordem::Custo - ordem::Quantidade - 1))
        .com(CampoDado(QStringLiteral("Valor"), ordem::Custo, 0.8, QStringLiteral("Valor"), f8, dir,
                       ordem::Total - ordem::Custo - 1, [](const QVariant& v) { return doisDecimais(v.toDouble()); }))
        .com(CampoDado(QStringLiteral("Tot"), ordem::Total, 0.8, QStringLiteral("Tot"), f8, dir,
                       ordem::Fim - ordem::Total - 1, [](const QVariant& v) { return doisDecimais(v.toDouble()); }));
    // O total corre na composição: começa em 0 a cada passagem, e toda passagem dá a mesma soma.
    det.antesImprimir = [](Contexto& c) { c.var(QStringLiteral("total")) += c.real(QStringLiteral("Tot")); };
    r.detalhe = det;

    Banda s(44);
    // The TotalGeral label starts empty and is filled at print time; x 148 with width 41 ends at
    // 189 mm, the same right edge as the Tot column (168 + 21).
    s.com(Rotulo(QStringLiteral("RotObs"), 0, 3, QStringLiteral("Observação"), Fonte().tamanho(8).emNegrito()))
        .com(Rotulo(QStringLiteral("Observacao"), 0, 7.5, textos.observacao, f8))
        .com(Rotulo(QStringLiteral("TotalGeral"), ordem::Total - 20, 3, QString(), Fonte().tamanho(8).emNegrito(), dir,
                    ordem::Fim - ordem::Total + 19));
    // Writes the accumulated total with two decimals, so rows with Tot 10.5 and 4.25 print 14.75
    // in the form FormataFigura gives for 0.00.
    s.antesImprimir = [](Contexto& c) {
        c.define(QStringLiteral("TotalGeral"), doisDecimais(c.var(QStringLiteral("total"))));
    };
    const double xs[] = {5, 70, 135};
    for (int i = 0; i < 3; ++i)
        s.com(LinhaH(QStringLiteral("Assinatura") + QString::number(i + 1), xs[i], 32, 55));
    s.com(Rotulo(QStringLiteral("Almoxarife1"), xs[0], 33, QStringLiteral("Almoxarife"), f8, Alinhamento::Centro, 55))
        .com(Rotulo(QStringLiteral("Almoxarife2"), xs[1], 33,
                    textos.assinatura2.isEmpty() ? QStringLiteral("Almoxarife") : textos.assinatura2, f8,
                    Alinhamento::Centro, 55));
    r.sumario = s;
}
