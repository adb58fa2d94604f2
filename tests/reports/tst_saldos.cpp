// Os saldos de todos os relatórios que os somam, pelos seus lançadores: o código do movimento comparado como o
// banco o compara, somas em milésimos, o período de antes de 2001 e a leitura que falha no meio das linhas.
#include "Fixturas.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "reports/Lancador.h"
#include "db/Conversao.h"
#include "reports/UnitBalCen.h"
#include "reports/UnitBalCli.h"
#include "reports/UnitBalMen.h"
#include "reports/UnitContar.h"
#include "reports/UnitEstFor.h"
#include "reports/UnitEstMin.h"
#include "reports/UnitFicMov2.h"
#include "reports/UnitImpRap.h"
#include "reports/UnitInve.h"
#include "reports/UnitdatValid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Grupo 1, fornecedor 1, centro de custo 3, cliente 7; produtos dados por (ID, código, nome).
void cadastros(const BancoTeste& b, const QList<QVariantList>& produtos)
{
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'FERRAGENS')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 1, 'ACO SUL')");
    b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 3, 'OFICINA')");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 7, 'JOSE DA SILVA')");
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, FORNECEDOR, CUSTO, VALOR, MEDIO, UNIDADE, MINIMO, "
                  "VALIDADE) VALUES (?, ?, ?, '000001', 1, 2, 3, 2, 'UN', 1, '2026-01-31')",
                  p);
}

// ID, código, data, entrada, saída, fornecedor (PEDIDO), cliente, centro de custo.
void movimentos(const BancoTeste& b, const QList<QVariantList>& linhas)
{
    for (const QVariantList& m : linhas)
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, PEDIDO, CLIENTE, CCUSTO, HISTORICO) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'TESTE')",
                  m);
}

// O produto 000012, com todo movimento gravado como "000012 ": 10 em janeiro, +5 e −2 (cliente 7, centro 3)
// em fevereiro de 2026.
void codigoComBranco(const BancoTeste& b)
{
    cadastros(b, {{1, "000012", "PORCA"}});
    movimentos(b, {{1, "000012 ", "2026-01-10", 10.0, 0.0, 1, 0, 0},
                   {2, "000012 ", "2026-02-05", 5.0, 0.0, 1, 0, 0},
                   {3, "000012 ", "2026-02-10", 0.0, 2.0, 0, 7, 3}});
}

// Saldos que em binário não dão zero, em janeiro de 2026: 000021 entra 0,1 e 0,2 e sai 0,3; 000022 entra 0,3 e
// sai 0,1 e 0,2. 000001 fica com 1.
void quaseZero(const BancoTeste& b)
{
    cadastros(b, {{1, "000001", "AREIA"}, {2, "000021", "BRITA"}, {3, "000022", "CAL"}});
    movimentos(b, {{1, "000001", "2026-01-05", 1.0, 0.0, 1, 0, 0},
                   {2, "000021", "2026-01-05", 0.1, 0.0, 1, 0, 0},
                   {3, "000021", "2026-01-06", 0.2, 0.0, 1, 0, 0},
                   {4, "000021", "2026-01-07", 0.0, 0.3, 1, 0, 0},
                   {5, "000022", "2026-01-05", 0.3, 0.0, 1, 0, 0},
                   {6, "000022", "2026-01-06", 0.0, 0.1, 1, 0, 0},
                   {7, "000022", "2026-01-07", 0.0, 0.2, 1, 0, 0}});
}

// 000012 com +100 em 30/11/2000, +7 em 15/12/2000, +3 em 10/01/2001 e +50 em 01/02/2001.
void virada2000(const BancoTeste& b)
{
    cadastros(b, {{1, "000012", "PORCA"}});
    movimentos(b, {{1, "000012", "2000-11-30", 100.0, 0.0, 1, 0, 0},
                   {2, "000012", "2000-12-15", 7.0, 0.0, 1, 0, 0},
                   {3, "000012", "2001-01-10", 3.0, 0.0, 1, 0, 0},
                   {4, "000012", "2001-02-01", 50.0, 0.0, 1, 0, 0}});
}

// Uma soma que estoura o maior número do banco, num código que vem depois dos outros na ordem do agrupamento: a
// busca falha depois das primeiras linhas.
void somaQueEstoura(const BancoTeste& b)
{
    movimentos(b, {{20, "ZZZZZZ", "2026-02-07", 1e308, 1e308, 1, 0, 3},
                   {21, "ZZZZZZ", "2026-02-08", 1e308, 1e308, 1, 0, 3}});
}

// Quantidades com mais casas que os relatórios mostram: 000001 tem 5 em janeiro e entra 1,0499 em fevereiro;
// 000002 tem 10 e sai 1,0499 em fevereiro (cliente 7, centro 3); 000003 entra 1,0499 em janeiro e 5 em
// fevereiro; 000004 entra 1,0049 em janeiro.
void quatroCasas(const BancoTeste& b)
{
    cadastros(b, {{1, "000001", "AREIA"}, {2, "000002", "BRITA"}, {3, "000003", "CAL"}, {4, "000004", "GESSO"}});
    movimentos(b, {{1, "000001", "2026-01-05", 5.0, 0.0, 1, 0, 0},
                   {2, "000001", "2026-02-05", 1.0499, 0.0, 1, 0, 0},
                   {3, "000002", "2026-01-05", 10.0, 0.0, 1, 0, 0},
                   {4, "000002", "2026-02-06", 0.0, 1.0499, 0, 7, 3},
                   {5, "000003", "2026-01-05", 1.0499, 0.0, 1, 0, 0},
                   {6, "000003", "2026-02-06", 5.0, 0.0, 1, 0, 0},
                   {7, "000004", "2026-01-05", 1.0049, 0.0, 1, 0, 0}});
}

// ESTFIC passa a ser uma visão de um procedimento que lê as linhas guardadas e falha na de ID 'falha'.
void linhasQueFalham(const BancoTeste& b, int falha)
{
    const QString colunas = "ID INTEGER, CODIGO VARCHAR(14), DATA DATE, HISTORICO VARCHAR(30), "
                            "ENTRADA DOUBLE PRECISION, SAIDA DOUBLE PRECISION, CLIENTE INTEGER, CCUSTO INTEGER";
    const QString nomes = "ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CLIENTE, CCUSTO";
    b.executa("CREATE TABLE ESTFIC_GUARDADA (" + colunas + ")");
    b.executa("INSERT INTO ESTFIC_GUARDADA SELECT " + nomes + " FROM ESTFIC");
    b.executa("DROP TABLE ESTFIC");
    b.executa("CREATE EXCEPTION LEITURA_INTERROMPIDA 'leitura interrompida no teste'");
    b.executa("CREATE PROCEDURE LINHAS_ESTFIC RETURNS (" + colunas + ") AS BEGIN FOR SELECT " + nomes +
              " FROM ESTFIC_GUARDADA ORDER BY ID INTO " + nomes + " DO BEGIN IF (ID = " +
              QString::number(falha) + ") THEN EXCEPTION LEITURA_INTERROMPIDA; SUSPEND; END END");
    b.executa("CREATE VIEW ESTFIC AS SELECT * FROM LINHAS_ESTFIC");
}

QStringList aparados(const QStringList& textos)
{
    QStringList r;
    for (const QString& t : textos)
        r << t.trimmed();
    return r;
}

struct Rodada
{
    int previas = 0;
    QStringList textos; // os do campo pedido, aparados
};

void periodo(QLineEdit* de, QLineEdit* ate, const QString& inicio, const QString& fim)
{
    de->setText(inicio);
    ate->setText(fim);
}

// Roda o relatório pelo seu lançador, com as escolhas que mostram o filtro de cada um ("Positivo", "Somente com
// saldos"), o período dado e, na ficha, o código dado. O campo "saldo" da ficha é o saldo de abertura.
Rodada roda(InteracaoTeste& i, const QString& relatorio, const QString& campo, const QString& codigo = "000012",
            const QString& inicio = "01/02/26", const QString& fim = "28/02/26")
{
    Previa p;
    QString texto;
    if (relatorio == "mensal") {
        TFormBalMen f;
        f.RadioGroup3->setItemIndex(1);
        periodo(f.MaskEdit1, f.MaskEdit2, inicio, fim);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "fornecedor") {
        TTabela tabela;
        TFormEstFor f;
        periodo(f.MaskEdit1, f.MaskEdit2, inicio, fim);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "centro") {
        TFormBalCen f;
        f.ComboBox1->setEditText("000000");
        periodo(f.MaskEdit1, f.MaskEdit2, inicio, fim);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "cliente") {
        TFormBalCli f;
        periodo(f.MaskEdit1, f.MaskEdit2, inicio, fim);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "ficha") {
        TFormFicMov2 f;
        f.Edit1->setText(codigo);
        f.Edit1Exit();
        periodo(f.MaskEdit1, f.MaskEdit2, inicio, fim);
        p = Executa(i, f.BitBtn2);
        texto = f.saldo->text();
    } else if (relatorio == "minimo") {
        TFormEstMin f;
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "contagem") {
        TFormContar f;
        f.RadioGroup4->setItemIndex(0);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "inventario") {
        TFormInve f;
        f.MaskEdit2->setText(fim);
        p = Executa(i, f.BitBtn2);
    } else if (relatorio == "posicao") {
        TFormImpRap f;
        f.RadioGroup4->setItemIndex(1);
        f.MaskEdit2->setText(fim);
        p = Executa(i, f.BitBtn1);
    } else if (relatorio == "validade") {
        TFormDatValid f;
        f.MaskEdit1->setText(fim);
        p = Executa(i, f.BitBtn1);
    } else {
        return {-1, {}};
    }
    return {p.vezes, campo == "saldo" ? QStringList{texto} : aparados(p.doc.textosDe(campo))};
}

// Os casos por relatório: o relatório, o campo lido, o código da ficha e os textos esperados.
void colunasPorRelatorio()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("esperado");
}

} // namespace

class TstSaldos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        db::FixaAgora(QDateTime(QDate(2026, 2, 28), QTime(10, 0)));
    }
    void cleanup() { db::FixaAgora({}); }

    void codigoComBrancoNoFim_data();
    void codigoComBrancoNoFim();
    void saldoQuaseZero_data();
    void saldoQuaseZero();
    void somaArredondadaUmaVez_data();
    void somaArredondadaUmaVez();
    void periodoDesde2000_data();
    void periodoDesde2000();
    void leituraQueFalhaNoMeio_data();
    void leituraQueFalhaNoMeio();

private:
    // Roda o caso da linha atual (colunasPorRelatorio) sobre a fixtura e confere os textos do campo.
    void confere(void (*fixtura)(const BancoTeste&), const QString& inicio = "01/02/26",
                 const QString& fim = "28/02/26");
    InteracaoTeste* m_i = nullptr;
};


void TstSaldos::confere(void (*fixtura)(const BancoTeste&), const QString& inicio, const QString& fim)
{
    QFETCH(QString, relatorio);
    QFETCH(QString, campo);
    QFETCH(QString, codigo);
    QFETCH(QStringList, esperado);
    BancoTeste banco;
    fixtura(banco);
    const Rodada r = roda(*m_i, relatorio, campo, codigo, inicio, fim);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(r.previas, 1);
    QCOMPARE(r.textos, esperado);
}

void TstSaldos::codigoComBrancoNoFim_data()
{
    colunasPorRelatorio();
    const QString c = "000012";
    QTest::newRow("balancete mensal") << "mensal" << "Atual" << c << QStringList{"13,0"};
    QTest::newRow("por fornecedor") << "fornecedor" << "Atual" << c << QStringList{"13,0"};
    QTest::newRow("por centro de custo") << "centro" << "Saida" << c << QStringList{"2,0"};
    QTest::newRow("por cliente") << "cliente" << "Saida" << c << QStringList{"2,0"};
    QTest::newRow("ficha de movimento") << "ficha" << "Estoque" << c << QStringList{"15,0", "13,0"};
    QTest::newRow("estoque mínimo") << "minimo" << "Atual" << c << QStringList{"13"};
    QTest::newRow("contagem") << "contagem" << "Atual" << c << QStringList{"13,0"};
    QTest::newRow("inventário") << "inventario" << "Quantidade" << c << QStringList{"13,0"};
    QTest::newRow("posição do estoque") << "posicao" << "Estoque" << c << QStringList{"13,00"};
    QTest::newRow("validade") << "validade" << "Estoque" << c << QStringList{"13"};
}

// Todo relatório conta o movimento gravado com um branco à direita no produto do código sem ele.
void TstSaldos::codigoComBrancoNoFim()
{
    confere(codigoComBranco);
}

void TstSaldos::saldoQuaseZero_data()
{
    colunasPorRelatorio();
    // Saldo anterior 0 e nada no período: os dois ficam de fora.
    QTest::newRow("balancete mensal, positivo") << "mensal" << "Codigo" << "" << QStringList{"000001"};
    QTest::newRow("estoque mínimo") << "minimo" << "Atual" << "" << QStringList{"1", "0", "0"};
    QTest::newRow("contagem, somente com saldos") << "contagem" << "Codigo" << "" << QStringList{"000001"};
    QTest::newRow("posição do estoque, positivo") << "posicao" << "Codigo" << "" << QStringList{"000001"};
    QTest::newRow("ficha: saldo de abertura") << "ficha" << "saldo" << "000021" << QStringList{"0"};
    QTest::newRow("ficha: saldo de abertura negativo") << "ficha" << "saldo" << "000022" << QStringList{"0"};
}

// 0,1 + 0,2 − 0,3 é zero: saldos em milésimos antes de mostrados, comparados com zero ou filtrados.
void TstSaldos::saldoQuaseZero()
{
    confere(quaseZero);
}

void TstSaldos::somaArredondadaUmaVez_data()
{
    colunasPorRelatorio();
    // Na ordem AREIA, BRITA, CAL, GESSO (000001 a 000004).
    const QStringList atual{"6,0", "9,0", "6,0", "1,0"};
    QTest::newRow("balancete mensal: entradas") << "mensal" << "Entrada" << "" << QStringList{"1,0", "0,0", "5,0", "0,0"};
    QTest::newRow("balancete mensal: anterior") << "mensal" << "Anterior" << ""
                                                << QStringList{"5,0", "10,0", "1,0", "1,0"};
    QTest::newRow("balancete mensal: atual") << "mensal" << "Atual" << "" << atual;
    QTest::newRow("por fornecedor: entradas") << "fornecedor" << "Entrada" << ""
                                              << QStringList{"1,0", "0,0", "5,0", "0,0"};
    QTest::newRow("por fornecedor: atual") << "fornecedor" << "Atual" << "" << atual;
    QTest::newRow("por centro de custo") << "centro" << "Saida" << "" << QStringList{"1,0"};
    QTest::newRow("contagem") << "contagem" << "Atual" << "" << atual;
    QTest::newRow("ficha de movimento") << "ficha" << "Estoque" << "000003" << QStringList{"6,0"};
    QTest::newRow("posição do estoque") << "posicao" << "Estoque" << ""
                                        << QStringList{"6,05", "8,95", "6,05", "1,00"};
}

// Cada figura se arredonda uma vez, da soma como o banco a dá, nas casas que mostra: 1,0499 sai 1,0 (e não 1,05
// arredondado de novo para 1,1), 5 + 1,0499 sai 6,0, e 1,0049 sai 1,00 com duas casas.
void TstSaldos::somaArredondadaUmaVez()
{
    confere(quatroCasas);
}

void TstSaldos::periodoDesde2000_data()
{
    colunasPorRelatorio();
    const QString c = "000012";
    QTest::newRow("balancete mensal: entradas") << "mensal" << "Entrada" << c << QStringList{"10,0"};
    QTest::newRow("balancete mensal: anterior") << "mensal" << "Anterior" << c << QStringList{"0,0"};
    QTest::newRow("balancete mensal: atual") << "mensal" << "Atual" << c << QStringList{"10,0"};
    QTest::newRow("por fornecedor: atual") << "fornecedor" << "Atual" << c << QStringList{"10,0"};
}

// O período de 01/12/00 a 31/01/01 conta as linhas de dezembro de 2000; o saldo anterior começa em 01/01/2001,
// e a linha de novembro de 2000 não conta em nada.
void TstSaldos::periodoDesde2000()
{
    confere(virada2000, "01/12/00", "31/01/01");
}

void TstSaldos::leituraQueFalhaNoMeio_data()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<bool>("visao"); // ESTFIC como visão que falha numa linha (relatórios sem agrupamento)
    QTest::addColumn<QString>("erro");
    const QString estouro = "Floating-point overflow";
    QTest::newRow("balancete mensal") << "mensal" << false << estouro;
    QTest::newRow("por fornecedor") << "fornecedor" << false << estouro;
    QTest::newRow("por centro de custo") << "centro" << false << estouro;
    QTest::newRow("estoque mínimo") << "minimo" << false << estouro;
    QTest::newRow("contagem") << "contagem" << false << estouro;
    QTest::newRow("posição do estoque") << "posicao" << false << estouro;
    QTest::newRow("por cliente") << "cliente" << true << "leitura interrompida no teste";
}

// A busca que falha depois das primeiras linhas não é o fim delas: o erro aparece e nenhuma prévia se abre.
void TstSaldos::leituraQueFalhaNoMeio()
{
    QFETCH(QString, relatorio);
    QFETCH(bool, visao);
    QFETCH(QString, erro);
    BancoTeste banco;
    codigoComBranco(banco);
    if (visao) {
        movimentos(banco,
                   {{4, "000012", "2026-02-11", 0.0, 1.0, 0, 7, 3}, {5, "000012", "2026-02-12", 0.0, 1.0, 0, 7, 3}});
        linhasQueFalham(banco, 5);
    } else {
        somaQueEstoura(banco);
    }
    const Rodada r = roda(*m_i, relatorio, "Codigo");
    QCOMPARE(r.previas, 0);
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY2(m_i->erros().at(0).contains(erro), qPrintable(m_i->erros().at(0)));
}

QUORVEL_TESTE(TstSaldos)
#include "tst_saldos.moc"
