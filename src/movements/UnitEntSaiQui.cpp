/*
 * Builds the print definition for the goods entry order, and the title band it shares with the
 * exit order. TituloOrdem lays out the title, the company block and the column headings. The
 * constructor fills QuickRep1 with A4 page settings, that title, a detail band printing Codigo,
 * Nome and Quantidade for each row of tabPedido, and a summary with signature lines. QuickRep1
 * keeps the address of tabPedido, so the list must outlive any use of the definition.
 */
#include "UnitEntSaiQui.h"

#include "UnitCompraQui.h"

using namespace relatorio;

relatorio::Banda TituloOrdem(const QString& titulo, const QVariantMap& empresa, double yColunas,
                             const QString& rotuloQuantidade, const QStringList& extras)
{
    const Fonte f8n = Fonte().tamanho(8).emNegrito();
    // The band is 7 mm taller than yColunas so the lower rule at yColunas + 6 fits; with yColunas
    // 30 the band is 37 mm high and that rule sits at 36.
    Banda t(yColunas + 7);
    t.com(Rotulo(QStringLiteral("Titulo"), 0, 0, titulo, Fonte().tamanho(13).emNegrito()));
    QStringList valores;
    for (const QString& c : ColunasEmpresa())
        valores.append(empresa.value(c).toString());
    // Company values follow ColunasEmpresa order, starting 9 mm down; a key missing from the map
    // gives empty text.
    BlocoEndereco(t, QStringLiteral("Empresa"), 9, valores);
    t.com(LinhaH(QStringLiteral("Linha1"), 0, yColunas - 1, ordem::Fim))
        .com(Rotulo(QStringLiteral("ColCodigo"), ordem::Codigo + 1, yColunas + 1, QStringLiteral("Codigo"), f8n))
        .com(Rotulo(QStringLiteral("ColProduto"), ordem::Produto + 1, yColunas + 1, QStringLiteral("Produto"), f8n))
        .com(Rotulo(QStringLiteral("ColQuantidade"), ordem::Quantidade, yColunas + 1, rotuloQuantidade, f8n,
                    Alinhamento::Direita, ordem::Custo - ordem::Quantidade - 1));
    // Extra headings go right-aligned in the cost column (145 to 168 mm, width 22) and then the
    // total column (168 to 190 mm, width 21); names past the second are ignored.
    const double xs[] = {ordem::Custo, ordem::Total};
    const double fins[] = {ordem::Total, ordem::Fim};
    for (int i = 0; i < extras.size() && i < 2; ++i)
        t.com(Rotulo(QStringLiteral("Col") + extras.at(i), xs[i], yColunas + 1, extras.at(i), f8n, Alinhamento::Direita,
                     fins[i] - xs[i] - 1));
    t.com(LinhaH(QStringLiteral("Linha2"), 0, yColunas + 6, ordem::Fim));
    return t;
}

TFormEntSaiQui::TFormEntSaiQui(const db::Registros& tabPedido, const QVariantMap& empresa, const QString& titulo,
                               const QString& rotuloQuantidade)
{
    Definicao& r = QuickRep1;
    r.nome = QStringLiteral("Ordem de Entrada");
    r.dados = &tabPedido;
    r.pagina.papel = QPageSize(QPageSize::A4);
    r.pagina.zoom = Pagina::Zoom::PaginaInteira;
    r.titulo = TituloOrdem(titulo, empresa, 30, rotuloQuantidade);

    const Fonte f8 = Fonte().tamanho(8);
    Banda det(5);
    det.com(CampoDado(QStringLiteral("Codigo"), ordem::Codigo + 1, 0.8, QStringLiteral("Codigo"), f8))
        .com(CampoDado(QStringLiteral("Nome"), ordem::Produto + 1, 0.8, QStringLiteral("Nome"), f8, {},
                       ordem::Quantidade - ordem::Produto - 2))
        .com(CampoDado(QStringLiteral("Quantidade"), ordem::Quantidade, 0.8, QStringLiteral("Quantidade"), f8,
                       Alinhamento::Direita, ordem::Custo - ordem::Quantidade - 1));
    // Zero-width line elements 5 mm tall, the height of the detail band, mark each column
    // boundary; their names come out as Regua30, Regua120 and Regua145.
    for (double x : {ordem::Produto, ordem::Quantidade, ordem::Custo})
        det.com(LinhaH(QStringLiteral("Regua") + QString::number(int(x)), x, 0, 0)).elementos.last().altura = 5;
    r.detalhe = det;

    Banda s(40);
    s.com(Rotulo(QStringLiteral("RotObs"), 0, 3, QStringLiteral("Observação"), Fonte().tamanho(8).emNegrito()));
    const double xs[] = {5, 70, 135};
    for (int i = 0; i < 3; ++i)
        s.com(LinhaH(QStringLiteral("Assinatura") + QString::number(i + 1), xs[i], 30, 55));
    s.com(Rotulo(QStringLiteral("Encarregado"), xs[0], 31, QStringLiteral("Encarregado"), f8, Alinhamento::Centro, 55));
    r.sumario = s;
}
