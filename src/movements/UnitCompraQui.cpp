/*
 * Builds the report definition for a purchase order. A title band holds the company and supplier
 * address blocks, the order header and the item column headings. A detail band prints once per
 * item row, and a summary band holds the three totals and two signature lines. Column positions in
 * millimetres are shared by the headings, the detail fields and the vertical rules, so changing
 * one constant moves all three. The caller fills DadosPedido with text that is already formatted,
 * and CamposDaLinha turns the current row of a dataset into the name-keyed map that the address
 * blocks read.
 */
#include "UnitCompraQui.h"

#include "common/UnitBiblioteca.h"
#include "db/Registros.h"

using namespace relatorio;

namespace {

// Colunas dos itens (mm): início de cada uma; os números terminam na coluna seguinte.
constexpr double kCodigo = 0, kProduto = 26, kQuant = 112, kCusto = 134, kIcms = 158, kIpi = 174, kFim = 190;

// A vertical rule is a horizontal line of width 0 given a height; for example, linhaV(n, 26, 0, 5)
// is a 5 mm rule at x 26.
Elemento linhaV(const QString& nome, double x, double y, double altura)
{
    Elemento e = LinhaH(nome, x, y, 0);
    e.altura = altura;
    return e;
}

// A missing key gives an invalid QVariant whose text is empty, so an absent column prints blank.
QString campo(const QVariantMap& m, const char* nome)
{
    return m.value(QString::fromLatin1(nome)).toString();
}

} // namespace

QVariantMap CamposDaLinha(const db::Registros& r, const QStringList& colunas)
{
    QVariantMap m;
    // An inactive or empty dataset gives an empty map, and every address value then prints blank.
    if (!r.ativo() || r.vazio())
        return m;
    for (const QString& c : colunas)
        m.insert(c, r.texto(c));
    return m;
}

QStringList ColunasEmpresa()
{
    return {QStringLiteral("EMPRESA"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
            QStringLiteral("ESTADO"),  QStringLiteral("CNPJ"),     QStringLiteral("IESTADUAL")};
}

void BlocoEndereco(Banda& b, const QString& prefixo, double y, const QStringList& valores)
{
    const Fonte f8 = Fonte().tamanho(8);
    const QString rotulos[] = {QStringLiteral("EMPRESA"), QStringLiteral("ENDEREÇO"), QStringLiteral("CIDADE"),
                               QStringLiteral("ESTADO"),  QStringLiteral("CNPJ"),     QStringLiteral("INSC ESTADUAL")};
    // EMPRESA, ENDEREÇO and CIDADE sit on the left, on rows 4 mm apart. ESTADO sits beside CIDADE
    // and INSC ESTADUAL beside CNPJ, both at x 80.
    const double xs[] = {0, 0, 0, 80, 0, 80};
    const double ys[] = {0, 4, 8, 8, 12, 12};
    for (int i = 0; i < 6; ++i) {
        // The prefix keeps element names distinct when two blocks share a band, for example
        // EmpresaRot0 and FornecedorRot0.
        b.com(Rotulo(prefixo + QStringLiteral("Rot") + QString::number(i), xs[i], y + ys[i], rotulos[i], f8));
        // Values start 20 mm to the right of their label, or 24 mm for the longer INSC ESTADUAL.
        // valores.value(i) gives an empty string when fewer than six values are passed.
        b.com(Rotulo(prefixo + QString::number(i), xs[i] + (i == 5 ? 24 : 20), y + ys[i], valores.value(i), f8));
    }
}

TFormCompraQui::TFormCompraQui(const db::Registros& itens, const DadosPedido& d)
{
    Definicao& r = QuickRep1;
    r.nome = QStringLiteral("Pedido de Compras");
    // The definition keeps only a pointer to the item rows, so itens must outlive any use of
    // QuickRep1.
    r.dados = &itens;
    r.pagina.papel = QPageSize(QPageSize::A4);
    r.pagina.zoom = Pagina::Zoom::PaginaInteira;
    r.exportacoes = {Formato::Pdf, Formato::Rtf, Formato::Planilha, Formato::Html};

    const Fonte f8 = Fonte().tamanho(8);
    const Fonte f8n = Fonte().tamanho(8).emNegrito();
    const auto dir = Alinhamento::Direita;

    Banda t(85);
    t.com(Rotulo(QStringLiteral("Titulo"), 0, 0, QStringLiteral("PEDIDO DE COMPRAS"), Fonte().tamanho(14).emNegrito()));
    BlocoEndereco(t, QStringLiteral("Empresa"), 9,
                  {campo(d.empresa, "EMPRESA"), campo(d.empresa, "ENDERECO"), campo(d.empresa, "CIDADE"),
                   campo(d.empresa, "ESTADO"), campo(d.empresa, "CNPJ"), campo(d.empresa, "IESTADUAL")});
    t.com(Rotulo(QStringLiteral("RotPedido"), 140, 9, QStringLiteral("PEDIDO N."), f8n))
        .com(Rotulo(QStringLiteral("Pedido"), 160, 8, d.pedido, Fonte().tamanho(11).emNegrito()))
        .com(LinhaH(QStringLiteral("Linha1"), 0, 27, kFim))
        .com(Rotulo(QStringLiteral("RotFornecedor"), 0, 29, QStringLiteral("FORNECEDOR"), f8n));
    // The supplier block reads NOME and ESTADUAL where the company block reads EMPRESA and
    // IESTADUAL.
    BlocoEndereco(t, QStringLiteral("Fornecedor"), 34,
                  {campo(d.fornecedor, "NOME"), campo(d.fornecedor, "ENDERECO"), campo(d.fornecedor, "CIDADE"),
                   campo(d.fornecedor, "ESTADO"), campo(d.fornecedor, "CNPJ"), campo(d.fornecedor, "ESTADUAL")});
    // Each heading's width is the gap to the next column minus 1 mm; for example, Quant gets 134 −
    // 112 − 1 = 21 mm, right-aligned over the right-aligned numbers.
    t.com(Retangulo(QStringLiteral("Caixa1"), 0, 52, kFim, 8))
        .com(Rotulo(QStringLiteral("RotData"), 2, 54, QStringLiteral("Data do Pedido"), f8))
        .com(Rotulo(QStringLiteral("Data"), 26, 54, d.data, f8))
        .com(Rotulo(QStringLiteral("RotEntrega"), 64, 54, QStringLiteral("PREVISTO ENTREGA"), f8))
        .com(Rotulo(QStringLiteral("Entrega"), 94, 54, d.entrega, f8))
        .com(Rotulo(QStringLiteral("RotPrazo"), 130, 54, QStringLiteral("PRAZO"), f8))
        .com(Rotulo(QStringLiteral("Prazo"), 142, 54, d.prazo, f8))
        .com(Rotulo(QStringLiteral("RotObs"), 0, 64, QStringLiteral("OBS"), f8))
        .com(Rotulo(QStringLiteral("Obs"), 10, 64, d.obs, f8))
        .com(Retangulo(QStringLiteral("Caixa2"), 0, 78, kFim, 7))
        .com(Rotulo(QStringLiteral("ColCodigo"), kCodigo + 1, 79.5, QStringLiteral("CODIGO"), f8n))
        .com(Rotulo(QStringLiteral("ColProduto"), kProduto + 1, 79.5, QStringLiteral("PRODUTO"), f8n))
        .com(Rotulo(QStringLiteral("ColQuant"), kQuant, 79.5, QStringLiteral("Quant"), f8n, dir, kCusto - kQuant - 1))
        .com(Rotulo(QStringLiteral("ColCusto"), kCusto, 79.5, QStringLiteral("CUSTO"), f8n, dir, kIcms - kCusto - 1))
        .com(Rotulo(QStringLiteral("ColIcms"), kIcms, 79.5, QStringLiteral("ICMS"), f8n, dir, kIpi - kIcms - 1))
        .com(Rotulo(QStringLiteral("ColIpi"), kIpi, 79.5, QStringLiteral("IPI"), f8n, dir, kFim - kIpi - 1));
    r.titulo = t;

    const double h = 5;
    Banda det(h);
    // Fields sit 0.8 mm below the top of the band. Nome is limited to the gap minus 2 mm (112 − 26
    // − 2 = 84), and only CUSTO is formatted to two decimals.
    det.com(CampoDado(QStringLiteral("Codigo"), kCodigo + 1, 0.8, QStringLiteral("CODIGO"), f8))
        .com(
            CampoDado(QStringLiteral("Nome"), kProduto + 1, 0.8, QStringLiteral("Nome"), f8, {}, kQuant - kProduto - 2))
        .com(CampoDado(QStringLiteral("Quant"), kQuant, 0.8, QStringLiteral("QUANT"), f8, dir, kCusto - kQuant - 1))
        .com(CampoDado(QStringLiteral("Custo"), kCusto, 0.8, QStringLiteral("CUSTO"), f8, dir, kIcms - kCusto - 1,
                       [](const QVariant& v) { return FormataFigura(QStringLiteral("0.00"), v.toDouble()); }))
        .com(CampoDado(QStringLiteral("Icms"), kIcms, 0.8, QStringLiteral("ICM"), f8, dir, kIpi - kIcms - 1))
        .com(CampoDado(QStringLiteral("Ipi"), kIpi, 0.8, QStringLiteral("IPI"), f8, dir, kFim - kIpi - 1));
    // Seven rules, one at every column boundary including 0 and kFim, each named by its truncated
    // position, for example Regua112.
    for (double x : {kCodigo, kProduto, kQuant, kCusto, kIcms, kIpi, kFim})
        det.com(linhaV(QStringLiteral("Regua") + QString::number(int(x)), x, 0, h));
    // The bottom line at height h closes each item's box.
    det.com(LinhaH(QStringLiteral("LinhaItem"), 0, h, kFim));
    r.detalhe = det;

    Banda s(44);
    // The totals are right-aligned in 40 mm starting at x 150, so they end at 190, which is kFim.
    s.com(Rotulo(QStringLiteral("RotSubTotal"), 120, 3, QStringLiteral("SUB-TOTAL"), f8n))
        .com(Rotulo(QStringLiteral("SubTotal"), 150, 3, d.subtotal, f8, dir, 40))
        .com(Rotulo(QStringLiteral("RotIpi"), 120, 8, QStringLiteral("IPI"), f8n))
        .com(Rotulo(QStringLiteral("Ipi"), 150, 8, d.ipi, f8, dir, 40))
        .com(Rotulo(QStringLiteral("RotTotal"), 120, 13, QStringLiteral("TOTAL"), f8n))
        .com(Rotulo(QStringLiteral("Total"), 150, 13, d.total, f8n, dir, 40))
        .com(LinhaH(QStringLiteral("Assinatura1"), 10, 34, 70))
        .com(Rotulo(QStringLiteral("Compras"), 10, 35, QStringLiteral("Compras"), f8, Alinhamento::Centro, 70))
        .com(LinhaH(QStringLiteral("Assinatura2"), 110, 34, 70))
        .com(Rotulo(QStringLiteral("Gerencia"), 110, 35, QStringLiteral("Gerência"), f8, Alinhamento::Centro, 70));
    r.sumario = s;
}
