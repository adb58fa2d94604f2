// Duas estações criando pedidos de compra ao mesmo tempo num servidor: o contador da empresa nunca dá o
// mesmo número a dois pedidos.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Compras.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

namespace {

// Opens the named connection with the user and password from the installation configuration.
QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Modo estação: n pedidos novos; imprime o número de cada um.
int estacaoPedidos(const QString& destino, int n)
{
    // Each station is a separate process, so the default connection name does not collide with the
    // other station.
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    QTextStream saida(stdout);
    // One order number per line, which the parent test reads back from stdout.
    for (int i = 0; i < n; ++i)
        saida << compras::NovoPedido(banco).numero << Qt::endl;
    return 0;
}

} // namespace

class TstComprasServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void duasEstacoesNumerosDiferentes();
};

void TstComprasServidor::duasEstacoesNumerosDiferentes()
{
    const QString destino = ServidorTeste::NovoDestino("pedidos");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);

    const int porEstacao = 25;
    QList<QProcess*> estacoes;
    // Two copies of this executable run in station mode at the same time against the same
    // database.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--estacao", "pedidos", destino, QString::number(porEstacao)});
        estacoes.append(p);
    }
    // The set collapses repeats, so a size smaller than total means two orders got the same
    // number.
    QSet<int> numeros;
    int total = 0;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.trimmed().isEmpty()) {
                numeros.insert(l.trimmed().toInt());
                ++total;
            }
    }
    // total checks that each station printed all 25 numbers; the set size then checks that all 50
    // are distinct.
    QCOMPARE(total, 2 * porEstacao);
    QCOMPARE(numeros.size(), 2 * porEstacao);
    const QSqlDatabase b = abre("conferencia", destino);
    // The database must agree: 50 distinct CODIGO values in COMPRAS, and SCL5 in EMPRESA ending at
    // 50, one step per order.
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(DISTINCT CODIGO) FROM COMPRAS").toInt(), 2 * porEstacao);
    QCOMPARE(db::ValorUnico(b, "SELECT SCL5 FROM EMPRESA").toInt(), 2 * porEstacao);
}

QUORVEL_TESTE(TstComprasServidor)
static const bool estacaoPedidosRegistrada = RegistraEstacao("pedidos", [](const QStringList& a) {
    // A db::Erro is written to stderr and turned into exit code 1, so the parent's QVERIFY2 shows
    // the message.
    try {
        return estacaoPedidos(a.value(0), a.value(1).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_compras_servidor.moc"
