/*
 * Fills the in-memory tables behind the period reports and the movement sheet. Each Declara
 * function fixes a TabelaMemoria's columns, and the matching Monta function clears it, appends
 * rows whose values follow that column order by position, then sorts it and moves to the first
 * row. Declara must therefore run before Monta, and the lists passed to acrescenta must track the
 * declared fields. The balance and supplier reports join saldos::MovimentoPeriodo movements to
 * product records by exact code through Campos. The cost-centre, client and sheet reports read
 * query columns by position. The optional Progresso gets the 1-based row number and the total.
 */
#include "Balancetes.h"

#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "db/Conversao.h"

#include <QSqlQuery>

namespace {

// Both null and unparsable values become 0, so unit values and amounts never carry a failed
// conversion.
double numero(const QVariant& v)
{
    bool ok = false;
    const double x = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : x;
}

// Código inteiro de um texto (grupo, fornecedor); nada quando não é número.
std::optional<int> inteiro(const QVariant& v)
{
    bool ok = false;
    // The text is trimmed before parsing, so " 12 " reads as 12. Non-numeric text gives nullopt,
    // which compares unequal to any grupo.
    const int n = db::LeInteiro(v.toString().trimmed(), &ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The separator inside INDEX: class "12" and name "PARAFUSO" give "12   PARAFUSO", so rows sort by
// class text first and then by name.
const QString tres(3, QLatin1Char(' '));

// Os campos dos produtos que os relatórios de período leem, pelo índice (achado uma vez por relatório).
struct Campos
{
    // Only a reference is kept, so a Campos must not outlive the Registros it was built from.
    const db::Registros& p;
    // The field names differ in places: numeroCor reads NUMERO and venda reads VALOR.
    const int classe, nome, fornecedor, unidade, ncm, impFiscal, id, referencia, cor, numeroCor, custo, venda, medio;

    explicit Campos(const db::Registros& produtos)
        : p(produtos), classe(indice("CLASSE")), nome(indice("NOME")), fornecedor(indice("FORNECEDOR")),
          unidade(indice("UNIDADE")), ncm(indice("NCM")), impFiscal(indice("IMPFISCAL")), id(indice("ID")),
          referencia(indice("REFERENCIA")), cor(indice("COR")), numeroCor(indice("NUMERO")), custo(indice("CUSTO")),
          venda(indice("VALOR")), medio(indice("MEDIO"))
    {
    }
    int indice(const char* campo) const { return p.indiceCampo(QString::fromLatin1(campo)); }
    // saldos::ValorUnitario da linha i, com o médio que vale o custo quando é 0.
    double valorUnitario(ValorUsado valor, int i) const
    {
        // The final true is passed only here. The cost-centre and client reports call
        // saldos::ValorUnitario with false.
        return saldos::ValorUnitario(valor, numero(p.valorCru(i, custo)), numero(p.valorCru(i, venda)),
                                     numero(p.valorCru(i, medio)), true);
    }
};

} // namespace

void DeclaraBalancete(db::TabelaMemoria& rela)
{
    using db::Tipo;
    // Thirteen fields, in the exact order in which MontaBalancete passes its values to acrescenta.
    rela.campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 40)
        .campo(QStringLiteral("CLASSE"), Tipo::Texto, 10)
        .campo(QStringLiteral("UNIDADE"), Tipo::Texto, 2)
        .campo(QStringLiteral("FORNE"), Tipo::Texto, 10)
        .campo(QStringLiteral("NCM"), Tipo::Texto, 8)
        .campo(QStringLiteral("ICMS"), Tipo::Texto, 4)
        .campo(QStringLiteral("ANTERIOR"), Tipo::Real)
        .campo(QStringLiteral("ENTRADA"), Tipo::Real)
        .campo(QStringLiteral("SAIDA"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("INDEX"), Tipo::Texto, 60)
        .campo(QStringLiteral("ID"), Tipo::Inteiro);
}

void MontaBalancete(db::TabelaMemoria& rela, const db::Registros& p, const QDate& inicio, const QDate& fim, int grupo,
                    ValorUsado valor, bool positivo, const Progresso& progresso)
{
    // The table is emptied first, so a second run does not add to the rows of the previous one.
    rela.recomeca();
    const QHash<QString, int> produtos = saldos::IndicePorCodigo(p);
    const QList<saldos::Movimento> linhas = saldos::MovimentoPeriodo(inicio, fim);
    // The movement count is an upper bound, because the filters below drop some movements.
    rela.reserva(linhas.size());
    // Os campos pelo índice, achado uma vez: o laço passa por uma linha de cada produto.
    const Campos c(p);
    for (qint64 n = 0; n < linhas.size(); ++n) {
        const saldos::Movimento& m = linhas.at(n);
        if (progresso)
            progresso(n + 1, linhas.size());
        const auto it = produtos.constFind(m.codigo);
        // Movements whose code matches no product in p are skipped.
        if (it == produtos.constEnd())
            continue;
        const int i = it.value();
        const QVariant classe = p.valorCru(i, c.classe);
        // With a group chosen, a product whose CLASSE is not numeric is always left out, because
        // nullopt never equals grupo.
        if (grupo != 0 && inteiro(classe) != grupo)
            continue;
        if (!saldos::TemMovimento(m.anterior, m.entrada, m.saida))
            continue;
        // The balance is rounded to thousandths before the sign test, so a residue of -0.0004
        // rounds to zero and is kept, while -0.002 is dropped.
        if (positivo && db::ArredondaMilesimos(m.atual()) < 0)
            continue;
        const QVariant nome = p.valorCru(i, c.nome);
        // Products with a null NOME are never listed.
        if (nome.isNull())
            continue;
        const QVariant forne = p.valorCru(i, c.fornecedor);
        // FORNE is turned into text to fit the Texto column, and null stays null. The unit value
        // follows the caller's ValorUsado.
        rela.acrescenta({m.codigo, nome, classe, p.valorCru(i, c.unidade),
                         forne.isNull() ? QVariant() : forne.toString(), p.valorCru(i, c.ncm),
                         p.valorCru(i, c.impFiscal), m.anterior, m.entrada, m.saida, c.valorUnitario(valor, i),
                         classe.toString() + tres + nome.toString(), p.valorCru(i, c.id)});
    }
    // ID breaks ties between products with the same group and name.
    rela.defineOrdem({QStringLiteral("INDEX"), QStringLiteral("ID")});
    rela.primeiro();
}

void DeclaraBalFornecedor(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("Duplicata"), Tipo::Texto, 14)
        .campo(QStringLiteral("Referencia"), Tipo::Texto, 14)
        .campo(QStringLiteral("Classe"), Tipo::Texto, 20)
        .campo(QStringLiteral("Nome"), Tipo::Texto, 30)
        .campo(QStringLiteral("fornecedor"), Tipo::Texto, 10)
        .campo(QStringLiteral("Unidade"), Tipo::Texto, 3)
        .campo(QStringLiteral("anterior"), Tipo::Real)
        .campo(QStringLiteral("entrada"), Tipo::Real)
        .campo(QStringLiteral("saida"), Tipo::Real)
        .campo(QStringLiteral("Custo"), Tipo::Real)
        .campo(QStringLiteral("obs"), Tipo::Texto, 20)
        .campo(QStringLiteral("INDEX"), Tipo::Texto, 40)
        .campo(QStringLiteral("ID"), Tipo::Inteiro);
}

void MontaBalFornecedor(db::TabelaMemoria& t, const db::Registros& p, const db::Registros& fornecedores,
                        const QDate& inicio, const QDate& fim, int fornecedor, const Progresso& progresso)
{
    t.recomeca();
    QHash<int, QString> nomes;
    // When a supplier code repeats, the first name read is kept. Rows whose CODIGO is not numeric
    // are ignored.
    for (int i = 0; i < fornecedores.totalLinhas(); ++i) {
        const auto codigo = inteiro(fornecedores.valorCru(i, QStringLiteral("CODIGO")));
        if (codigo && !nomes.contains(*codigo))
            nomes.insert(*codigo, db::TextoPadrao(fornecedores.valorCru(i, QStringLiteral("NOME"))));
    }
    const QHash<QString, int> produtos = saldos::IndicePorCodigo(p);
    const QList<saldos::Movimento> linhas = saldos::MovimentoPeriodo(inicio, fim);
    t.reserva(linhas.size());
    const Campos c(p);
    QHash<int, std::pair<QString, QString>> figuras; // "00000" e "0000" de cada código de fornecedor
    for (qint64 n = 0; n < linhas.size(); ++n) {
        const saldos::Movimento& m = linhas.at(n);
        if (progresso)
            progresso(n + 1, linhas.size());
        const auto it = produtos.constFind(m.codigo);
        if (it == produtos.constEnd())
            continue;
        const int i = it.value();
        const QVariant forne = p.valorCru(i, c.fornecedor);
        // With a supplier chosen, products with a null FORNECEDOR are excluded.
        if (fornecedor != 0 && (forne.isNull() || forne.toInt() != fornecedor))
            continue;
        if (!saldos::TemMovimento(m.anterior, m.entrada, m.saida, true))
            continue;
        // Fornecedor sem cadastro: o código e "Nao encontrado..." (sem código: "00000 - Nao encontrado...").
        const int cf = forne.isNull() ? 0 : forne.toInt();
        auto figura = figuras.constFind(cf); // os textos de cada fornecedor, montados uma vez
        if (figura == figuras.constEnd())
            figura = figuras.insert(cf, {FormataFigura(QStringLiteral("00000"), cf),
                                         AlinhaDir(QStringLiteral("0000"), 5, cf)});
        // The text is the padded code, then " - ", then the registered name, or "Nao
        // encontrado..." when nomes has no entry for cf.
        const QString texto = figura->first + QStringLiteral(" - ") + nomes.value(cf, QStringLiteral("Nao encontrado..."));
        const QString nome = db::TextoPadrao(p.valorCru(i, c.nome));
        // The fornecedor column and the INDEX prefix are blank for a product without a supplier,
        // while Classe still carries the code-0 text. The unit value always uses
        // ValorUsado::Medio, and obs is COR/NUMERO.
        t.acrescenta({m.codigo, p.valorCru(i, c.referencia), texto, nome, forne.isNull() ? QString() : figura->second,
                      p.valorCru(i, c.unidade), m.anterior, m.entrada, m.saida,
                      c.valorUnitario(ValorUsado::Medio, i),
                      db::TextoPadrao(p.valorCru(i, c.cor)) + QStringLiteral("/") +
                          db::TextoPadrao(p.valorCru(i, c.numeroCor)),
                      (forne.isNull() ? QString() : figura->first) + nome, p.valorCru(i, c.id)});
    }
    t.defineOrdem({QStringLiteral("INDEX"), QStringLiteral("ID")});
    t.primeiro();
}

void DeclaraBalCentro(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 30)
        .campo(QStringLiteral("SAIDA"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("CCUSTO"), Tipo::Texto, 12)
        .campo(QStringLiteral("CLASSE"), Tipo::Inteiro)
        .campo(QStringLiteral("ID"), Tipo::Inteiro);
}

void MontaBalCentro(db::TabelaMemoria& t, const QDate& inicio, const QDate& fim, std::optional<int> centro,
                    ValorUsado valor, const Progresso& progresso, const QSqlDatabase& banco)
{
    t.recomeca();
    // The dates are always bound. The centre is appended only when given, and the same has_value()
    // flag selects the SQL text.
    QVariantList p{inicio, fim};
    if (centro)
        p.append(*centro);
    QSqlQuery q = db::Executa(banco, saldos::SqlSaidasPeriodo(centro.has_value()), p);
    // All rows are read first, so that the progress callback has a total to report against.
    QList<QVector<QVariant>> linhas;
    while (db::ProximaLinha(q)) {
        // By position: 0 is the code, 1 the exits, 2 the product ID (null when there is no
        // product), 3 the name, 4 the cost centre, and 5 to 7 the cost, sale and average values.
        QVector<QVariant> l(8);
        for (int i = 0; i < 8; ++i)
            l[i] = q.value(i);
        linhas.append(l);
    }
    for (qint64 n = 0; n < linhas.size(); ++n) {
        const QVector<QVariant>& l = linhas.at(n);
        if (progresso)
            progresso(n + 1, linhas.size());
        const double saida = numero(l.at(1));
        // Saídas de um código sem produto: listadas sem nome nem valor, num grupo vazio.
        if (l.at(2).isNull()) {
            // These rows get a zero CUSTO and an empty CCUSTO.
            t.acrescenta({l.at(0), QVariant(), saida, 0.0, QString(), QVariant(), QVariant()});
            continue;
        }
        // CLASSE is declared but left null in every row of this report.
        t.acrescenta({l.at(0), l.at(3), saida,
                      saldos::ValorUnitario(valor, numero(l.at(5)), numero(l.at(6)), numero(l.at(7)), false), l.at(4),
                      QVariant(), l.at(2)});
    }
    t.defineOrdem({QStringLiteral("CCUSTO"), QStringLiteral("NOME"), QStringLiteral("ID")});
    t.primeiro();
}

void DeclaraBalCliente(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("Data"), Tipo::Data)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 40)
        .campo(QStringLiteral("SAIDA"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("Historico"), Tipo::Texto, 30)
        .campo(QStringLiteral("UNIDADE"), Tipo::Texto, 3)
        .campo(QStringLiteral("LOCACAO"), Tipo::Texto, 5)
        .campo(QStringLiteral("Classe"), Tipo::Texto, 6)
        .campo(QStringLiteral("Entrada"), Tipo::Real)
        .campo(QStringLiteral("ID"), Tipo::Inteiro);
}

void MontaBalCliente(db::TabelaMemoria& t, const QDate& inicio, const QDate& fim, std::optional<int> cliente,
                     ValorUsado valor, const QSqlDatabase& banco)
{
    t.recomeca();
    // Without a client the table is only cleared. No query runs, and neither defineOrdem nor
    // primeiro is called.
    if (!cliente)
        return;
    QSqlQuery q = db::Executa(banco, saldos::SqlLinhasCliente(), {*cliente, inicio, fim});
    while (db::ProximaLinha(q)) {
        // Código sem produto: a linha sai sem nome, unidade, locação nem valor.
        const bool semProduto = q.value(12).isNull();
        const QVariant unitario = semProduto
                                      ? QVariant()
                                      : QVariant(saldos::ValorUnitario(valor, numero(q.value(9)), numero(q.value(10)),
                                                                       numero(q.value(11)), false));
        // The mapping is positional: column 0 goes to ID, 1 to CODIGO, 2 to Data, 5 to NOME, 4 to
        // SAIDA, 3 to Historico, and 6 to 8 to UNIDADE, LOCACAO and Classe. Entrada stays null.
        t.acrescenta({q.value(1), q.value(2), q.value(5), numero(q.value(4)), unitario, q.value(3), q.value(6),
                      q.value(7), q.value(8), QVariant(), q.value(0)});
    }
    t.defineOrdem({QStringLiteral("Data"), QStringLiteral("ID")});
    t.primeiro();
}

void DeclaraFicha(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("ID"), Tipo::Inteiro)
        .campo(QStringLiteral("Codigo"), Tipo::Texto, 14)
        .campo(QStringLiteral("Data"), Tipo::Data)
        .campo(QStringLiteral("Historico"), Tipo::Texto, 30)
        .campo(QStringLiteral("entrada"), Tipo::Real)
        .campo(QStringLiteral("saida"), Tipo::Real)
        .campo(QStringLiteral("NFiscal"), Tipo::Texto, 10)
        .campo(QStringLiteral("Fornec"), Tipo::Inteiro)
        .campo(QStringLiteral("Cliente"), Tipo::Inteiro)
        .campo(QStringLiteral("CCusto"), Tipo::Inteiro)
        .campo(QStringLiteral("LOTE"), Tipo::Texto, 9);
}

double MontaFicha(db::TabelaMemoria& t, const QString& codigo, const QDate& inicio, const QDate& fim,
                  const saldos::FiltroFicha& filtro, const QSqlDatabase& banco)
{
    t.recomeca();
    // The opening balance uses the same code, start date and filter as the lines. It is returned
    // to the caller, not stored in the table.
    const double abertura = saldos::SaldoFicha(codigo, inicio, filtro, banco);
    QSqlQuery q =
        db::Executa(banco, saldos::SqlLinhasFicha(filtro), saldos::ParametrosFicha(codigo, inicio, fim, filtro));
    while (db::ProximaLinha(q)) {
        // The note number is turned into text to fit the Texto NFiscal column, and null stays
        // null.
        const QVariant nf = q.value(6);
        t.acrescenta({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                      nf.isNull() ? QVariant() : nf.toString(), q.value(7), q.value(8), q.value(9), q.value(10)});
    }
    t.defineOrdem({QStringLiteral("ID")});
    t.primeiro();
    return abertura;
}
