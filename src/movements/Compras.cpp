/*
 * Routines for purchase orders that run SQL through db helpers on the given connection. NovoPedido
 * and ExcluiPedido do their writes inside db::Transacao::Executa, together with a check that looks
 * the order up by ID and a text saying where the user can confirm it. These let a commit lost with
 * the connection be judged afterwards. TotaisDosItens and AliquotaInteira only calculate.
 * LocalizaProduto, ImportaPedido and ResumoDePedidos only read, and ImportaPedido sorts each
 * stored item into accepted or left out with a reason.
 */
#include "Compras.h"

#include "Lancamento.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "session/UnitLogON.h"

#include <QSqlQuery>
#include <cfenv>
#include <cmath>

namespace compras {

QString TextoFornecedorNaoLocalizado()
{
    return QStringLiteral("        Fornecedor não Localizado          ");
}

namespace {
// The check is true when at least one COMPRAS row has this ID.
bool pedidoExiste(const QSqlDatabase& banco, const QVariant& id)
{
    return db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE ID = ?"), {id}).toInt() > 0;
}
const char* const kOndeConferirPedido = "os pedidos em \"Ver Pedidos\"";
} // namespace

PedidoNovo NovoPedido(const QSqlDatabase& banco)
{
    PedidoNovo novo;
    novo.conferido = db::Transacao::Executa(
        [&](db::Transacao&) {
            // O UPDATE trava a linha da empresa até o fim: outra estação espera e lê o número seguinte.
            db::Executa(banco, QStringLiteral("UPDATE EMPRESA SET SCL5 = COALESCE(SCL5, 0) + 1"));
            // The UPDATE leaves SCL5 non-null on any existing row, so a null here means no EMPRESA
            // row was found. The throw stops the lambda before any order is inserted.
            const QVariant v = db::ValorUnico(banco, QStringLiteral("SELECT FIRST 1 SCL5 FROM EMPRESA"));
            if (v.isNull())
                throw db::Erro(QStringLiteral("Cadastro da empresa não encontrado"));
            novo.numero = v.toInt();
            // The ID comes from GeraNovoId, separate from the visible order number. ExcluiPedido
            // later deletes items by number (COMPPED.CODPED) and the header by ID.
            novo.id = GeraNovoId(QStringLiteral("Compras"), banco);
            db::Executa(banco, QStringLiteral("INSERT INTO COMPRAS (ID, CODIGO) VALUES (?, ?)"),
                        {novo.id, novo.numero});
        },
        {[&novo](const QSqlDatabase& b) { return pedidoExiste(b, novo.id); }, QString::fromUtf8(kOndeConferirPedido)},
        banco);
    return novo;
}

bool ExcluiPedido(const QVariant& id, int numero, const QSqlDatabase& banco)
{
    return db::Transacao::Executa(
        [&](db::Transacao&) {
            // Items are deleted before the header. The check passed with this transaction is true
            // only when no COMPRAS row with this ID remains.
            db::Executa(banco, QStringLiteral("DELETE FROM COMPPED WHERE CODPED = ?"), {numero});
            db::Executa(banco, QStringLiteral("DELETE FROM COMPRAS WHERE ID = ?"), {id});
        },
        {[&id](const QSqlDatabase& b) { return !pedidoExiste(b, id); }, QString::fromUtf8(kOndeConferirPedido)}, banco);
}

Totais TotaisDosItens(const db::Registros& itens)
{
    Totais t;
    // An inactive view gives all-zero totals.
    if (!itens.ativo())
        return t;
    for (int i = 0; i < itens.contagem(); ++i) {
        // Example: QUANT 10, CUSTO 2.5 and IPI 10 give 25 to pedido and 2.5 to ipi, so total is
        // 27.5.
        const double total = itens.valorNaVista(i, QStringLiteral("QUANT")).toDouble() *
                             itens.valorNaVista(i, QStringLiteral("CUSTO")).toDouble();
        const int ipi = itens.valorNaVista(i, QStringLiteral("IPI")).toInt();
        t.pedido += total;
        if (ipi != 0)
            t.ipi += total * ipi / 100.0;
    }
    t.total = t.pedido + t.ipi;
    return t;
}

QString TextoTotal(double valor)
{
    return AlinhaDir(QStringLiteral("#0.00"), 12, valor);
}

int AliquotaInteira(double aliquota)
{
    // The caller's rounding mode is saved and restored around nearbyint, which rounds ties to even
    // under FE_TONEAREST, so 2.5 becomes 2.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(aliquota);
    std::fesetround(modo);
    // NaN, infinity, or a result past the int limit throws instead of being cast. For example,
    // 2147483647.5 rounds to 2147483648 and throws.
    if (!std::isfinite(r) || std::fabs(r) > 2147483647.0)
        throw db::ErroConversao(QStringLiteral("Alíquota fora do limite"));
    return int(r);
}

std::optional<ProdutoItem> LocalizaProduto(const QString& codigo, const QSqlDatabase& banco)
{
    // An empty code, or one that CabeNaColuna rejects for PRODUTOS.CODIGO, returns nothing without
    // querying.
    if (codigo.isEmpty() ||
        !lancamento::CabeNaColuna(codigo, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), banco))
        return std::nullopt;
    QSqlQuery q = db::Executa(
        banco, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, UNIDADE, CUSTO FROM PRODUTOS WHERE CODIGO = ?"), {codigo});
    if (!db::ProximaLinha(q))
        return std::nullopt;
    return ProdutoItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()};
}

std::optional<PedidoImportado> ImportaPedido(int numero, const QSqlDatabase& banco)
{
    QSqlQuery c =
        db::Executa(banco, QStringLiteral("SELECT FIRST 1 FORNE FROM COMPRAS WHERE CODIGO = ? ORDER BY ID"), {numero});
    if (!db::ProximaLinha(c))
        return std::nullopt;
    PedidoImportado p;
    p.fornecedor = c.value(0).toInt();
    c.finish();
    // O produto pela mesma comparação da linha digitada; nulo quando não existe mais.
    QSqlQuery q =
        db::Executa(banco,
                    QStringLiteral("SELECT I.CODIGO, (SELECT FIRST 1 P.CODIGO FROM PRODUTOS P WHERE P.CODIGO = "
                                   "I.CODIGO), (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = "
                                   "I.CODIGO), I.QUANT, I.CUSTO, I.IPI FROM COMPPED I WHERE I.CODPED = ? "
                                   "ORDER BY I.ID"),
                    {numero});
    while (db::ProximaLinha(q)) {
        const QString codigo = q.value(0).toString();
        // A null subquery result means no product matches the item's code, so the item is left out
        // with the not-found text.
        if (q.value(1).isNull()) {
            p.deixados.append({codigo, lancamento::TextoProdutoNaoLocalizado()});
            continue;
        }
        const QVariant quant = q.value(3);
        // A null QUANT skips VerificaQuantidade and uses a default NumeroLido. Its reason text
        // then says "vazia".
        const db::NumeroLido quantidade = quant.isNull() ? db::NumeroLido{} : db::VerificaQuantidade(quant.toDouble());
        if (!quantidade.valido()) {
            p.deixados.append(
                {codigo, QStringLiteral("        Quantidade inválida: ") +
                             (quant.isNull() ? QStringLiteral("vazia") : db::TextoReal(quant.toDouble()))});
            continue;
        }
        const double custo = q.value(4).toDouble();
        const int ipi = q.value(5).toInt();
        // Example: custo 10 with IPI 5 checks 10.5. A null CUSTO reads as 0.
        const db::NumeroLido comIpi = db::VerificaValor(ipi != 0 ? custo * (1 + ipi / 100.0) : custo);
        if (!comIpi.valido()) {
            p.deixados.append({codigo, QStringLiteral("        Custo inválido")});
            continue;
        }
        // The code stored is the product's own CODIGO from the subquery, and the name is cut to 30
        // characters.
        p.itens.append({q.value(1).toString(), db::Corta(q.value(2).toString(), 30), quantidade.valor, comIpi.valor});
    }
    return p;
}

QList<LinhaResumo> ResumoDePedidos(const QDate& de, const QDate& ate, const QSqlDatabase& banco)
{
    // Uma consulta para o período todo: o valor de cada pedido somado no banco.
    QSqlQuery q = db::Executa(
        banco,
        QStringLiteral("SELECT C.DATA, (SELECT FIRST 1 F.NOME FROM FORNECEDOR F WHERE F.CODIGO = C.FORNE), "
                       "(SELECT COALESCE(SUM(COALESCE(I.QUANT, 0) * COALESCE(I.CUSTO, 0)), 0) FROM COMPPED I "
                       "WHERE I.CODPED = C.CODIGO), C.PRAZO, C.ENTREGA FROM COMPRAS C "
                       "WHERE C.DATA BETWEEN ? AND ? ORDER BY C.ID"),
        {de, ate});
    QList<LinhaResumo> r;
    while (db::ProximaLinha(q))
        r.append({q.value(0).toDate(), db::Corta(q.value(1).toString(), 30), q.value(2).toDouble(),
                  db::Corta(q.value(3).toString(), 10), q.value(4).toDate()});
    return r;
}

} // namespace compras
