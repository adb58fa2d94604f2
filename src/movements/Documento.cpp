#include "Documento.h"

#include "db/Conversao.h"
#include "db/Transacao.h"
#include "session/UnitLogON.h"

#include <QSqlError>
#include <QSqlQuery>

namespace documento {

QString TextoErroPreenchimento()
{
    return QStringLiteral("|      Erro no preenchimento...      |");
}

QString Historico(const Documento& d)
{
    const QString numero = d.numero.trimmed();
    const QString h = d.saida && numero.isEmpty()
                          ? QStringLiteral(" OBS:") + d.observacao
                          : QStringLiteral("NF:") + numero + QStringLiteral(" OBS:") + d.observacao;
    return db::Corta(h, 30);
}

std::optional<QList<lancamento::MovimentoLido>> Le(const Documento& d, int* recusada)
{
    QList<lancamento::MovimentoLido> r;
    const QString historico = Historico(d);
    for (int i = 0; i < d.linhas.size(); ++i) {
        const Linha& l = d.linhas.at(i);
        if (!db::VerificaQuantidade(l.quantidade).valido() || !db::VerificaValor(l.custo).valido() ||
            (l.venda && !db::VerificaValor(*l.venda).valido())) {
            if (recusada)
                *recusada = i;
            return std::nullopt;
        }
        lancamento::MovimentoLido m;
        m.codigo = l.codigo;
        m.data = d.data;
        m.historico = historico;
        m.saida = d.saida;
        m.quantidade = db::ArredondaMilesimos(l.quantidade);
        m.custo = l.custo;
        m.fornecedor = d.fornecedor;
        m.centroCusto = d.centroCusto;
        m.cliente = d.cliente;
        r.append(m);
    }
    return r;
}

namespace {

QVariant nfiscal(const QString& numero)
{
    bool ok = false;
    const int n = db::LeInteiro(numero.trimmed(), &ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

// Insere a linha e devolve o ID dela.
qint64 insere(const QSqlDatabase& banco, const lancamento::MovimentoLido& m, const QVariant& nf)
{
    const int id = GeraNovoId(QStringLiteral("EstFic"), banco);
    if (m.saida)
        db::Executa(banco,
                    QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, CCUSTO, VALOR, NFISCAL, "
                                   "CLIENTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, m.codigo, m.data, m.historico, m.quantidade, m.centroCusto, m.custo, nf, m.cliente});
    else
        db::Executa(banco,
                    QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, VALOR, NFISCAL, PEDIDO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, m.codigo, m.data, m.historico, m.quantidade, m.custo, nf, m.fornecedor});
    return id;
}

// Entrada: trava a linha do produto e devolve a média dela; nada quando o produto não existe. O saldo é lido
// depois da trava: uma entrada de outra estação confirmada antes dela está na média e no saldo, nunca só na média.
std::optional<double> travaProduto(const QSqlDatabase& banco, const QString& codigo)
{
    QSqlQuery p = db::Executa(banco, QStringLiteral("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = ? WITH LOCK"), {codigo});
    // A trava em conflito com outra estação aparece na busca: sobe como erro do banco, e a nota recomeça.
    if (db::ProximaLinha(p))
        return p.value(0).toDouble();
    return std::nullopt;
}

// Saldo pelas linhas do produto, as anteriores do documento incluídas.
double saldoDe(const QSqlDatabase& banco, const QString& codigo)
{
    return db::ArredondaMilesimos(
        db::ValorUnico(banco,
                       QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                                      "WHERE CODIGO = ?"),
                       {codigo})
            .toDouble());
}

// Entrada: média pelo saldo antes da linha, ESTGERAL sempre somado, último custo e, quando dado, o preço de venda.
void atualizaEntrada(const QSqlDatabase& banco, const lancamento::MovimentoLido& m, double saldo, double medio,
                     const std::optional<double>& venda)
{
    const double q = m.quantidade;
    QString sets = QStringLiteral("ESTGERAL = COALESCE(ESTGERAL, 0) + ?, CUSTO = ?");
    QVariantList valores{q, m.custo};
    if (q + saldo != 0) {
        sets += QStringLiteral(", MEDIO = ?");
        valores.append((saldo * medio + q * m.custo) / (q + saldo));
    }
    if (venda) {
        sets += QStringLiteral(", VALOR = ?");
        valores.append(*venda);
    }
    valores.append(m.codigo);
    db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET ") + sets + QStringLiteral(" WHERE CODIGO = ?"), valores);
}

} // namespace

Resultado Processa(const Documento& d, const QSqlDatabase& banco)
{
    Resultado r;
    const auto movimentos = Le(d, &r.recusada);
    if (!movimentos)
        return r;
    const QVariant nf = nfiscal(d.numero);
    QList<qint64> ids;
    const bool conferido = db::Transacao::Executa(
        [&](db::Transacao&) {
            r = Resultado{};
            ids.clear();
            for (int i = 0; i < movimentos->size(); ++i) {
                const lancamento::MovimentoLido& m = movimentos->at(i);
                if (m.saida) {
                    ids.append(insere(banco, m, nf));
                    db::Executa(banco,
                                QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) - ? "
                                               "WHERE CODIGO = ?"),
                                {m.quantidade, m.codigo});
                } else {
                    const std::optional<double> medio = travaProduto(banco, m.codigo);
                    // Saldo antes da linha, com a linha do produto já travada.
                    const double saldo = medio ? saldoDe(banco, m.codigo) : 0;
                    ids.append(insere(banco, m, nf));
                    if (medio)
                        atualizaEntrada(banco, m, saldo, *medio, d.linhas.at(i).venda);
                }
                ++r.linhas;
            }
            // O pedido citado na saída sai junto com as linhas lançadas; lista vazia não exclui nada.
            if (d.saida && d.pedido != 0 && !movimentos->isEmpty()) {
                db::Executa(banco, QStringLiteral("DELETE FROM COMPPED WHERE CODPED = ?"), {d.pedido});
                db::Executa(banco, QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = ?"), {d.pedido});
                r.pedidoExcluido = true;
            }
        },
        {[&ids](const QSqlDatabase& b) { return lancamento::LinhasGravadas(ids, b); },
         QStringLiteral("a Ficha de Movimento dos produtos do documento")},
        banco);
    r.conferido = conferido;
    return r;
}

} // namespace documento
