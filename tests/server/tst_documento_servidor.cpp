// Duas estações lançando notas de entrada do mesmo produto num servidor: a média de cada linha é tirada do
// saldo com a linha do produto travada. Depois, MEDIO é a média ponderada refeita pelas linhas na ordem em que
// as notas foram confirmadas.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "movements/Documento.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

namespace {

constexpr double kSaldoInicial = 10;
constexpr double kMedioInicial = 2;

QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// A nota k da estação, numerada estacao*1000 + k: a cada três, uma saída; as outras, entradas de uma ou duas
// linhas com quantidades e custos que mudam de nota a nota. As saídas baixam o saldo, e a média depende da ordem.
documento::Documento nota(int estacao, int k)
{
    documento::Documento d;
    d.saida = k % 3 == 2;
    d.data = QDate(2026, 3, 10);
    d.numero = QString::number(estacao * 1000 + k);
    d.observacao = QStringLiteral("ESTACAO %1").arg(estacao);
    if (d.saida) {
        d.linhas.append({QStringLiteral("000001"), double(1 + k % 2), 0, std::nullopt});
        return d;
    }
    d.linhas.append({QStringLiteral("000001"), double(1 + k % 3), 3.0 + 7 * estacao + k % 5, std::nullopt});
    if (k % 2 == 1)
        d.linhas.append({QStringLiteral("000001"), 0.5 * estacao, 1.25 * (k + 1), std::nullopt});
    return d;
}

// Modo estação: conectada, espera a hora de partida (as duas estações lançam juntas) e lança n notas.
int estacaoNotas(const QString& destino, int estacao, int n, qint64 partida)
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    QThread::msleep(quint64(std::max<qint64>(0, partida - QDateTime::currentMSecsSinceEpoch())));
    for (int k = 0; k < n; ++k) {
        documento::Processa(nota(estacao, k), banco);
        QThread::msleep(10 + 7 * ((k + estacao) % 4)); // a outra estação entra entre uma nota e outra
    }
    return 0;
}

} // namespace

class TstDocumentoServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void mediaPelasLinhasNaOrdemConfirmada();
};

void TstDocumentoServidor::mediaPelasLinhasNaOrdemConfirmada()
{
    const int notas = 25;
    const QString destino = ServidorTeste::NovoDestino("notas");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);
    {
        const QSqlDatabase b = abre("preparo", destino);
        db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME, MEDIO, ESTGERAL) VALUES (?, '000001', 'PRODUTO', ?, ?)",
                    {GeraNovoId("PRODUTO", b), kMedioInicial, kSaldoInicial});
        db::Executa(b,
                    "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, '000001', ?, ?, 0, '0')",
                    {GeraNovoId("EstFic", b), QDate(2020, 1, 1), kSaldoInicial});
        QSqlDatabase(b).close();
    }

    QList<QProcess*> estacoes;
    const qint64 partida = QDateTime::currentMSecsSinceEpoch() + 4000;
    for (int i = 1; i <= 2; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--estacao", "notas", destino, QString::number(i), QString::number(notas), QString::number(partida)});
        estacoes.append(p);
    }
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
    }

    // A linha do produto travada até o fim põe as notas em fila: uma nota confirmada depois de outra começou
    // (ou recomeçou) depois dela, e o número da sua transação, que RDB$RECORD_VERSION dá, é maior. Dentro da
    // nota, as linhas vão na ordem dos IDs.
    const QSqlDatabase b = abre("conferencia", destino);
    QSqlQuery q = db::Executa(b, "SELECT COALESCE(ENTRADA, 0), COALESCE(SAIDA, 0), VALOR, RDB$RECORD_VERSION "
                                 "FROM ESTFIC WHERE CODIGO = '000001' AND NFISCAL IS NOT NULL "
                                 "ORDER BY RDB$RECORD_VERSION, ID");
    double saldo = kSaldoInicial, medio = kMedioInicial;
    int linhas = 0;
    QSet<qint64> transacoes;
    while (q.next()) {
        const double entrada = q.value(0).toDouble(), saida = q.value(1).toDouble(), custo = q.value(2).toDouble();
        if (entrada > 0 && entrada + saldo != 0)
            medio = (saldo * medio + entrada * custo) / (entrada + saldo);
        saldo = db::ArredondaMilesimos(saldo + entrada - saida);
        transacoes.insert(q.value(3).toLongLong());
        ++linhas;
    }
    QVERIFY(!q.lastError().isValid());
    int esperadas = 0;
    for (int estacao = 1; estacao <= 2; ++estacao)
        for (int k = 0; k < notas; ++k)
            esperadas += int(nota(estacao, k).linhas.size());
    QCOMPARE(linhas, esperadas);
    QCOMPARE(transacoes.size(), 2 * notas); // uma transação por nota
    QCOMPARE(db::ValorUnico(b, "SELECT MEDIO FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), medio);
    QCOMPARE(db::ValorUnico(b, "SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), saldo);
}

QUORVEL_TESTE(TstDocumentoServidor)
static const bool estacaoNotasRegistrada = RegistraEstacao("notas", [](const QStringList& a) {
    try {
        return estacaoNotas(a.value(0), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toLongLong());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_documento_servidor.moc"
