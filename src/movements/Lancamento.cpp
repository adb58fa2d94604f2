#include "Lancamento.h"

#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "registers/NormalizaCodigo.h"
#include "session/UnitLogON.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <climits>
#include <cmath>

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

double numeroOuZero(const QString& texto)
{
    bool ok = false;
    const double x = db::LeReal(texto, &ok);
    return ok ? x : 0;
}

bool ehNumero(const QString& texto)
{
    return EhNumero(texto) == QLatin1String("S");
}

// O movimento guarda os números com três casas, como FloatPonto3 os escreve.
double tresCasas(double x)
{
    return FloatPonto3(x).toDouble();
}

// Milésimos inteiros: saldo e quantidade comparados na precisão em que são guardados,
// sem o resíduo das somas em ponto flutuante.
double milesimos(double x)
{
    return std::round(x * 1000.0);
}

// Código numérico de um campo (cliente, fornecedor, centro de custo): texto que não é número vale 0.
int codigoDoCampo(const QString& texto)
{
    const double x = std::round(tresCasas(numeroOuZero(texto)));
    if (x < double(INT_MIN) || x > double(INT_MAX))
        throw db::ErroConversao(QStringLiteral("'") + texto.trimmed() +
                                QStringLiteral("' não é um valor inteiro válido"));
    return int(x);
}

double quantidadeParaTeste(const QString& texto)
{
    bool ok = false;
    const double q = db::LeReal(texto, &ok);
    if (!ok)
        throw db::ErroConversao(QStringLiteral("'") + texto.trimmed() +
                                QStringLiteral("' não é um valor numérico válido"));
    return q;
}

// Próxima linha; o erro da busca (a trava em conflito aparece aqui) sobe como erro do banco.
bool proxima(QSqlQuery& q)
{
    if (q.next())
        return true;
    if (q.lastError().isValid())
        db::LancaErro(q.lastError());
    return false;
}

QString interrogacoes(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(QStringLiteral("?"));
    return l.join(QLatin1Char(','));
}

struct Valores
{
    bool saida = false;
    QDate data;
    QString lote;
    QString historico;
    double custo = 0;
    int centroCusto = 0;
    int cliente = 0;
    int fornecedor = 0;
};

void insereMovimento(const QSqlDatabase& banco, const Valores& v, const QString& codigo, double quantidade,
                     double valor)
{
    const double q = tresCasas(quantidade);
    db::Executa(banco,
                QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, SDATA, DATA, NFISCAL, HISTORICO, ENTRADA, SAIDA, "
                               "CCUSTO, VALOR, CLIENTE, PEDIDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {GeraNovoId(QStringLiteral("EstFic"), banco), codigo, v.lote, v.data, v.cliente, v.historico,
                 v.saida ? 0.0 : q, v.saida ? q : 0.0, v.saida ? v.centroCusto : 0, tresCasas(valor), v.cliente,
                 v.saida ? 0 : v.fornecedor});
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
    if (!proxima(f))
        return;
    const QString nome = f.value(0).toString().left(30);
    f.finish();
    const QVariant existe = db::ValorUnico(
        banco, QStringLiteral("SELECT FIRST 1 ID FROM FORNEPROD WHERE PROD = ? AND FORNE = ?"), {produto, fornecedor});
    if (!existe.isNull())
        return;
    db::Executa(banco, QStringLiteral("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME, DATA) VALUES (?, ?, ?, ?, ?)"),
                {GeraNovoId(QStringLiteral("ForProd"), banco), fornecedor, produto, nome, data});
}

int scl1(const QSqlDatabase& banco)
{
    return db::ValorUnico(banco, QStringLiteral("SELECT FIRST 1 SCL1 FROM EMPRESA")).toInt();
}

void lancaProduto(const QSqlDatabase& banco, const Movimento& m, const QString& codigo, Valores v, Resultado& r)
{
    if (!CabeNaColuna(codigo, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), banco)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    // A linha do produto fica travada até o fim: outra estação que lance o mesmo produto espera.
    QSqlQuery p = db::Executa(
        banco, QStringLiteral("SELECT CODIGO, MEDIO, MINIMO FROM PRODUTOS WHERE CODIGO = ? WITH LOCK"), {codigo});
    if (!proxima(p)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    const QString produto = p.value(0).toString();
    const double medio = p.value(1).toDouble();
    const double minimo = p.value(2).toDouble();
    p.finish();

    if (v.saida && scl1(banco) == 1) {
        const double q = quantidadeParaTeste(m.quantidade);
        if (milesimos(SaldoDesde2001(produto, db::Hoje(), banco)) < milesimos(tresCasas(q))) {
            r.situacao = Situacao::SaidaSuperior;
            return;
        }
    }

    const QString quantidadeTexto = ehNumero(m.quantidade) ? m.quantidade : QStringLiteral("0");
    const double q = numeroOuZero(quantidadeTexto);
    const double saldo = numeroOuZero(m.saldoMostrado);
    GravaLog(QStringLiteral("Movimentou Produdo ") + sentido(v.saida) + quantidadeTexto + QLatin1Char(' ') +
                 m.nomeProduto,
             m.usuario, banco);

    if (v.saida && minimo > 0 && minimo > saldo - q)
        r.avisoMinimo = QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: ") + db::TextoReal(minimo) +
                        QStringLiteral("   Estoque atual: ") + FormataFigura(QStringLiteral("0"), saldo - q);

    insereMovimento(banco, v, produto, q, v.custo);
    r.linhas = 1;

    if (!v.saida) {
        // Média ponderada pelo saldo mostrado; sem denominador, a média fica como está.
        if (q + saldo != 0)
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET MEDIO = ?, CUSTO = ? WHERE CODIGO = ?"),
                        {(saldo * medio + q * v.custo) / (q + saldo), v.custo, produto});
        else
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET CUSTO = ? WHERE CODIGO = ?"), {v.custo, produto});
    }
    if (m.tipo == QLatin1String("1"))
        ligaFornecedor(banco, produto, v.fornecedor, v.data);
}

void lancaKit(const QSqlDatabase& banco, const Movimento& m, const QString& kit, const Valores& v, Resultado& r)
{
    struct LinhaKit
    {
        QString produto;
        double quantidade;
    };
    if (!CabeNaColuna(kit, QStringLiteral("KITPROD"), QStringLiteral("CODIGO"), banco)) {
        r.situacao = Situacao::NaoLocalizado;
        return;
    }
    const QString quantidadeTexto = ehNumero(m.quantidade) ? m.quantidade : QStringLiteral("0");
    const double qKit = numeroOuZero(quantidadeTexto);
    QList<LinhaKit> linhas;
    QMap<QString, double> porProduto; // em ordem de código: as travas vão sempre na mesma ordem
    {
        QSqlQuery q = db::Executa(
            banco, QStringLiteral("SELECT CODPROD, QUANT FROM KITPROD WHERE CODIGO = ? ORDER BY ID"), {kit});
        while (proxima(q)) {
            const LinhaKit l{q.value(0).toString(), q.value(1).toDouble() * qKit};
            linhas.append(l);
            porProduto[l.produto] += tresCasas(l.quantidade);
        }
    }
    if (linhas.isEmpty())
        return;

    const QStringList produtos = porProduto.keys();
    QVariantList parametros;
    for (const QString& c : produtos)
        parametros.append(c);
    QHash<QString, double> custos;
    {
        QSqlQuery p = db::Executa(banco,
                                  QStringLiteral("SELECT CODIGO, CUSTO FROM PRODUTOS WHERE CODIGO IN (") +
                                      interrogacoes(produtos.size()) + QStringLiteral(") ORDER BY CODIGO WITH LOCK"),
                                  parametros);
        while (proxima(p))
            custos.insert(p.value(0).toString(), p.value(1).toDouble());
    }
    for (const QString& c : produtos)
        if (!custos.contains(c)) {
            r.situacao = Situacao::NaoLocalizado;
            return;
        }

    if (v.saida && scl1(banco) == 1) {
        quantidadeParaTeste(m.quantidade); // com o teste de estoque, quantidade que não é número é erro
        const QHash<QString, double> estoque = SaldosAte(produtos, db::Hoje(), banco);
        for (auto it = porProduto.cbegin(); it != porProduto.cend(); ++it)
            if (milesimos(estoque.value(it.key())) < milesimos(it.value())) {
                r.situacao = Situacao::SaidaSuperior;
                return;
            }
    }

    for (const LinhaKit& l : std::as_const(linhas)) {
        GravaLog(QStringLiteral("Mov Prod ") + sentido(v.saida) + FormataFigura(QStringLiteral("0.000"), l.quantidade) +
                     QLatin1Char(' ') + m.nomeProduto,
                 m.usuario, banco);
        // Cada componente vai com o seu próprio último custo; CUSTO e MEDIO dos componentes não mudam.
        insereMovimento(banco, v, l.produto, l.quantidade, custos.value(l.produto));
        ++r.linhas;
    }
}

} // namespace

Resultado Lanca(const Movimento& m, const QSqlDatabase& banco)
{
    Valores v;
    v.saida = m.tipo == QLatin1String("0");
    v.lote = m.lote.trimmed();
    bool dataOk = false;
    v.data = db::LeData(m.data, &dataOk);
    if (!dataOk)
        v.data = db::Hoje();
    v.historico = m.historico;
    v.custo = numeroOuZero(m.custo);
    v.centroCusto = codigoDoCampo(m.centroCusto);
    v.cliente = codigoDoCampo(m.cliente);
    v.fornecedor = codigoDoCampo(m.fornecedor);
    const QString codigo = NormalizaCodigoAntesDeAparar(m.codigo);

    Resultado r;
    db::Transacao::Executa(
        [&](db::Transacao&) {
            // Numa nova tentativa, tudo é lido de novo.
            r = Resultado{};
            if (codigo.startsWith(QLatin1Char('/')))
                lancaKit(banco, m, CodigoKit(codigo, 15), v, r);
            else
                lancaProduto(banco, m, codigo, v, r);
        },
        banco);
    r.data = db::TextoData(v.data);
    return r;
}

double SaldoDesde2001(const QString& codigo, const QDate& ate, const QSqlDatabase& banco)
{
    return SaldoAte(codigo, ate, banco);
}

QString CodigoKit(const QString& codigo, int largura)
{
    return codigo.mid(1, largura).trimmed();
}

bool CabeNaColuna(const QString& codigo, const QString& tabela, const QString& coluna, const QSqlDatabase& banco)
{
    const int largura = db::LarguraColuna(banco, tabela, coluna);
    return largura <= 0 || codigo.size() <= largura;
}

} // namespace lancamento
