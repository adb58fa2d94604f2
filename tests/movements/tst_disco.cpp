// Disco cheio e banco só de leitura: o lançamento mostra uma mensagem em português, e cada lançamento
// gravado está inteiro (a linha do movimento com a do log). Num disco cheio de verdade, nenhuma ação espera por
// uma transação que ficou aberta.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Telas.h"
#include "Testes.h"
#include "db/Banco.h"
#include "db/Transacao.h"
#include "movements/Lancamento.h"
#include "movements/UnitCompras.h"
#include "movements/UnitInsItens.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ibase.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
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
            saida << "E " << QString(e).replace(u'\n', u' ') << Qt::endl;
            ++erros;
        }
    }
    return 0;
}

// Modo estação: o banco num sistema de arquivos pequeno de verdade. Ocupa o espaço livre menos 'folga' bytes, lança
// até o banco recusar e mais quatro vezes com o disco cheio (um lançamento e um documento de dois itens, alternados),
// libera o espaço e lança duas vezes. Imprime "L" por lançamento ("R" se recusado), "E milissegundos texto" por erro e
// "LIVRE" quando o espaço volta.
int estacaoDiscoReal(const QString& caminho, const QString& enchimento, qint64 folga)
{
    const QSqlDatabase banco =
        esquema::Abre(db::NomeConexaoPadrao(), caminho, instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
    struct statvfs disco;
    const int fd = ::open(QFile::encodeName(enchimento).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::statvfs(QFile::encodeName(caminho).constData(), &disco) != 0 ||
        ::posix_fallocate(fd, 0, qint64(disco.f_bavail) * qint64(disco.f_frsize) - folga) != 0)
        return 2;
    ::close(fd);
    QTextStream saida(stdout);
    const lancamento::Leitura lida = lancamento::Le(entrada());
    auto lanca = [&](int itens) {
        InteracaoTeste& ui = InteracaoTeste::Instala();
        QElapsedTimer relogio;
        relogio.start();
        Protegido([&] {
            const lancamento::Resultado r =
                lancamento::LancaLista(QList<lancamento::MovimentoLido>(itens, lida.movimento), banco);
            saida << (r.situacao == lancamento::Situacao::Lancado ? "L" : "R") << Qt::endl;
        });
        for (const QString& e : ui.erros())
            saida << "E " << relogio.elapsed() << ' ' << QString(e).replace(u'\n', u' ') << Qt::endl;
        return ui.erros().isEmpty();
    };
    for (int i = 0; i < 5000 && lanca(1); ++i)
        ;
    for (int i = 0; i < 4; ++i)
        lanca(1 + i % 2);
    QFile::remove(enchimento);
    saida << "LIVRE" << Qt::endl;
    lanca(1);
    lanca(2);
    return 0;
}

// Modo estação: o arquivo do banco não cresce mais (como um disco cheio); grava itens do pedido 5 até o banco
// recusar e então os inclui pela tela de compras até um ser recusado. Imprime "C n" com os itens gravados direto,
// "I" por item gravado pela tela e "M texto" por mensagem (quebras de linha como "\n"), e "ABERTA" quando a tela do
// item fica aberta depois da recusa.
int estacaoDiscoPedido(const QString& caminho)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const QSqlDatabase banco =
        esquema::Abre(db::NomeConexaoPadrao(), caminho, instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
    const rlimit limite{rlim_t(QFileInfo(caminho).size()), rlim_t(QFileInfo(caminho).size())};
    setrlimit(RLIMIT_FSIZE, &limite);
    int diretos = 0;
    try {
        for (; diretos < 200000; ++diretos)
            db::Executa(banco, "INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT) VALUES (?, 5, '000001', 1)",
                        {GeraNovoId("PedCompras", banco)});
    } catch (const db::Erro&) {
    }
    InteracaoTeste& ui = InteracaoTeste::Instala();
    QTextStream saida(stdout);
    TFormCompras f;
    f.show();
    bool aberta = false;
    ui.roteiros["FormInsItens"] = Roteiro<TFormInsItens>([&](TFormInsItens& t) {
        Digita(t.Edit1, "1");
        Digita(t.Edit3, "2");
        t.BitBtn1->click();
        aberta = t.isVisible() && t.focusWidget() == t.Edit1;
    });
    saida << "C " << diretos << Qt::endl;
    for (int i = 0; i < 20 && ui.textos().isEmpty(); ++i) {
        f.BitBtn1->click();
        if (ui.textos().isEmpty())
            saida << "I" << Qt::endl;
    }
    for (QString t : ui.textos())
        saida << "M " << t.replace(u'\n', QStringLiteral("\\n")) << Qt::endl;
    if (aberta)
        saida << "ABERTA" << Qt::endl;
    return 0;
}

} // namespace

class TstDisco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void discoCheioDaMensagemENadaPelaMetade();
    void itemDePedidoMostraACausa();
    void bancoSoDeLeituraDaMensagem();
    void discoCheioDeVerdadeNaoTrava();
    void travaDaPropriaConexaoNaoEConflito();
    void discoCheioVemAntesDaConexao_data();
    void discoCheioVemAntesDaConexao();
};

void TstDisco::discoCheioDeVerdadeNaoTrava()
{
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    const int logsAntes = b.conta("LOGS");
    QSqlDatabase(b.banco()).close();
    const QString pasta = b.pasta() + QStringLiteral("/pequeno");
    QDir().mkpath(pasta);
    const QByteArray ponto = pasta.toUtf8();
    if (::geteuid() != 0)
        QSKIP("montar um sistema de arquivos pequeno pede root");
    if (::mount("tmpfs", ponto.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0700") != 0)
        QSKIP(qPrintable("sem como montar um tmpfs aqui: " + QString::fromLocal8Bit(strerror(errno))));
    const auto desmonta = qScopeGuard([&] { ::umount2(ponto.constData(), MNT_DETACH); });
    const QString caminho = pasta + QStringLiteral("/CHEIO.FDB");
    QVERIFY(QFile::copy(b.caminho(), caminho));

    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {"--estacao", "discoreal", caminho, pasta + "/enchimento", QString::number(16 * 1024)});
    // Sem espera por uma trava que nunca se solta, tudo cabe em poucos segundos.
    if (!p.waitForFinished(kEsperaMs)) {
        p.kill();
        p.waitForFinished();
        const QStringList erros =
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n').filter(QRegularExpression("^E "));
        QFAIL(qPrintable("a estação travou com o disco cheio depois de: " + erros.join(" / ")));
    }
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype livre = linhas.indexOf("LIVRE");
    QVERIFY(livre > 0);
    // Com o disco cheio: cada ação recebe a mensagem do disco cheio, e depressa.
    const QStringList cheio = linhas.mid(0, livre).filter(QRegularExpression("^E "));
    QCOMPARE(cheio.size(), 5);
    for (const QString& e : cheio) {
        const qsizetype espaco = e.indexOf(u' ', 2);
        QVERIFY2(e.mid(espaco + 1).startsWith(QString::fromUtf8(db::kDiscoCheio) + " Detalhe: ") &&
                     e.contains("No space left on device"),
                 qPrintable(e));
        QVERIFY2(e.mid(2, espaco - 2).toInt() < 1000, qPrintable(e));
    }
    const int antes = int(linhas.mid(0, livre).count("L"));
    QVERIFY(antes > 0);
    // Com espaço de novo, os dois lançamentos seguintes passam.
    QCOMPARE(linhas.mid(livre + 1), QStringList({"L", "L"}));

    // Nada pela metade: o arquivo está íntegro e tem exatamente o que foi confirmado, cada movimento com o seu log.
    QProcess gfix;
    gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", caminho});
    QVERIFY(gfix.waitForFinished(kEsperaMs));
    QCOMPARE(gfix.readAllStandardOutput() + gfix.readAllStandardError(), QByteArray());
    QCOMPARE(gfix.exitCode(), 0);
    esquema::Abre(b.banco().connectionName(), caminho, instalacao::Configuracao("usuario_banco"),
                  instalacao::Configuracao("senha_banco"));
    const int movimentos = antes + 3;
    QCOMPARE(b.conta("ESTFIC", "CODIGO = '000001'"), movimentos);
    QCOMPARE(b.conta("LOGS") - logsAntes, movimentos);
    QSqlDatabase(b.banco()).close();
}

void TstDisco::travaDaPropriaConexaoNaoEConflito()
{
    // Uma transação desta mesma conexão que ficou aberta com a linha alterada (o que um commit recusado deixava
    // quando o driver esquecia a transação): esperar por ela não adianta, e não é um conflito com outra estação.
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    // O driver dá o número da conexão no cliente do Firebird.
    isc_db_handle conexao = b.banco().driver()->handle().value<isc_db_handle>();
    QVERIFY(conexao != 0);
    ISC_STATUS_ARRAY status;
    isc_tr_handle aberta = 0;
    QVERIFY(isc_start_transaction(status, &aberta, 1, &conexao, 0, nullptr) == 0);
    QVERIFY(isc_dsql_execute_immediate(status, &conexao, &aberta, 0,
                                       "UPDATE PRODUTOS SET NOME = 'ABERTA' WHERE CODIGO = '000001'", 3, nullptr) == 0);
    int tentativas = 0;
    bool conflito = true;
    try {
        db::Transacao::Executa(
            [&](db::Transacao&) {
                ++tentativas;
                db::Executa(b.banco(), "UPDATE PRODUTOS SET NOME = 'NOVA' WHERE CODIGO = '000001'");
            },
            b.banco(), 3);
    } catch (const db::ErroBanco& e) {
        conflito = e.conflito();
    }
    isc_rollback_transaction(status, &aberta);
    QVERIFY(!conflito);
    QCOMPARE(tentativas, 1);
    QCOMPARE(b.valor("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'").toString(), QStringLiteral("PARAFUSO"));
}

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
        QVERIFY2(e.startsWith(QString::fromUtf8(db::kDiscoCheio) + " Detalhe: ") && e.contains("File too large"),
                 qPrintable(e));

    // Sem o limite: o banco abre, tem exatamente os lançamentos confirmados, cada um com o seu log, e aceita
    // o próximo.
    QVERIFY(b.banco().open());
    QCOMPARE(b.conta("ESTFIC", "CODIGO = '000001'"), lancados);
    QCOMPARE(b.conta("LOGS") - logsAntes, lancados);
    QCOMPARE(lancamento::Lanca(entrada(), b.banco()).situacao, lancamento::Situacao::Lancado);
}

void TstDisco::itemDePedidoMostraACausa()
{
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    cadastro::Fornecedor(b, 7, "METALURGICA SETE");
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA) VALUES (?, 5, 7, CURRENT_DATE)",
              {GeraNovoId("Compras", b.banco())});
    QSqlDatabase(b.banco()).close();

    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--estacao", "discopedido", b.caminho()});
    QVERIFY(p.waitForFinished(300000));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // A mensagem da tela e, depois dela, a causa; a tela fica aberta com o foco no produto.
    const QStringList mensagens = linhas.filter(QRegularExpression("^M "));
    QCOMPARE(mensagens.size(), 1);
    QVERIFY2(mensagens.first().startsWith("M |        Erro no preenchimento....         |\\n" +
                                          QString::fromUtf8(db::kDiscoCheio) + "\\nDetalhe: "),
             qPrintable(mensagens.first()));
    QVERIFY(linhas.contains("ABERTA"));
    QVERIFY(b.banco().open());
    const QStringList diretos = linhas.filter(QRegularExpression("^C "));
    QCOMPARE(diretos.size(), 1);
    QCOMPARE(b.conta("COMPPED"), diretos.first().mid(2).toInt() + int(linhas.count("I")));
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
    QVERIFY2(erro.startsWith(QString::fromUtf8(db::kSoLeitura) + "\nDetalhe: "), qPrintable(erro));
}

void TstDisco::discoCheioVemAntesDaConexao_data()
{
    // Uma falha de gravação que chega junto com o fim da conexão: o que o usuário resolve é o disco, não a rede.
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("esperado");
    const QString cheio = "connection shutdown - I/O error during \"write\" operation for file "
                          "\"/dados/ARMFBTARQ16.FDB\" - Error while trying to write to file - No space left on device";
    QTest::newRow("disco cheio e conexão encerrada")
        << cheio << QString::fromUtf8(db::kDiscoCheio) + "\nDetalhe: " + cheio;
    const QString leitura = "Error writing data to the connection - Read-only file system";
    QTest::newRow("só de leitura e conexão encerrada")
        << leitura << QString::fromUtf8(db::kSoLeitura) + "\nDetalhe: " + leitura;
    QTest::newRow("só a conexão") << "Error reading data from the connection."
                                  << QString::fromUtf8(db::kConexaoPerdida);
}

void TstDisco::discoCheioVemAntesDaConexao()
{
    QFETCH(QString, banco);
    QFETCH(QString, esperado);
    QCOMPARE(db::TextoErro(QSqlError("Unable to commit transaction", banco, QSqlError::TransactionError)), esperado);
}

QUORVEL_TESTE(TstDisco)
static const bool estacaoDiscoRealRegistrada = RegistraEstacao("discoreal", [](const QStringList& a) {
    return estacaoDiscoReal(a.value(0), a.value(1), a.value(2).toLongLong());
});
static const bool estacaoDiscoPedidoRegistrada =
    RegistraEstacao("discopedido", [](const QStringList& a) { return estacaoDiscoPedido(a.value(0)); });
static const bool estacaoDiscoRegistrada =
    RegistraEstacao("disco", [](const QStringList& a) { return estacaoDisco(a.value(0), a.value(1).toLongLong()); });

#include "tst_disco.moc"
