// Textos hostis nas gravações dos cadastros e do movimento: cada um é guardado exatamente ou cortado na
// largura da coluna (em caracteres), e nenhum erro do banco chega ao usuário.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "Caracteres.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Dataset.h"
#include "movements/Documento.h"
#include "movements/Lancamento.h"
#include "session/UnitLogON.h"

#include <QtTest>

namespace {

// O gravado é o começo do texto composto em caracteres inteiros, como quem lê os vê, o mais longo que cabe na
// largura da coluna (em pontos de código).
bool cortadoNaColuna(const QString& gravado, const QString& texto, int largura)
{
    const QStringList todos = db::Caracteres(texto), feitos = db::Caracteres(gravado);
    const bool ok =
        gravado == db::Composto(gravado) && feitos == todos.mid(0, feitos.size()) &&
        db::CaracteresNaColuna(gravado) <= largura &&
        (feitos.size() == todos.size() || db::CaracteresNaColuna(gravado + todos.at(feitos.size())) > largura);
    if (!ok)
        qWarning("gravado %s, largura %d", qPrintable(gravado), largura);
    return ok;
}

} // namespace

class TstHostil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textoHostil_data();
    void textoHostil();
};

void TstHostil::textoHostil_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("apóstrofo") << "D'ÁVILA & FILHOS";
    QTest::newRow("aspas") << "\"PARAFUSO\" 3/8\"";
    QTest::newRow("ponto e vírgula e comentário") << "X'; DROP TABLE ESTFIC; --";
    QTest::newRow("curingas") << "100% _ALGODAO_";
    QTest::newRow("acentos") << "AÇÃO ÉÊÍÓÔÕÚÜ çãõ";
    QTest::newRow("não latino") << "ЖУРНАЛ 日本語 العربية";
    QTest::newRow("fora do plano básico") << QString("A" + QString("😀").repeated(45));
    // Com "NF:4321 OBS:" à frente, o emoji é o trigésimo caractere do histórico do documento.
    QTest::newRow("emoji no limite do histórico") << QString(QString("A").repeated(17) + "😀" + "B");
    QTest::newRow("bandeiras") << caracteres::kBandeira.repeated(25);
    QTest::newRow("famílias unidas por ZWJ") << QString("A" + caracteres::kFamilia.repeated(8));
    QTest::newRow("tons de pele") << QString(caracteres::kPolegar + caracteres::kTomDePele).repeated(25);
    QTest::newRow("acentos combinados") << caracteres::kEDecomposto.repeated(45);
    QTest::newRow("acento sem forma composta") << caracteres::kXMacron.repeated(30);
    QTest::newRow("controle") << QString("LINHA1\tTAB\nLINHA2\rFIM\x01\x1f");
    QTest::newRow("muito longo") << QString("M").repeated(5000);
    QTest::newRow("barra invertida") << "C:\\PASTA\\ARQ";
}

void TstHostil::textoHostil()
{
    QFETCH(QString, texto);
    InteracaoTeste& ui = InteracaoTeste::Instala();
    BancoTeste b;
    cadastro::Produto(b, "000001", "PARAFUSO");
    // Os cadastros gravam pelo Dataset: cada coluna de texto de cada tabela.
    const struct
    {
        const char* tabela;
        const char* gerador;
        const char* coluna;
    } colunas[] = {{"PRODUTOS", "PRODUTO", "NOME"}, {"PRODUTOS", "PRODUTO", "LOCACAO"},
                   {"TIPOS", "TIPO", "NOME"},       {"GENERO", "GENERO", "GENERO"},
                   {"CLIENTES", "CLIENTE", "NOME"}, {"CLIENTES", "CLIENTE", "ENDERECO"},
                   {"FORNECEDOR", "FORNE", "NOME"}, {"FORNECEDOR", "FORNE", "CIDADE"}};
    for (const auto& c : colunas) {
        db::Dataset d(b.banco());
        d.defineTabela(QString::fromLatin1(c.tabela));
        d.abre();
        Protegido([&] {
            d.insere();
            d.defineValor("ID", GeraNovoId(QString::fromLatin1(c.gerador), b.banco()));
            d.defineValor("CODIGO", c.tabela == QByteArray("PRODUTOS") ? QVariant("000777") : QVariant(777));
            d.defineValor(QString::fromLatin1(c.coluna), texto);
            d.grava();
        });
        const int largura = db::LarguraColuna(b.banco(), QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna));
        const QVariant gravado = b.valor(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(c.coluna, c.tabela),
                                         {c.tabela == QByteArray("PRODUTOS") ? QVariant("000777") : QVariant(777)});
        QVERIFY2(ui.erros().isEmpty(), qPrintable(ui.erros().join('\n')));
        QVERIFY2(cortadoNaColuna(gravado.toString(), texto, largura), c.coluna);
        b.executa(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(c.tabela),
                  {c.tabela == QByteArray("PRODUTOS") ? QVariant("000777") : QVariant(777)});
    }
    // O movimento: histórico e lote.
    lancamento::Movimento m;
    m.codigo = "000001";
    m.data = QDate::currentDate().toString("dd/MM/yy");
    m.tipo = "2";
    m.quantidade = "1";
    // A caixa do histórico aceita a largura da coluna; a do lote fica oculta e vazia.
    m.historico = db::Corta(texto, 30);
    m.saldoMostrado = "0";
    m.nomeProduto = texto;
    m.usuario = "TARQUEN";
    Protegido([&] { QCOMPARE(lancamento::Lanca(m).situacao, lancamento::Situacao::Lancado); });
    QVERIFY2(ui.erros().isEmpty(), qPrintable(ui.erros().join('\n')));
    QVERIFY(cortadoNaColuna(b.valor("SELECT HISTORICO FROM ESTFIC WHERE CODIGO = '000001'").toString(), texto,
                            db::LarguraColuna(b.banco(), "ESTFIC", "HISTORICO")));
    // O log leva o nome do produto cortado na sua coluna, sem partir um caractere.
    QCOMPARE(b.conta("LOGS", "HISTORICO STARTING WITH 'Movimentou Produdo'"), 1);
    const QString log =
        b.valor("SELECT HISTORICO FROM LOGS WHERE HISTORICO STARTING WITH 'Movimentou Produdo'").toString();
    QVERIFY(cortadoNaColuna(log, "Movimentou Produdo Entrada Qt 1 " + texto, 40));

    // A entrada que liga o fornecedor copia o nome dele, cortado na coluna do vínculo.
    const QString fornecedor = db::Corta(texto, db::LarguraColuna(b.banco(), "FORNECEDOR", "NOME"));
    cadastro::Fornecedor(b, 9, fornecedor);
    m.tipo = "1";
    m.fornecedor = "9";
    Protegido([&] { QCOMPARE(lancamento::Lanca(m).situacao, lancamento::Situacao::Lancado); });
    QVERIFY(cortadoNaColuna(b.valor("SELECT NOME FROM FORNEPROD WHERE FORNE = 9").toString(), fornecedor,
                            db::LarguraColuna(b.banco(), "FORNEPROD", "NOME")));

    // O documento de vários itens: "NF:" + número + " OBS:" + observação, cortado no histórico.
    documento::Documento d;
    d.data = QDate::currentDate();
    d.numero = "4321";
    d.observacao = texto;
    d.linhas = {{"000001", 1, 2, std::nullopt}};
    Protegido([&] { QCOMPARE(documento::Processa(d, b.banco()).linhas, 1); });
    QVERIFY2(ui.erros().isEmpty(), qPrintable(ui.erros().join('\n')));
    QVERIFY(cortadoNaColuna(b.valor("SELECT HISTORICO FROM ESTFIC WHERE NFISCAL = 4321").toString(),
                            "NF:4321 OBS:" + texto, db::LarguraColuna(b.banco(), "ESTFIC", "HISTORICO")));
}

QUORVEL_TESTE(TstHostil)
#include "tst_hostil.moc"
