// Duas estações cadastrando os mesmos códigos de cliente ao mesmo tempo num servidor: o código é conferido
// no banco na hora de gravar, e cada código fica cadastrado uma vez só. Uma estação gravando o cadastro de um
// produto enquanto outra lança movimentos dele: cada gravação chega ao banco, e o saldo e a média são os dos
// lançamentos.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "registers/Cadastros.h"
#include "registers/UnitProd.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"
#include "ui/Interacao.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QPushButton>
#include <QtTest>

namespace {

QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Modo estação: tenta criar os códigos 1..n; imprime C (criou) ou E (já existia) por código.
int estacaoCodigos(const QString& destino, int n)
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    QTextStream saida(stdout);
    for (int codigo = 1; codigo <= n; ++codigo) {
        try {
            cadastro::CriaCodigo(cadastro::Clientes(), codigo, banco);
            saida << "C" << Qt::endl;
        } catch (const db::ErroBanco&) {
            throw;
        } catch (const db::Erro&) {
            saida << "E" << Qt::endl;
        }
    }
    return 0;
}

constexpr double kSaldoInicial = 10, kMedioInicial = 2;

// Modo estação: lança entradas do produto 000001 até o arquivo 'fim' aparecer, alternando um movimento avulso
// e um documento de um item, com uma pausa curta entre eles. Imprime "M quantidade custo" ou "D quantidade custo" por lançamento, na ordem.
int estacaoLancaProduto(const QString& destino, const QString& fim)
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    QTextStream saida(stdout);
    double saldo = kSaldoInicial;
    for (int i = 0; !QFile::exists(fim) && i < 100000; ++i) {
        const int q = 1 + i % 3;
        const double custo = 1 + (i % 4) * 0.5;
        if (i % 2 == 0) {
            lancamento::Movimento m;
            m.codigo = "000001";
            m.tipo = "2";
            m.quantidade = QString::number(q);
            m.custo = QString::number(custo);
            m.historico = "ESTACAO";
            m.saldoMostrado = QString::number(saldo);
            m.nomeProduto = "PRODUTO";
            m.usuario = "TARQUEN";
            if (lancamento::Lanca(m, banco).situacao != lancamento::Situacao::Lancado)
                return 1;
            saida << "M " << q << ' ' << custo << Qt::endl;
        } else {
            documento::Documento d;
            d.data = QDate::currentDate();
            d.numero = QString::number(i);
            d.linhas.append({"000001", double(q), custo, std::nullopt});
            documento::Processa(d, banco);
            saida << "D " << q << ' ' << custo << Qt::endl;
        }
        saldo += q;
        if (!ui.erros().isEmpty())
            return 1;
        // Bem mais depressa que uma pessoa, mas com a pausa entre um lançamento e o seguinte que uma pessoa faz.
        QThread::msleep(10 + 10 * (i % 4));
    }
    return 0;
}

// Modo estação: 'vezes' gravações do produto 000001 pela tela do cadastro, cada uma com outro nome e outro preço
// de venda. Imprime "G" por gravação sem erro e "E texto" por erro.
int estacaoGravaProduto(const QString& destino, int vezes)
{
    abre(db::NomeConexaoPadrao(), destino);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    QTextStream saida(stdout);
    TFormProd f;
    f.show();
    for (int i = 1; i <= vezes; ++i) {
        f.DBEdit2->selectAll();
        QTest::keyClicks(f.DBEdit2, QStringLiteral("PRODUTO %1").arg(i));
        f.DBEdit8->selectAll();
        QTest::keyClicks(f.DBEdit8, QString::number(i));
        f.BitBtn5->click();
        if (ui.erros().isEmpty())
            saida << "G" << Qt::endl;
        for (const QString& e : ui.erros())
            saida << "E " << QString(e).replace(u'\n', u' ') << Qt::endl;
        ui.limpa();
    }
    return 0;
}

} // namespace

class TstCadastroServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void duasEstacoesNaoRepetemCodigo();
    void produtoGravadoDuranteLancamentos();
};

void TstCadastroServidor::duasEstacoesNaoRepetemCodigo()
{
    const QString destino = ServidorTeste::NovoDestino("codigos");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);

    const int n = 30;
    QList<QProcess*> estacoes;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", "codigos", destino, QString::number(n)});
        estacoes.append(p);
    }
    int criados = 0, recusados = 0;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            criados += l == "C";
            recusados += l == "E";
        }
    }
    QCOMPARE(criados, n);
    QCOMPARE(recusados, n);

    const QSqlDatabase b = abre("conferencia", destino);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM CLIENTES").toInt(), n);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(DISTINCT CODIGO) FROM CLIENTES").toInt(), n);
}

void TstCadastroServidor::produtoGravadoDuranteLancamentos()
{
    const bool longo = qEnvironmentVariable("QUORVEL_ENSAIOS_LONGOS") == QLatin1String("1");
    const int gravacoes = longo ? 200 : 40;
    const QString destino = ServidorTeste::NovoDestino("gravacoes");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);
    {
        const QSqlDatabase b = abre("preparo", destino);
        db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO, CUSTO, VALOR) "
                       "VALUES (?, '000001', 'PRODUTO', ?, ?, ?, 1)",
                    {GeraNovoId("PRODUTO", b), kSaldoInicial, kMedioInicial, kMedioInicial});
        db::Executa(b, "INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, '000001', ?, ?, 0, '0')",
                    {GeraNovoId("EstFic", b), QDate(2020, 1, 1), kSaldoInicial});
        QSqlDatabase(b).close();
    }
    QTemporaryDir dir;
    const QString fim = dir.filePath("fim"), saidaLancamentos = dir.filePath("lancamentos");
    QProcess lanca, grava;
    // A saída dos lançamentos vai para um arquivo: lida só no fim, ela não enche o cano e não para a estação.
    lanca.setStandardOutputFile(saidaLancamentos);
    lanca.start(QCoreApplication::applicationFilePath(), {"--estacao", "lancaproduto", destino, fim});
    // As gravações começam com os lançamentos já correndo.
    QElapsedTimer relogio;
    relogio.start();
    while (QFileInfo(saidaLancamentos).size() == 0 && lanca.state() != QProcess::NotRunning &&
           relogio.elapsed() < kEsperaMs)
        QThread::msleep(10);
    QVERIFY(QFileInfo(saidaLancamentos).size() > 0);
    grava.start(QCoreApplication::applicationFilePath(),
                {"--estacao", "gravaproduto", destino, QString::number(gravacoes)});
    QVERIFY(grava.waitForFinished(600000));
    QFile(fim).open(QIODevice::WriteOnly);
    QVERIFY(lanca.waitForFinished(120000));
    QVERIFY2(grava.exitStatus() == QProcess::NormalExit && grava.exitCode() == 0, grava.readAllStandardError().constData());
    QVERIFY2(lanca.exitStatus() == QProcess::NormalExit && lanca.exitCode() == 0, lanca.readAllStandardError().constData());

    const QStringList gravadas = QString::fromUtf8(grava.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList recusadas = gravadas.filter(QRegularExpression("^E "));
    QVERIFY2(recusadas.isEmpty(), qPrintable(recusadas.join(u'\n')));
    QCOMPARE(gravadas.size(), gravacoes);

    // Saldo, média e custo refeitos na ordem dos lançamentos, como se nenhum cadastro tivesse sido gravado.
    double saldo = kSaldoInicial, medio = kMedioInicial, estgeral = kSaldoInicial, custo = kMedioInicial;
    int lancamentos = 0;
    QFile lancados(saidaLancamentos);
    QVERIFY(lancados.open(QIODevice::ReadOnly));
    for (const QString& l : QString::fromUtf8(lancados.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(u' ');
        const double q = c.at(1).toDouble(), valor = c.at(2).toDouble();
        medio = (saldo * medio + q * valor) / (q + saldo);
        saldo += q;
        if (c.at(0) == QLatin1String("D"))
            estgeral += q;
        custo = valor;
        ++lancamentos;
    }
    QVERIFY(lancamentos > 0);
    const QSqlDatabase b = abre("conferencia", destino);
    QSqlQuery q = db::Executa(b, "SELECT NOME, VALOR, ESTGERAL, MEDIO, CUSTO FROM PRODUTOS WHERE CODIGO = '000001'");
    QVERIFY(db::ProximaLinha(q));
    QCOMPARE(q.value(0).toString(), QStringLiteral("PRODUTO %1").arg(gravacoes));
    QCOMPARE(q.value(1).toDouble(), double(gravacoes));
    QCOMPARE(q.value(2).toDouble(), estgeral);
    QCOMPARE(q.value(3).toDouble(), medio);
    QCOMPARE(q.value(4).toDouble(), custo);
    q.finish();
    QCOMPARE(db::ValorUnico(b, "SELECT SUM(ENTRADA) FROM ESTFIC").toDouble(), saldo);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM LOGS WHERE HISTORICO STARTING WITH 'Alt/Cad Produto'").toInt(),
             gravacoes);
    qInfo("%d gravações do cadastro durante %d lançamentos", gravacoes, lancamentos);
}

QUORVEL_TESTE(TstCadastroServidor)

namespace {
// A estação que falha diz o erro e termina com 1.
int semErro(const std::function<int()>& estacao)
{
    try {
        return estacao();
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
}
} // namespace

static const bool estacaoCodigosRegistrada = RegistraEstacao("codigos", [](const QStringList& a) {
    return semErro([&] { return estacaoCodigos(a.value(0), a.value(1).toInt()); });
});
static const bool estacaoLancaProdutoRegistrada = RegistraEstacao("lancaproduto", [](const QStringList& a) {
    return semErro([&] { return estacaoLancaProduto(a.value(0), a.value(1)); });
});
static const bool estacaoGravaProdutoRegistrada = RegistraEstacao("gravaproduto", [](const QStringList& a) {
    return semErro([&] { return estacaoGravaProduto(a.value(0), a.value(1).toInt()); });
});

#include "tst_cadastro_servidor.moc"
