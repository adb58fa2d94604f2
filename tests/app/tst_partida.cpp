// Partida e fim do programa: as estatísticas dos índices nunca calculadas, e o fim por SIGTERM e SIGINT com um
// usuário logado (a linha de saída, um fim limpo e o banco íntegro) e com um diálogo da partida na tela.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "MorteNaGravacao.h"
#include "Testes.h"
#include "app/Programa.h"
#include "app/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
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

// Modo estação: o programa inteiro com os diálogos de verdade; imprime "diálogo " e o texto (a mensagem) ou o nome
// (o formulário) de cada janela modal que aparece.
int estacaoProgramaComDialogos()
{
    QTimer vigia;
    QPointer<QWidget> ultima;
    QObject::connect(&vigia, &QTimer::timeout, [&ultima] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == ultima)
            return;
        ultima = modal;
        const auto* caixa = qobject_cast<QMessageBox*>(modal);
        std::fputs(("diálogo " + (caixa ? caixa->text() : modal->objectName()) + "\n").toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    vigia.start(20);
    return RodaPrograma();
}

// Roda uma estação do programa num processo, com a instalação da pasta dada, até ela imprimir 'marca' (ou terminar);
// devolve o que ela imprimiu.
QByteArray iniciaPrograma(QProcess& programa, const QString& pasta, const QString& estacao, const QByteArray& marca)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARQUEN_DIR", pasta);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    programa.setProcessEnvironment(env);
    // Um programa que não termina com o sinal é morto.
    static const TravasProprias travas;
    travas.aplica(programa);
    programa.start(QCoreApplication::applicationFilePath(), {"--estacao", estacao});
    programa.waitForStarted();
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    while (!saida.contains(marca) && relogio.elapsed() < kEsperaMs && programa.state() == QProcess::Running) {
        programa.waitForReadyRead(100);
        saida += programa.readAllStandardOutput();
    }
    return saida;
}

// Manda o sinal; true quando o programa termina sozinho, num fim limpo (código 0). Um que não termina é morto.
bool terminaComSinal(QProcess& programa, int sinal)
{
    ::kill(pid_t(programa.processId()), sinal);
    if (!programa.waitForFinished(kEsperaMs)) {
        programa.kill();
        programa.waitForFinished();
        return false;
    }
    return programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0;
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
    void sinalNumDialogoDaPartida_data();
    void sinalNumDialogoDaPartida();
    void partidaApagaTemporariosDeGravacoesMortas();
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
    const QByteArray saida = iniciaPrograma(programa, banco.pasta(), "programa", "pronto");
    QVERIFY2(saida.contains("pronto"), programa.readAllStandardError().constData());
    QTest::qWait(200);
    QVERIFY2(terminaComSinal(programa, sinal), "o programa não terminou com o sinal num fim limpo");

    // O arquivo do banco está íntegro (gfix não acha nada a dizer).
    QProcess gfix;
    gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", banco.caminho()});
    QVERIFY(gfix.waitForFinished(kEsperaMs));
    QCOMPARE(gfix.exitCode(), 0);
    QCOMPARE(gfix.readAllStandardOutput() + gfix.readAllStandardError(), QByteArray());

    QVERIFY(banco.banco().open());
    QCOMPARE(banco.conta("LOGS", "HISTORICO = ? AND USUARIO = 'TARQUEN'", {"Entrou no sistema nessa data e hora "}), 1);
    QCOMPARE(banco.conta("LOGS", "HISTORICO = ? AND USUARIO = 'TARQUEN'", {"Saiu do sistema nessa data e hora "}), 1);
}

void TstPartida::sinalNumDialogoDaPartida_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<int>("sinal");
    for (const char* d : {"servidor", "configuração"}) {
        QTest::addRow("%s SIGTERM", d) << QString::fromUtf8(d) << int(SIGTERM);
        QTest::addRow("%s SIGINT", d) << QString::fromUtf8(d) << int(SIGINT);
    }
}

void TstPartida::sinalNumDialogoDaPartida()
{
    QFETCH(QString, dialogo);
    QFETCH(int, sinal);
    QTemporaryDir instalacao;
    const QByteArray pastaAntes = qgetenv("TARQUEN_DIR");
    const auto volta = qScopeGuard([&] { qputenv("TARQUEN_DIR", pastaAntes); });
    qputenv("TARQUEN_DIR", instalacao.path().toUtf8());
    QVERIFY(QDir().mkpath(instalacao::PastaQuorvel()));
    QString esperado;
    if (dialogo == "servidor") {
        // Um servidor que recusa a conexão na hora (ninguém escuta na porta): o aviso do servidor fora do ar.
        QFile rede(instalacao::ArquivoSetupRede());
        QVERIFY(rede.open(QIODevice::WriteOnly));
        rede.write("127.0.0.1/9\r\n");
        esperado = "diálogo FormErro";
    } else {
        // Uma configuração que é um link simbólico: a mensagem de configuração recusada.
        QVERIFY(QFile::link("/dev/null", instalacao::ArquivoConfiguracao()));
        esperado = "diálogo O arquivo de configuração";
    }

    QProcess programa;
    QByteArray saida = iniciaPrograma(programa, instalacao.path(), "dialogos", "diálogo");
    QVERIFY2(QString::fromUtf8(saida).startsWith(esperado), saida.constData());
    QVERIFY2(terminaComSinal(programa, sinal), "o programa não terminou com o sinal num fim limpo");
    // Nenhum outro diálogo depois do sinal.
    saida += programa.readAllStandardOutput();
    QCOMPARE(saida.count("diálogo"), 1);
}

void TstPartida::partidaApagaTemporariosDeGravacoesMortas()
{
    BancoTeste banco("preparo");
    banco.banco().close();
    QVERIFY(QDir().mkpath(instalacao::PastaImagens()));
    // Uma gravação morta à força em cada pasta da instalação (uma gravação seguinte na mesma pasta já limparia): uma
    // planilha (pela biblioteca que grava pelo nome), uma foto num disco sem temporários sem nome, e a criação de um
    // banco.
    const struct
    {
        QString modo, caminho;
    } mortes[] = {{"nome", instalacao::PastaTarquen() + "/produtos.xlsx"},
                  {"semnome", instalacao::PastaImagens() + "/000001.jpg"},
                  {"criar", instalacao::PastaQuorvel() + "/NOVO.FDB"}};
    const QStringList pastas{instalacao::PastaTarquen(), instalacao::PastaQuorvel(), instalacao::PastaImagens()};
    auto arquivos = [&pastas] {
        QStringList r;
        for (const QString& p : pastas)
            for (const QString& n : QDir(p).entryList(QDir::Files | QDir::Hidden))
                r.append(p + "/" + n);
        r.sort();
        return r;
    };
    const QStringList antes = arquivos();
    int mortas = 0;
    for (const auto& m : mortes) {
        const Morte morte = MataNoMeioDaGravacao(m.modo, m.caminho);
        if (morte.pular)
            continue;
        QVERIFY2(morte.morta, qPrintable(morte.motivo));
        ++mortas;
    }
    QStringList sobras = arquivos();
    for (const QString& a : antes)
        sobras.removeOne(a);
    QVERIFY2(mortas >= 2 && sobras.size() >= mortas, qPrintable(sobras.join(' ')));
    // O de uma gravação que ainda roda (a deste processo) fica.
    const QString vivo = instalacao::PastaQuorvel() + "/.PORTA.INI.gravando-" +
                         QString::number(QCoreApplication::applicationPid()) + "-abcdef";
    QVERIFY(QFile(vivo).open(QIODevice::WriteOnly));

    QProcess programa;
    const QByteArray saida = iniciaPrograma(programa, banco.pasta(), "programa", "pronto");
    QVERIFY2(saida.contains("pronto"), programa.readAllStandardError().constData());
    QVERIFY2(terminaComSinal(programa, SIGTERM), "o programa não terminou com o sinal num fim limpo");
    for (const QString& s : sobras)
        QVERIFY2(!QFile::exists(s), qPrintable(s));
    QVERIFY(QFile::exists(vivo));
}

QUORVEL_TESTE(TstPartida)
static const bool estacaoGravaEParaRegistrada = RegistraEstacao("grava-e-para", GravaEPara);
static const bool estacaoDialogosRegistrada =
    RegistraEstacao("dialogos", [](const QStringList&) { return estacaoProgramaComDialogos(); });
static const bool estacaoProgramaRegistrada =
    RegistraEstacao("programa", [](const QStringList&) { return estacaoPrograma(); });

#include "tst_partida.moc"
