// Esperas com limite num servidor: uma linha presa por outra estação (que segue no ar, ou cuja rede caiu com a linha
// presa) dá o aviso de conflito em segundos, com o que foi digitado na tela e nada gravado; uma instrução de um
// minuto num servidor que responde às sondas vai até o fim.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Intermediario.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "movements/UnitMovEst2.h"
#include "movements/UnitNFEntrada.h"
#include "registers/UnitTipos.h"
#include "session/ClienteBanco.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Onde a linha presa está: o produto 000001 ou o grupo 7.
enum Caminho { Movimento, EntradaVariosItens, GravacaoDeGrupo, ExclusaoDeGrupo };

void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

class TstEsperasServidor : public QObject
{
    Q_OBJECT
    QString m_destino;
    std::unique_ptr<Intermediario> m_intermediario;

private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
        m_destino = ServidorTeste::NovoDestino("esperas");
        QProcess criar;
        criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", m_destino});
        QVERIFY(criar.waitForFinished(kEsperaMs));
        QCOMPARE(criar.exitCode(), 0);
        const QSqlDatabase b = abre("preparo", m_destino);
        db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, '000001', 'PRODUTO')",
                    {GeraNovoId("PRODUTO", b)});
        db::Executa(b, "INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, 7, 'SETE')", {GeraNovoId("TIPO", b)});
        // Uma instrução que o servidor leva o tempo pedido para responder ('NOW' é lido a cada volta;
        // CURRENT_TIMESTAMP fica o do começo da instrução).
        db::Executa(b, "CREATE PROCEDURE ESPERA_SEGUNDOS (S INTEGER) RETURNS (VOLTAS BIGINT) AS "
                       "DECLARE INICIO TIMESTAMP; "
                       "BEGIN "
                       "  INICIO = CAST('NOW' AS TIMESTAMP); VOLTAS = 0; "
                       "  WHILE (CAST('NOW' AS TIMESTAMP) < DATEADD(S SECOND TO INICIO)) DO "
                       "    VOLTAS = VOLTAS + 1; "
                       "  SUSPEND; "
                       "END");
        QSqlDatabase(b).close();
        // A estação que segura a linha pode chegar ao servidor por um intermediário, que depois fica mudo.
        m_intermediario = std::make_unique<Intermediario>(ServidorTeste::Endereco().section(u'/', 1).toInt());
    }
    void cleanupTestCase()
    {
        QSqlDatabase::database("segura", false).close();
        QSqlDatabase::database(db::NomeConexaoPadrao(), false).close();
        m_intermediario.reset();
    }

    void linhaPresaDaConflitoEmSegundos_data();
    void linhaPresaDaConflitoEmSegundos();
    void instrucaoLongaNumServidorVivoVaiAteOFim();
    void conexaoComServidorQueNaoAtende();
};

void TstEsperasServidor::linhaPresaDaConflitoEmSegundos_data()
{
    QTest::addColumn<int>("caminho");
    QTest::addColumn<bool>("redeCaiu"); // a estação que segura a linha perde a rede depois de travá-la
    const std::pair<Caminho, const char*> caminhos[] = {{Movimento, "movimento"},
                                                        {EntradaVariosItens, "entrada de vários itens"},
                                                        {GravacaoDeGrupo, "gravação de um cadastro"},
                                                        {ExclusaoDeGrupo, "exclusão num cadastro"}};
    for (const auto& [caminho, nome] : caminhos) {
        QTest::addRow("%s, a outra estação no ar", nome) << int(caminho) << false;
        QTest::addRow("%s, a outra estação sem rede", nome) << int(caminho) << true;
    }
}

void TstEsperasServidor::linhaPresaDaConflitoEmSegundos()
{
    QFETCH(int, caminho);
    QFETCH(bool, redeCaiu);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    sessao::Reinicia();
    sessao::OperadorLogado = "TARQUEN";
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), m_destino);
    TTabela tabela;
    const bool grupo = caminho == GravacaoDeGrupo || caminho == ExclusaoDeGrupo;
    const auto conta = [&](const QString& sql) { return db::ValorUnico(banco, sql).toInt(); };
    const int movimentos = conta("SELECT COUNT(*) FROM ESTFIC"), grupos = conta("SELECT COUNT(*) FROM TIPOS");

    // A tela pronta para gravar, antes de a outra estação travar a linha.
    std::unique_ptr<QDialog> tela;
    std::function<void()> aperta;
    std::function<bool()> comODigitado;
    if (caminho == Movimento) {
        auto* t = new TFormMovEst2;
        tela.reset(t);
        t->show();
        digita(t->Edit1, "000001");
        digita(t->MaskEdit2, "2");
        t->Edit3->setText("5");
        aperta = [t] { t->BitBtn1->click(); };
        comODigitado = [t] { return t->Edit1->text() == "000001" && t->Edit3->text() == "5"; };
    } else if (caminho == EntradaVariosItens) {
        auto* t = new TFormNFEntrada;
        tela.reset(t);
        t->show();
        digita(t->Edit1, "000001");
        t->Edit3->setText("2");
        t->Edit5->setText("3");
        t->BitBtn1->click();
        auto* processa = t->findChild<QPushButton*>("BitBtn3");
        aperta = [processa] { processa->click(); };
        comODigitado = [t] { return t->TabPedido->contagem() == 1; };
    } else {
        auto* t = new TFormTipos;
        tela.reset(t);
        t->show();
        t->Edit1->setText("7");
        t->Edit2->setText("SETE MUDADO");
        if (caminho == GravacaoDeGrupo) {
            aperta = [t] { t->BitBtn1->click(); };
            comODigitado = [t] { return t->Edit2->text() == "SETE MUDADO"; };
        } else {
            aperta = [t, &ui] {
                ui.respostas = {Botao::Sim};
                t->SpeedButton3->click();
            };
            comODigitado = [] { return true; };
        }
    }

    // A outra estação trava a linha numa transação que não termina (pela rede que depois cai, ou direto).
    const QString pelo =
        QStringLiteral("127.0.0.1/%1:%2").arg(m_intermediario->porta()).arg(m_destino.section(u':', 1));
    QSqlDatabase segura = abre("segura", redeCaiu ? pelo : m_destino);
    QVERIFY2(segura.transaction(), qPrintable(segura.lastError().text()));
    QSqlQuery trava(segura);
    QVERIFY(trava.exec(grupo ? "UPDATE TIPOS SET NOME = NOME WHERE CODIGO = 7"
                             : "UPDATE PRODUTOS SET NOME = NOME WHERE CODIGO = '000001'"));
    if (redeCaiu)
        m_intermediario->silencia(true);

    ui.limpa();
    QElapsedTimer relogio;
    relogio.start();
    aperta();
    const qint64 ms = relogio.elapsed();
    qInfo("o aviso veio em %lld ms", ms);
    // O limite: duas esperas pela linha (o motor desiste de cada uma) e o que a gravação faz entre elas.
    const int limiteMs = 2 * clientebanco::LimitesAtuais().travaSeg * 1000 + 5000;
    QVERIFY2(ms <= limiteMs, qPrintable(QString::number(ms)));
    const QStringList erros = ui.erros();
    QVERIFY2(!erros.isEmpty() && erros.first().startsWith(QString::fromUtf8(db::kConflito)),
             qPrintable(erros.join('|')));
    QVERIFY(comODigitado());
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), movimentos);
    QCOMPARE(conta("SELECT COUNT(*) FROM TIPOS"), grupos);
    QCOMPARE(db::ValorUnico(banco, "SELECT NOME FROM TIPOS WHERE CODIGO = 7").toString(), QString("SETE"));

    // A outra estação solta a linha (ou o servidor a solta quando a conexão dela cai de vez): o botão de novo grava.
    if (redeCaiu) {
        m_intermediario->derruba();
        m_intermediario->silencia(false);
    }
    // O driver só esquece a transação num rollback (que falha, com a rede caída); sem ele, a conexão reaberta no
    // caso seguinte recusaria a transação nova.
    segura.rollback();
    segura.close();
    QTRY_VERIFY_WITH_TIMEOUT(db::ValorUnico(banco, "SELECT COUNT(*) FROM MON$ATTACHMENTS A "
                                                   "WHERE EXISTS (SELECT 1 FROM MON$TRANSACTIONS T "
                                                   "WHERE T.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID) "
                                                   "AND A.MON$SYSTEM_FLAG = 0 "
                                                   "AND A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                                     .toInt() == 0,
                             kEsperaMs);
    if (caminho == ExclusaoDeGrupo) {
        // A exclusão que falhou deixou a tela no grupo 7; de novo, ela o exclui.
        static_cast<TFormTipos*>(tela.get())->Edit1->setText("7");
    }
    ui.limpa();
    aperta();
    QVERIFY2(ui.erros().isEmpty(), qPrintable(ui.erros().join('|')));
    if (caminho == Movimento || caminho == EntradaVariosItens)
        QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), movimentos + 1);
    else if (caminho == GravacaoDeGrupo)
        QCOMPARE(db::ValorUnico(banco, "SELECT NOME FROM TIPOS WHERE CODIGO = 7").toString(), QString("SETE MUDADO"));
    else
        QCOMPARE(conta("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = 7"), 0);
    // O grupo 7 volta como era, para o caso seguinte.
    db::Executa(banco, "DELETE FROM TIPOS WHERE CODIGO = 7");
    db::Executa(banco, "INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, 7, 'SETE')", {GeraNovoId("TIPO", banco)});
}

// Um relatório grande num histórico longo é legítimo: enquanto o servidor responde às sondas, a instrução segue.
void TstEsperasServidor::instrucaoLongaNumServidorVivoVaiAteOFim()
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), m_destino);
    const int sondas = clientebanco::Sondagens(), cancelamentos = clientebanco::Cancelamentos();
    QElapsedTimer relogio;
    relogio.start();
    const QVariant fim = db::ValorUnico(banco, "SELECT VOLTAS FROM ESPERA_SEGUNDOS(60)");
    const qint64 ms = relogio.elapsed();
    QVERIFY(fim.toLongLong() > 0);
    QVERIFY2(ms >= 60000, qPrintable(QString::number(ms)));
    QCOMPARE(clientebanco::Cancelamentos(), cancelamentos);
    QVERIFY2(clientebanco::Sondagens() - sondas >= 10, qPrintable(QString::number(clientebanco::Sondagens() - sondas)));
}

// Uma rede que não responde aos pedidos de conexão (o cabo puxado): sem o limite do programa, o cliente do banco
// esperaria o sistema desistir do TCP, cerca de dois minutos. Uma fila de escuta cheia não responde, como ela.
void TstEsperasServidor::conexaoComServidorQueNaoAtende()
{
    const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(escuta >= 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    QVERIFY(::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(escuta, 0) == 0);
    QVERIFY(::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n) == 0);
    std::vector<int> fila;
    for (int i = 0; i < 4; ++i) {
        fila.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        ::connect(fila.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    const QString destino = QStringLiteral("127.0.0.1/%1:/bancos/ARMFBTARQ16.FDB").arg(ntohs(a.sin_port));
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    try {
        abre("mudo", destino);
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    const qint64 ms = relogio.elapsed();
    QSqlDatabase::removeDatabase("mudo");
    for (int f : fila)
        ::close(f);
    ::close(escuta);
    qInfo("a conexão desistiu em %lld ms", ms);
    QVERIFY2(erro.startsWith(QString::fromUtf8(db::kServidorInacessivel)), qPrintable(erro));
    QVERIFY2(ms <= clientebanco::LimitesAtuais().conexaoSeg * 1000 + 3000, qPrintable(QString::number(ms)));
}

QUORVEL_TESTE(TstEsperasServidor)

#include "tst_esperas_servidor.moc"
