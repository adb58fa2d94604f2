#include "Saldos.h"

#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Transacao.h"

#include <QSqlQuery>

namespace saldos {

namespace {
double numero(const QVariant& v)
{
    bool ok = false;
    const double x = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : x;
}

} // namespace

double ValorUnitario(ValorUsado valor, double custo, double venda, double medio, bool medioOuCusto)
{
    switch (valor) {
    case ValorUsado::Custo:
        return custo;
    case ValorUsado::Venda:
        return venda;
    case ValorUsado::Medio:
        return medio == 0 && medioOuCusto ? custo : medio;
    }
    return 0;
}

double Movimento::atual() const
{
    return anterior + entrada - saida;
}

QHash<QString, int> IndicePorCodigo(const db::Registros& produtos)
{
    QHash<QString, int> indice;
    indice.reserve(produtos.totalLinhas());
    const int codigo = produtos.indiceCampo(QStringLiteral("CODIGO"));
    for (int i = 0; i < produtos.totalLinhas(); ++i)
        indice.insert(db::SemBrancosFinais(produtos.valorCru(i, codigo).toString()), i);
    return indice;
}

bool TemMovimento(double anterior, double entrada, double saida, bool umaCasa)
{
    auto zero = [umaCasa](double x) {
        if (!umaCasa)
            return db::ArredondaMilesimos(x) == 0;
        // Longe de 0,05 a resposta não depende de como a figura arredonda: só perto dela a figura é montada.
        const double a = std::abs(x);
        if (a < 0.049 || a > 0.051)
            return a < 0.049;
        return FormataFigura(QStringLiteral("0.0"), a) == QStringLiteral("0,0");
    };
    return !(zero(anterior) && zero(entrada) && zero(saida));
}

// Os planos não dependem das estatísticas dos índices (os bancos nascem com índices em tabelas vazias): o
// código agrupado sem os brancos à direita (como o banco compara, '000012 ' com '000012') faz o agrupamento
// ordenar em vez de percorrer o índice (CODIGO, DATA), e "DATA + 0" lê a tabela inteira de uma vez quando o
// intervalo pega quase todas as linhas.
const QString kCodigoAgrupado = QStringLiteral("TRIM(TRAILING FROM CODIGO)");

QString SqlMovimentoPeriodo()
{
    return QStringLiteral("SELECT ") + kCodigoAgrupado +
           QStringLiteral(
               " AS CODIGO, "
               "COALESCE(SUM(CASE WHEN DATA >= ? AND DATA < ? THEN ENTRADA END), 0) - "
               "COALESCE(SUM(CASE WHEN DATA >= ? AND DATA < ? THEN SAIDA END), 0) AS ANTERIOR, "
               "COALESCE(SUM(CASE WHEN DATA >= ? AND DATA <= ? THEN ENTRADA END), 0) AS ENTRADA, "
               "COALESCE(SUM(CASE WHEN DATA >= ? AND DATA <= ? THEN SAIDA END), 0) AS SAIDA "
               "FROM ESTFIC WHERE DATA + 0 BETWEEN ? AND ? GROUP BY 1");
}

QVariantList ParametrosMovimentoPeriodo(const QDate& inicio, const QDate& fim)
{
    // O saldo anterior vai de InicioSaldos até a véspera do início; as somas do período contam toda linha do
    // período, de qualquer ano. Com as datas trocadas o período fica vazio, e o saldo anterior continua até a
    // véspera do início.
    const QDate primeiro = std::min(InicioSaldos, inicio);
    const QDate ultimo = std::max(fim, inicio.addDays(-1));
    return {InicioSaldos, inicio, InicioSaldos, inicio, inicio, fim, inicio, fim, primeiro, ultimo};
}

namespace {
QList<Movimento> leMovimento(QSqlQuery& q)
{
    QList<Movimento> linhas;
    while (db::ProximaLinha(q))
        linhas.append({q.value(0).toString(), numero(q.value(1)), numero(q.value(2)), numero(q.value(3))});
    return linhas;
}
} // namespace

QList<Movimento> MovimentoPeriodo(const QDate& inicio, const QDate& fim, const QSqlDatabase& banco)
{
    QSqlQuery q = db::Executa(banco, SqlMovimentoPeriodo(), ParametrosMovimentoPeriodo(inicio, fim));
    return leMovimento(q);
}

QString SqlSaidasPeriodo(bool comCentro)
{
    // Um período curto: o índice de DATA; o centro de custo só filtra ("+ 0"). Só os produtos das saídas são
    // lidos, pelo índice do código.
    return QStringLiteral("SELECT S.CODIGO, S.SAIDA, P.ID, P.NOME, P.CLASSE, P.CUSTO, P.VALOR, P.MEDIO FROM "
                          "(SELECT ") +
           kCodigoAgrupado +
           QStringLiteral(" AS CODIGO, SUM(SAIDA) AS SAIDA FROM ESTFIC "
                          "WHERE DATA BETWEEN ? AND ? AND SAIDA > 0") +
           (comCentro ? QStringLiteral(" AND CCUSTO + 0 = ?") : QString()) +
           QStringLiteral(" GROUP BY 1) S LEFT JOIN PRODUTOS P ON P.CODIGO = S.CODIGO");
}

QString SqlLinhasCliente()
{
    // O índice de CLIENTE; a data só filtra ("+ 0").
    return QStringLiteral(
        "SELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, E.SAIDA, P.NOME, P.UNIDADE, P.LOCACAO, "
        "P.CLASSE, P.CUSTO, P.VALOR, P.MEDIO, P.ID FROM ESTFIC E LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
        "WHERE E.CLIENTE = ? AND E.DATA + 0 BETWEEN ? AND ?");
}

namespace {
QString condicoesFicha(const FiltroFicha& f)
{
    QString s;
    if (f.fornecedor > 0)
        s += QStringLiteral(" AND PEDIDO + 0 = ?");
    if (f.cliente > 0)
        s += QStringLiteral(" AND CLIENTE + 0 = ?");
    return s;
}
// O índice (CODIGO, DATA) pelos dois segmentos, fossem quais fossem as estatísticas.
const QString kPlanoFicha = QStringLiteral(" PLAN (ESTFIC INDEX (ESTFIC_CODIGO_DATA))");
} // namespace

QString SqlSaldoFicha(const FiltroFicha& filtro)
{
    return QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                          "WHERE CODIGO = ? AND DATA BETWEEN ? AND ?") +
           condicoesFicha(filtro) + kPlanoFicha;
}

QVariantList ParametrosFicha(const QString& codigo, const QDate& de, const QDate& ate, const FiltroFicha& filtro)
{
    QVariantList p{codigo, de, ate};
    if (filtro.fornecedor > 0)
        p.append(filtro.fornecedor);
    if (filtro.cliente > 0)
        p.append(filtro.cliente);
    return p;
}

double SaldoFicha(const QString& codigo, const QDate& inicio, const FiltroFicha& filtro, const QSqlDatabase& banco)
{
    return numero(
        db::ValorUnico(banco, SqlSaldoFicha(filtro), ParametrosFicha(codigo, InicioFicha, inicio.addDays(-1), filtro)));
}

QString SqlLinhasFicha(const FiltroFicha& filtro)
{
    return QStringLiteral("SELECT ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, PEDIDO, CLIENTE, CCUSTO, "
                          "SDATA FROM ESTFIC WHERE CODIGO = ? AND DATA BETWEEN ? AND ?") +
           condicoesFicha(filtro) + kPlanoFicha + QStringLiteral(" ORDER BY ID");
}

QString SqlMovimentoTotal()
{
    // Sem filtro de data; a expressão no agrupamento ordena em vez de percorrer o índice (CODIGO, DATA).
    return QStringLiteral("SELECT ") + kCodigoAgrupado +
           QStringLiteral(" AS CODIGO, 0 AS ANTERIOR, COALESCE(SUM(ENTRADA), 0) AS ENTRADA, "
                          "COALESCE(SUM(SAIDA), 0) AS SAIDA FROM ESTFIC GROUP BY 1");
}

QList<Movimento> MovimentoTotal(const QSqlDatabase& banco)
{
    QSqlQuery q = db::Executa(banco, SqlMovimentoTotal());
    return leMovimento(q);
}

void JuntaProdutos(const QList<Movimento>& linhas, const db::Registros& produtos,
                   const std::function<void(const Movimento&, int, double)>& faz)
{
    const QHash<QString, int> indice = IndicePorCodigo(produtos);
    for (const Movimento& m : linhas) {
        const auto p = indice.constFind(m.codigo);
        if (p != indice.constEnd())
            faz(m, p.value(), m.atual());
    }
}

namespace {
// Saldo das linhas do produto P (somas nulas valem 0), em três casas; condicao: filtro extra sobre E.
// As linhas de cada produto vêm só pelo índice (CODIGO, DATA): a data, quando filtra, vai com "+ 0".
QString SaldoCorrelato(const QString& condicao)
{
    return QStringLiteral("(SELECT ROUND(COALESCE(SUM(E.ENTRADA), 0) - COALESCE(SUM(E.SAIDA), 0), 3) "
                          "FROM ESTFIC E WHERE E.CODIGO = P.CODIGO%1)")
        .arg(condicao);
}
} // namespace

QString SqlInventario()
{
    return QStringLiteral("UPDATE PRODUTOS P SET P.ESTGERAL = COALESCE(%1, 0)")
        .arg(SaldoCorrelato(QStringLiteral(" AND E.DATA + 0 BETWEEN ? AND ?")));
}

QString SqlValidade()
{
    return QStringLiteral("UPDATE PRODUTOS P SET P.ESTOQUE = COALESCE(%1, 0) WHERE P.VALIDADE BETWEEN ? AND ?")
        .arg(SaldoCorrelato(QString()));
}

void GravaInventario(const QDate& data, const QSqlDatabase& banco)
{
    // Uma instrução para todos os produtos. Quando outra estação trava um produto, tudo é desfeito e a nova
    // tentativa começa do zero.
    db::Transacao::Executa([&](db::Transacao&) { db::Executa(banco, SqlInventario(), {InicioSaldos, data}); }, banco);
}

void GravaEstoqueValidade(const QDate& data, const QSqlDatabase& banco)
{
    db::Transacao::Executa([&](db::Transacao&) { db::Executa(banco, SqlValidade(), {InicioSaldos, data}); }, banco);
}

} // namespace saldos
