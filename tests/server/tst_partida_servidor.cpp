// A partida com o servidor recusando a conexão: senha recusada, arquivo sem permissão ou só de leitura para o
// servidor. Depois do diálogo da conexão, o texto diz em português a razão do servidor e a do arquivo local, cada
// uma com o texto do motor como detalhe.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "db/Banco.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

class TstPartidaServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }
    void servidorRecusaEDizPorque_data();
    void servidorRecusaEDizPorque();
};

void TstPartidaServidor::servidorRecusaEDizPorque_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("motor");
    QTest::newRow("senha recusada") << "senha" << QString::fromUtf8(db::kLoginRecusado)
                                    << "Your user name and password are not defined";
    QTest::newRow("arquivo sem permissão") << "000" << QString::fromUtf8(db::kSemPermissao) << "Permission denied";
    QTest::newRow("arquivo só de leitura") << "444" << QString::fromUtf8(db::kSoLeitura) << "read-write access";
}

void TstPartidaServidor::servidorRecusaEDizPorque()
{
    QFETCH(QString, como);
    QFETCH(QString, frase);
    QFETCH(QString, motor);
    const QString destino = ServidorTeste::NovoDestino("partida");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);
    const QString endereco = destino.section(u':', 0, 0), caminho = destino.section(u':', 1);
    if (como != QLatin1String("senha")) {
        // O servidor roda com outro usuário, dono do arquivo: sem a permissão, ele não abre ou não grava.
        const auto modo = como == QLatin1String("444")
                              ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                              : QFileDevice::Permissions();
        if (!QFile::setPermissions(caminho, modo))
            QSKIP("sem como mudar a permissão do arquivo do servidor aqui");
    }

    InteracaoTeste& ui = InteracaoTeste::Instala();
    sessao::Reinicia();
    BancoTeste local("local");
    QSqlDatabase(local.banco()).close();
    QVERIFY(QFile::remove(local.caminho())); // nem o banco local abre
    arquivo::GravaLinhas(instalacao::ArquivoSetupRede(), {endereco});
    qputenv("QUORVEL_CAMINHO_SERVIDOR", caminho.toUtf8());
    const QByteArray senha = qgetenv("QUORVEL_SENHA_BANCO");
    if (como == QLatin1String("senha"))
        qputenv("QUORVEL_SENHA_BANCO", "recusada");
    const auto volta = qScopeGuard([&] {
        qputenv("QUORVEL_SENHA_BANCO", senha);
        qunsetenv("QUORVEL_CAMINHO_SERVIDOR");
    });
    const QString erro = ErroDaPartida(ui);
    QCOMPARE(ui.formularios(), QStringList{"FormErro"});
    QCOMPARE(ui.erros(), QStringList{erro});
    const QString servidor = "Servidor " + endereco + ": " + frase + "\nDetalhe: ";
    QVERIFY2(erro.startsWith(servidor) && erro.indexOf(motor) >= servidor.size(), qPrintable(erro));
    const QString daqui = "\n\nEste computador: " + QString::fromUtf8(db::kBancoNaoEncontrado) + "\nDetalhe: ";
    QVERIFY2(erro.indexOf(daqui) > erro.indexOf(motor), qPrintable(erro));
}

QUORVEL_TESTE(TstPartidaServidor)

#include "tst_partida_servidor.moc"
