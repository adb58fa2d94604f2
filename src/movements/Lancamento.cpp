#include "Lancamento.h"

#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "registers/NormalizaCodigo.h"
#include "session/UnitLogON.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <climits>
#include <cmath>
#include <optional>

namespace lancamento {

QString TextoProdutoNaoLocalizado()
{
    return QStringLiteral("        Produto Nao Localizado          ");
}
QString TextoSaidaSuperior()
{
    return QStringLiteral(" ERRO Saida superior ao estoque ");
}

namespace {

// Milésimos inteiros: saldo e quantidade comparados na precisão em que são guardados,
// sem o resíduo das somas em ponto flutuante.
double milesimos(double x)
{
    return std::round(x * 1000.0);
}

// Valor de um campo que aceita texto que não é número como 0; fora da faixa é recusado.
std::optional<double> valorOuZero(const QString& texto)
{
    const db::NumeroLido n = db::LeValor(texto);
    if (n.situacao == db::Numero::NaoNumero)
        return 0.0;
    if (!n.valido())
        return std::nullopt;
    return n.valor;
}

// Código numérico de um campo (cliente, fornecedor, centro de custo): texto que não é número, ou que
// não cabe num código, vale 0.
int codigoDoCampo(const QString& texto)
{
    const db::NumeroLido n = db::LeValor(texto);
    const double x = std::round(db::ArredondaMilesimos(n.valor));
    return n.valido() && x >= double(INT_MIN) && x <= double(INT_MAX) ? int(x) : 0;
}

QString interrogacoes(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(QStringLiteral("?"));
    return l.join(QLatin1Char(','));
}

// Insere a linha e guarda o ID dela em r (a conferência de uma confirmação interrompida a procura por ele).
void insereMovimento(const QSqlDatabase& banco, const MovimentoLido& m, const QString& codigo, double quantidade,
                     double valor, Resultado& r)
{
    // A linha guarda os números em três casas.
    const double q = db::ArredondaMilesimos(quantidade);
    // O ID vem do gerador na própria instrução e volta nela: uma ida ao banco a menos por linha.
    QSqlQuery i = db::Executa(
        banco,
        QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, SDATA, DATA, NFISCAL, HISTORICO, ENTRADA, SAIDA, "
                       "CCUSTO, VALOR, CLIENTE, PEDIDO) "
                       "VALUES (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
        {codigo, m.lote, m.data, m.documento, m.historico, m.saida ? 0.0 : q, m.saida ? q : 0.0,
         m.saida ? m.centroCusto : 0, db::ArredondaMilesimos(valor), m.cliente, m.saida ? 0 : m.fornecedor});
    if (db::ProximaLinha(i))
        r.ids.append(i.value(0).toLongLong());
    ++r.linhas;
}

QString sentido(bool saida)
{
    return saida ? QStringLiteral("Saida Qt ") : QStringLiteral("Entrada Qt ");
}

// Liga o fornecedor ao produto quando o par ainda não existe; fornecedor inexistente não é ligado.
void ligaFornecedor(const QSqlDatabase& banco, const QString& produto, int fornecedor, const QDate& data)
{
    QSqlQuery f =
        db::Executa(banco, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"), {fornecedor});
    if (!db::ProximaLinha(f))
        return;
    const QString nome = db::Corta(f.value(0).toString(), 30);
    f.finish();
    const QVariant existe = db::ValorUnico(
        banco, QStringLiteral("SELECT FIRST 1 ID FROM FORNEPROD WHERE PROD = ? AND FORNE = ?"), {produto, fornecedor});
    if (!existe.isNull())
        return;
    db::Executa(banco, QStringLiteral("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME, DATA) VALUES (?, ?, ?, ?, ?)"),
                {GeraNovoId(QStringLiteral("ForProd"), banco), fornecedor, produto, nome, data});
}

void lancaProduto(const QSqlDatabase& banco, const MovimentoLido& m, Resultado& r)
{
    const QString& codigo = m.codigo;
    if (!CabeNaColuna(codigo, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), banco)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    // A linha do produto fica travada até o fim: outra estação que lance o mesmo produto espera. Na saída, a
    // mesma instrução lê o saldo quando SCL1 = 1 (nulo quando não há teste de estoque): as colunas são
    // calculadas depois que a linha está travada, dentro da transação.
    QString sql = QStringLiteral("SELECT CODIGO, MEDIO, MINIMO");
    QVariantList parametros;
    if (m.saida) {
        sql += QStringLiteral(", (SELECT FIRST 1 IIF(SCL1 = 1, (") + SqlSaldoAte() +
               QStringLiteral("), NULL) FROM EMPRESA)");
        parametros << codigo << InicioSaldo() << db::Hoje();
    }
    parametros << codigo;
    QSqlQuery p = db::Executa(banco, sql + QStringLiteral(" FROM PRODUTOS WHERE CODIGO = ? WITH LOCK"), parametros);
    if (!db::ProximaLinha(p)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    const QString produto = p.value(0).toString();
    const double medio = p.value(1).toDouble();
    const double minimo = p.value(2).toDouble();
    const QVariant estoque = m.saida ? p.value(3) : QVariant();
    p.finish();

    const double q = m.quantidade;
    if (!estoque.isNull() && milesimos(estoque.toDouble()) < milesimos(db::ArredondaMilesimos(q))) {
        r.situacao = Situacao::SaidaSuperior;
        return;
    }

    const double saldo = m.saldoMostrado;
    GravaLog(QStringLiteral("Movimentou Produdo ") + sentido(m.saida) + m.quantidadeLog + QLatin1Char(' ') +
                 m.nomeProduto,
             m.usuario, banco);

    if (m.saida && minimo > 0 && minimo > saldo - q)
        r.avisoMinimo = QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: ") + db::TextoReal(minimo) +
                        QStringLiteral("   Estoque atual: ") + FormataFigura(QStringLiteral("0"), saldo - q);

    insereMovimento(banco, m, produto, q, m.custo, r);

    if (!m.saida) {
        // Média ponderada pelo saldo mostrado; sem denominador, a média fica como está.
        if (q + saldo != 0)
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET MEDIO = ?, CUSTO = ? WHERE CODIGO = ?"),
                        {(saldo * medio + q * m.custo) / (q + saldo), m.custo, produto});
        else
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET CUSTO = ? WHERE CODIGO = ?"), {m.custo, produto});
    }
    if (m.ligaFornecedor)
        ligaFornecedor(banco, produto, m.fornecedor, m.data);
}

void lancaKit(const QSqlDatabase& banco, const MovimentoLido& m, Resultado& r)
{
    const QString kit = CodigoKit(m.codigo, 15);
    struct LinhaKit
    {
        QString produto;
        double quantidade;
    };
    if (!CabeNaColuna(kit, QStringLiteral("KITPROD"), QStringLiteral("CODIGO"), banco)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    const double qKit = m.quantidade;
    QList<LinhaKit> linhas;
    QMap<QString, double> porProduto; // em ordem de código: as travas vão sempre na mesma ordem
    {
        QSqlQuery q = db::Executa(
            banco, QStringLiteral("SELECT CODPROD, QUANT FROM KITPROD WHERE CODIGO = ? ORDER BY ID"), {kit});
        while (db::ProximaLinha(q)) {
            const LinhaKit l{q.value(0).toString(), q.value(1).toDouble() * qKit};
            linhas.append(l);
            porProduto[l.produto] += db::ArredondaMilesimos(l.quantidade);
        }
    }
    if (linhas.isEmpty())
        return;

    const QStringList produtos = porProduto.keys();
    QVariantList parametros;
    for (const QString& c : produtos)
        parametros.append(c);
    QHash<QString, double> custos;
    int testeEstoque = 0; // SCL1, lido na instrução que trava os produtos
    {
        QSqlQuery p = db::Executa(banco,
                                  QStringLiteral("SELECT CODIGO, CUSTO, (SELECT FIRST 1 SCL1 FROM EMPRESA) "
                                                 "FROM PRODUTOS WHERE CODIGO IN (") +
                                      interrogacoes(produtos.size()) + QStringLiteral(") ORDER BY CODIGO WITH LOCK"),
                                  parametros);
        while (db::ProximaLinha(p)) {
            custos.insert(p.value(0).toString(), p.value(1).toDouble());
            testeEstoque = p.value(2).toInt();
        }
    }
    for (const QString& c : produtos)
        if (!custos.contains(c)) {
            r.situacao = Situacao::NaoLocalizado;
            return;
        }

    if (m.saida && testeEstoque == 1) {
        const QHash<QString, double> estoque = SaldosAte(produtos, db::Hoje(), banco);
        for (auto it = porProduto.cbegin(); it != porProduto.cend(); ++it)
            if (milesimos(estoque.value(it.key())) < milesimos(it.value())) {
                r.situacao = Situacao::SaidaSuperior;
                return;
            }
    }

    for (const LinhaKit& l : std::as_const(linhas)) {
        GravaLog(QStringLiteral("Mov Prod ") + sentido(m.saida) + FormataFigura(QStringLiteral("0.000"), l.quantidade) +
                     QLatin1Char(' ') + m.nomeProduto,
                 m.usuario, banco);
        // Cada componente vai com o seu próprio último custo; CUSTO e MEDIO dos componentes não mudam.
        insereMovimento(banco, m, l.produto, l.quantidade, custos.value(l.produto), r);
    }
}

// Lança um movimento dentro da transação de quem chama.
void lancaNaTransacao(const QSqlDatabase& banco, const MovimentoLido& m, Resultado& r)
{
    if (m.codigo.startsWith(QLatin1Char('/')))
        lancaKit(banco, m, r);
    else
        lancaProduto(banco, m, r);
}

} // namespace

Leitura Le(const Movimento& d)
{
    Leitura l;
    MovimentoLido& m = l.movimento;
    // A quantidade primeiro: é a caixa que a recusa aponta quando as duas estão erradas.
    const db::NumeroLido quantidade = db::LeQuantidade(d.quantidade);
    const std::optional<double> custo = valorOuZero(d.custo);
    if (!quantidade.valido())
        l.recusado = Campo::Quantidade;
    else if (!custo)
        l.recusado = Campo::Custo;
    m.quantidade = quantidade.valor;
    m.custo = custo.value_or(0);
    m.quantidadeLog = d.quantidade;
    m.saida = d.tipo == QLatin1String("0");
    m.ligaFornecedor = d.tipo == QLatin1String("1");
    m.lote = d.lote.trimmed();
    bool dataOk = false;
    m.data = db::LeData(d.data, &dataOk);
    if (!dataOk)
        m.data = db::Hoje();
    m.historico = d.historico;
    m.centroCusto = codigoDoCampo(d.centroCusto);
    m.cliente = codigoDoCampo(d.cliente);
    m.documento = m.cliente;
    m.fornecedor = codigoDoCampo(d.fornecedor);
    m.saldoMostrado = valorOuZero(d.saldoMostrado).value_or(0);
    m.codigo = NormalizaCodigoAntesDeAparar(d.codigo);
    m.nomeProduto = d.nomeProduto;
    m.usuario = d.usuario;
    return l;
}

Resultado Lanca(const Movimento& d, const QSqlDatabase& banco)
{
    const Leitura l = Le(d);
    if (l.recusado != Campo::Nenhum) {
        Resultado r;
        r.situacao = Situacao::ValorInvalido;
        r.campo = l.recusado;
        r.data = db::TextoData(l.movimento.data);
        return r;
    }
    return Lanca(l.movimento, banco);
}

Resultado Lanca(const MovimentoLido& m, const QSqlDatabase& banco)
{
    return LancaLista({m}, banco);
}

Resultado LancaLista(const QList<MovimentoLido>& movimentos, const QSqlDatabase& banco)
{
    Resultado r;
    // A mesma regra dos números lidos vale para um movimento montado por outro caminho, antes de gravar.
    for (int i = 0; i < movimentos.size(); ++i) {
        const MovimentoLido& m = movimentos.at(i);
        const Campo c = !db::VerificaQuantidade(m.quantidade).valido() ? Campo::Quantidade
                        : !db::VerificaValor(m.custo).valido()         ? Campo::Custo
                                                                       : Campo::Nenhum;
        if (c != Campo::Nenhum) {
            r.situacao = Situacao::ValorInvalido;
            r.campo = c;
            r.item = i;
            return r;
        }
    }
    const bool conferida = db::Transacao::Executa(
        [&](db::Transacao& t) {
            // Numa nova tentativa, tudo é lido de novo.
            r = Resultado{};
            for (int i = 0; i < movimentos.size(); ++i) {
                lancaNaTransacao(banco, movimentos.at(i), r);
                if (r.situacao != Situacao::Lancado) {
                    r.item = i;
                    t.desfaz();
                    return;
                }
            }
        },
        {[&r](const QSqlDatabase& b) { return LinhasGravadas(r.ids, b); },
         QStringLiteral("a Ficha de Movimento do produto")},
        banco);
    r.conferido = conferida;
    if (!movimentos.isEmpty())
        r.data = db::TextoData(movimentos.last().data);
    return r;
}

bool LinhasGravadas(const QList<qint64>& ids, const QSqlDatabase& banco)
{
    // A transação é confirmada inteira ou nada: uma linha dela basta. Sem linha, nada havia a gravar.
    if (ids.isEmpty())
        return true;
    return db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE ID = ?"), {ids.first()}).toInt() > 0;
}

double SaldoDesde2001(const QString& codigo, const QDate& ate, const QSqlDatabase& banco)
{
    return SaldoAte(codigo, ate, banco);
}

QString CodigoKit(const QString& codigo, int largura)
{
    return db::Corta(codigo.mid(1), largura).trimmed();
}

bool CabeNaColuna(const QString& codigo, const QString& tabela, const QString& coluna, const QSqlDatabase& banco)
{
    const int largura = db::LarguraColuna(banco, tabela, coluna);
    return largura <= 0 || db::CaracteresNaColuna(codigo) <= largura;
}

} // namespace lancamento
