// O servidor para no meio da sessão: a próxima ação mostra uma mensagem em português, nada fica pela metade,
// e com o servidor de volta a ação seguinte funciona (a conexão é reaberta). Um servidor próprio do teste,
// parado e iniciado de novo por ele (os outros testes usam o servidor da execução).
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "ServidorProprio.h"
#include "Testes.h"
#include "db/Banco.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "session/LeituraDireta.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QtTest>

namespace {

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
    ServidorProprio m_servidor;
    QString m_destino;

    void paraServidor() { m_servidor.para(); }
    void sobeServidor() { m_servidor.sobe(); }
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
        if (const QString motivo = ServidorProprio::Impedimento(); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        m_servidor.inicia();
        m_destino = m_servidor.criaBanco(QStringLiteral("QUEDA.FDB"));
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
        m_servidor.apaga();
    }

    void acaoDepoisDaQuedaAvisaEDepoisFunciona();
    void transacaoInterrompidaNaoGravaNada();
    void leituraInterrompidaAvisaEFechaAConexao_data();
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

void TstQuedaServidor::leituraInterrompidaAvisaEFechaAConexao_data()
{
    QTest::addColumn<bool>("direta"); // pelo cliente do banco (LeituraDireta) em vez do driver do Qt
    QTest::newRow("pelo driver") << false;
    QTest::newRow("direta pelo cliente") << true;
}

void TstQuedaServidor::leituraInterrompidaAvisaEFechaAConexao()
{
    QFETCH(bool, direta);
    // Linhas de sobra: o cliente ainda não tem todas quando o servidor para.
    const QString sql = QStringLiteral("SELECT A.RDB$FIELD_NAME FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B");
    QString erro;
    try {
        if (direta) {
            LeituraDireta q(db::Conexao(), sql);
            QVERIFY(q.proxima());
            paraServidor();
            while (q.proxima()) {
            }
        } else {
            QSqlQuery q = db::Executa(sql);
            QVERIFY(db::ProximaLinha(q));
            paraServidor();
            while (db::ProximaLinha(q)) {
            }
        }
    } catch (const db::ErroBanco& e) {
        erro = e.texto();
    }
    QCOMPARE(erro, QString::fromUtf8(db::kConexaoPerdida));
    // A conexão da consulta ficou fechada; com o servidor de volta, a próxima instrução a reabre.
    QVERIFY(!db::Conexao().isOpen());
    sobeServidor();
    QCOMPARE(db::ValorUnico(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 1);

    // O servidor cai e volta entre duas leituras: a leitura seguinte reabre a conexão e lê.
    paraServidor();
    sobeServidor();
    int linhas = 0;
    if (direta) {
        LeituraDireta q(db::Conexao(), QStringLiteral("SELECT CODIGO, NOME FROM PRODUTOS"));
        while (q.proxima()) {
            QCOMPARE(q.texto(1), QStringLiteral("PARAFUSO"));
            ++linhas;
        }
    } else {
        QSqlQuery q = db::Executa(QStringLiteral("SELECT CODIGO, NOME FROM PRODUTOS"));
        while (db::ProximaLinha(q))
            ++linhas;
    }
    QCOMPARE(linhas, 1);
}

QUORVEL_TESTE(TstQuedaServidor)

#include "tst_queda_servidor.moc"
