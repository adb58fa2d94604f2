// Instância única: várias cópias da mesma instalação que partem no mesmo instante deixam exatamente uma rodando; as
// outras a trazem para a frente e terminam.
#include "Testes.h"
#include "shell/InstanciaUnica.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

void escreve(const char* linha)
{
    std::fputs(linha, stdout);
    std::fflush(stdout);
}

// Modo estação: "pronto", espera a largada (uma linha na entrada) e toma a instância. A que fica imprime "primeira"
// e um "frente" por pedido, até a entrada fechar; as outras imprimem "entregou" e terminam.
int estacaoInstancia(const QString& titulo)
{
    escreve("pronto\n");
    for (char c = 0; c != '\n';)
        if (::read(STDIN_FILENO, &c, 1) != 1)
            return 3;
    InstanciaUnica instancia(titulo);
    if (instancia.jaExiste()) {
        escreve("entregou\n");
        return 0;
    }
    escreve("primeira\n");
    QObject::connect(&instancia, &InstanciaUnica::pedidoDeFrente, [] { escreve("frente\n"); });
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

class TstInstancia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiasNoMesmoInstanteDeixamUma();
    void pastaPorLigacaoSimbolicaEUmaSo_data();
    void pastaPorLigacaoSimbolicaEUmaSo();
};

void TstInstancia::pastaPorLigacaoSimbolicaEUmaSo_data()
{
    // Na pasta de teste: "real/" e duas ligações, "ligacao" -> real (a instalação em ligacao/inst) e
    // "propria" -> real/inst (a própria pasta da instalação é a ligação).
    QTest::addColumn<QString>("primeira"); // TARQUEN_DIR da primeira partida
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<bool>("existe");      // a pasta da instalação já existe na primeira partida
    QTest::addColumn<bool>("criadaEntre"); // a primeira partida cria a pasta antes da segunda
    QTest::newRow("pela ligação e pelo caminho real") << "ligacao/inst" << "real/inst" << true << false;
    QTest::newRow("primeira partida pela ligação, depois pelo caminho real")
        << "ligacao/inst" << "real/inst" << false << true;
    QTest::newRow("primeira partida pela ligação, depois por ela de novo")
        << "ligacao/inst" << "ligacao/inst" << false << true;
    QTest::newRow("duas primeiras partidas, pela ligação e pelo caminho real")
        << "ligacao/inst" << "real/inst" << false << false;
    QTest::newRow("primeira partida pela ligação que é a pasta, depois pelo caminho real")
        << "propria" << "real/inst" << false << true;
}

void TstInstancia::pastaPorLigacaoSimbolicaEUmaSo()
{
    QFETCH(QString, primeira);
    QFETCH(QString, segunda);
    QFETCH(bool, existe);
    QFETCH(bool, criadaEntre);
    const QString titulo = "Quorvel ligação " + QString::number(QCoreApplication::applicationPid());
    QTemporaryDir raiz;
    const QString base = raiz.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(base + "real"));
    QVERIFY(QFile::link(base + "real", base + "ligacao"));
    QVERIFY(QFile::link(base + "real/inst", base + "propria"));
    if (existe)
        QVERIFY(QDir().mkpath(base + "real/inst"));
    const QByteArray pastaAntes = qgetenv("TARQUEN_DIR");
    const auto volta = qScopeGuard([&] { qputenv("TARQUEN_DIR", pastaAntes); });

    qputenv("TARQUEN_DIR", QFile::encodeName(base + primeira));
    InstanciaUnica a(titulo);
    QVERIFY(!a.jaExiste());
    if (criadaEntre)
        QVERIFY(QDir().mkpath(base + "real/inst"));
    qputenv("TARQUEN_DIR", QFile::encodeName(base + segunda));
    QSignalSpy pedidos(&a, &InstanciaUnica::pedidoDeFrente);
    InstanciaUnica b(titulo);
    QVERIFY(b.jaExiste());
    QVERIFY(pedidos.wait(3000));
}

void TstInstancia::copiasNoMesmoInstanteDeixamUma()
{
    const QString titulo = "Quorvel corrida " + QString::number(QCoreApplication::applicationPid());
    QTemporaryDir instalacao;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARQUEN_DIR", instalacao.path());
    constexpr int copias = 4;
    for (int rodada = 0; rodada < 10; ++rodada) {
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 0; i < copias; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {"--estacao", "instancia", titulo});
            ps.push_back(std::move(p));
        }
        for (auto& p : ps) {
            QElapsedTimer relogio;
            relogio.start();
            while (!p->canReadLine() && relogio.elapsed() < kEsperaMs && p->state() != QProcess::NotRunning)
                p->waitForReadyRead(100);
            QCOMPARE(p->readLine(), QByteArray("pronto\n"));
        }
        // A largada: todas tomam a instância no mesmo instante.
        for (auto& p : ps)
            p->write("vai\n");
        for (auto& p : ps)
            p->waitForBytesWritten();

        // Todas menos uma terminam logo, cada uma depois de entregar o pedido à que ficou.
        QElapsedTimer relogio;
        relogio.start();
        auto rodando = [&] {
            return int(
                std::count_if(ps.begin(), ps.end(), [](const auto& p) { return p->state() != QProcess::NotRunning; }));
        };
        while (rodando() > 1 && relogio.elapsed() < kEsperaMs)
            for (auto& p : ps)
                p->waitForFinished(20);
        QProcess* primeira = nullptr;
        QStringList saidas;
        for (auto& p : ps) {
            if (p->state() != QProcess::NotRunning) {
                QVERIFY2(!primeira, qPrintable(QString("rodada %1: mais de uma cópia rodando").arg(rodada)));
                primeira = p.get();
                continue;
            }
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(p->readAllStandardOutput(), QByteArray("entregou\n"));
        }
        QVERIFY2(primeira, qPrintable(QString("rodada %1: nenhuma cópia ficou").arg(rodada)));
        QByteArray saida;
        relogio.restart();
        while (saida.count("frente") < copias - 1 && relogio.elapsed() < kEsperaMs) {
            primeira->waitForReadyRead(100);
            saida += primeira->readAllStandardOutput();
        }
        QCOMPARE(saida, "primeira\n" + QByteArray("frente\n").repeated(copias - 1));
        primeira->closeWriteChannel();
        QVERIFY(primeira->waitForFinished(kEsperaMs));
        QCOMPARE(primeira->exitCode(), 0);
    }
}

QUORVEL_TESTE(TstInstancia)
static const bool estacaoInstanciaRegistrada =
    RegistraEstacao("instancia", [](const QStringList& a) { return estacaoInstancia(a.value(0)); });

#include "tst_instancia.moc"
