// Um processo morto (SIGKILL) no meio de um lançamento, de um documento de vários itens, de um pedido ou de
// uma etapa do esvaziamento: no banco fica tudo ou nada de cada operação.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "Testes.h"
#include "admin/Limpeza.h"
#include "db/Banco.h"
#include "db/Transacao.h"
#include "movements/Compras.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

namespace {

// These sizes are shared by the seeding and the checks: 200 products with 20 lines each give 4000
// ESTFIC rows, and 100 orders have 3 items each. The pedido check in confere writes 100 and 3
// literally, so changing kPedidos or kItensPedido also means changing those queries.
constexpr int kProdutos = 200, kLinhasPorProduto = 20, kPedidos = 100, kItensPedido = 3;

// Modo estação: abre o banco, avisa "pronto" e repete a operação até ser morto.
int estacaoMorte(const QString& caminho, const QString& operacao, int rodada)
{
    // The connection is opened before "pronto" is printed, so the parent starts its kill timer
    // only once the station holds a live connection. A failure here throws db::Erro, which the
    // registration lambda turns into exit code 1.
    const QSqlDatabase banco =
        esquema::Abre(db::NomeConexaoPadrao(), caminho, instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
    QTextStream saida(stdout);
    // The parent reads stdout until this word appears, and only then sleeps and kills.
    saida << "pronto" << Qt::endl;
    // Each emptying step runs once per process. It reports the elapsed milliseconds after "feito
    // ", and round 0 of the test parses that number to size the later kill windows.
    if (operacao == QLatin1String("produtos") || operacao == QLatin1String("movimento")) {
        QElapsedTimer relogio;
        relogio.start();
        limpeza::Esvazia(operacao == QLatin1String("produtos") ? limpeza::Etapa::Produtos : limpeza::Etapa::Movimento,
                         banco);
        saida << "feito " << relogio.elapsed() << Qt::endl;
        return 0;
    }
    // There is no exit condition: the loop ends only by SIGKILL or by a db::Erro escaping to the
    // registration lambda.
    for (int i = 0;; ++i) {
        if (operacao == QLatin1String("lancamento")) {
            lancamento::Movimento m;
            // Product codes cycle through 000001 to 000200 and are padded to six digits. For
            // example, i = 0 gives "000001", and i = 200 wraps back to "000001".
            m.codigo = QStringLiteral("%1").arg(1 + i % kProdutos, 6, 10, QLatin1Char('0'));
            // Even iterations use tipo "2" and odd ones use "0".
            m.tipo = (i % 2) ? "0" : "2";
            m.quantidade = "1";
            m.historico = "MORTE";
            m.saldoMostrado = "0";
            m.nomeProduto = "PRODUTO";
            m.usuario = "TARQUEN";
            lancamento::Lanca(m, banco);
        } else if (operacao == QLatin1String("documento")) {
            documento::Documento d;
            d.data = QDate::currentDate();
            // Numbers stay distinct across rounds while i stays below 100000: round 1, i = 5 gives
            // 101005. Every number is at least 1000, which is the range the documento check groups
            // on.
            d.numero = QString::number(1000 + rodada * 100000 + i); // um número por documento
            d.observacao = "MORTE";
            // Twenty lines per document, for products 000001 to 000020, so a document that
            // committed completely has exactly 20 ESTFIC rows under its number.
            for (int k = 1; k <= 20; ++k)
                d.linhas.append({QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')), 1, 2.5, std::nullopt});
            documento::Processa(d, banco);
        } else if (operacao == QLatin1String("pedido")) {
            // Every iteration creates one order. The first kPedidos iterations also delete the
            // seeded order i + 1, looking up its ID by CODIGO.
            compras::NovoPedido(banco);
            if (i < kPedidos)
                compras::ExcluiPedido(db::ValorUnico(banco, "SELECT ID FROM COMPRAS WHERE CODIGO = ?", {i + 1}), i + 1,
                                      banco);
        }
    }
}

void prepara(const BancoTeste& b)
{
    // All seeding runs in one transaction on the test's own connection.
    db::Transacao::Executa(
        [&](db::Transacao&) {
            for (int p = 1; p <= kProdutos; ++p) {
                const QString codigo = QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'));
                // ESTGERAL starts at kLinhasPorProduto, matching the twenty movement lines added
                // next, so the documento check starts from a consistent state.
                b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (?, ?, 'PRODUTO', ?)",
                          {GeraNovoId("PRODUTO", b.banco()), codigo, kLinhasPorProduto});
                for (int l = 0; l < kLinhasPorProduto; ++l)
                    cadastro::Movimento(b, codigo, QDate(2020, 1, 1), 1);
            }
            // Pedidos 1..kPedidos com os seus itens; SCL5 é o último número dado.
            for (int n = 1; n <= kPedidos; ++n) {
                // Seeded orders take CODIGO 1 to 100, and their items point back to them through
                // CODPED, all for product 000001.
                b.executa("INSERT INTO COMPRAS (ID, CODIGO) VALUES (?, ?)", {GeraNovoId("Compras", b.banco()), n});
                for (int k = 0; k < kItensPedido; ++k)
                    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT) VALUES (?, ?, '000001', 1)",
                              {GeraNovoId("PedCompras", b.banco()), n});
            }
            // SCL5 starts at kPedidos. The pedido check requires it to equal 100 plus the number
            // of orders above 100, so each new order must raise it in the same commit.
            b.executa("UPDATE EMPRESA SET SCL5 = ?", {kPedidos});
        },
        b.banco());
}

// O que fica de cada operação, inteiro ou nada; vazio quando está tudo certo.
QString confere(const BancoTeste& b, const QString& operacao)
{
    // Runs a one-value query and reads it as an int.
    const auto n = [&](const QString& sql) { return b.valor(sql).toInt(); };
    // 200 × 20 = 4000, the ESTFIC row count right after prepara.
    const int estfic = kProdutos * kLinhasPorProduto;
    if (operacao == QLatin1String("lancamento")) {
        // Cada linha lançada tem o seu log, e vice-versa.
        const int linhas = n("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'MORTE'");
        // Each launch must leave its line and its log together. A kill between the two writes
        // would make these counts differ.
        const int logs = n("SELECT COUNT(*) FROM LOGS WHERE HISTORICO STARTING WITH 'Movimentou Produdo'");
        if (linhas != logs)
            return QStringLiteral("%1 linhas e %2 logs").arg(linhas).arg(logs);
        return {};
    }
    if (operacao == QLatin1String("documento")) {
        // Counts document numbers that have anything other than 20 rows, which means a document
        // that was cut partway.
        const int partidos = n("SELECT COUNT(*) FROM (SELECT NFISCAL FROM ESTFIC WHERE NFISCAL >= 1000 GROUP BY "
                               "NFISCAL HAVING COUNT(*) <> 20)");
        // ESTGERAL de cada produto do documento subiu com cada linha dele.
        const int desencontrados =
            n("SELECT COUNT(*) FROM PRODUTOS P WHERE P.ESTGERAL <> (SELECT SUM(ENTRADA) FROM ESTFIC E WHERE "
              "E.CODIGO = P.CODIGO)");
        // Any mismatch is reported in the message that mortoNoMeioDeixaTudoOuNada shows for the
        // round.
        if (partidos || desencontrados)
            return QStringLiteral("%1 documentos partidos, %2 produtos com ESTGERAL errado")
                .arg(partidos)
                .arg(desencontrados);
        return {};
    }
    if (operacao == QLatin1String("pedido")) {
        // An item whose order is gone means a delete removed the order but not its items.
        const int orfaos = n("SELECT COUNT(*) FROM COMPPED I WHERE NOT EXISTS (SELECT 1 FROM COMPRAS C WHERE "
                             "C.CODIGO = I.CODPED)");
        // Seeded orders that survive must still have all 3 items.
        const int incompletos = n("SELECT COUNT(*) FROM COMPRAS C WHERE C.CODIGO <= 100 AND (SELECT COUNT(*) FROM "
                                  "COMPPED I WHERE I.CODPED = C.CODIGO) <> 3");
        const int novos = n("SELECT COUNT(*) FROM COMPRAS WHERE CODIGO > 100");
        const int scl5 = n("SELECT SCL5 FROM EMPRESA");
        // Example: 7 orders created before the kill means 7 rows above CODIGO 100, so SCL5 must be
        // 107.
        if (orfaos || incompletos || scl5 != kPedidos + novos)
            return QStringLiteral("%1 itens órfãos, %2 pedidos incompletos, SCL5 %3 com %4 pedidos novos")
                .arg(orfaos)
                .arg(incompletos)
                .arg(scl5)
                .arg(novos);
        return {};
    }
    // From here on, only the two emptying steps are checked.
    const int produtos = n("SELECT COUNT(*) FROM PRODUTOS"), linhas = n("SELECT COUNT(*) FROM ESTFIC");
    const int zerados = n("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL = 0");
    // The produtos step must leave either the whole seed (200 products, 4000 lines) or nothing.
    // The movimento step keeps the 200 products and must leave either all lines with no product at
    // ESTGERAL 0, or no lines with every product at 0.
    const bool inteiro =
        operacao == QLatin1String("produtos")
            ? (produtos == kProdutos && linhas == estfic) || (produtos == 0 && linhas == 0)
            : produtos == kProdutos && ((linhas == estfic && zerados == 0) || (linhas == 0 && zerados == kProdutos));
    return inteiro ? QString()
                   : QStringLiteral("%1 produtos (%2 zerados), %3 linhas").arg(produtos).arg(zerados).arg(linhas);
}

} // namespace

class TstMorte : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mortoNoMeioDeixaTudoOuNada_data();
    void mortoNoMeioDeixaTudoOuNada();
};

void TstMorte::mortoNoMeioDeixaTudoOuNada_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::newRow("lançamento") << "lancamento";
    QTest::newRow("documento de vários itens") << "documento";
    QTest::newRow("pedido novo e pedido excluído") << "pedido";
    QTest::newRow("esvaziamento de produtos") << "produtos";
    QTest::newRow("esvaziamento do movimento") << "movimento";
}

void TstMorte::mortoNoMeioDeixaTudoOuNada()
{
    QFETCH(QString, operacao);
    const bool esvaziamento = operacao == QLatin1String("produtos") || operacao == QLatin1String("movimento");
    // A fixed seed repeats the same kill instants on every run.
    QRandomGenerator sorteio(4242);
    // Uma etapa do esvaziamento roda uma vez por banco: a primeira rodada vai até o fim e mede quanto ela
    // leva; as outras são mortas num instante sorteado dentro desse tempo. As operações repetidas são mortas
    // depois de algumas já feitas.
    qint64 duracao = 0;
    int interrompidas = 0;
    auto b = std::make_unique<BancoTeste>();
    prepara(*b);
    // The emptying steps get 6 rounds, each on a fresh database. The repeated operations get 3
    // rounds on one shared database, so later rounds add to whatever earlier kills left behind.
    for (int rodada = 0; rodada < (esvaziamento ? 6 : 3); ++rodada) {
        if (esvaziamento && rodada > 0) {
            b.reset(); // o banco anterior solta a conexão antes de o novo abri-la
            b = std::make_unique<BancoTeste>();
            prepara(*b);
        }
        // The test's connection stays closed while the station works and is reopened before
        // confere.
        QSqlDatabase(b->banco()).close();
        QProcess p;
        const TravasProprias travas;
        travas.aplica(p);
        // Reruns this same executable in station mode, passing path, operation and round in the
        // order the registration lambda reads them.
        p.start(QCoreApplication::applicationFilePath(),
                {"--estacao", "morte", b->caminho(), operacao, QString::number(rodada)});
        QVERIFY(p.waitForStarted());
        QByteArray lido;
        // Output can arrive in pieces, so it is accumulated until "pronto" appears. Each wait is
        // capped at 60 s, and on timeout the station's stderr becomes the failure text.
        while (!lido.contains("pronto")) {
            QVERIFY2(p.waitForReadyRead(60000), p.readAllStandardError().constData());
            lido += p.readAllStandardOutput();
        }
        // Repeated operations die after 100 to 499 ms. Emptying round 0 is not killed, and later
        // rounds sleep a random time below the measured duration. bounded needs a bound above
        // zero, so a measured 0 ms becomes 1.
        if (!esvaziamento)
            QThread::msleep(100 + sorteio.bounded(400));
        else if (rodada > 0)
            QThread::msleep(sorteio.bounded(std::max<qint64>(duracao, 1)));
        if (!esvaziamento || rodada > 0)
            ::kill(pid_t(p.processId()), SIGKILL);
        // Round 0 of an emptying step ends on its own, and every other round ends by the kill.
        p.waitForFinished(kEsperaMs);
        lido += p.readAllStandardOutput();
        // Example: output "pronto\nfeito 850\n" gives 850, the value the later sleeps are drawn
        // below.
        if (esvaziamento && rodada == 0)
            duracao = lido.mid(lido.indexOf("feito ") + 6).trimmed().toLongLong();
        // A kill that lands after the step finished still prints "feito", so only rounds without
        // it count as interrupted. Both kinds are checked the same way.
        interrompidas += esvaziamento && !lido.contains("feito");
        QVERIFY(b->banco().open());
        const QString erro = confere(*b, operacao);
        QVERIFY2(erro.isEmpty(), qPrintable(QStringLiteral("rodada %1: %2").arg(rodada).arg(erro)));
    }
    if (esvaziamento)
        qInfo("etapa de %lld ms, %d rodadas mortas antes do fim", duracao, interrompidas);
}

QUORVEL_TESTE(TstMorte)
static const bool estacaoMorteRegistrada = RegistraEstacao("morte", [](const QStringList& a) {
    // A database error ends the station with code 1 instead of escaping the lambda.
    try {
        return estacaoMorte(a.value(0), a.value(1), a.value(2).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_morte.moc"
