// O arquivo do banco local removido ou trocado por outro com o programa aberto: o motor continuaria gravando no
// arquivo que abriu, e o que fosse gravado sumiria com ele. Cada gravação avisa e nada é gravado, nem no arquivo
// aberto nem no que tomou o lugar dele.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "registers/Produto.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"
#include "ui/Interacao.h"

#include <QCryptographicHash>
#include <QtTest>

#include <unistd.h>

namespace {

QByteArray resumo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

} // namespace

class TstArquivoBanco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void arquivoRemovidoOuTrocadoNaoRecebeGravacao_data();
    void arquivoRemovidoOuTrocadoNaoRecebeGravacao();
    void conexaoReabertaConfereOArquivoQueAbriu();
};

void TstArquivoBanco::arquivoRemovidoOuTrocadoNaoRecebeGravacao_data()
{
    QTest::addColumn<bool>("trocado");
    QTest::newRow("removido") << false;
    QTest::newRow("trocado por um banco novo") << true;
}

void TstArquivoBanco::arquivoRemovidoOuTrocadoNaoRecebeGravacao()
{
    QFETCH(bool, trocado);
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    const int movimentos = b.conta("ESTFIC"), logs = b.conta("LOGS"), produtos = b.conta("PRODUTOS");
    // O arquivo aberto continua com outro nome: o que o motor gravar nele aparece ali depois.
    const QString aberto = b.pasta() + QStringLiteral("/ABERTO.FDB");
    QCOMPARE(::link(QFile::encodeName(b.caminho()).constData(), QFile::encodeName(aberto).constData()), 0);
    QVERIFY(QFile::remove(b.caminho()));
    QByteArray novo;
    if (trocado) {
        QVERIFY(QFile::copy(BancoTeste::Modelo(), b.caminho()));
        novo = resumo(b.caminho());
    }

    InteracaoTeste& ui = InteracaoTeste::Instala();
    lancamento::Movimento m;
    m.codigo = "000001";
    m.tipo = "2";
    m.quantidade = "3";
    m.historico = "ENTRADA";
    m.saldoMostrado = "0";
    m.nomeProduto = "PARAFUSO";
    m.usuario = "TARQUEN";
    Protegido([&] { lancamento::Lanca(m); });
    documento::Documento d;
    d.data = QDate(2024, 3, 1);
    d.numero = "77";
    for (int i = 0; i < 10; ++i)
        d.linhas.append({"000001", double(i + 1), 2.5, std::nullopt});
    Protegido([&] { documento::Processa(d, b.banco()); });
    Protegido([&] { cadastro::CriaProduto("000002", b.banco()); });
    QCOMPARE(ui.erros(), QStringList(3, QString::fromUtf8(db::kArquivoTrocado)));
    QSqlDatabase(b.banco()).close();

    if (trocado)
        QCOMPARE(resumo(b.caminho()), novo);
    const QSqlDatabase antigo = esquema::Abre("antigo", aberto, instalacao::Configuracao("usuario_banco"),
                                              instalacao::Configuracao("senha_banco"));
    QCOMPARE(db::ValorUnico(antigo, "SELECT COUNT(*) FROM ESTFIC").toInt(), movimentos);
    QCOMPARE(db::ValorUnico(antigo, "SELECT COUNT(*) FROM LOGS").toInt(), logs);
    QCOMPARE(db::ValorUnico(antigo, "SELECT COUNT(*) FROM PRODUTOS").toInt(), produtos);
    QSqlDatabase(antigo).close();
}

void TstArquivoBanco::conexaoReabertaConfereOArquivoQueAbriu()
{
    // A conexão que caiu reabre o arquivo que o caminho nomeia então; é ele que passa a ser conferido.
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    db::FechaCaida(b.banco());
    // O arquivo antigo fica com outro nome: o novo não recebe o número dele.
    QVERIFY(QFile::rename(b.caminho(), b.pasta() + QStringLiteral("/ANTIGO.FDB")));
    QVERIFY(QFile::copy(BancoTeste::Modelo(), b.caminho()));
    QFile::setPermissions(b.caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString erro;
    try {
        cadastro::Produto(b, "000002", "PREGO");
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    QCOMPARE(erro, QString());
    QCOMPARE(b.valor("SELECT LIST(CODIGO) FROM PRODUTOS").toString(), QStringLiteral("000002"));
    QVERIFY(QFile::remove(b.caminho()));
    try {
        cadastro::Produto(b, "000003", "ARRUELA");
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    QCOMPARE(erro, QString::fromUtf8(db::kArquivoTrocado));
}

QUORVEL_TESTE(TstArquivoBanco)

#include "tst_arquivo_banco.moc"
