// Disco cheio e banco só de leitura: o lançamento mostra uma mensagem em português, e cada lançamento
// gravado está inteiro (a linha do movimento com a do log).
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Lancamento.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

lancamento::Movimento entrada()
{
    lancamento::Movimento m;
    m.codigo = "000001";
    m.tipo = "2";
    m.quantidade = "1";
    // Histórico cheio: cada lançamento ocupa o que pode.
    m.historico = QString(30, QLatin1Char('D'));
    m.saldoMostrado = "0";
    m.nomeProduto = "PARAFUSO";
    m.usuario = "TARQUEN";
    return m;
}

// Modo estação: o arquivo do banco não pode crescer mais que 'folga' bytes (limite de tamanho de arquivo do
// processo, como um disco cheio); lança até o banco recusar e imprime "L" por lançamento e o texto do erro.
int estacaoDisco(const QString& caminho, qint64 folga)
{
    std::signal(SIGXFSZ, SIG_IGN); // o sistema recusa a escrita (EFBIG) em vez de matar o processo
    const QSqlDatabase banco =
        esquema::Abre(db::NomeConexaoPadrao(), caminho, instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
    const rlimit limite{rlim_t(QFileInfo(caminho).size() + folga), rlim_t(QFileInfo(caminho).size() + folga)};
    setrlimit(RLIMIT_FSIZE, &limite);
    QTextStream saida(stdout);
    int erros = 0;
    for (int i = 0; i < 20000 && erros < 3; ++i) {
        InteracaoTeste& ui = InteracaoTeste::Instala();
        Protegido([&] {
            lancamento::Lanca(entrada(), banco);
            saida << "L" << Qt::endl;
        });
        for (const QString& e : ui.erros()) {
            saida << "E " << e << Qt::endl;
            ++erros;
        }
    }
    return 0;
}

} // namespace

class TstDisco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void discoCheioDaMensagemENadaPelaMetade();
    void bancoSoDeLeituraDaMensagem();
};

void TstDisco::discoCheioDaMensagemENadaPelaMetade()
{
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    const int logsAntes = b.conta("LOGS");
    QSqlDatabase(b.banco()).close();

    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--estacao", "disco", b.caminho(), QString::number(256 * 1024)});
    QVERIFY(p.waitForFinished(300000));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    int lancados = 0;
    QStringList erros;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (l == QLatin1String("L"))
            ++lancados;
        else
            erros << l.mid(2);
    }
    QVERIFY(lancados > 0);
    QVERIFY(!erros.isEmpty());
    for (const QString& e : erros)
        QCOMPARE(e, QString::fromUtf8(db::kDiscoCheio));

    // Sem o limite: o banco abre, tem exatamente os lançamentos confirmados, cada um com o seu log, e aceita
    // o próximo.
    QVERIFY(b.banco().open());
    QCOMPARE(b.conta("ESTFIC", "CODIGO = '000001'"), lancados);
    QCOMPARE(b.conta("LOGS") - logsAntes, lancados);
    QCOMPARE(lancamento::Lanca(entrada(), b.banco()).situacao, lancamento::Situacao::Lancado);
}

void TstDisco::bancoSoDeLeituraDaMensagem()
{
    BancoTeste b;
    QSqlDatabase(b.banco()).close();
    const QString pasta = b.pasta() + QStringLiteral("/leitura");
    QDir().mkpath(pasta);
    const QString caminho = pasta + QStringLiteral("/SOLEITURA.FDB");
    QVERIFY(QFile::copy(b.caminho(), caminho));
    // O root grava em qualquer arquivo: para ele, a pasta vira uma montagem só de leitura.
    bool montada = false;
    if (::geteuid() == 0) {
        const QByteArray de = pasta.toUtf8();
        montada = ::mount(de.constData(), de.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!montada || ::mount(nullptr, de.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            if (montada)
                ::umount(de.constData());
            QSKIP("sem como montar uma pasta só de leitura aqui");
        }
    } else {
        QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    QString erro;
    try {
        esquema::Abre(db::NomeConexaoPadrao(), caminho, instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
        lancamento::Lanca(entrada());
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    QSqlDatabase::database(db::NomeConexaoPadrao(), false).close();
    if (montada)
        ::umount(pasta.toUtf8().constData());
    QCOMPARE(erro, QString::fromUtf8(db::kSoLeitura));
}

QUORVEL_TESTE(TstDisco)
static const bool estacaoDiscoRegistrada =
    RegistraEstacao("disco", [](const QStringList& a) { return estacaoDisco(a.value(0), a.value(1).toLongLong()); });

#include "tst_disco.moc"
