// Lançamento de um movimento (produto e kit): colunas de ESTFIC, log, custos, vínculo com o fornecedor,
// recusas e tudo-ou-nada.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "movements/Lancamento.h"

#include <QSqlQuery>
#include <QtTest>

using lancamento::Situacao;
// Registering the two enums as metatypes lets Situacao be stored in QVariant, which QTest data
// columns and QFETCH need; it also lets Campo values travel the same way.
Q_DECLARE_METATYPE(lancamento::Situacao)
Q_DECLARE_METATYPE(lancamento::Campo)

namespace {

// Fixed "today" that init pins the clock to. Log timestamps, FORNEPROD dates and the
// tomorrow/yesterday stock lines in casos are all measured against it.
const QDate kHoje(2026, 3, 10);

// Builds a valid launch with every optional numeric text set to "0", so each test only overrides
// the fields it exercises. A fornecedor of "0" is why plain launches leave FORNEPROD empty.
lancamento::Movimento movimento(const QString& codigo, const QString& tipo, const QString& quantidade)
{
    lancamento::Movimento m;
    m.codigo = codigo;
    // Same day as kHoje, written as dd/MM/yy text, the form the launch parses.
    m.data = "10/03/26";
    m.tipo = tipo;
    m.quantidade = quantidade;
    m.custo = "0";
    m.fornecedor = "0";
    m.centroCusto = "0";
    m.cliente = "0";
    m.saldoMostrado = "0";
    m.nomeProduto = "PARAFUSO";
    m.usuario = "TARQUEN";
    return m;
}

} // namespace

class TstLancamento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row. Each row gets a fresh interaction
    // recorder and session, and the clock is pinned to 14:30:05, which makes the log's DATA column
    // predictable.
    void init()
    {
        InteracaoTeste::Instala();
        sessao::Reinicia();
        db::FixaAgora(QDateTime(kHoje, QTime(14, 30, 5)));
    }
    // Passes an empty QDateTime after every row. This pairs with init, so the pinned time does not
    // outlive the row that set it.
    void cleanup() { db::FixaAgora({}); }

    void colunasDaEntradaEDaSaida_data();
    void colunasDaEntradaEDaSaida();
    void casos_data();
    void casos();
    void vinculoComFornecedor_data();
    void vinculoComFornecedor();
    void falhaNoMeioNaoDeixaNada_data();
    void falhaNoMeioNaoDeixaNada();
    void saidaSemNumeroComTesteDeEstoque();
    void listaTudoOuNada();
    void normalizaLote();
    void kitEntradaESaida_data();
    void kitEntradaESaida();
    void kitSaidaCobertaPeloEstoque_data();
    void kitSaidaCobertaPeloEstoque();
    void kitComProdutoExcluidoNadaGrava();
    void instrucoesPorLancamento_data();
    void instrucoesPorLancamento();
};

// Each row gives the launch type ("1" entry, "0" exit), the quantity text, the history text, the
// ESTFIC columns expected beyond the fixed ones, and the expected LOGS history.
void TstLancamento::colunasDaEntradaEDaSaida_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("historico");
    QTest::addColumn<QVariantMap>("esperado");
    // The expected LOGS.HISTORICO is cut at 40 characters. "Movimentou Produdo Entrada Qt 5,5 "
    // already takes 34, so only "PARAFU" of the product name fits; the exit text is 38 characters
    // and stays whole.
    QTest::addColumn<QString>("log");
    // Entrada: quantidade em ENTRADA, fornecedor em PEDIDO, sem centro de custo.
    QTest::newRow("entrada") << "1"
                             << "5,5"
                             << "NF 123"
                             << QVariantMap{{"ENTRADA", 5.5},  {"SAIDA", 0.0},  {"CCUSTO", 0},  {"PEDIDO", 7},
                                            {"VALOR", 12.346}, {"CLIENTE", 12}, {"NFISCAL", 12}}
                             << "Movimentou Produdo Entrada Qt 5,5 PARAFU"; // cortado em 40
    // Saída: quantidade em SAIDA, centro de custo, PEDIDO 0; cliente 12 em NFISCAL e CLIENTE.
    QTest::newRow("saida") << "0"
                           << "2"
                           << "D'AVILA; --"
                           << QVariantMap{{"ENTRADA", 0.0},  {"SAIDA", 2.0},  {"CCUSTO", 3},  {"PEDIDO", 0},
                                          {"VALOR", 12.346}, {"CLIENTE", 12}, {"NFISCAL", 12}}
                           << "Movimentou Produdo Saida Qt 2 PARAFUSO";
}

// Checks one product launch column by column: code padding, dates, history, entry/exit split, cost
// rounding, and where supplier, cost centre and client land.
void TstLancamento::colunasDaEntradaEDaSaida()
{
    QFETCH(QString, tipo);
    QFETCH(QString, quantidade);
    QFETCH(QString, historico);
    QFETCH(QVariantMap, esperado);
    BancoTeste b;
    cadastro::Produto(b, "000012", "PARAFUSO", 1, 1);
    cadastro::Fornecedor(b, 7, "FORNECEDOR SETE");
    GeraNovoId("EstFic"); // o ID vem do gerador: o próximo é 2

    lancamento::Movimento m = movimento("12", tipo, quantidade); // o código é normalizado de novo
    m.historico = historico;
    m.custo = "12,3456";
    m.fornecedor = "7";
    m.centroCusto = "3";
    m.cliente = "12";
    // The movement date differs from the pinned clock. ESTFIC.DATA must follow the movement
    // (2026-02-28), while the log timestamp follows the clock.
    m.data = "28/02/26";
    const lancamento::Resultado r = lancamento::Lanca(m);
    QCOMPARE(r.situacao, Situacao::Lancado);
    QCOMPARE(r.linhas, 1);

    // Every column is selected explicitly so each one the launch fills, or leaves alone, can be
    // checked.
    QSqlQuery q = db::Executa(b.banco(), "SELECT ID, CODIGO, SDATA, DATA, NFISCAL, HISTORICO, ENTRADA, SAIDA, CCUSTO, "
                                         "VALOR, CLIENTE, PEDIDO, VENDEDOR FROM ESTFIC");
    QVERIFY(q.next());
    QCOMPARE(q.value("ID").toInt(), 2);
    QCOMPARE(q.value("CODIGO").toString(), QString("000012"));
    // The launch writes an empty lot (SDATA), not NULL.
    QCOMPARE(q.value("SDATA").toString(), QString(""));
    QCOMPARE(q.value("DATA").toDate(), QDate(2026, 2, 28));
    QCOMPARE(q.value("HISTORICO").toString(), historico);
    // VENDEDOR is never written by a launch, so it stays NULL.
    QVERIFY(q.value("VENDEDOR").isNull());
    // Compares each expected column with QVariant equality. The custo text "12,3456" must come
    // back as VALOR 12.346, rounded to three decimals; on failure the message shows the stored
    // value.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(q.value(it.key()) == it.value(), qPrintable(it.key() + " = " + q.value(it.key()).toString()));
    // Exactly one ESTFIC line per product launch.
    QVERIFY(!q.next());

    QSqlQuery l = db::Executa(b.banco(), "SELECT DATA, HISTORICO, USUARIO FROM LOGS");
    QVERIFY(l.next());
    // Log DATA is the pinned clock as "dd/MM/yy hh:mm:ss", not the movement date.
    QCOMPARE(l.value(0).toString(), QString("10/03/26 14:30:05"));
    QTEST(l.value(1).toString(), "log");
    QCOMPARE(l.value(2).toString(), QString("TARQUEN"));
    QVERIFY(!l.next());
}

// saldoAte becomes a 2010 line: an entry if positive, an exit if negative. saldoAmanha becomes an
// entry dated tomorrow if positive, or yesterday if negative. medioDepois and custoDepois are the
// product's MEDIO and CUSTO after the launch; aviso is the minimum-stock warning; log is the
// expected log text.
void TstLancamento::casos_data()
{
    QTest::addColumn<int>("scl1");
    QTest::addColumn<double>("saldoAte");    // entrada datada de 2010
    QTest::addColumn<double>("saldoAmanha"); // entrada datada de amanhã (negativa: de ontem)
    QTest::addColumn<QVariant>("medio");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("saldoMostrado");
    QTest::addColumn<Situacao>("situacao");
    QTest::addColumn<double>("medioDepois");
    QTest::addColumn<double>("custoDepois");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("log");

    const QVariant m10 = 10.0;
    // Text of the warning for the "aviso de mínimo" row: 12 in stock minus an exit of 3 leaves 9,
    // below the minimum of 10.
    const QString avisoMin = QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: 10   Estoque atual: 9");
    // With SCL1 = 1 an exit may take the stock to exactly zero. Exits leave MEDIO (10) and CUSTO
    // (1) unchanged.
    QTest::newRow("saída igual ao estoque passa") << 1 << 10.0 << 0.0 << m10 << 0.0 << "0"
                                                  << "10"
                                                  << "3"
                                                  << "10" << Situacao::Lancado << 10.0 << 1.0 << ""
                                                  << "Movimentou Produdo Saida Qt 10 PARAFUSO";
    // 10,5 exceeds the 10 in stock, so the launch is refused, and neither a line nor a log is
    // written.
    QTest::newRow("saída além do estoque é recusada") << 1 << 10.0 << 0.0 << m10 << 0.0 << "0"
                                                      << "10,5"
                                                      << "3"
                                                      << "10" << Situacao::SaidaSuperior << 10.0 << 1.0 << ""
                                                      << "";
    // Stock up to today is 10; the 5 dated tomorrow is not counted, so an exit of 12 is refused
    // even though saldoMostrado says 15.
    QTest::newRow("linha de amanhã não cobre a saída") << 1 << 10.0 << 5.0 << m10 << 0.0 << "0"
                                                       << "12"
                                                       << "3"
                                                       << "15" << Situacao::SaidaSuperior << 10.0 << 1.0 << ""
                                                       << "";
    // 0,7 - 0,4 em ponto flutuante dá 0,29999999999999993: o saldo é comparado em milésimos.
    QTest::newRow("resíduo de ponto flutuante não recusa") << 1 << -0.4 << -0.7 << m10 << 0.0 << "0"
                                                           << "0,3"
                                                           << "3"
                                                           << "0,3" << Situacao::Lancado << 10.0 << 1.0 << ""
                                                           << "Movimentou Produdo Saida Qt 0,3 PARAFUSO";
    // With SCL1 = 0 no stock test runs: an exit of 50 from 10 is accepted and leaves -40.
    QTest::newRow("SCL1 = 0 deixa o saldo negativo") << 0 << 10.0 << 0.0 << m10 << 0.0 << "0"
                                                     << "50"
                                                     << "3"
                                                     << "10" << Situacao::Lancado << 10.0 << 1.0 << ""
                                                     << "Movimentou Produdo Saida Qt 50 PARAFUSO";
    // Warning text appears only when the balance after the exit falls strictly below the minimum,
    // as the next row confirms.
    QTest::newRow("aviso de mínimo") << 0 << 12.0 << 0.0 << m10 << 10.0 << "0"
                                     << "3"
                                     << "3"
                                     << "12" << Situacao::Lancado << 10.0 << 1.0 << avisoMin
                                     << "Movimentou Produdo Saida Qt 3 PARAFUSO";
    // 12 - 2 = 10 equals the minimum, so no warning is given.
    QTest::newRow("saldo igual ao mínimo não avisa") << 0 << 12.0 << 0.0 << m10 << 10.0 << "0"
                                                     << "2"
                                                     << "3"
                                                     << "12" << Situacao::Lancado << 10.0 << 1.0 << ""
                                                     << "Movimentou Produdo Saida Qt 2 PARAFUSO";
    // Entry average is weighted by the prior balance: (15 × 10 + 5 × 20) / (15 + 5) = 12.5. CUSTO
    // becomes the new unit cost of 20.
    QTest::newRow("custo médio") << 1 << 15.0 << 0.0 << m10 << 0.0 << "1"
                                 << "5"
                                 << "20"
                                 << "15" << Situacao::Lancado << 12.5 << 20.0 << ""
                                 << "Movimentou Produdo Entrada Qt 5 PARAFUSO";
    // With a negative prior balance the average stays at 10, while CUSTO still takes the new 20.
    QTest::newRow("saldo -5 não muda a média") << 0 << -5.0 << 0.0 << m10 << 0.0 << "1"
                                               << "5"
                                               << "20"
                                               << "-5" << Situacao::Lancado << 10.0 << 20.0 << ""
                                               << "Movimentou Produdo Entrada Qt 5 PARAFUSO";
    // Empty cost text counts as 0: (15 × 10 + 5 × 0) / 20 = 7.5, and CUSTO becomes 0.
    QTest::newRow("custo apagado vale 0") << 0 << 15.0 << 0.0 << m10 << 0.0 << "1"
                                          << "5"
                                          << ""
                                          << "15" << Situacao::Lancado << 7.5 << 0.0 << ""
                                          << "Movimentou Produdo Entrada Qt 5 PARAFUSO";
    // NULL MEDIO counts as 0: (15 × 0 + 5 × 20) / 20 = 5.
    QTest::newRow("média nula vale 0") << 0 << 15.0 << 0.0 << QVariant() << 0.0 << "1"
                                       << "5"
                                       << "20"
                                       << "15" << Situacao::Lancado << 5.0 << 20.0 << ""
                                       << "Movimentou Produdo Entrada Qt 5 PARAFUSO";
    // Blank type is treated as an entry, so the average matches the "custo médio" row at 12.5.
    QTest::newRow("tipo em branco é entrada") << 1 << 15.0 << 0.0 << m10 << 0.0 << ""
                                              << "5"
                                              << "20"
                                              << "15" << Situacao::Lancado << 12.5 << 20.0 << ""
                                              << "Movimentou Produdo Entrada Qt 5 PARAFUSO";
    // Non-numeric quantity gives ValorInvalido before anything is written; MEDIO and CUSTO keep
    // their seeded 10 and 1.
    QTest::newRow("quantidade que não é número é recusada") << 0 << 15.0 << 0.0 << m10 << 0.0 << "1"
                                                            << "abc"
                                                            << "20"
                                                            << "15" << Situacao::ValorInvalido << 10.0 << 1.0 << ""
                                                            << "";
    // Saída negativa subiria o estoque; com SCL1 = 1, a entrada negativa o levaria abaixo de zero.
    QTest::newRow("saída negativa é recusada") << 0 << 15.0 << 0.0 << m10 << 0.0 << "0"
                                               << "-5"
                                               << "3"
                                               << "15" << Situacao::ValorInvalido << 10.0 << 1.0 << ""
                                               << "";
    // Also refused when SCL1 = 1, with ValorInvalido rather than SaidaSuperior.
    QTest::newRow("entrada negativa é recusada") << 1 << 15.0 << 0.0 << m10 << 0.0 << "1"
                                                 << "-1000"
                                                 << "3"
                                                 << "15" << Situacao::ValorInvalido << 10.0 << 1.0 << ""
                                                 << "";
}

void TstLancamento::casos()
{
    QFETCH(int, scl1);
    QFETCH(double, saldoAte);
    QFETCH(double, saldoAmanha);
    QFETCH(QVariant, medio);
    QFETCH(double, minimo);
    QFETCH(QString, tipo);
    QFETCH(QString, quantidade);
    QFETCH(QString, custo);
    QFETCH(QString, saldoMostrado);
    QFETCH(Situacao, situacao);
    BancoTeste b;
    cadastro::Scl1(b, scl1);
    cadastro::Produto(b, "000001", "PARAFUSO", 1, medio, minimo);
    // Splits saldoAte into entry or exit columns, so a negative value seeds an exit line instead
    // of a negative entry.
    cadastro::Movimento(b, "000001", QDate(2010, 5, 1), saldoAte > 0 ? saldoAte : 0, saldoAte < 0 ? -saldoAte : 0);
    if (saldoAmanha > 0)
        cadastro::Movimento(b, "000001", kHoje.addDays(1), saldoAmanha);
    else if (saldoAmanha < 0)
        cadastro::Movimento(b, "000001", kHoje.addDays(-1), -saldoAmanha);
    // Linha de 2000: fora da janela do teste de estoque.
    cadastro::Movimento(b, "000001", QDate(2000, 12, 31), 100);
    // Matching exit makes the two 2000 lines cancel, so they add nothing even to a sum that does
    // include them.
    cadastro::Movimento(b, "000001", QDate(2000, 12, 31), 0, 100);

    // Seed lines are counted first, so the check below proves exactly one new line on success and
    // none on refusal.
    const int antes = b.conta("ESTFIC");

    lancamento::Movimento m = movimento("000001", tipo, quantidade);
    m.custo = custo;
    m.saldoMostrado = saldoMostrado;
    const lancamento::Resultado r = lancamento::Lanca(m);
    QCOMPARE(r.situacao, situacao);
    // avisoMinimo is compared on every row; for rows with no warning the expected value is an
    // empty string.
    QTEST(r.avisoMinimo, "aviso");
    const bool lancou = situacao == Situacao::Lancado;
    QCOMPARE(b.conta("ESTFIC"), antes + (lancou ? 1 : 0));
    QCOMPARE(b.conta("LOGS"), lancou ? 1 : 0);
    QTEST(b.valor("SELECT MEDIO FROM PRODUTOS").toDouble(), "medioDepois");
    QTEST(b.valor("SELECT CUSTO FROM PRODUTOS").toDouble(), "custoDepois");
    if (lancou)
        QTEST(b.valor("SELECT HISTORICO FROM LOGS").toString(), "log");
    // movimento() sets fornecedor "0", so none of these launches may create a supplier link.
    QCOMPARE(b.conta("FORNEPROD"), 0);
}

// Each row launches one entry of 1 unit per listed supplier and expects the links read back in ID
// order. A repeated supplier adds no second link. Unknown supplier 99, blank type and exit all
// launch but link nothing.
void TstLancamento::vinculoComFornecedor_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("fornecedores"); // um lançamento por fornecedor
    QTest::addColumn<QStringList>("vinculos");     // FORNE - NOME, por ID
    QTest::newRow("duas entradas, um vínculo") << "1" << QStringList{"7", "7"} << QStringList{"7 - FORNECEDOR SETE"};
    QTest::newRow("dois fornecedores") << "1" << QStringList{"7", "8"}
                                       << QStringList{"7 - FORNECEDOR SETE", "8 - OITO"};
    QTest::newRow("fornecedor inexistente não liga") << "1" << QStringList{"99"} << QStringList{};
    QTest::newRow("tipo em branco não liga") << "" << QStringList{"7"} << QStringList{};
    QTest::newRow("saída não liga") << "0" << QStringList{"7"} << QStringList{};
}

void TstLancamento::vinculoComFornecedor()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, fornecedores);
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    cadastro::Fornecedor(b, 7, "FORNECEDOR SETE");
    cadastro::Fornecedor(b, 8, "OITO");
    for (const QString& f : fornecedores) {
        lancamento::Movimento m = movimento("000001", tipo, "1");
        m.fornecedor = f;
        // Every launch must succeed, even those that create no link; linking never causes a
        // refusal.
        QCOMPARE(lancamento::Lanca(m).situacao, Situacao::Lancado);
    }
    QStringList vinculos;
    // Ordered by ID, so the expected list follows the order of the launches.
    QSqlQuery q = db::Executa(b.banco(), "SELECT FORNE, NOME, PROD, DATA FROM FORNEPROD ORDER BY ID");
    while (q.next()) {
        vinculos.append(q.value(0).toString() + " - " + q.value(1).toString());
        QCOMPARE(q.value(2).toString(), QString("000001"));
        // Each link records product 000001 and is dated kHoje.
        QCOMPARE(q.value(3).toDate(), kHoje);
    }
    QTEST(vinculos, "vinculos");
}

// gatilho names a trigger that raises CUSTO_RECUSADO: "UPDATE" on PRODUTOS updates (the entry's
// cost write), "FORNEPROD" on link inserts. A 31-character history is one more than the history
// column takes, which makes the database raise a truncation error.
void TstLancamento::falhaNoMeioNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<QString>("historico");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("erro"); // parte do texto do erro; vazio: recusa sem erro
    QTest::newRow("custo recusado") << "UPDATE"
                                    << "NF 1"
                                    << "000001"
                                    << "custo recusado";
    QTest::newRow("vínculo recusado") << "FORNEPROD"
                                      << "NF 1"
                                      << "000001"
                                      << "custo recusado";
    QTest::newRow("histórico longo demais") << "" << QString(31, 'H') << "000001"
                                            << "truncation";
    QTest::newRow("produto inexistente") << ""
                                         << "NF 1"
                                         << "000099"
                                         << "";
    QTest::newRow("código vazio") << ""
                                  << "NF 1"
                                  << ""
                                  << "";
    // Mais longo que a coluna: não pode casar com um código de 14 caracteres que seja o seu começo.
    QTest::newRow("código mais longo que a coluna") << ""
                                                    << "NF 1"
                                                    << "123456789012345"
                                                    << "";
}

// Launches an entry of 5 at cost 20 from supplier 7 and checks that every failure, thrown or
// returned, leaves no line, log, link or cost change behind.
void TstLancamento::falhaNoMeioNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QFETCH(QString, historico);
    QFETCH(QString, codigo);
    QFETCH(QString, erro);
    BancoTeste b;
    // Both products are seeded with MEDIO 10, so the SUM(MEDIO) of 20 checked at the end proves
    // neither average moved.
    cadastro::Produto(b, "000001", "PARAFUSO", 1, 10.0);
    cadastro::Produto(b, "12345678901234", "CATorze", 5, 10.0);
    cadastro::Fornecedor(b, 7, "SETE");
    // One exception serves both triggers, so both trigger rows expect the same message.
    b.executa("CREATE EXCEPTION CUSTO_RECUSADO 'custo recusado'");
    if (gatilho == "UPDATE")
        b.executa("CREATE TRIGGER T_CUSTO FOR PRODUTOS BEFORE UPDATE AS BEGIN EXCEPTION CUSTO_RECUSADO; END");
    else if (gatilho == "FORNEPROD")
        b.executa("CREATE TRIGGER T_VINCULO FOR FORNEPROD BEFORE INSERT AS BEGIN EXCEPTION CUSTO_RECUSADO; END");

    lancamento::Movimento m = movimento(codigo, "1", "5");
    m.historico = historico;
    m.custo = "20";
    m.fornecedor = "7";
    m.saldoMostrado = "15";
    QString texto;
    // A launch either returns NaoLocalizado or throws ErroBanco. When it throws, the QCOMPARE is
    // skipped and only the message is kept. Rows with an empty erro therefore require that nothing
    // was thrown.
    try {
        const lancamento::Resultado r = lancamento::Lanca(m);
        QCOMPARE(r.situacao, Situacao::NaoLocalizado);
    } catch (const db::ErroBanco& e) {
        texto = e.texto();
    }
    if (erro.isEmpty())
        QVERIFY(texto.isEmpty());
    else
        QVERIFY2(texto.contains(erro, Qt::CaseInsensitive), qPrintable(texto));
    // Whichever statement failed, earlier writes of the same launch are undone along with it.
    QCOMPARE(b.conta("LOGS"), 0);
    QCOMPARE(b.conta("ESTFIC"), 0);
    QCOMPARE(b.conta("FORNEPROD"), 0);
    // The entry would have set CUSTO to 20, so the seeded 1.0 proves the cost update was not kept.
    QCOMPARE(b.valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 1.0);
    QCOMPARE(b.valor("SELECT SUM(MEDIO) FROM PRODUTOS").toDouble(), 20.0);
}

void TstLancamento::saidaSemNumeroComTesteDeEstoque()
{
    // Produto ou kit, com ou sem teste de estoque: a quantidade que não é número é recusada sem gravar.
    BancoTeste b;
    cadastro::Scl1(b, 1);
    cadastro::Produto(b, "000001", "PARAFUSO");
    cadastro::Movimento(b, "000001", QDate(2010, 1, 1), 10);
    cadastro::Kit(b, "K1", "KIT", 1, {{"000001", 1.0}});
    // A leading slash selects the kit K1 instead of a product; both are checked with exit and
    // entry.
    for (const QString codigo : {"000001", "/K1"})
        for (const QString tipo : {"0", "1"}) {
            const lancamento::Resultado r = lancamento::Lanca(movimento(codigo, tipo, "abc"));
            QCOMPARE(r.situacao, Situacao::ValorInvalido);
            // campo names the field that caused the refusal.
            QCOMPARE(r.campo, lancamento::Campo::Quantidade);
        }
    QCOMPARE(b.conta("LOGS"), 0);
    // The one remaining line is the 2010 seed; no launch added any.
    QCOMPARE(b.conta("ESTFIC"), 1);
}

void TstLancamento::listaTudoOuNada()
{
    // Uma lista de movimentos tipados numa transação: a recusa de um desfaz os anteriores.
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO", 1);
    cadastro::Produto(b, "000002", "PORCA", 1);
    // Le parses the text fields. Code "1" is padded to "000001" and the quantity "5" becomes 5.0,
    // as the next two checks confirm.
    lancamento::MovimentoLido m1 = lancamento::Le(movimento("1", "1", "5")).movimento;
    lancamento::MovimentoLido m2 = lancamento::Le(movimento("2", "1", "7")).movimento;
    QCOMPARE(m1.codigo, QString("000001"));
    QCOMPARE(m1.quantidade, 5.0);
    lancamento::MovimentoLido inexistente = m2;
    inexistente.codigo = "000099";
    lancamento::Resultado r = lancamento::LancaLista({m1, inexistente});
    QCOMPARE(r.situacao, Situacao::NaoLocalizado);
    // item is the zero-based index of the refused movement, here the second one.
    QCOMPARE(r.item, 1);
    // m1 was accepted before the second item failed, yet its line is gone: the list is one
    // transaction.
    QCOMPARE(b.conta("ESTFIC"), 0);
    QCOMPARE(b.conta("LOGS"), 0);
    // Um movimento montado sem a leitura passa pela mesma regra dos números.
    lancamento::MovimentoLido enorme = m2;
    // 1e308 is set directly on the parsed struct, so LancaLista must apply the number rule itself.
    enorme.custo = 1e308;
    r = lancamento::LancaLista({m1, enorme});
    QCOMPARE(r.situacao, Situacao::ValorInvalido);
    QCOMPARE(r.campo, lancamento::Campo::Custo);
    QCOMPARE(r.item, 1);
    QCOMPARE(b.conta("ESTFIC"), 0);
    r = lancamento::LancaLista({m1, m2});
    QCOMPARE(r.situacao, Situacao::Lancado);
    QCOMPARE(r.linhas, 2);
    // 5 + 7 = 12 units entered across the two accepted lines, with one log each.
    QCOMPARE(b.valor("SELECT SUM(ENTRADA) FROM ESTFIC").toDouble(), 12.0);
    QCOMPARE(b.conta("LOGS"), 2);
}

void TstLancamento::normalizaLote()
{
    BancoTeste b;
    // NULL, empty and a single blank each become "0", while a real lot such as "L1" is kept.
    for (const QVariant& lote : {QVariant(), QVariant(""), QVariant("L1"), QVariant(" ")})
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, SDATA) VALUES (?, '000001', ?)", {GeraNovoId("EstFic"), lote});
    NormalizaLote();
    QStringList lotes;
    QSqlQuery q = db::Executa(b.banco(), "SELECT SDATA FROM ESTFIC ORDER BY ID");
    while (q.next())
        lotes.append(q.value(0).toString());
    QCOMPARE(lotes, (QStringList{"0", "0", "L1", "0"})); // o banco compara sem os brancos à direita
}

void TstLancamento::kitEntradaESaida_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("colunas"); // ESTFIC das linhas do kit, em ordem
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("entrada") << "1"
                             << "000001 6 0 0 1,5 12 12 7|000002 1,5 0 0 10 12 12 7"
                             << QStringList{"Mov Prod Entrada Qt 6,000 [KIT] CAIXA DE", // cortados em 40
                                            "Mov Prod Entrada Qt 1,500 [KIT] CAIXA DE"};
    QTest::newRow("saída") << "0"
                           << "000001 0 6 3 1,5 12 12 0|000002 0 1,5 3 10 12 12 0"
                           << QStringList{"Mov Prod Saida Qt 6,000 [KIT] CAIXA DE F",
                                          "Mov Prod Saida Qt 1,500 [KIT] CAIXA DE F"};
}

void TstLancamento::kitEntradaESaida()
{
    QFETCH(QString, tipo);
    BancoTeste b;
    // Components are seeded with CUSTO, MEDIO and a minimum of 100 but no stock lines. Any exit
    // leaves them below that minimum, so an empty warning proves kits skip the minimum check.
    cadastro::Produto(b, "000001", "MARTELO", 1.5, 1.2, 100);
    cadastro::Produto(b, "000002", "ALICATE", 10, 9.0, 100);
    // Kit "10" holds 2 of 000001 and 0,5 of 000002 per kit. A launch of 3 kits writes 6 and 1,5.
    cadastro::Kit(b, "10", "CAIXA DE FERRAMENTAS", 40,
                  {
                      {"000001", 2.0},
                      {"000002", 0.5},
                  });
    cadastro::Fornecedor(b, 7, "SETE");

    lancamento::Movimento m = movimento("/10", tipo, "3");
    m.custo = "40";
    m.fornecedor = "7";
    m.centroCusto = "3";
    m.cliente = "12";
    m.nomeProduto = "[KIT] CAIXA DE FERRAMENTAS";
    const lancamento::Resultado r = lancamento::Lanca(m);
    QCOMPARE(r.situacao, Situacao::Lancado);
    QCOMPARE(r.linhas, 2);
    QVERIFY(r.avisoMinimo.isEmpty()); // kit não avisa mínimo

    QStringList linhas;
    QSqlQuery q = db::Executa(b.banco(), "SELECT CODIGO, ENTRADA, SAIDA, CCUSTO, VALOR, CLIENTE, NFISCAL, PEDIDO "
                                         "FROM ESTFIC ORDER BY ID");
    while (q.next()) {
        QStringList c;
        // TextoPadrao renders each value, with a comma as the decimal mark, so rows compare as
        // plain text such as "000001 6 0 0 1,5 12 12 7".
        for (int i = 0; i < 8; ++i)
            c.append(db::TextoPadrao(q.value(i)));
        linhas.append(c.join(' '));
    }
    QTEST(linhas.join('|'), "colunas");
    QStringList logs;
    QSqlQuery l = db::Executa(b.banco(), "SELECT HISTORICO FROM LOGS ORDER BY ID");
    while (l.next())
        logs.append(l.value(0).toString());
    QTEST(logs, "logs");
    // O último custo e a média dos componentes ficam como estavam; nada vai para FORNEPROD.
    QCOMPARE(b.valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 1.5);
    QCOMPARE(b.valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 10.0);
    QCOMPARE(b.valor("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 1.2);
    QCOMPARE(b.conta("FORNEPROD"), 0);
    // The launch leaves the kit definition itself untouched: one master row and its two component
    // rows.
    QCOMPARE(b.conta("KITMASTER"), 1);
    QCOMPARE(b.conta("KITPROD"), 2);
}

void TstLancamento::kitSaidaCobertaPeloEstoque_data()
{
    QTest::addColumn<int>("scl1");
    QTest::addColumn<double>("estoque1");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<Situacao>("situacao");
    // O kit tem 000001 em duas linhas (2 + 1 por kit) e 000002 (0,5 por kit, estoque 10).
    QTest::newRow("estoque cobre as duas linhas") << 1 << 9.0 << "3" << Situacao::Lancado;
    // With 8 in stock each 000001 line (6 or 3) fits on its own, but their sum of 9 does not. The
    // test must add up every line of the same component.
    QTest::newRow("cada linha cabe, a soma não") << 1 << 8.0 << "3" << Situacao::SaidaSuperior;
    QTest::newRow("SCL1 = 0 não testa") << 0 << 0.0 << "3" << Situacao::Lancado;
    // No 000001 line exists, so its stock is 0 and one kit's need of 3 is refused.
    QTest::newRow("componente sem movimento") << 1 << -1.0 << "1" << Situacao::SaidaSuperior;
}

void TstLancamento::kitSaidaCobertaPeloEstoque()
{
    QFETCH(int, scl1);
    QFETCH(double, estoque1);
    QFETCH(QString, quantidade);
    QFETCH(Situacao, situacao);
    BancoTeste b;
    cadastro::Scl1(b, scl1);
    cadastro::Produto(b, "000001", "MARTELO", 1.5);
    cadastro::Produto(b, "000002", "ALICATE", 10);
    cadastro::Kit(b, "K", "KIT", 40, {{"000001", 2.0}, {"000002", 0.5}, {"000001", 1.0}});
    // A negative estoque1 means no line at all is seeded for 000001.
    if (estoque1 >= 0)
        cadastro::Movimento(b, "000001", QDate(2020, 1, 1), estoque1);
    cadastro::Movimento(b, "000002", QDate(2020, 1, 1), 10);
    const int antes = b.conta("ESTFIC");

    const lancamento::Resultado r = lancamento::Lanca(movimento("/K", "0", quantidade));
    QCOMPARE(r.situacao, situacao);
    const bool lancou = situacao == Situacao::Lancado;
    // One line and one log per kit row, including the repeated component: three per accepted
    // launch.
    QCOMPARE(b.conta("ESTFIC"), antes + (lancou ? 3 : 0));
    QCOMPARE(b.conta("LOGS"), lancou ? 3 : 0);
}

void TstLancamento::kitComProdutoExcluidoNadaGrava()
{
    BancoTeste b;
    cadastro::Produto(b, "000001", "MARTELO", 1.5);
    cadastro::Kit(b, "K", "KIT", 40, {{"000001", 2.0}, {"000077", 1.0}});
    cadastro::Kit(b, "VAZIO", "KIT SEM LINHAS", 1, {});
    // Kit K lists 000077, which has no product row, so the whole kit is refused and even the
    // 000001 line is not written.
    QCOMPARE(lancamento::Lanca(movimento("/K", "1", "1")).situacao, Situacao::NaoLocalizado);
    // No kit is registered under this code.
    QCOMPARE(lancamento::Lanca(movimento("/KIT-DE-ONZE", "1", "1")).situacao, Situacao::NaoLocalizado);
    // Kit with no rows is accepted and writes nothing, so neither ESTFIC nor LOGS grows.
    const lancamento::Resultado vazio = lancamento::Lanca(movimento("/VAZIO", "1", "1"));
    QCOMPARE(vazio.situacao, Situacao::Lancado);
    QCOMPARE(vazio.linhas, 0);
    QCOMPARE(b.conta("ESTFIC"), 0);
    QCOMPARE(b.conta("LOGS"), 0);
}

QUORVEL_TESTE(TstLancamento)
#include "tst_lancamento.moc"

void TstLancamento::instrucoesPorLancamento_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("scl1");
    // maximo caps the statements counted by db::InstrucoesExecutadas during the second launch
    // only.
    QTest::addColumn<int>("maximo");
    // A trava e o SCL1 (e o saldo da saída) numa instrução; os IDs do log e da linha na própria inserção.
    QTest::newRow("saída com teste de estoque") << "000001" << "0" << 1 << 3;
    QTest::newRow("saída sem teste de estoque") << "000001" << "0" << 0 << 3;
    QTest::newRow("entrada, com o custo") << "000001" << "2" << 1 << 4;
    QTest::newRow("kit de dois, saída com teste de estoque") << "/K1" << "0" << 1 << 7;
}

void TstLancamento::instrucoesPorLancamento()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tipo);
    QFETCH(int, scl1);
    QFETCH(int, maximo);
    BancoTeste b;
    cadastro::Scl1(b, scl1);
    cadastro::Produto(b, "000001", "PARAFUSO", 1, 10.0);
    cadastro::Produto(b, "000002", "PORCA", 1, 10.0);
    cadastro::Movimento(b, "000001", QDate(2010, 5, 1), 100);
    cadastro::Movimento(b, "000002", QDate(2010, 5, 1), 100);
    cadastro::Kit(b, "K1", "KIT", 1, {{"000001", 1.0}, {"000002", 2.0}});
    // O primeiro lançamento lê as larguras das colunas, uma vez por conexão.
    QCOMPARE(lancamento::Lanca(movimento(codigo, tipo, "1")).situacao, Situacao::Lancado);
    // Only the delta across the second launch is measured, after the first launch has absorbed the
    // one-time width reads.
    const qint64 antes = db::InstrucoesExecutadas();
    QCOMPARE(lancamento::Lanca(movimento(codigo, tipo, "1")).situacao, Situacao::Lancado);
    const qint64 instrucoes = db::InstrucoesExecutadas() - antes;
    QVERIFY2(instrucoes <= maximo, qPrintable(QString::number(instrucoes)));
    // Two launches write one log each for a product, and two per launch (one per component) for
    // kit K1.
    QCOMPARE(b.conta("LOGS"), codigo.startsWith('/') ? 4 : 2);
}
