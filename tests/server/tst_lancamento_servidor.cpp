// Duas estações lançando saídas do mesmo produto num servidor com SCL1 = 1: a trava da linha do produto
// faz uma esperar a outra, e o estoque nunca fica negativo.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QtTest>

namespace {

// Opens a connection under the given name to destino, with the database user and password taken
// from the installation configuration. The preparation and check blocks pass their own names so
// that they do not reuse the default connection.
QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Modo estação: n saídas de 1 unidade do produto; imprime L (lançada) ou R (recusada) por saída.
int estacaoSaidas(const QString& destino, const QString& codigo, int n)
{
    // Each station is a separate process, so both stations can use the default connection name
    // without clashing.
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    QTextStream saida(stdout);
    for (int i = 0; i < n; ++i) {
        lancamento::Movimento m;
        m.codigo = codigo;
        m.tipo = "0";
        m.quantidade = "1";
        m.historico = "ESTACAO";
        m.saldoMostrado = "0";
        m.nomeProduto = "PARAFUSO";
        m.usuario = "TARQUEN";
        const lancamento::Resultado r = lancamento::Lanca(m, banco);
        // Prints one line per attempt. Any situation other than Lancado is printed as R, and the
        // parent test counts these lines.
        saida << (r.situacao == lancamento::Situacao::Lancado ? "L" : "R") << Qt::endl;
    }
    // Returns 0 even when every exit was refused, because a refusal is an expected outcome here. A
    // db::Erro is turned into exit code 1 by the registered lambda.
    return 0;
}

} // namespace

class TstLancamentoServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void duasEstacoesNaoDeixamEstoqueNegativo();
};

void TstLancamentoServidor::duasEstacoesNaoDeixamEstoqueNegativo()
{
    const QString destino = ServidorTeste::NovoDestino("saidas");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);

    // The stock is 25 and 2 stations try 20 exits each, so 40 attempts must give 25 L and 15 R.
    const int estoque = 25, porEstacao = 20;
    {
        const QSqlDatabase b = abre("preparo", destino);
        db::Executa(b, "UPDATE EMPRESA SET SCL1 = 1");
        db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, '000001', 'PARAFUSO')",
                    {GeraNovoId("PRODUTO", b)});
        // A single ESTFIC row with ENTRADA 25 and SAIDA 0 is the whole starting balance for the
        // product.
        db::Executa(b,
                    "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, '000001', ?, ?, 0, '0')",
                    {GeraNovoId("EstFic", b), QDate(2020, 1, 1), estoque});
    }

    QList<QProcess*> estacoes;
    for (int i = 0; i < 2; ++i) {
        // Both children run this test executable in the "saidas" station mode and are started
        // before either is waited on, so their exits compete.
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--estacao", "saidas", destino, "000001", QString::number(porEstacao)});
        estacoes.append(p);
    }
    int lancadas = 0, recusadas = 0;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        // The final newline leaves an empty element, and only lines equal to exactly L or R are
        // counted.
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            lancadas += l == "L";
            recusadas += l == "R";
        }
    }
    QCOMPARE(lancadas, estoque);
    QCOMPARE(recusadas, 2 * porEstacao - estoque);

    const QSqlDatabase b = abre("conferencia", destino);
    // The balance must end at 25 - 25 = 0, never below it.
    QCOMPARE(db::ValorUnico(b, "SELECT SUM(ENTRADA) - SUM(SAIDA) FROM ESTFIC WHERE CODIGO = '000001'").toDouble(), 0.0);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM ESTFIC WHERE SAIDA > 0").toInt(), estoque);
    // One LOGS row per accepted exit; a refused exit leaves no log.
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM LOGS").toInt(), estoque);
}

QUORVEL_TESTE(TstLancamentoServidor)
static const bool estacaoSaidasRegistrada = RegistraEstacao("saidas", [](const QStringList& a) {
    try {
        // The arguments after the mode name are destino, the product code and the count. A missing
        // count gives toInt() 0, which means no attempts.
        return estacaoSaidas(a.value(0), a.value(1), a.value(2).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_lancamento_servidor.moc"
