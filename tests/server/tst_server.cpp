// Duas estações contra um servidor Firebird: conexões e processos separados sobre o mesmo banco.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace {

QString usuario() { return instalacao::Configuracao("usuario_banco"); }
QString senhaBanco() { return instalacao::Configuracao("senha_banco"); }

// Cria um banco novo no servidor com quorvel-banco.
QString criaNoServidor(const QString& nome)
{
    const QString destino = ServidorTeste::NovoDestino(nome);
    QProcess p;
    p.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qFatal("quorvel-banco criar %s: %s", qPrintable(destino), p.readAllStandardError().constData());
    return destino;
}

// Modo estação: sorteia n IDs do gerador e imprime um por linha.
int estacao(const QString& destino, const QString& gerador, int n)
{
    QSqlDatabase banco = esquema::Abre("estacao", destino, usuario(), senhaBanco());
    QTextStream saida(stdout);
    for (int i = 0; i < n; ++i)
        saida << GeraNovoId(gerador, banco) << "\n";
    return 0;
}

} // namespace

class TstServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void duasConexoesNaoRepetemId();
    void doisProcessosNaoRepetemId();
    void criarInterrompidoApagaBancoDoServidor();
};

void TstServer::duasConexoesNaoRepetemId()
{
    const QString destino = criaNoServidor("ids");
    QSqlDatabase a = esquema::Abre("a", destino, usuario(), senhaBanco());
    QSqlDatabase b = esquema::Abre("b", destino, usuario(), senhaBanco());
    QSet<int> vistos;
    for (int i = 0; i < 50; ++i) {
        for (const QSqlDatabase* banco : {&a, &b}) {
            const int id = GeraNovoId("ESTFIC", *banco);
            QVERIFY2(!vistos.contains(id), "ID repetido");
            vistos.insert(id);
        }
    }
    QCOMPARE(vistos.size(), 100);
}

void TstServer::doisProcessosNaoRepetemId()
{
    const QString destino = criaNoServidor("ids2");
    const int n = 300;
    QList<QProcess*> estacoes;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", "ids", destino, "PRODUTO", QString::number(n)});
        estacoes.append(p);
    }
    QSet<int> todos;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
        const QList<QByteArray> linhas = p->readAllStandardOutput().split('\n');
        int lidos = 0;
        for (const QByteArray& l : linhas)
            if (!l.isEmpty()) {
                todos.insert(l.toInt());
                ++lidos;
            }
        QCOMPARE(lidos, n);
    }
    QCOMPARE(todos.size(), 2 * n);
}

void TstServer::criarInterrompidoApagaBancoDoServidor()
{
    // O arquivo é do servidor; o teste só o vê quando roda como root, ao lado do servidor.
    const QString destino = ServidorTeste::NovoDestino("interrompido");
    const QString arquivo = destino.section(':', 1);
    if (!QFileInfo(QFileInfo(arquivo).path()).isReadable())
        QSKIP("a pasta dos bancos do servidor não é legível por este usuário");
    QProcess p;
    p.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(p.waitForStarted());
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(arquivo) && relogio.elapsed() < 30000 && p.state() == QProcess::Running)
        QThread::usleep(500);
    QVERIFY2(QFile::exists(arquivo), "a criação terminou antes de ser interrompida");
    QThread::msleep(100);
    ::kill(pid_t(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("interrompida"));
    // O banco pela metade foi apagado no servidor: não há o que abrir.
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY_THROWS_EXCEPTION(db::Erro, esquema::Abre("interrompido", destino, usuario(), senhaBanco()));
    QSqlDatabase::removeDatabase("interrompido");
}

QUORVEL_TESTE(TstServer)
static const bool estacaoIds = RegistraEstacao("ids", [](const QStringList& a) {
    try {
        return estacao(a.value(0), a.value(1), a.value(2).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_server.moc"
