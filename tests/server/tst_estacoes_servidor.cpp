// Quatro estações lançando ao mesmo tempo nos mesmos produtos, num servidor, com SCL1 = 1: movimentos
// avulsos (entradas e saídas) e documentos de vários itens. Depois, o saldo de cada produto é a soma do que
// as estações lançaram, nenhum saldo ficou negativo, nenhum ID se repete, cada lançamento tem o seu log e cada
// documento está inteiro. QUORVEL_ENSAIOS_LONGOS=1: 250 movimentos e 20 documentos por estação.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Items are taken by position in documents: item k of each document is product k with quantity
// k+1.
const QStringList kProdutos{"000001", "000002", "000003"};
constexpr int kEstoqueInicial = 30;
// Indexes kProdutos directly in the document loops, so it must not exceed the number of products.
constexpr int kItensDocumento = 3;

QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Modo estação: n movimentos avulsos de produtos sorteados (saídas de 1 a 4, entradas de 1 a 2) e d documentos
// de entrada de três itens numerados estacao*1000 + k. Imprime "M código ±quantidade" por movimento lançado,
// "R" por saída recusada e "D número" por documento.
int estacaoMista(const QString& destino, int estacao, int n, int d)
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    // The seed comes from the station number, so each station draws its own repeatable sequence
    // (station 2 seeds 15838).
    QRandomGenerator sorteio(quint32(estacao) * 7919u);
    QTextStream saida(stdout);
    // One document after every n/d movements. With n=40 and d=3 that is every 13, after movements
    // 13, 26 and 39. With d=0 no document is made, and with d>n the max gives one per movement
    // until the documents < d check stops them.
    const int documentoACada = d > 0 ? std::max(1, n / d) : 0;
    int documentos = 0;
    for (int i = 0; i < n; ++i) {
        lancamento::Movimento m;
        m.codigo = kProdutos.at(int(sorteio.bounded(kProdutos.size())));
        // Two of the three possible draws make an exit, so exits outnumber entries and some are
        // refused when stock runs short.
        const bool sai = sorteio.bounded(3) != 0;
        const int q = sai ? 1 + int(sorteio.bounded(4)) : 1 + int(sorteio.bounded(2));
        // Exits are sent as type "0" and entries as type "2".
        m.tipo = sai ? "0" : "2";
        m.quantidade = QString::number(q);
        m.historico = QStringLiteral("ESTACAO %1").arg(estacao);
        m.saldoMostrado = "0";
        m.nomeProduto = "PRODUTO";
        m.usuario = "TARQUEN";
        const lancamento::Resultado r = lancamento::Lanca(m, banco);
        // Only a Lancado result is printed with its signed quantity, which the parent adds to the
        // expected balance. Any other outcome counts as refused.
        if (r.situacao == lancamento::Situacao::Lancado)
            saida << "M " << m.codigo << ' ' << (sai ? -q : q) << Qt::endl;
        else
            saida << "R" << Qt::endl;
        if (documentoACada > 0 && (i + 1) % documentoACada == 0 && documentos < d) {
            documento::Documento doc;
            doc.data = QDate::currentDate();
            // With d below 1000, station numbers never collide, and each one is at least 1000,
            // which the parent's NFISCAL >= 1000 count relies on.
            doc.numero = QString::number(estacao * 1000 + documentos);
            doc.observacao = QStringLiteral("ESTACAO %1").arg(estacao);
            for (int k = 0; k < kItensDocumento; ++k)
                doc.linhas.append({kProdutos.at(k), double(k + 1), 1.5, std::nullopt});
            // "D" is printed only after Processa returns. A db::Erro thrown here ends the station
            // through the registered lambda below.
            documento::Processa(doc, banco);
            saida << "D " << doc.numero << Qt::endl;
            ++documentos;
        }
    }
    return 0;
}

} // namespace

class TstEstacoesServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void quatroEstacoesNosMesmosProdutos();
};

void TstEstacoesServidor::quatroEstacoesNosMesmosProdutos()
{
    const bool longo = qEnvironmentVariable("QUORVEL_ENSAIOS_LONGOS") == QLatin1String("1");
    const int estacoes = 4, movimentos = longo ? 250 : 40, documentos = longo ? 20 : 3;
    const QString destino = ServidorTeste::NovoDestino("estacoes");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);
    {
        const QSqlDatabase b = abre("preparo", destino);
        // SCL1 is set before any station starts.
        db::Executa(b, "UPDATE EMPRESA SET SCL1 = 1");
        for (const QString& c : kProdutos) {
            db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, ?, 'PRODUTO')",
                        {GeraNovoId("PRODUTO", b), c});
            // The opening line of 30 is the first row of each product, giving the running sums
            // below their starting value.
            db::Executa(b, "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, ?, ?, ?, 0, '0')",
                        {GeraNovoId("EstFic", b), c, QDate(2020, 1, 1), kEstoqueInicial});
        }
        QSqlDatabase(b).close();
    }

    QList<QProcess*> processos;
    // Each station is this same test executable started with --estacao mista, which reaches
    // estacaoMista through the registration at the end of the file.
    for (int i = 1; i <= estacoes; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", "mista", destino, QString::number(i),
                                                           QString::number(movimentos), QString::number(documentos)});
        processos.append(p);
    }
    QHash<QString, double> esperado;
    for (const QString& c : kProdutos)
        esperado[c] = kEstoqueInicial;
    int lancados = 0, recusados = 0;
    QStringList numeros;
    for (QProcess* p : processos) {
        // Output is read only after the process ends, and each station may take up to 15 minutes.
        QVERIFY(p->waitForFinished(900000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = l.split(u' ');
            if (c[0] == QLatin1String("M")) {
                esperado[c[1]] += c[2].toDouble();
                ++lancados;
            } else if (c[0] == QLatin1String("R")) {
                ++recusados;
            } else if (c[0] == QLatin1String("D")) {
                numeros << c[1];
                for (int k = 0; k < kItensDocumento; ++k)
                    esperado[kProdutos.at(k)] += k + 1;
            }
        }
    }
    // Every movement prints exactly one M or R line, so together they must add up to every
    // attempt.
    QCOMPARE(lancados + recusados, estacoes * movimentos);
    QCOMPARE(numeros.size(), estacoes * documentos);

    const QSqlDatabase b = abre("conferencia", destino);
    for (const QString& c : kProdutos) {
        const double saldo =
            db::ValorUnico(b, "SELECT SUM(ENTRADA) - SUM(SAIDA) FROM ESTFIC WHERE CODIGO = ?", {c}).toDouble();
        QCOMPARE(saldo, esperado.value(c));
        QVERIFY(saldo >= 0);
    }
    // Nenhum saldo ficou negativo: as linhas de cada produto somadas na ordem dos IDs (o ID de uma saída é
    // tomado com a linha do produto travada; uma entrada adiantada na ordem só aumentaria a soma).
    for (const QString& c : kProdutos) {
        QSqlQuery q = db::Executa(b,
                                  "SELECT COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0) FROM ESTFIC WHERE CODIGO = ? "
                                  "ORDER BY ID",
                                  {c});
        // menor starts at 0, so the comparison with 0.0 holds only if no running sum ever fell
        // below zero.
        double soma = 0, menor = 0;
        while (q.next()) {
            soma += q.value(0).toDouble();
            menor = std::min(menor, soma);
        }
        QCOMPARE(menor, 0.0);
    }
    // COUNT(*) - COUNT(DISTINCT ID) is zero only when no ID repeats in the table.
    for (const char* tabela : {"ESTFIC", "LOGS"})
        QCOMPARE(db::ValorUnico(b, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ID) FROM ") +
                                       QString::fromLatin1(tabela))
                     .toInt(),
                 0);
    // The test expects exactly one such log per launched movement, with none from documents or
    // refused exits.
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM LOGS WHERE HISTORICO STARTING WITH 'Movimentou Produdo'").toInt(),
             lancados);
    // Lines whose history starts with 'ESTACAO' are expected to be only the standalone movements,
    // one per launch.
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'ESTACAO'").toInt(),
             lancados);
    // Each printed document number must have all three of its lines.
    for (const QString& n : numeros)
        QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = ?", {n.toInt()}).toInt(),
                 kItensDocumento);
    // Together with the per-number check, this shows that no stray lines carry a document number.
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL >= 1000").toInt(),
             kItensDocumento * int(numeros.size()));
    qInfo("%d estações: %d movimentos lançados, %d saídas recusadas, %d documentos", estacoes, lancados, recusados,
          int(numeros.size()));
}

QUORVEL_TESTE(TstEstacoesServidor)
static const bool estacaoMistaRegistrada = RegistraEstacao("mista", [](const QStringList& a) {
    try {
        return estacaoMista(a.value(0), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        // A nonzero exit makes the parent's exit-code check fail, and it reports the stderr
        // written here.
        return 1;
    }
});

#include "tst_estacoes_servidor.moc"
