// O servidor para no meio da sessão: a próxima ação mostra uma mensagem em português, nada fica pela metade,
// e com o servidor de volta a ação seguinte funciona (a conexão é reaberta). Um servidor próprio do teste,
// parado e iniciado de novo por ele (os outros testes usam o servidor da execução).
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QTcpServer>
#include <QtTest>

#include <unistd.h>

namespace {

QString roteiro()
{
    return QStringLiteral(QUORVEL_TESTES_SERVIDOR "/servidor-proprio.sh");
}

QString rodaRoteiro(const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral("bash"), QStringList{roteiro()} + argumentos);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qFatal("servidor-proprio.sh %s: %s", qPrintable(argumentos.join(u' ')), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

lancamento::Movimento entrada(const QString& quantidade)
{
    lancamento::Movimento m;
    m.codigo = QStringLiteral("000001");
    m.tipo = QStringLiteral("2");
    m.quantidade = quantidade;
    m.historico = QStringLiteral("QUEDA");
    m.saldoMostrado = QStringLiteral("0");
    m.nomeProduto = QStringLiteral("PARAFUSO");
    m.usuario = QStringLiteral("TARQUEN");
    return m;
}

bool semTextoDoDriver(const QString& texto)
{
    return !texto.contains(QLatin1String("connection"), Qt::CaseInsensitive) &&
           !texto.contains(QLatin1String("network"), Qt::CaseInsensitive);
}

} // namespace

class TstQuedaServidor : public QObject
{
    Q_OBJECT
    QString m_raiz, m_pid, m_destino;
    int m_porta = 0;

    void paraServidor()
    {
        rodaRoteiro({QStringLiteral("para"), m_pid});
        m_pid.clear();
    }
    void sobeServidor() { m_pid = rodaRoteiro({QStringLiteral("sobe"), m_raiz, QString::number(m_porta)}); }
    int conta(const QString& tabela)
    {
        const QSqlDatabase b =
            esquema::Abre(QStringLiteral("conferencia"), m_destino, instalacao::Configuracao("usuario_banco"),
                          instalacao::Configuracao("senha_banco"));
        const int n = db::ValorUnico(b, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
        QSqlDatabase(b).close();
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
        if (::geteuid() != 0 &&
            QProcess::execute(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
            QSKIP("sem root nem sudo para iniciar um servidor próprio");
        m_porta = portaLivre();
        const QStringList r = rodaRoteiro({QStringLiteral("inicia"), QString::number(m_porta)}).split(u' ');
        QCOMPARE(r.size(), 2);
        m_raiz = r[0];
        m_pid = r[1];
        m_destino = QStringLiteral("127.0.0.1/%1:%2/bancos/QUEDA.FDB").arg(m_porta).arg(m_raiz);
        QProcess criar;
        criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", m_destino});
        QVERIFY(criar.waitForFinished(120000));
        QVERIFY2(criar.exitCode() == 0, criar.readAllStandardError().constData());
        const QSqlDatabase b =
            esquema::Abre(db::NomeConexaoPadrao(), m_destino, instalacao::Configuracao("usuario_banco"),
                          instalacao::Configuracao("senha_banco"));
        db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, '000001', 'PARAFUSO')",
                    {GeraNovoId("PRODUTO", b)});
    }

    void cleanupTestCase()
    {
        QSqlDatabase::database(db::NomeConexaoPadrao(), false).close();
        QSqlDatabase::database(QStringLiteral("conferencia"), false).close();
        if (!m_raiz.isEmpty())
            rodaRoteiro({QStringLiteral("apaga"), m_raiz, m_pid});
    }

    void acaoDepoisDaQuedaAvisaEDepoisFunciona();
    void transacaoInterrompidaNaoGravaNada();
    void leituraInterrompidaAvisaEFechaAConexao();
};

void TstQuedaServidor::acaoDepoisDaQuedaAvisaEDepoisFunciona()
{
    InteracaoTeste& ui = InteracaoTeste::Instala();
    db::Dataset produtos;
    produtos.defineTabela(QStringLiteral("PRODUTOS"));
    produtos.abre();
    QCOMPARE(lancamento::Lanca(entrada("5")).situacao, lancamento::Situacao::Lancado);
    const int movimentos = conta("ESTFIC"), logs = conta("LOGS");

    paraServidor();
    // Duas ações com o servidor fora do ar: cada uma dá a mensagem em português, nenhuma derruba o programa.
    for (int i = 0; i < 2; ++i)
        Protegido([] { lancamento::Lanca(entrada("7")); });
    Protegido([&] { produtos.reabre(); });
    QCOMPARE(ui.erros().size(), 3);
    for (const QString& e : ui.erros())
        QVERIFY2(semTextoDoDriver(e) && e.contains(QLatin1String("servidor")), qPrintable(e));

    sobeServidor();
    QCOMPARE(conta("ESTFIC"), movimentos);
    QCOMPARE(conta("LOGS"), logs);
    ui.limpa();
    // Servidor de volta: a próxima ação reabre a conexão e grava; a tabela aberta é lida de novo.
    Protegido([] { QCOMPARE(lancamento::Lanca(entrada("3")).situacao, lancamento::Situacao::Lancado); });
    Protegido([&] { produtos.reabre(); });
    QCOMPARE(ui.erros(), QStringList());
    QCOMPARE(produtos.contagem(), 1);
    QCOMPARE(conta("ESTFIC"), movimentos + 1);
    QCOMPARE(conta("LOGS"), logs + 1);
    QCOMPARE(lancamento::SaldoDesde2001(QStringLiteral("000001"), QDate(2100, 1, 1)), 8.0);

    // O servidor cai sem nenhuma ação no meio e volta: a primeira ação já funciona.
    paraServidor();
    sobeServidor();
    Protegido([] { QCOMPARE(lancamento::Lanca(entrada("1")).situacao, lancamento::Situacao::Lancado); });
    QCOMPARE(ui.erros(), QStringList());
    QCOMPARE(conta("ESTFIC"), movimentos + 2);
}

void TstQuedaServidor::transacaoInterrompidaNaoGravaNada()
{
    const int antes = conta("LOGS");
    QString erro;
    try {
        db::Transacao t;
        db::Executa("INSERT INTO LOGS (ID, HISTORICO) VALUES (?, 'METADE')", {GeraNovoId("LOGS")});
        paraServidor();
        db::Executa("INSERT INTO LOGS (ID, HISTORICO) VALUES (?, 'OUTRA METADE')", {GeraNovoId("LOGS")});
        t.confirma();
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    QVERIFY2(semTextoDoDriver(erro) && !erro.isEmpty(), qPrintable(erro));
    sobeServidor();
    QCOMPARE(conta("LOGS"), antes);
    // A conexão reaberta aceita transações novas.
    db::Transacao::Executa([](db::Transacao&) {
        db::Executa("INSERT INTO LOGS (ID, HISTORICO) VALUES (?, 'INTEIRA')", {GeraNovoId("LOGS")});
    });
    QCOMPARE(conta("LOGS"), antes + 1);
}

void TstQuedaServidor::leituraInterrompidaAvisaEFechaAConexao()
{
    QString erro;
    {
        // Linhas de sobra: o cliente ainda não tem todas quando o servidor para.
        QSqlQuery q = db::Executa(QStringLiteral("SELECT A.RDB$FIELD_NAME FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B"));
        QVERIFY(db::ProximaLinha(q));
        paraServidor();
        try {
            while (db::ProximaLinha(q)) {
            }
        } catch (const db::ErroBanco& e) {
            erro = e.texto();
        }
    }
    QCOMPARE(erro, QString::fromUtf8(db::kConexaoPerdida));
    // A conexão da consulta ficou fechada; com o servidor de volta, a próxima instrução a reabre.
    QVERIFY(!db::Conexao().isOpen());
    sobeServidor();
    QCOMPARE(db::ValorUnico(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 1);
}

QUORVEL_TESTE(TstQuedaServidor)

#include "tst_queda_servidor.moc"
