// A conexão cai com a confirmação de um lançamento a caminho: ao reconectar, o programa procura o que a transação
// gravou e diz se foi gravado ou não (ou que não se sabe, sem servidor), e quem tenta de novo nunca lança duas
// vezes. Um servidor próprio do teste, morto em instantes sorteados da confirmação e iniciado de novo; e um
// intermediário TCP que derruba a conexão antes de a confirmação chegar ao banco, ou depois que o banco a fez.
// E o servidor que para de responder sem fechar a conexão (a rede muda no intermediário, ou o processo do servidor
// congelado): a tela volta a responder em segundos, com o aviso de conexão perdida, e nada é gravado duas vezes.
// QUORVEL_ENSAIOS_LONGOS=1: 80 lançamentos em cada caso em vez de 20.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Intermediario.h"
#include "ServidorProprio.h"
#include "Testes.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "memtable/TabelaMemoria.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "movements/UnitAltLan.h"
#include "movements/UnitAltLan2.h"
#include "movements/UnitCompras.h"
#include "movements/UnitInsItens.h"
#include "movements/UnitMovEst2.h"
#include "movements/UnitNFEntrada.h"
#include "movements/UnitNFSaida.h"
#include "registers/UnitTipos.h"
#include "reports/UnitImpRap.h"
#include "session/ClienteBanco.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace {

QString usuario()
{
    return instalacao::Configuracao("usuario_banco");
}
QString senhaBanco()
{
    return instalacao::Configuracao("senha_banco");
}

// O processo terminou (ou só falta quem o recolha).
bool morto(const QString& pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = f.readAll();
    const int fim = s.lastIndexOf(')');
    if (fim >= 0 && s.mid(fim + 2, 1) != "Z")
        return false;
    // O fio principal vira zumbi antes dos outros saírem, e enquanto houver um deles a porta e as travas do servidor
    // continuam abertas (numa máquina ocupada, por um bom tempo).
    return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() <= 1;
}

// Derruba a conexão num instante sorteado da confirmação: armado, o gancho de antes da confirmação o dispara, e a
// queda vem 'atraso' depois, na linha do derrubador (o servidor morto, ou a rede cortada pelo intermediário). Depois
// da queda, a mesma linha devolve o servidor (sobe de novo o que morreu), enquanto o programa tenta reconectar.
class Derrubador
{
public:
    Derrubador(std::function<void()> derruba, std::function<void()> volta)
        : m_derruba(std::move(derruba)), m_volta(std::move(volta))
    {
        db::Transacao::DefineAntesDeConfirmar([this] { dispara(); });
    }
    ~Derrubador()
    {
        db::Transacao::DefineAntesDeConfirmar({});
        if (m_linha.joinable())
            m_linha.join();
    }

    void arma(std::chrono::microseconds atraso)
    {
        m_disparou = false;
        m_atraso = atraso;
        m_armado = true;
        m_linha = std::thread([this] { derrubaEVolta(); });
    }
    // Espera a linha terminar: o servidor está de volta. Sem disparo, nada caiu.
    void espera()
    {
        {
            std::lock_guard l(m_mutex);
            m_armado = false;
        }
        m_cv.notify_all();
        m_linha.join();
    }
    // Momento da última confirmação (a calibração mede dali até o lançamento voltar).
    std::chrono::steady_clock::time_point disparo() const { return m_quando; }
    // Da queda até o servidor estar de volta, na última vez que caiu.
    std::chrono::milliseconds foraDoAr() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_voltou - m_caiu);
    }

private:
    void dispara()
    {
        m_quando = std::chrono::steady_clock::now();
        std::lock_guard l(m_mutex);
        if (!m_armado || m_disparou)
            return;
        m_disparou = true;
        m_cv.notify_all();
    }
    void derrubaEVolta()
    {
        {
            std::unique_lock l(m_mutex);
            m_cv.wait(l, [this] { return m_disparou || !m_armado; });
            if (!m_disparou)
                return;
        }
        const auto alvo = m_quando + m_atraso;
        while (std::chrono::steady_clock::now() < alvo) {
        }
        m_caiu = std::chrono::steady_clock::now();
        m_derruba();
        if (m_volta)
            m_volta();
        m_voltou = std::chrono::steady_clock::now();
    }

    std::function<void()> m_derruba, m_volta;
    std::thread m_linha;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_armado = false;
    bool m_disparou = false;
    std::chrono::microseconds m_atraso{0};
    std::chrono::steady_clock::time_point m_quando;
    std::chrono::steady_clock::time_point m_caiu, m_voltou;
};

// Lançamentos sem morte, que medem quanto a confirmação leva.
constexpr int kCalibracao = 9;

enum class Relato { Gravado, GravadoConferido, NaoGravadoConferido, Desconhecido, NaoGravado };

// Saldo, média e ESTGERAL de um produto como os lançamentos relatados gravados os deixam.
struct Esperado
{
    double saldo = 0, medio = 0, estgeral = 0;
    void entrada(double q, double custo)
    {
        medio = (saldo * medio + q * custo) / (q + saldo);
        saldo += q;
        estgeral += q;
    }
};

// Onde a conexão cai: antes de a confirmação chegar ao banco; depois que o banco a fez, com a resposta a caminho;
// depois, e o servidor não atende mais.
enum Momento { Antes, Depois, SemServidor };

enum Tipo {
    Movimento,
    Kit,
    EntradaVariosItens,
    SaidaVariosItens,
    NovoPedido,
    ExclusaoDePedido,
    ItemDePedido,
    AlteracaoDeLancamento,
    ExclusaoDeLancamento,
    GravacaoDeGrupo,
    Relatorio,
    AberturaDeCadastro
};

// Uma operação que grava, pela tela: monta a tela com o que o usuário digitou e aperta o botão. Depois do botão
// fica dito como a tela estava (como depois de gravar, ou com o que foi digitado).
struct Operacao
{
    std::function<void()> aperta;
    // A operação está no banco: a condição do intermediário também a usa, com a conexão dele.
    std::function<bool(const QSqlDatabase&)> gravada;
    // Quantas vezes a operação está no banco (nunca mais de uma); nula numa operação que só lê.
    std::function<int(const QSqlDatabase&)> vezes;
    QString onde;          // o lugar de conferir, no texto sem servidor
    QStringList doSucesso; // o que a tela mostra depois de gravar, além do aviso da queda
    bool telaDeSucesso = false;
    bool telaComODigitado = false;
    // Sem servidor, o que a tela de baixo diz depois, ao reler o que mostra (o item fechado volta ao pedido).
    QStringList depoisSemServidor;
    std::shared_ptr<QDialog> tela;
};

int contaEm(const QSqlDatabase& b, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(b);
    q.prepare(sql);
    for (const QVariant& p : parametros)
        q.addBindValue(p);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// A condição do intermediário: a operação já está no banco, por uma conexão dele, direto ao servidor.
std::function<bool()> NoBanco(const QString& destino, std::function<bool(const QSqlDatabase&)> gravada)
{
    return [destino, nome = usuario(), senha = senhaBanco(), gravada = std::move(gravada)] {
        bool r = false;
        {
            QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("intermediario"));
            b.setDatabaseName(destino);
            b.setUserName(nome);
            b.setPassword(senha);
            r = b.open() && gravada(b);
            b.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("intermediario"));
        return r;
    };
}

void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

template <class Tela> std::shared_ptr<Tela> abreTela()
{
    auto t = std::make_shared<Tela>();
    t->show();
    t->activateWindow();
    [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(t.get());
    return t;
}

} // namespace

class TstConfirmacaoServidor : public QObject
{
    Q_OBJECT
    ServidorProprio m_servidor;
    QString m_direto, m_pelo;
    std::unique_ptr<Intermediario> m_intermediario;

    void abre(const QString& destino) { esquema::Abre(db::NomeConexaoPadrao(), destino, usuario(), senhaBanco()); }
    // Pela conexão de conferência, direto ao servidor: o banco como está.
    template <class F> auto naConferencia(F f)
    {
        const QSqlDatabase b = esquema::Abre(QStringLiteral("conferencia"), m_direto, usuario(), senhaBanco());
        const auto r = f(b);
        QSqlDatabase(b).close();
        return r;
    }
    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        return naConferencia([&](const QSqlDatabase& b) { return db::ValorUnico(b, sql, parametros); });
    }
    void executa(const QString& sql, const QVariantList& parametros = {})
    {
        naConferencia([&](const QSqlDatabase& b) { return db::Executa(b, sql, parametros).numRowsAffected(); });
    }
    int conta(const QString& tabela, const QString& onde, const QVariantList& parametros = {})
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + onde, parametros)
            .toInt();
    }
    int novoId(const char* gerador)
    {
        return naConferencia([&](const QSqlDatabase& b) { return GeraNovoId(QString::fromLatin1(gerador), b); });
    }

    void preparaBanco()
    {
        m_intermediario = std::make_unique<Intermediario>(m_servidor.porta);
        m_direto = m_servidor.criaBanco(QStringLiteral("CONFIRMA.FDB"));
        // O mesmo banco pela porta do intermediário.
        m_pelo = QStringLiteral("127.0.0.1/%1:%2").arg(m_intermediario->porta()).arg(m_direto.section(u':', 1));
        for (const char* c : {"000001", "000002", "000003", "000004", "000005", "000006", "000010", "000011", "000012"})
            executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, ?, 'PRODUTO')",
                    {novoId("PRODUTO"), QString::fromLatin1(c)});
        executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'KIT', 1)");
        executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('K1', '000010', 1)");
        executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('K1', '000011', 2)");
        executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (?, 'CHEFE', ?, 'S', 1)",
                {novoId("Senha"), senha::Hash("ABC")});
    }
    void ensaiaQuedas(bool documento, bool rede, const QStringList& produtos);
    std::shared_ptr<Operacao> prepara(int tipo, const QString& marca);

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString motivo = ServidorProprio::Impedimento(); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        m_servidor.inicia();
        try {
            preparaBanco();
        } catch (const db::Erro& e) {
            QFAIL(qPrintable(e.texto()));
        }
    }

    void cleanupTestCase()
    {
        db::Transacao::DefineAntesDeConfirmar({});
        QSqlDatabase::database(db::NomeConexaoPadrao(), false).close();
        QSqlDatabase::database(QStringLiteral("conferencia"), false).close();
        m_intermediario.reset();
        m_servidor.apaga();
    }

    void quedaNaConfirmacao_data();
    void quedaNaConfirmacao();
    void conexaoCaiNaConfirmacaoPelaTela_data();
    void conexaoCaiNaConfirmacaoPelaTela();
    void servidorMudo_data();
    void servidorMudo();
};

void TstConfirmacaoServidor::quedaNaConfirmacao_data()
{
    QTest::addColumn<bool>("documento");
    QTest::addColumn<bool>("rede"); // falso: o servidor morre; verdadeiro: a rede é cortada, o servidor fica
    QTest::addColumn<QStringList>("produtos");
    QTest::newRow("movimento de um produto, servidor morto") << false << false << QStringList{"000001"};
    QTest::newRow("entrada de duas linhas, servidor morto") << true << false << QStringList{"000002", "000003"};
    QTest::newRow("movimento de um produto, rede cortada") << false << true << QStringList{"000004"};
    QTest::newRow("entrada de duas linhas, rede cortada") << true << true << QStringList{"000005", "000006"};
}

void TstConfirmacaoServidor::quedaNaConfirmacao()
{
    QFETCH(bool, documento);
    QFETCH(bool, rede);
    QFETCH(QStringList, produtos);
    // Um erro que escapa derruba o executável antes de o servidor próprio ser parado.
    try {
        ensaiaQuedas(documento, rede, produtos);
    } catch (const db::Erro& e) {
        QFAIL(qPrintable(e.texto()));
    }
}

void TstConfirmacaoServidor::ensaiaQuedas(bool documento, bool rede, const QStringList& produtos)
{
    const bool longo = qEnvironmentVariable("QUORVEL_ENSAIOS_LONGOS") == QLatin1String("1");
    const int ensaios = longo ? 80 : 20;
    const QString tipo = QString(documento ? u'D' : u'M') + QString(rede ? u'R' : u'S');
    abre(rede ? m_pelo : m_direto);
    QHash<QString, Esperado> esperado;

    // O k-ésimo lançamento: cada um com o seu histórico, quantidades e custos que mudam a média.
    const auto lanca = [&](int k) {
        const double q = 1 + k % 3, custo = 1 + k % 5;
        const QString marca = tipo + QString::number(k);
        try {
            bool conferido = false;
            if (documento) {
                documento::Documento d;
                d.data = QDate(2026, 3, 10);
                d.numero = QString::number(k);
                d.observacao = marca;
                d.linhas = {{produtos[0], q, custo, {}}, {produtos[1], q + 1, custo + 2, {}}};
                conferido = documento::Processa(d).conferido;
            } else {
                lancamento::Movimento m;
                m.codigo = produtos[0];
                m.tipo = QStringLiteral("2");
                m.quantidade = QString::number(q);
                m.custo = QString::number(custo);
                m.historico = marca;
                m.saldoMostrado = QString::number(esperado[produtos[0]].saldo);
                m.usuario = QStringLiteral("TARQUEN");
                const lancamento::Resultado r = lancamento::Lanca(m);
                if (r.situacao != lancamento::Situacao::Lancado)
                    throw db::Erro(QStringLiteral("lançamento recusado"));
                conferido = r.conferido;
            }
            return conferido ? Relato::GravadoConferido : Relato::Gravado;
        } catch (const db::ConfirmacaoPerdida& e) {
            return e.desfecho() == db::ConfirmacaoPerdida::Desfecho::NaoGravada ? Relato::NaoGravadoConferido
                                                                                : Relato::Desconhecido;
        } catch (const db::ErroBanco&) {
            return Relato::NaoGravado;
        }
    };
    const auto historicoDo = [&](int k) {
        const QString marca = tipo + QString::number(k);
        return documento ? QStringLiteral("NF:%1 OBS:%2").arg(k).arg(marca) : marca;
    };
    const auto linhasDo = [&](int k) {
        return conta(QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO = ?"), {historicoDo(k)});
    };
    const auto registra = [&](int k) {
        const double q = 1 + k % 3, custo = 1 + k % 5;
        esperado[produtos[0]].entrada(q, custo);
        if (documento)
            esperado[produtos[1]].entrada(q + 1, custo + 2);
    };
    const int porLancamento = produtos.size();

    // O servidor morre pelo matador (um processo com permissão, que lê o pid e mata na hora) e sobe de novo; a rede
    // é cortada pelo intermediário, e a reconexão passa por ele de novo.
    const std::unique_ptr<FILE, int (*)(FILE*)> matador(
        rede ? nullptr : ::popen(qPrintable(QStringLiteral("bash '%1' matador").arg(ServidorProprio::Roteiro())), "w"),
        &::pclose);
    const auto mata = [&] {
        std::fprintf(matador.get(), "%s\n", qPrintable(m_servidor.pid));
        std::fflush(matador.get());
    };
    const auto sobe = [&] {
        // Numa máquina ocupada, o processo morto pode levar segundos para sair (preso numa escrita no disco).
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaMs);
        while (!morto(m_servidor.pid) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_servidor.sobe();
    };
    Derrubador derrubador(rede ? std::function<void()>([this] { m_intermediario->derruba(); })
                               : std::function<void()>(mata),
                          rede ? std::function<void()>() : std::function<void()>(sobe));

    // A confirmação leva quanto? Da chamada do gancho até a volta do lançamento, sem queda.
    QList<qint64> duracoes;
    for (int k = 0; k < kCalibracao; ++k) {
        QCOMPARE(lanca(k), Relato::Gravado);
        duracoes.append(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                              derrubador.disparo())
                            .count());
        registra(k);
    }
    std::sort(duracoes.begin(), duracoes.end());
    // A queda cai num ponto sorteado: metade das vezes em toda a confirmação (de antes de ela sair a depois da
    // resposta); a outra metade perto do fim dela, entre a mais curta e a mais longa medidas, onde o banco já pode
    // ter confirmado com a resposta ainda a caminho.
    const qint64 tipica = duracoes.at(kCalibracao / 2), curta = duracoes.first(), longa = duracoes.last();
    const auto sorteia = [&](int k) {
        QRandomGenerator* g = QRandomGenerator::global();
        return std::chrono::microseconds(k % 2 ? g->bounded(tipica + tipica / 2)
                                               : std::max<qint64>(0, curta - 200) + g->bounded(longa - curta + 201));
    };

    std::map<Relato, int> relatos;
    for (int k = kCalibracao; k < ensaios + kCalibracao; ++k) {
        derrubador.arma(sorteia(k));
        const Relato r = lanca(k);
        derrubador.espera();
        ++relatos[r];
        const int linhas = linhasDo(k);
        switch (r) {
        case Relato::Gravado:
        case Relato::GravadoConferido:
            QCOMPARE(linhas, porLancamento);
            break;
        case Relato::NaoGravado:
        case Relato::NaoGravadoConferido:
            QCOMPARE(linhas, 0);
            break;
        case Relato::Desconhecido:
            // Sem servidor não há como saber: verdadeiro só quando ele levou mais que a espera da conferência para
            // voltar (numa máquina ocupada, um servidor morto pode levar isso para subir de novo). O usuário confere
            // antes de repetir; o teste confere aqui.
            QVERIFY2(!rede && derrubador.foraDoAr().count() >= db::Transacao::kEsperaConferenciaMs - 1000,
                     qPrintable(QString::number(derrubador.foraDoAr().count())));
            break;
        }
        if (linhas == 0) {
            // O usuário tenta de novo, com o servidor de volta: grava uma vez só.
            QCOMPARE(lanca(k), Relato::Gravado);
            QCOMPARE(linhasDo(k), porLancamento);
        }
        registra(k);
    }
    qInfo("%d lançamentos com queda: gravados sem queda %d; caiu na confirmação e achado gravado %d; caiu na "
          "confirmação e achado não gravado %d; caiu antes, não gravado %d; sem resposta %d (confirmação de %lld a "
          "%lld µs)",
          ensaios, relatos[Relato::Gravado], relatos[Relato::GravadoConferido], relatos[Relato::NaoGravadoConferido],
          relatos[Relato::NaoGravado], relatos[Relato::Desconhecido], curta, longa);
    // Onde as quedas sorteadas caíram depende da máquina; nada se espera disso além de cada relato ser verdadeiro
    // e nada ser gravado duas vezes.

    // A janela da confirmação cruzada de propósito, dos dois lados, pelo intermediário: o pedido da confirmação não
    // chega ao banco; e o banco confirma e a resposta não chega.
    int k = ensaios + kCalibracao;
    if (rede) {
        for (const bool pedidoPerdido : {true, false}) {
            bool armado = true;
            // No lugar do gancho do derrubador, até o fim deste lançamento.
            db::Transacao::DefineAntesDeConfirmar([&, historico = historicoDo(k)] {
                if (!std::exchange(armado, false))
                    return;
                if (pedidoPerdido)
                    m_intermediario->derrubaNoProximoPedido();
                else
                    m_intermediario->seguraAte(NoBanco(m_direto, [historico, porLancamento](const QSqlDatabase& b) {
                        return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"),
                                       {historico}) == porLancamento;
                    }));
            });
            const int derrubadas = m_intermediario->derrubadas();
            const Relato r = lanca(k);
            db::Transacao::DefineAntesDeConfirmar({});
            m_intermediario->seguraAte({});
            QVERIFY(!armado);
            QCOMPARE(m_intermediario->derrubadas(), derrubadas + 1);
            QCOMPARE(r, pedidoPerdido ? Relato::NaoGravadoConferido : Relato::GravadoConferido);
            QCOMPARE(linhasDo(k), pedidoPerdido ? 0 : porLancamento);
            if (pedidoPerdido) {
                QCOMPARE(lanca(k), Relato::Gravado);
                QCOMPARE(linhasDo(k), porLancamento);
            }
            registra(k++);
        }
    }

    // Nada a mais nem a menos no fim: uma linha por produto de cada lançamento, e o saldo guardado e a média de
    // cada produto como os dos lançamentos, na ordem.
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO IN (?, ?)"),
                   {produtos.value(0), produtos.value(1, produtos.value(0))})
                 .toInt(),
             k * porLancamento);
    for (const QString& p : produtos) {
        QCOMPARE(lancamento::SaldoDesde2001(p, QDate(2100, 1, 1)), esperado[p].saldo);
        QVERIFY(qAbs(valor("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = ?", {p}).toDouble() - esperado[p].medio) < 1e-9);
        if (documento)
            QCOMPARE(valor("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = ?", {p}).toDouble(), esperado[p].estgeral);
    }
}

void TstConfirmacaoServidor::conexaoCaiNaConfirmacaoPelaTela_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("momento");
    const std::pair<Tipo, const char*> tipos[] = {{Movimento, "movimento"},
                                                  {Kit, "kit"},
                                                  {EntradaVariosItens, "entrada de vários itens"},
                                                  {SaidaVariosItens, "saída de vários itens"},
                                                  {NovoPedido, "novo pedido"},
                                                  {ExclusaoDePedido, "exclusão de pedido"},
                                                  {ItemDePedido, "item de pedido"},
                                                  {AlteracaoDeLancamento, "alteração de lançamento"},
                                                  {ExclusaoDeLancamento, "exclusão de lançamento"}};
    const std::pair<Momento, const char*> momentos[] = {
        {Antes, "antes da confirmação"}, {Depois, "depois da confirmação"}, {SemServidor, "depois, sem servidor"}};
    for (const auto& [tipo, nome] : tipos)
        for (const auto& [momento, quando] : momentos)
            QTest::addRow("%s, %s", nome, quando) << int(tipo) << int(momento);
}

std::shared_ptr<Operacao> TstConfirmacaoServidor::prepara(int tipo, const QString& marca)
{
    auto operacao = std::make_shared<Operacao>();
    Operacao& o = *operacao;
    Operacao* po = operacao.get(); // os passos guardados na operação escrevem nela
    if (tipo == Movimento || tipo == Kit) {
        const bool kit = tipo == Kit;
        const auto tela = abreTela<TFormMovEst2>();
        o.tela = tela;
        TFormMovEst2* t = tela.get(); // os passos guardados não prendem a tela
        digita(t->Edit1, kit ? QStringLiteral("/K1") : QStringLiteral("000001"));
        digita(t->MaskEdit2, QStringLiteral("2"));
        t->Edit2->setText(marca);
        t->Edit3->setText(QStringLiteral("5"));
        o.aperta = [t, po, marca] {
            t->BitBtn1->click();
            po->telaDeSucesso = t->Edit1->text().isEmpty() && t->Edit3->text().isEmpty();
            po->telaComODigitado =
                !t->Edit1->text().isEmpty() && t->Edit3->text() == QLatin1String("5") && t->Edit2->text() == marca;
        };
        o.gravada = [marca, kit](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"), {marca}) ==
                   (kit ? 2 : 1);
        };
        o.vezes = [marca, kit](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"), {marca}) / (kit ? 2 : 1);
        };
        o.onde = QStringLiteral("a Ficha de Movimento do produto");
    } else if (tipo == EntradaVariosItens || tipo == SaidaVariosItens) {
        const bool saida = tipo == SaidaVariosItens;
        if (saida)
            o.tela = abreTela<TFormNFSaida>();
        else
            o.tela = abreTela<TFormNFEntrada>();
        auto* t = static_cast<TelaVariosItens*>(o.tela.get());
        QLineEdit* numero = t->findChild<QLineEdit*>(QStringLiteral("Edit7"));
        QLineEdit* observacao = t->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        numero->setText(marca.mid(1));
        observacao->setText(marca);
        for (const auto& [codigo, quantidade] : {std::pair{"000010", "2"}, std::pair{"000011", "1"}}) {
            digita(t->Edit1, QString::fromLatin1(codigo));
            t->Edit3->setText(QString::fromLatin1(quantidade));
            t->Edit5->setText(QStringLiteral("3"));
            t->BitBtn1->click();
        }
        QPushButton* processa = t->findChild<QPushButton*>(QStringLiteral("BitBtn3"));
        o.aperta = [t, processa, observacao, marca, po] {
            processa->click();
            po->telaDeSucesso = t->TabPedido->contagem() == 0;
            po->telaComODigitado = t->TabPedido->contagem() == 2 && observacao->text() == marca;
        };
        const QString historico = QStringLiteral("NF:%1 OBS:%2").arg(marca.mid(1), marca);
        o.gravada = [historico](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"), {historico}) == 2;
        };
        o.vezes = [historico](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"), {historico}) / 2;
        };
        o.onde = QStringLiteral("a Ficha de Movimento dos produtos do documento");
    } else if (tipo == NovoPedido || tipo == ExclusaoDePedido) {
        const bool novo = tipo == NovoPedido;
        const int id = 100000 + marca.mid(1).toInt();
        if (!novo)
            executa(QStringLiteral("INSERT INTO COMPRAS (ID, CODIGO) VALUES (?, ?)"), {id, id});
        const int pedidos = valor(QStringLiteral("SELECT COUNT(*) FROM COMPRAS")).toInt();
        const auto tela = std::make_shared<TFormCompras>();
        o.tela = tela;
        TFormCompras* t = tela.get();
        if (!novo) {
            t->TabCompras->localiza(QStringLiteral("ID"), id);
            t->SelecionaItens();
        }
        const QString mostrado = t->DBEdit5->text();
        o.aperta = [t, novo, id, mostrado, po] {
            static_cast<InteracaoTeste&>(interacao()).respostas = {Botao::Sim};
            (novo ? t->BitBtn7 : t->BitBtn9)->click();
            const bool noPedido = t->TabCompras->valor(QStringLiteral("ID")).toInt() == id;
            po->telaDeSucesso = novo ? t->DBEdit5->text() != mostrado : !noPedido;
            po->telaComODigitado = novo ? t->DBEdit5->text() == mostrado : noPedido;
        };
        o.gravada = [novo, id, pedidos](const QSqlDatabase& b) {
            return novo ? contaEm(b, QStringLiteral("SELECT COUNT(*) FROM COMPRAS"), {}) == pedidos + 1
                        : contaEm(b, QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE ID = ?"), {id}) == 0;
        };
        if (novo)
            o.vezes = [pedidos](const QSqlDatabase& b) {
                return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM COMPRAS"), {}) - pedidos;
            };
        o.onde = QStringLiteral("os pedidos em \"Ver Pedidos\"");
    } else if (tipo == ItemDePedido) {
        const int id = 200000 + marca.mid(1).toInt();
        executa(QStringLiteral("INSERT INTO COMPRAS (ID, CODIGO) VALUES (?, ?)"), {id, id});
        const auto tela = std::make_shared<TFormCompras>();
        o.tela = tela;
        TFormCompras* t = tela.get();
        t->TabCompras->localiza(QStringLiteral("ID"), id);
        t->SelecionaItens();
        o.aperta = [t, po] {
            bool comODigitado = false;
            static_cast<InteracaoTeste&>(interacao()).roteiros[QStringLiteral("FormInsItens")] =
                [&comODigitado](QDialog& d) {
                    auto& item = static_cast<TFormInsItens&>(d);
                    digita(item.Edit1, QStringLiteral("000001"));
                    digita(item.Edit3, QStringLiteral("3"));
                    item.BitBtn1->click();
                    comODigitado = item.Edit1->text() == QLatin1String("000001") &&
                                   item.Edit3->text() == QLatin1String("3");
                    return 0;
                };
            t->BitBtn1->click();
            po->telaDeSucesso = t->TabItens->contagem() == 1;
            po->telaComODigitado = t->TabItens->contagem() == 0 && comODigitado;
        };
        o.gravada = [id](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM COMPPED WHERE CODPED = ?"), {id}) == 1;
        };
        o.vezes = [id](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM COMPPED WHERE CODPED = ?"), {id});
        };
        o.onde = QStringLiteral("os itens do pedido em \"Ver Pedidos\"");
        o.depoisSemServidor = {QString::fromUtf8(db::kSemConexao)};
    } else if (tipo == GravacaoDeGrupo) {
        // Um grupo novo pelo cadastro de grupos: o código e o nome, "Confirme".
        const int codigo = 300000 + marca.mid(1).toInt();
        const auto tela = abreTela<TFormTipos>();
        o.tela = tela;
        TFormTipos* t = tela.get();
        t->Edit1->setText(QString::number(codigo));
        t->Edit2->setText(marca);
        o.aperta = [t, po, marca] {
            t->BitBtn1->click();
            po->telaComODigitado = t->Edit2->text() == marca;
        };
        o.gravada = [codigo](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = ?"), {codigo}) == 1;
        };
        o.vezes = [codigo](const QSqlDatabase& b) {
            return contaEm(b, QStringLiteral("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = ?"), {codigo});
        };
    } else if (tipo == Relatorio) {
        // A posição do estoque, com a prévia roteirizada.
        const auto tela = abreTela<TFormImpRap>();
        o.tela = tela;
        TFormImpRap* t = tela.get();
        o.aperta = [t] {
            static_cast<InteracaoTeste&>(interacao()).roteiros[QStringLiteral("VisualizarImpressao")] = [](QDialog&) {
                return 1;
            };
            t->BitBtn1->click();
        };
        o.gravada = [](const QSqlDatabase&) { return false; };
    } else if (tipo == AberturaDeCadastro) {
        // A tela de um cadastro aberta pelo menu depois de o programa ficar parado: ela lê a tabela ao abrir.
        o.aperta = [po] { po->tela = abreTela<TFormTipos>(); };
        o.gravada = [](const QSqlDatabase&) { return false; };
    } else {
        const bool exclusao = tipo == ExclusaoDeLancamento;
        executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, '000012', ?, ?, 10, 0)",
                {novoId("EstFic"), QDate(2026, 1, 5), marca});
        const auto tela = abreTela<TFormAltLan>();
        o.tela = tela;
        TFormAltLan* t = tela.get();
        digita(t->Edit1, QStringLiteral("000012"));
        digita(t->Edit3, QStringLiteral("CHEFE"));
        digita(t->Edit4, QStringLiteral("ABC"));
        o.aperta = [t, exclusao, marca, po] {
            InteracaoTeste& ui = static_cast<InteracaoTeste&>(interacao());
            ui.roteiros[QStringLiteral("FormAltLan2")] = [t, exclusao, marca, po, &ui](QDialog& d) {
                auto& s = static_cast<TFormAltLan2&>(d);
                t->QFic->localiza(QStringLiteral("HISTORICO"), marca);
                if (exclusao) {
                    ui.respostas = {Botao::Sim};
                    s.BitBtn2->click();
                    const bool naLista = t->QFic->localiza(QStringLiteral("HISTORICO"), marca);
                    po->telaDeSucesso = !naLista;
                    po->telaComODigitado = naLista;
                } else {
                    s.BitBtn4->click();
                    digita(s.DBEdit4, QStringLiteral("15"));
                    s.BitBtn1->click();
                    po->telaDeSucesso = !t->QFic->emEdicao() && !s.DBEdit4->isEnabled();
                    po->telaComODigitado =
                        t->QFic->emEdicao() && s.DBEdit4->isEnabled() && s.DBEdit4->text() == QLatin1String("15");
                }
                return 0;
            };
            t->BitBtn2->click();
        };
        o.gravada = [marca, exclusao](const QSqlDatabase& b) {
            return exclusao
                       ? contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ?"), {marca}) == 0
                       : contaEm(b, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = ? AND ENTRADA = 15"),
                                 {marca}) == 1;
        };
        o.onde = QStringLiteral("as linhas do produto em \"Altera Lançamento\"");
        if (exclusao)
            o.doSucesso = {QStringLiteral("|   Lancamento Excluido...    |")};
    }
    return operacao;
}

void TstConfirmacaoServidor::conexaoCaiNaConfirmacaoPelaTela()
{
    QFETCH(int, tipo);
    QFETCH(int, momento);
    static int linha = 0;
    const QString marca = QStringLiteral("T%1").arg(++linha);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    sessao::Reinicia();
    sessao::OperadorLogado = QStringLiteral("TARQUEN");
    try {
        abre(m_pelo);
        TTabela tabela;
        const std::shared_ptr<Operacao> preparada = prepara(tipo, marca);
        Operacao& o = *preparada;
        ui.limpa();
        const auto feita = NoBanco(m_direto, o.gravada);
        bool armado = true;
        db::Transacao::DefineAntesDeConfirmar([&] {
            if (!std::exchange(armado, false))
                return;
            if (momento == Antes) {
                m_intermediario->derruba();
                return;
            }
            m_intermediario->recusa(momento == SemServidor);
            m_intermediario->seguraAte(feita);
        });
        const int derrubadas = m_intermediario->derrubadas();
        o.aperta();
        db::Transacao::DefineAntesDeConfirmar({});
        m_intermediario->seguraAte({});
        m_intermediario->recusa(false);
        QVERIFY2(!armado, "a operação não confirmou nada");
        if (momento != Antes)
            QCOMPARE(m_intermediario->derrubadas(), derrubadas + 1);

        const bool gravada = naConferencia(o.gravada);
        QStringList mensagens;
        for (const Mostrado& m : ui.mostrados)
            if (m.tipo == QLatin1String("mensagem"))
                mensagens.append(m.texto);
        switch (momento) {
        case Antes:
            // Não foi gravada, e a tela diz isso: o que foi digitado fica, e o botão de novo grava uma vez só.
            QCOMPARE(ui.erros(), QStringList{QString::fromUtf8(db::kNaoGravadaNaQueda)});
            QVERIFY(!gravada);
            QVERIFY(o.telaComODigitado);
            ui.limpa();
            o.aperta();
            QCOMPARE(ui.erros(), QStringList());
            QVERIFY(o.telaDeSucesso);
            break;
        case Depois:
            // Gravada: a tela fica como depois de gravar (o botão de novo não tem o que lançar) e diz que gravou.
            QCOMPARE(ui.erros(), QStringList());
            QCOMPARE(mensagens, o.doSucesso + QStringList{QString::fromUtf8(db::kGravadaNaQueda)});
            QVERIFY(o.telaDeSucesso);
            break;
        case SemServidor:
            // Gravada, mas não havia como saber: a tela diz onde conferir e fica com o que foi digitado.
            QCOMPARE(ui.erros(), QStringList{db::TextoDesfechoDesconhecido(o.onde)} + o.depoisSemServidor);
            QVERIFY(o.telaComODigitado);
            break;
        }
        QVERIFY(naConferencia(o.gravada));
    } catch (const db::Erro& e) {
        db::Transacao::DefineAntesDeConfirmar({});
        QFAIL(qPrintable(e.texto()));
    }
}

// Como o servidor fica mudo: a rede para no meio do caminho (o intermediário não passa mais nada nem fecha nada), ou
// o processo do servidor congela (as conexões abertas, sem ninguém para responder).
enum Mudez { RedeMuda, ServidorCongelado };

void TstConfirmacaoServidor::servidorMudo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("mudez");
    QTest::addColumn<bool>("naConfirmacao"); // mudo logo antes da confirmação; senão, antes do botão
    const std::pair<Tipo, const char*> gravacoes[] = {{Movimento, "movimento"},
                                                      {EntradaVariosItens, "entrada de vários itens"},
                                                      {NovoPedido, "novo pedido"},
                                                      {ItemDePedido, "item de pedido"},
                                                      {GravacaoDeGrupo, "gravação de um cadastro"}};
    const std::pair<Tipo, const char*> leituras[] = {{Relatorio, "relatório"},
                                                     {AberturaDeCadastro, "cadastro aberto depois de parado"}};
    const std::pair<Mudez, const char*> mudezes[] = {{RedeMuda, "rede muda"}, {ServidorCongelado, "servidor congelado"}};
    // QUORVEL_ENSAIOS_MUDOS=N: cada caso N vezes (para contar os tempos em muitas tentativas).
    const int vezes = std::max(1, qEnvironmentVariableIntValue("QUORVEL_ENSAIOS_MUDOS"));
    for (int v = 1; v <= vezes; ++v)
        for (const auto& [mudez, como] : mudezes) {
            for (const auto& [tipo, nome] : gravacoes) {
                QTest::addRow("%s, %s, antes do botão (%d)", nome, como, v) << int(tipo) << int(mudez) << false;
                QTest::addRow("%s, %s, na confirmação (%d)", nome, como, v) << int(tipo) << int(mudez) << true;
            }
            for (const auto& [tipo, nome] : leituras)
                QTest::addRow("%s, %s (%d)", nome, como, v) << int(tipo) << int(mudez) << false;
        }
}

void TstConfirmacaoServidor::servidorMudo()
{
    QFETCH(int, tipo);
    QFETCH(int, mudez);
    QFETCH(bool, naConfirmacao);
    static int linha = 5000;
    const QString marca = QStringLiteral("S%1").arg(++linha);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    sessao::Reinicia();
    sessao::OperadorLogado = QStringLiteral("TARQUEN");
    QElapsedTimer desdeAMudez;
    bool mudo = false;
    const auto emudece = [&] {
        mudo = true;
        desdeAMudez.start();
        if (mudez == RedeMuda)
            m_intermediario->silencia(true);
        else
            m_servidor.congela();
    };
    const auto devolve = [&] {
        if (!std::exchange(mudo, false))
            return;
        if (mudez == RedeMuda)
            m_intermediario->silencia(false);
        else
            m_servidor.descongela();
    };
    try {
        abre(m_pelo);
        TTabela tabela;
        const std::shared_ptr<Operacao> preparada = prepara(tipo, marca);
        Operacao& o = *preparada;
        ui.limpa();
        bool armado = naConfirmacao;
        db::Transacao::DefineAntesDeConfirmar([&] {
            if (std::exchange(armado, false))
                emudece();
        });
        if (!naConfirmacao)
            emudece();
        o.aperta();
        const qint64 ms = desdeAMudez.isValid() ? desdeAMudez.elapsed() : -1;
        db::Transacao::DefineAntesDeConfirmar({});
        devolve();
        QVERIFY2(!armado, "a operação não confirmou nada");
        qInfo("a tela voltou a responder %lld ms depois de o servidor ficar mudo", ms);
        QVERIFY2(ms >= 0 && ms <= 15000, qPrintable(QString::number(ms)));
        // O aviso é o da conexão perdida (sem servidor, na confirmação: não se sabe se gravou, e onde conferir).
        const QStringList avisos{QString::fromUtf8(db::kSemConexao), QString::fromUtf8(db::kConexaoPerdida),
                                 db::TextoDesfechoDesconhecido(o.onde)};
        const QStringList erros = ui.erros();
        QVERIFY2(!erros.isEmpty() && avisos.contains(erros.first()), qPrintable(erros.join(u'|')));
        // Com o servidor de volta, nada foi gravado duas vezes; o que foi dito como não gravado não está lá.
        if (o.vezes) {
            const int vezes = naConferencia(o.vezes);
            QVERIFY2(vezes <= 1, qPrintable(QString::number(vezes)));
            if (erros.first() != db::TextoDesfechoDesconhecido(o.onde) && erros.first() != QString::fromUtf8(db::kConexaoPerdida))
                QCOMPARE(vezes, 0);
        }
        // E o programa volta a trabalhar com o servidor: a mesma operação de novo, numa tela nova, grava uma vez.
        if (o.vezes && naConferencia(o.vezes) == 0) {
            const std::shared_ptr<Operacao> outra = prepara(tipo, QStringLiteral("S%1").arg(++linha));
            ui.limpa();
            outra->aperta();
            QVERIFY2(ui.erros().isEmpty(), qPrintable(ui.erros().join(u'|')));
            QCOMPARE(naConferencia(outra->vezes), 1);
        }
    } catch (const db::Erro& e) {
        db::Transacao::DefineAntesDeConfirmar({});
        devolve();
        QFAIL(qPrintable(e.texto()));
    }
}

QUORVEL_TESTE(TstConfirmacaoServidor)

#include "tst_confirmacao_servidor.moc"
