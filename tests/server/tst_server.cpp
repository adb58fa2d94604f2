// Duas estações contra um servidor Firebird: conexões e processos separados sobre o mesmo banco.
#include "BancoTeste.h"
#include "Testes.h"
#include "common/Senha.h"
#include "db/Banco.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace {

// Each connection in these tests uses the database user and password from the installation
// configuration.
QString usuario() { return instalacao::Configuracao("usuario_banco"); }
QString senhaBanco() { return instalacao::Configuracao("senha_banco"); }

// Cria um banco novo no servidor com quorvel-banco.
QString criaNoServidor(const QString& nome)
{
    // If creation fails or takes longer than 120 s, qFatal aborts the whole test binary and shows
    // the tool's stderr.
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

// Roda quorvel-banco criar e espera o arquivo do banco aparecer no servidor: a criação está no meio.
bool iniciaCriacao(QProcess& p, const QString& destino)
{
    // destino has the form "server:path", and everything after the first colon is used as a local
    // path. It can only be checked from a machine that sees the server's files.
    const QString arquivo = destino.section(':', 1);
    p.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    if (!p.waitForStarted())
        return false;
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 0.5 ms until the file appears, kEsperaMs elapses or the process stops running.
    // The result only says whether the file exists, not whether the process is still alive.
    while (!QFile::exists(arquivo) && relogio.elapsed() < kEsperaMs && p.state() == QProcess::Running)
        QThread::usleep(500);
    return QFile::exists(arquivo);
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
    void criarMortoSeConsertaComAtualizar();
};

void TstServer::duasConexoesNaoRepetemId()
{
    const QString destino = criaNoServidor("ids");
    QSqlDatabase a = esquema::Abre("a", destino, usuario(), senhaBanco());
    QSqlDatabase b = esquema::Abre("b", destino, usuario(), senhaBanco());
    QSet<int> vistos;
    for (int i = 0; i < 50; ++i) {
        // Alternates a and b on every round, so 50 rounds give 100 IDs. Any repeated ID between
        // the two connections fails the check at once.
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
        // Both processes are started before any wait, so their 300 draws from the PRODUCTO
        // generator overlap.
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", "ids", destino, "PRODUTO", QString::number(n)});
        estacoes.append(p);
    }
    QSet<int> todos;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
        const QList<QByteArray> linhas = p->readAllStandardOutput().split('\n');
        int lidos = 0;
        // Skips the empty element left after the last newline, so each process must yield exactly
        // n IDs.
        for (const QByteArray& l : linhas)
            if (!l.isEmpty()) {
                todos.insert(l.toInt());
                ++lidos;
            }
        QCOMPARE(lidos, n);
    }
    // 2 × 300 = 600 distinct values means no ID was handed out twice across the two processes.
    QCOMPARE(todos.size(), 2 * n);
}

void TstServer::criarInterrompidoApagaBancoDoServidor()
{
    // O arquivo é do servidor; o teste só o vê quando roda como root, ao lado do servidor.
    const QString destino = ServidorTeste::NovoDestino("interrompido");
    const QString arquivo = destino.section(':', 1);
    // The checks on the file's existence depend on reading the server's folder, so without that
    // access the test is skipped.
    if (!QFileInfo(QFileInfo(arquivo).path()).isReadable())
        QSKIP("a pasta dos bancos do servidor não é legível por este usuário");
    QProcess p;
    QVERIFY2(iniciaCriacao(p, destino), "a criação terminou antes de ser interrompida");
    // The extra 100 ms lets creation get past creating the file. SIGTERM can be handled by
    // quorvel-banco, which here must exit with code 1 and report "interrompida".
    QThread::msleep(100);
    ::kill(pid_t(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(kEsperaMs));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("interrompida"));
    // O banco pela metade foi apagado no servidor: não há o que abrir.
    QVERIFY(!QFile::exists(arquivo));
    // Opening the removed database must throw db::Erro, and the connection name used for the
    // attempt is then removed.
    QVERIFY_THROWS_EXCEPTION(db::Erro, esquema::Abre("interrompido", destino, usuario(), senhaBanco()));
    QSqlDatabase::removeDatabase("interrompido");
}

void TstServer::criarMortoSeConsertaComAtualizar()
{
    // Morta à força, a criação não apaga o banco do servidor: atualizar o completa, e quem instalou entra com o
    // usuário TARQUEN e a senha inicial.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The initial password reaches only the child processes started with this environment: the
    // creation attempts and both atualizar runs.
    ambiente.insert("QUORVEL_SENHA_INICIAL", "Inicial#55");
    QString destino;
    int limite = 2000;
    // Up to 6 attempts, with the random delay bound halving from 2000 to 1000, 500, 250, 125 and
    // 62 ms. The loop stops at the first attempt that qualifies.
    for (int tentativa = 0; tentativa < 6 && destino.isEmpty(); ++tentativa, limite /= 2) {
        const QString d = ServidorTeste::NovoDestino("morto");
        const QString arquivo = d.section(':', 1);
        if (!QFileInfo(QFileInfo(arquivo).path()).isReadable())
            QSKIP("a pasta dos bancos do servidor não é legível por este usuário");
        QProcess p;
        p.setProcessEnvironment(ambiente);
        QVERIFY(iniciaCriacao(p, d));
        QThread::msleep(QRandomGenerator::global()->bounded(limite));
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(kEsperaMs));
        // Vale a tentativa em que a morte chegou antes do usuário inicial.
        const bool semUsuario = [&] {
            const QSqlDatabase b = esquema::Abre("morto", d, usuario(), senhaBanco());
            // Because of ||, the SELECT on TARQUEN runs only when the table exists. The attempt
            // qualifies if the table is missing or has no row.
            return db::ValorUnico(b, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TARQUEN'").isNull() ||
                   db::ValorUnico(b, "SELECT FIRST 1 1 FROM TARQUEN").isNull();
        }();
        // Runs after the lambda has returned and its handle is destroyed, so Qt does not warn that
        // the connection is still in use.
        QSqlDatabase::removeDatabase("morto");
        if (semUsuario)
            destino = d;
    }
    QVERIFY2(!destino.isEmpty(), "nenhuma morte chegou antes do fim da criação");
    QProcess atualiza;
    atualiza.setProcessEnvironment(ambiente);
    atualiza.start(ExecutavelProjeto("quorvel-banco"), {"atualizar", destino});
    QVERIFY(atualiza.waitForFinished(120000));
    const QByteArray saida = atualiza.readAllStandardOutput();
    QVERIFY2(atualiza.exitCode() == 0, atualiza.readAllStandardError().constData());
    // This line in the output shows that atualizar found the user missing and created it with
    // QUORVEL_SENHA_INICIAL.
    QVERIFY2(saida.contains("acrescentado o usuário TARQUEN com a senha inicial"), saida.constData());
    {
        const QSqlDatabase b = esquema::Abre("morto", destino, usuario(), senhaBanco());
        QSqlQuery q = db::Executa(b, "SELECT NOME, SENHA FROM TARQUEN");
        QVERIFY(q.next());
        QVERIFY(senha::UsuarioConfere(q.value(0).toString(), q.value(1).toString(), "TARQUEN", "Inicial#55"));
        // TARQUEN must hold exactly one row, whose name and stored password match TARQUEN with
        // Inicial#55. EMPRESA must hold exactly one row.
        QVERIFY(!q.next());
        QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    }
    QSqlDatabase::removeDatabase("morto");
    // Completo: tabelas, colunas, geradores, índices e linhas iniciais de um banco novo.
    atualiza.start(ExecutavelProjeto("quorvel-banco"), {"atualizar", destino});
    QVERIFY(atualiza.waitForFinished(120000));
    QCOMPARE(atualiza.exitCode(), 0);
    // A second atualizar that finds nothing to do shows the first run left the database as
    // complete as a newly created one.
    QVERIFY(atualiza.readAllStandardOutput().startsWith("Nada a atualizar"));
}

QUORVEL_TESTE(TstServer)
static const bool estacaoIds = RegistraEstacao("ids", [](const QStringList& a) {
    try {
        // The arguments after the mode name are destino, the generator name and the number of IDs
        // to draw.
        return estacao(a.value(0), a.value(1), a.value(2).toInt());
    } catch (const db::Erro& e) {
        // The error goes to stderr, and exit code 1 makes the parent test's check on exitCode
        // fail.
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_server.moc"
