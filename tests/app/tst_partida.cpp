// Partida e fim do programa: as estatísticas dos índices nunca calculadas, e o fim por SIGTERM e SIGINT com um
// usuário logado (a linha de saída, um fim limpo e o banco íntegro).
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "app/Programa.h"
#include "app/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// Modo estação: o programa inteiro, com a entrada de TARQUEN roteirizada; "pronto" quando o laço principal roda.
int estacaoPrograma()
{
    InteracaoTeste& i = InteracaoTeste::Instala();
    i.roteiros["FormProtecao"] = [](QDialog& d) {
        auto& f = static_cast<TFormProtecao&>(d);
        f.EditNome->setText("TARQUEN");
        f.EditSenha->setText("9736");
        f.BitBtn1->click();
        QTimer::singleShot(0, [] {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        });
        return d.result();
    };
    return RodaPrograma();
}

} // namespace

class TstPartida : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { sessao::Reinicia(); }
    void partidaRecalculaEstatisticas();
    void sinalComUsuarioLogado_data();
    void sinalComUsuarioLogado();
};

void TstPartida::partidaRecalculaEstatisticas()
{
    // Um banco criado vazio e usado depois: as seletividades continuam zero até a partida do programa.
    BancoTeste banco;
    for (int i = 1; i <= 30; ++i)
        banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (?, ?, ?, 1, 0)",
                      {i, QString::asprintf("%06d", i % 3), QDate(2021, 1, 1).addDays(i)});
    const QString sql = "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ESTFIC_CODIGO_DATA'";
    QCOMPARE(banco.valor(sql).toDouble(), 0.0);
    InteracaoTeste& i = InteracaoTeste::Instala();
    TTabela tabela;
    TForm1 f;
    f.Inicia(); // sem roteiro de entrada: ninguém entra, o programa termina
    QVERIFY(i.erros().isEmpty());
    QVERIFY(qAbs(banco.valor(sql).toDouble() - 1.0 / 30) < 1e-6);
}

void TstPartida::sinalComUsuarioLogado_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TstPartida::sinalComUsuarioLogado()
{
    QFETCH(int, sinal);
    BancoTeste banco("preparo");
    banco.banco().close(); // o motor embutido dá o arquivo a um processo só

    QProcess programa;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARQUEN_DIR", banco.pasta());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    programa.setProcessEnvironment(env);
    programa.start(QCoreApplication::applicationFilePath(), {"--estacao", "programa"});
    QVERIFY(programa.waitForStarted());
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    while (!saida.contains("pronto") && relogio.elapsed() < 60000 && programa.state() == QProcess::Running) {
        programa.waitForReadyRead(200);
        saida += programa.readAllStandardOutput();
    }
    QVERIFY2(saida.contains("pronto"), programa.readAllStandardError().constData());
    QTest::qWait(200);
    ::kill(pid_t(programa.processId()), sinal);
    QVERIFY2(programa.waitForFinished(30000), "o programa não terminou com o sinal");
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);

    // O arquivo do banco está íntegro (gfix não acha nada a dizer).
    QProcess gfix;
    gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", banco.caminho()});
    QVERIFY(gfix.waitForFinished(60000));
    QCOMPARE(gfix.exitCode(), 0);
    QCOMPARE(gfix.readAllStandardOutput() + gfix.readAllStandardError(), QByteArray());

    QVERIFY(banco.banco().open());
    QCOMPARE(banco.conta("LOGS", "HISTORICO = ? AND USUARIO = 'TARQUEN'", {"Entrou no sistema nessa data e hora "}), 1);
    QCOMPARE(banco.conta("LOGS", "HISTORICO = ? AND USUARIO = 'TARQUEN'", {"Saiu do sistema nessa data e hora "}), 1);
}

QUORVEL_TESTE(TstPartida)
static const bool estacaoProgramaRegistrada =
    RegistraEstacao("programa", [](const QStringList&) { return estacaoPrograma(); });

#include "tst_partida.moc"
