// Cadastro de produtos: criação pelo código, confirmação com log e estoque inicial, numeração automática,
// exclusão, margem, busca, clonagem, escolha do fornecedor e foto.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "registers/Produto.h"
#include "registers/UnitEstIni.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitProd.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Qt Test case for the product register form. QtTest calls init before and cleanup after every
// private slot. Each *_data slot supplies rows for the slot of the same name, which then runs once
// per row. Every test builds its own BancoTeste, so tests share no data; the state they do share
// is the session, the frozen clock and the interaction held in m_i.
class TstProd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test. The operator name is what later appears as USUARIO in LOGS. The
    // frozen date is why ESTFIC rows are expected on '2025-03-10' and the initial-stock mask opens
    // at "10/03/25".
    void init()
    {
        // The interaction returned here records shown messages and supplies preset answers,
        // inputs, files and dialog scripts. Tests read all of this through m_i unless they install
        // their own interaction.
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        sessao::OperadorLogado = "MARIA";
        db::FixaAgora(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    }
    // Runs after every test and hands db::FixaAgora an empty QDateTime in place of the date fixed
    // in init.
    void cleanup() { db::FixaAgora({}); }

    void criaConfirmaEEstoqueInicial();
    void estoqueInicialNaoNumericoPerguntaDeNovo_data();
    void estoqueInicialNaoNumericoPerguntaDeNovo();
    void produtoSemEstoqueInicialPergunta();
    void estoqueInicial_data();
    void estoqueInicial();
    void estoqueInicialFalhaNaoGravaMetade_data();
    void estoqueInicialFalhaNaoGravaMetade();
    void codigoDigitado_data();
    void codigoDigitado();
    void recusaCriarNaoGravaNada();
    void codigoNovoLimpaOsValores_data();
    void codigoNovoLimpaOsValores();
    void novoEVazioFecha();
    void enterAvancaNaOrdemDaTela();
    void criacaoConcorrenteAvisa();
    void confirmacaoFalhaMostraErroSemLog();
    void confirmacaoDuranteLancamentoDeOutraEstacao_data();
    void confirmacaoDuranteLancamentoDeOutraEstacao();
    void automatico_data();
    void automatico();
    void exclui_data();
    void exclui();
    void mostraMargemCustoSaldo_data();
    void mostraMargemCustoSaldo();
    void buscaPeloNomeEGrade();
    void clona_data();
    void clona();
    void fornecedorEscolhido();
    void fornecedorSemLinhaOuSemProduto_data();
    void fornecedorSemLinhaOuSemProduto();
    void tamanhoFoto_data();
    void tamanhoFoto();
    void fotoGravadaEAchadaDeNovo();
    void fotoIlegivelMantemAntiga();
    void codigoQueNaoDaNomeDeFoto_data();
    void codigoQueNaoDaNomeDeFoto();

private:
    // Non-owning pointer to the interaction taken in init. criacaoConcorrenteAvisa re-points it
    // after installing its own interaction.
    InteracaoTeste* m_i = nullptr;
};

namespace {

// Keyboard steps and QApplication::focusWidget checks depend on the form being the active window,
// so the helper waits for activation before the test goes on. A failing QVERIFY here only returns
// from the helper, not from the calling test. processEvents lets queued work from opening the form
// finish before the first check.
void abre(TFormProd& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCoreApplication::processEvents();
}

// Digita o código e tecla Enter (sai da caixa para "Referencia").
void digitaCodigo(TFormProd& f, const QString& texto)
{
    // A dialog shown by an earlier step may have taken activation, so the form is re-activated
    // before typing. Otherwise key clicks and the Enter handling would go to the wrong window.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Edit1->setFocus();
    // Selecting everything first makes the typed text replace the current code instead of being
    // appended to it.
    f.Edit1->selectAll();
    QTest::keyClicks(f.Edit1, texto);
    // Enter is what triggers the lookup or the "Cadastra?" question. The following processEvents
    // lets the resulting focus change and reload settle before the caller checks them.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Replaces the whole field text by selecting it and typing. No Enter is sent, so only typing-time
// handlers run. For example, DBEdit9 turns "1.5" into "1,5" as it is typed.
void digita(QLineEdit* e, const QString& texto)
{
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// IDs acima dos que o gerador PRODUTO dá nos testes.
void produto(const BancoTeste& b, int id, const QString& codigo, const QString& nome = {})
{
    // Worked example: produto(banco, 1, "000012") inserts ID 1001 with NOME NULL. ESTGERAL is not
    // set and stays NULL, which is what makes Confirme ask for an initial stock in
    // produtoSemEstoqueInicialPergunta.
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, ?, ?)",
              {1000 + id, codigo, nome.isEmpty() ? QVariant() : nome});
}

// Roteiro do estoque inicial: digita a quantidade e confirma.
std::function<int(QDialog&)> estoque(const QString& quantidade, int* vezes = nullptr)
{
    // Script run when the form opens the initial-stock dialog. It optionally counts the calls,
    // types the quantity and clicks BitBtn1, then returns the dialog result. The cast assumes the
    // script is registered under "FormEstIni".
    return [quantidade, vezes](QDialog& d) {
        auto& t = static_cast<TFormEstIni&>(d);
        if (vezes)
            ++*vezes;
        digita(t.Edit1, quantidade);
        t.BitBtn1->click();
        return d.result();
    };
}

// Folder where product photos are read and written. Photo tests create it and check its contents.
QString pastaFotos() { return instalacao::PastaImagens(); }

// Writes a solid red w×h image into the temp folder. The format is forced to PNG even when the
// name ends in .jpg.
QString figura(const QString& nome, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString caminho = QDir::temp().filePath(nome);
    img.save(caminho, "PNG");
    return caminho;
}

} // namespace

// The whole creation path: an unknown code is asked about, created padded to six digits, edited,
// then confirmed. Confirm asks once for the initial stock and writes the log, the product fields
// and one ESTFIC row.
void TstProd::criaConfirmaEEstoqueInicial()
{
    BancoTeste banco;
    TTabela tabela;
    banco.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 3, 'FERRAGENS')");
    banco.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 14, 'TINTAS')");
    int vezes = 0;
    m_i->roteiros["FormEstIni"] = estoque("12.5", &vezes);
    TFormProd f;
    abre(f);
    // No answer is preset, and the product is created, so the "Cadastra?" question ended in its
    // default, Sim.
    digitaCodigo(f, "12");
    QCOMPARE(m_i->mostrados.value(0).texto, QString("Produto nao Localizado, Cadastra?"));
    QCOMPARE(m_i->mostrados.value(0).titulo, QString("Aviso"));
    QCOMPARE(m_i->mostrados.value(0).icone, Icone::Pergunta);
    QCOMPARE(m_i->mostrados.value(0).padrao, Botao::Sim);
    QCOMPARE(banco.conta("PRODUTOS", "CODIGO = '000012'"), 1);
    // GEN_ID(PRODUTO, 0) reads the generator without incrementing it, so the new row's ID is the
    // generator's latest value.
    QCOMPARE(banco.valor("SELECT ID FROM PRODUTOS WHERE CODIGO = '000012'").toInt(),
             banco.valor("SELECT GEN_ID(PRODUTO, 0) FROM RDB$DATABASE").toInt());
    QCOMPARE(f.Edit1->text(), QString("000012"));
    // While the product is new, NovoProduto is "S" and BitBtn7, used for cloning, is enabled.
    // Focus moves to DBEdit15 so entry starts at the first field after the code.
    QCOMPARE(f.NovoProduto, QString("S"));
    QVERIFY(f.BitBtn7->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.DBEdit15);

    digita(f.DBEdit2, "parafuso 1/4");
    digita(f.DBEdit9, "1.5");
    QCOMPARE(f.DBEdit9->text(), QString("1,5"));
    // setCurrentIndex alone does not emit activated, so the test emits it to mimic a choice from
    // the list. Index 1 is "000014 TINTAS", and CLASSE stores only the padded code "000014".
    f.DBComboBox1->setCurrentIndex(1);
    Q_EMIT f.DBComboBox1->activated(1); // escolhido na lista: CLASSE guarda só o código
    f.BitBtn5->click();
    // Confirm ran without errors and opened the stock dialog exactly once. The log text carries
    // the name in upper case, as typed "parafuso 1/4" is stored as "PARAFUSO 1/4".
    QCOMPARE(m_i->erros(), QStringList());
    QCOMPARE(vezes, 1);
    QCOMPARE(banco.valor("SELECT HISTORICO FROM LOGS WHERE USUARIO = 'MARIA'").toString(),
             QString("Alt/Cad Produto PARAFUSO 1/4"));
    QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000012'").toString(), QString("PARAFUSO 1/4"));
    QCOMPARE(banco.valor("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 1.5);
    QCOMPARE(banco.valor("SELECT CLASSE FROM PRODUTOS WHERE CODIGO = '000012'").toString(), QString("000014"));
    QCOMPARE(banco.valor("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 12.5);
    // The initial stock is an entry movement on the frozen date, with SAIDA and VALOR left NULL.
    // It is the only ESTFIC row, so no other movement was written.
    QCOMPARE(banco.conta("ESTFIC", "CODIGO = '000012' AND HISTORICO = 'Estoque Inicial' AND ENTRADA = 12.5 "
                                   "AND DATA = '2025-03-10' AND SAIDA IS NULL AND VALOR IS NULL"),
             1);
    QCOMPARE(banco.conta("ESTFIC"), 1);
    // After Confirm the product is no longer new, cloning is disabled, the grid is positioned on
    // it and the balance label shows "12,5".
    QCOMPARE(f.NovoProduto, QString("N"));
    QVERIFY(!f.BitBtn7->isEnabled());
    QVERIFY(f.GridProduto->localiza("CODIGO", "000012"));
    QCOMPARE(f.Label14->text(), QString("12,5"));
}

void TstProd::estoqueInicialNaoNumericoPerguntaDeNovo_data()
{
    QTest::addColumn<QString>("primeiro"); // a quantidade recusada do primeiro diálogo
    QTest::newRow("não é número") << "abc";
    QTest::newRow("1e308") << "1e308";
    QTest::newRow("acima de 999.999.999.999,999") << "1000000000000";
}

void TstProd::estoqueInicialNaoNumericoPerguntaDeNovo()
{
    QFETCH(QString, primeiro);
    BancoTeste banco;
    int vezes = 0;
    // The first dialog gets the rejected value and every later one gets "3". A fresh estoque
    // script is built per call, so its own counter is not used here.
    m_i->roteiros["FormEstIni"] = [&vezes, primeiro](QDialog& d) { return estoque(++vezes == 1 ? primeiro : "3")(d); };
    TFormProd f;
    abre(f);
    digitaCodigo(f, "7");
    f.BitBtn5->click();
    QCOMPARE(vezes, 2);
    // The message is matched with its exact leading and trailing spaces.
    QVERIFY(m_i->textos().contains("    valor tem quer ser numerico      "));
    QCOMPARE(banco.valor("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000007'").toDouble(), 3.0);
    // Only one ESTFIC row exists, so the rejected attempt wrote no movement.
    QCOMPARE(banco.conta("ESTFIC"), 1);
}

void TstProd::produtoSemEstoqueInicialPergunta()
{
    // Produto antigo com ESTGERAL vazio: o Confirme pede o estoque inicial uma vez; com ESTGERAL, não pede.
    BancoTeste banco;
    // ESTGERAL is NULL for this product, while the next product has 0. Only NULL makes Confirme
    // ask, and zero counts as already having a stock.
    produto(banco, 1, "000001", "SEM ESTOQUE");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1002, '000002', 'COM ESTOQUE', 0)");
    int vezes = 0;
    m_i->roteiros["FormEstIni"] = estoque("4", &vezes);
    TFormProd f;
    abre(f);
    // The form opens on 000001, so the first Confirme applies to the product with no stock.
    QCOMPARE(f.Edit1->text(), QString("000001"));
    f.BitBtn5->click();
    QCOMPARE(vezes, 1);
    QCOMPARE(banco.valor("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1001").toDouble(), 4.0);
    digitaCodigo(f, "2");
    f.BitBtn5->click();
    QCOMPARE(vezes, 1);
    // Both Confirme clicks wrote a log entry, including the one that did not ask for stock.
    QCOMPARE(banco.conta("LOGS", "HISTORICO LIKE 'Alt/Cad Produto %'"), 2);
}

// Drives TFormEstIni directly. An empty data or quantidade leaves the field as it opened, the date
// as "10/03/25" and the quantity as "0". dataGravada is the date expected both in ESTFIC and
// written back to the caller.
void TstProd::estoqueInicial_data()
{
    QTest::addColumn<QString>("data");       // vazio: não mexe
    QTest::addColumn<QString>("quantidade"); // vazio: não mexe ("0")
    QTest::addColumn<bool>("confirma");      // false: fecha pelo botão da janela
    QTest::addColumn<double>("esperado");
    QTest::addColumn<QDate>("dataGravada");
    QTest::addColumn<QString>("erro");
    const QDate abertura(2025, 3, 10);
    // Closing by the window button still records a movement, with quantity 0 and the opening date.
    QTest::newRow("fechar com 0") << "" << "" << false << 0.0 << abertura << "";
    QTest::newRow("ponto vira vírgula") << "" << "12.5" << true << 12.5 << abertura << "";
    QTest::newRow("negativo") << "" << "-3" << true << -3.0 << abertura << "";
    QTest::newRow("data digitada") << "01/02/25" << "1" << true << 1.0 << QDate(2025, 2, 1) << "";
    // An invalid date shows the error and keeps the dialog open. Closing it afterwards records
    // quantity 2 on the opening date, not the typed one.
    QTest::newRow("data inválida e fechar") << "31/02/25" << "2" << true << 2.0 << abertura
                                            << "'31/02/25' não é uma data válida";
    // O ano é obrigatório: sem ele (ou pela metade) a data não vale, em vez de virar o ano corrente.
    QTest::newRow("sem o ano") << "01/02/"
                               << "2" << true << 2.0 << abertura << "'01/02/__' não é uma data válida";
    // Typed without slashes, "01/02/2" becomes "01022", which the mask shows as "01/02/2_".
    QTest::newRow("ano pela metade") << "01/02/2"
                                     << "2" << true << 2.0 << abertura << "'01/02/2_' não é uma data válida";
}

void TstProd::estoqueInicial()
{
    QFETCH(QString, data);
    QFETCH(QString, quantidade);
    QFETCH(bool, confirma);
    QFETCH(double, esperado);
    QFETCH(QDate, dataGravada);
    QFETCH(QString, erro);
    BancoTeste banco;
    produto(banco, 1, "000012");
    // The trailing space is deliberate: the write still has to land on product ID 1001.
    sessao::CodigoSelecionado = "000012 ";
    QDateTime dataInicial = db::Agora();
    // The form receives dataInicial and writes back the date it recorded. The last comparison of
    // this test relies on that.
    TFormEstIni f(dataInicial);
    f.show();
    QCOMPARE(f.MaskEdit1->text(), QString("10/03/25"));
    QCOMPARE(f.Edit1->text(), QString("0"));
    if (!data.isEmpty()) {
        f.MaskEdit1->selectAll();
        // The mask supplies the separators itself, so slashes are removed before typing. For
        // example, "01/02/25" is typed as "010225".
        QTest::keyClicks(f.MaskEdit1, QString(data).remove('/'));
    }
    if (!quantidade.isEmpty())
        digita(f.Edit1, quantidade);
    if (confirma)
        f.BitBtn1->click();
    if (!erro.isEmpty()) {
        QCOMPARE(m_i->erros(), QStringList{erro});
        QVERIFY(f.isVisible());
    }
    // Closes the dialog in the unconfirmed row and in the error rows. In the error rows, closing
    // is what records the movement.
    if (f.isVisible())
        f.close();
    QCOMPARE(banco.valor("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1001").toDouble(), esperado);
    // Exactly one matching movement, with the expected quantity and date.
    QCOMPARE(banco.conta("ESTFIC", "CODIGO = '000012' AND HISTORICO = 'Estoque Inicial' AND ENTRADA = ? AND DATA = ?",
                         {esperado, dataGravada}),
             1);
    QCOMPARE(dataInicial.date(), dataGravada); // a próxima abertura oferece a mesma data
}

// Two ways the stock write fails: the code no longer exists ("000099" is never inserted), or
// GeraID has no row, so the movement cannot get an ID.
void TstProd::estoqueInicialFalhaNaoGravaMetade_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("semGeraId");
    QTest::addColumn<QString>("erro");
    QTest::newRow("produto excluído por outra estação") << "000099" << false
                                                        << "Produto 000099 não localizado: o estoque inicial não foi gravado.";
    QTest::newRow("movimento não grava") << "000012" << true << "A tabela GeraID não tem linha para sortear o ID";
}

void TstProd::estoqueInicialFalhaNaoGravaMetade()
{
    QFETCH(QString, codigo);
    QFETCH(bool, semGeraId);
    QFETCH(QString, erro);
    BancoTeste banco;
    produto(banco, 1, "000012");
    // An empty GeraID makes the movement insert fail after the product has been found.
    if (semGeraId)
        banco.executa("DELETE FROM GeraID");
    sessao::CodigoSelecionado = codigo;
    QDateTime data = db::Agora();
    TFormEstIni f(data);
    f.show();
    digita(f.Edit1, "5");
    f.BitBtn1->click();
    QCOMPARE(m_i->erros(), QStringList{erro});
    // ESTGERAL is still NULL and ESTFIC is empty. Neither the product update nor the movement
    // survived the failure.
    QVERIFY(banco.valor("SELECT ESTGERAL FROM PRODUTOS").isNull());
    QCOMPARE(banco.conta("ESTFIC"), 0);
}

// How a typed code is turned into the stored one. "12" is padded to "000012". "X10" is read as hex
// 0x10 = 16 and becomes "000016". The 13-digit EAN and "O'B" are used as typed. "0012" also
// becomes "000012", so the product stored as plain "12" cannot be reached. "ab" is upper-cased to
// "AB", is not found and leads to the question.
void TstProd::codigoDigitado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<bool>("perguntou");
    QTest::newRow("12 acha 000012") << "12" << "000012" << false;
    QTest::newRow("000012") << "000012" << "000012" << false;
    QTest::newRow("X10 é 000016") << "X10" << "000016" << false;
    QTest::newRow("EAN como digitado") << "7891234567895" << "7891234567895" << false;
    QTest::newRow("apóstrofo") << "O'B" << "O'B" << false;
    QTest::newRow("12 guardado sem zeros não se alcança") << "0012" << "000012" << false;
    QTest::newRow("letras minúsculas viram maiúsculas") << "ab" << "" << true;
}

void TstProd::codigoDigitado()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(bool, perguntou);
    BancoTeste banco;
    produto(banco, 1, "000012", "DOZE");
    produto(banco, 2, "000016", "DEZESSEIS");
    produto(banco, 3, "7891234567895", "EAN");
    produto(banco, 4, "O'B", "APOSTROFO");
    produto(banco, 5, "12", "SEM ZEROS");
    produto(banco, 6, "ab", "MINUSCULAS");
    // Nao answers the "Cadastra?" question in the "ab" row, so nothing is created and the box is
    // left empty.
    m_i->respostas = {Botao::Nao};
    TFormProd f;
    abre(f);
    digitaCodigo(f, digitado);
    QCOMPARE(f.Edit1->text(), mostrado);
    // perguntou is true only when some message text was shown.
    QCOMPARE(!m_i->textos().isEmpty(), perguntou);
    if (!mostrado.isEmpty())
        QCOMPARE(f.TabProd->texto("CODIGO"), mostrado);
}

void TstProd::recusaCriarNaoGravaNada()
{
    // Não: nada na tela, margem "0.0%", saldo 0; Confirme e Excluir sem produto não gravam nem perguntam.
    BancoTeste banco;
    produto(banco, 1, "000001", "UM");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (1, '000001', 5)");
    m_i->respostas = {Botao::Nao};
    TFormProd f;
    abre(f);
    // Before the lookup, the balance label shows the 5 units entered for 000001.
    QCOMPARE(f.Label14->text(), QString("5,0"));
    digitaCodigo(f, "99");
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    // A zero margin is shown as "0.0%" with a point, unlike values such as "50,0%". Label15 is
    // right-aligned to twelve characters.
    QCOMPARE(f.Label29->text(), QString("0.0%"));
    QCOMPARE(f.Label14->text(), QString("0,0"));
    QCOMPARE(f.Label15->text(), QString("        0,00"));
    // Clears the recorded messages, so the final check sees only what Confirme and Excluir showed
    // with no product loaded.
    m_i->limpa();
    f.BitBtn5->click();
    f.BitBtn3->click();
    QCOMPARE(m_i->textos(), QStringList());
    QCOMPARE(banco.conta("LOGS"), 0);
    QCOMPARE(banco.conta("PRODUTOS"), 1);
}

namespace {
// Interação que olha a tela no momento da pergunta.
class InteracaoOlhaPergunta : public InteracaoTeste
{
public:
    // Called just before the question is answered, so a test can inspect the form while the
    // question is pending.
    std::function<void()> naPergunta;
    Botao pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                   Botao padrao) override
    {
        if (naPergunta)
            naPergunta();
        return InteracaoTeste::pergunta(texto, titulo, icone, botoes, padrao);
    }
};
} // namespace

void TstProd::codigoNovoLimpaOsValores_data()
{
    QTest::addColumn<Botao>("resposta");
    QTest::addColumn<QString>("codigo"); // o que a caixa mostra depois da resposta
    QTest::newRow("cadastra") << Botao::Sim << "000099";
    QTest::newRow("não cadastra") << Botao::Nao << "";
}

void TstProd::codigoNovoLimpaOsValores()
{
    // Enquanto pergunta se cadastra o código novo, a tela já não mostra os valores do produto anterior;
    // depois, os do produto novo (ou de nenhum).
    QFETCH(Botao, resposta);
    QFETCH(QString, codigo);
    // A raw pointer is kept because ownership moves into defineInteracao. The test then drives
    // olha rather than m_i.
    auto* olha = new InteracaoOlhaPergunta;
    defineInteracao(std::unique_ptr<Interacao>(olha));
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, MEDIO) "
                  "VALUES (1001, '000001', 'LAPIS', 150, 100, 98.5)");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (1, '000001', 5)");
    // The supplier link gives ComboBox2 one entry, and the copied file gives Image1 a picture.
    // This lets the test see that both are cleared.
    banco.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 8, '000001', 'OITO')");
    QDir().mkpath(pastaFotos());
    QVERIFY(QFile::copy(figura("foto.jpg", 100, 50), cadastro::ArquivoFoto("000001")));
    olha->respostas = {resposta};
    TFormProd f;
    abre(f);
    // Label15 shows MEDIO (98,50), not CUSTO. The margin is (150 − 100) / 100 = 50,0%.
    QCOMPARE(f.Label15->text(), QString("       98,50"));
    QCOMPARE(f.Label29->text(), QString("50,0%"));
    QCOMPARE(f.Label14->text(), QString("5,0"));
    QCOMPARE(f.ComboBox2->count(), 1);
    QVERIFY(!f.Image1->pixmap().isNull());
    QStringList naPergunta;
    olha->naPergunta = [&] {
        naPergunta = {f.Edit1->text(),
                      f.DBEdit2->text(),
                      f.Label15->text(),
                      f.Label29->text(),
                      f.Label14->text(),
                      QString::number(f.ComboBox2->count()),
                      f.Image1->pixmap().isNull() ? "sem foto" : "foto"};
    };
    digitaCodigo(f, "99");
    // At question time, every value of product 000001 is already gone, and the box shows the
    // padded "000099".
    QCOMPARE(naPergunta, (QStringList{"000099", "", "", "", "", "0", "sem foto"}));
    // Sim leaves the new code in the box, Nao leaves it empty. Either way the labels, suppliers
    // and photo show nothing.
    QCOMPARE(f.Edit1->text(), codigo);
    QCOMPARE(f.Label15->text(), QString("        0,00"));
    QCOMPARE(f.Label29->text(), QString("0.0%"));
    QCOMPARE(f.Label14->text(), QString("0,0"));
    QCOMPARE(f.ComboBox2->count(), 0);
    // Removes the photo so that later photo tests, which list the folder, find only their own
    // files.
    QFile::remove(cadastro::ArquivoFoto("000001"));
}

void TstProd::novoEVazioFecha()
{
    BancoTeste banco;
    produto(banco, 1, "000001", "UM");
    TFormProd f;
    abre(f);
    // BitBtn1 empties the code box and focuses it. Enter on an empty box then closes the form
    // without any message.
    f.BitBtn1->click();
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(m_i->textos(), QStringList());
}

void TstProd::enterAvancaNaOrdemDaTela()
{
    BancoTeste banco;
    produto(banco, 1, "000001", "UM");
    TFormProd f;
    abre(f);
    // The expected Enter order across the form. The loop never presses Enter on BitBtn5, so
    // reaching it does not confirm anything.
    const QList<QWidget*> ordem = {f.Edit1,    f.DBEdit15, f.DBComboBox1, f.DBEdit2,  f.DBEdit7,  f.DBEdit1,
                                   f.DBEdit10, f.DBEdit4,  f.DBEdit11,    f.DBEdit5,  f.DBEdit12, f.DBEdit6,
                                   f.DBEdit14, f.DBEdit17, f.DBEdit16,    f.DBEdit19, f.DBEdit18, f.DBEdit9,
                                   f.DBEdit8,  f.DBEdit3,  f.BitBtn5};
    f.Edit1->setFocus();
    for (int i = 0; i + 1 < ordem.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), ordem.at(i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QCOMPARE(QApplication::focusWidget(), f.BitBtn5);
    QVERIFY(f.isVisible());
    QCOMPARE(m_i->textos(), QStringList());
}

namespace {
// Outra estação cria o mesmo código enquanto a pergunta está na tela.
class InteracaoConcorrente : public InteracaoTeste
{
public:
    Botao pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                   Botao padrao) override
    {
        // Inserts a row with the same code through the default connection while the question is
        // pending, as if another station had created it.
        db::Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (500, '000012', 'DA OUTRA ESTACAO')");
        return InteracaoTeste::pergunta(texto, titulo, icone, botoes, padrao);
    }
};
} // namespace

void TstProd::criacaoConcorrenteAvisa()
{
    BancoTeste banco;
    auto nova = std::make_unique<InteracaoConcorrente>();
    InteracaoConcorrente& i = *nova;
    defineInteracao(std::move(nova));
    TFormProd f;
    abre(f);
    digitaCodigo(f, "12");
    // Still only one row with code 000012: the form did not insert a second one after the Sim.
    QCOMPARE(banco.conta("PRODUTOS", "CODIGO = '000012'"), 1);
    // The second message is the warning. The form then shows the other station's row as an
    // existing product and disables cloning.
    QCOMPARE(i.mostrados.size(), 2);
    QCOMPARE(i.mostrados.at(1).tipo, QString("aviso"));
    QVERIFY(i.mostrados.at(1).texto.startsWith("O produto 000012 acabou de ser cadastrado em outra estação."));
    QCOMPARE(f.DBEdit2->text(), QString("DA OUTRA ESTACAO"));
    QCOMPARE(f.NovoProduto, QString("N"));
    QVERIFY(!f.BitBtn7->isEnabled());
    // Re-points m_i through InteracaoTeste::Instala after this test installed
    // InteracaoConcorrente.
    m_i = &InteracaoTeste::Instala();
}

void TstProd::confirmacaoFalhaMostraErroSemLog()
{
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, ESTGERAL) VALUES (1001, '000001', 'UM', 2, 0)");
    TFormProd f;
    abre(f);
    digita(f.DBEdit2, "NOVO NOME");
    digita(f.DBEdit9, "dois");
    f.BitBtn5->click();
    // A non-numeric cost aborts Confirme with the conversion error. Neither the product change nor
    // the log is written.
    QCOMPARE(m_i->erros(), QStringList{"'dois' não é um valor numérico válido"});
    QCOMPARE(banco.conta("LOGS"), 0);
    QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1001").toString(), QString("UM"));
    // Corrigido, o mesmo Confirme grava o produto e o log juntos.
    digita(f.DBEdit9, "2,5");
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1001").toString(), QString("NOVO NOME"));
    QCOMPARE(banco.valor("SELECT CUSTO FROM PRODUTOS WHERE ID = 1001").toDouble(), 2.5);
    QCOMPARE(banco.conta("LOGS", "HISTORICO = 'Alt/Cad Produto NOVO NOME'"), 1);
}

void TstProd::confirmacaoDuranteLancamentoDeOutraEstacao_data()
{
    QTest::addColumn<int>("conflitos"); // tentativas em que outra estação grava a linha antes
    QTest::newRow("uma vez: grava na seguinte") << 1;
    QTest::newRow("sempre: desiste com a mensagem") << 1000;
}

void TstProd::confirmacaoDuranteLancamentoDeOutraEstacao()
{
    // Outra conexão grava MEDIO e ESTGERAL da linha do produto depois que a confirmação começou e antes do UPDATE
    // dela, como um lançamento de outra estação: o UPDATE da tela dá conflito.
    QFETCH(int, conflitos);
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, MEDIO, ESTGERAL) VALUES (1001, '000001', 'UM', 2, 5)");
    // A second connection to the same database file. Its UPDATE commits on its own, so it
    // conflicts with the form's pending write.
    const QSqlDatabase outra = esquema::Abre("outra", banco.caminho(), instalacao::Configuracao("usuario_banco"),
                                             instalacao::Configuracao("senha_banco"));
    TFormProd f;
    abre(f);
    int vezes = 0;
    // Runs before each write attempt of the form. The first `conflitos` calls bump MEDIO and
    // ESTGERAL through the other connection.
    f.TabProd->antesGravar = [&] {
        if (vezes++ < conflitos)
            db::Executa(outra, "UPDATE PRODUTOS SET MEDIO = MEDIO + 1, ESTGERAL = ESTGERAL + 1 WHERE ID = 1001");
    };
    digita(f.DBEdit2, "NOVO NOME");
    f.BitBtn5->click();
    // lancados is the number of updates made by the other connection. With conflitos = 1 there are
    // 2 attempts, so 1 update, leaving MEDIO 3 and ESTGERAL 6. With 1000 every attempt conflicts,
    // so it equals vezes. In both cases those increments are kept and not overwritten by the form.
    const int lancados = std::min(vezes, conflitos);
    QCOMPARE(banco.valor("SELECT MEDIO FROM PRODUTOS WHERE ID = 1001").toDouble(), 2.0 + lancados);
    QCOMPARE(banco.valor("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1001").toDouble(), 5.0 + lancados);
    if (conflitos == 1) {
        QCOMPARE(m_i->erros(), QStringList());
        QCOMPARE(vezes, 2);
        QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1001").toString(), QString("NOVO NOME"));
        QCOMPARE(banco.conta("LOGS", "HISTORICO = 'Alt/Cad Produto NOVO NOME'"), 1);
    } else {
        QCOMPARE(m_i->erros().size(), 1);
        // The message shown after giving up starts with db::kConflito, followed by "\nDetalhe: "
        // and the database detail.
        QVERIFY2(m_i->erros().first().startsWith(QString::fromUtf8(db::kConflito) + "\nDetalhe: "),
                 qPrintable(m_i->erros().first()));
        QVERIFY(vezes > 1);
        // Nada gravado, e a edição continua na tela para outra tentativa.
        QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1001").toString(), QString("UM"));
        QCOMPARE(banco.conta("LOGS"), 0);
        QVERIFY(f.TabProd->emEdicao());
        QCOMPARE(f.DBEdit2->text(), QString("NOVO NOME"));
    }
    // The hook's lambda holds references to vezes and conflitos, which are declared after f and
    // destroyed before it. The hook is cleared so nothing can call it later.
    f.TabProd->antesGravar = nullptr;
    // outra is const and close() is not, so a copy of the handle is closed.
    QSqlDatabase(outra).close();
}

// The automatic code is the largest numeric code plus one, padded to six digits. "000123" gives
// "000124", "X1F" (31) beats "000020" and gives "000032", and 2147483647 gives 2147483648. The
// 13-digit code in the first row does not count, and when no positive number is found the proposal
// is "000001".
void TstProd::automatico_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("maior numérico") << QStringList{"000010", "000123", "ABC", "7891234567895"} << "000124";
    QTest::newRow("sem numérico") << QStringList{"ABC", "7891234567895"} << "000001";
    QTest::newRow("vazio") << QStringList{} << "000001";
    QTest::newRow("só zero e negativos") << QStringList{"000000", "-000005"} << "000001";
    QTest::newRow("hexadecimal conta") << QStringList{"X1F", "000020"} << "000032";
    QTest::newRow("maior inteiro, sem estouro") << QStringList{"2147483647"} << "2147483648";
}

void TstProd::automatico()
{
    QFETCH(QStringList, codigos);
    QFETCH(QString, proposto);
    BancoTeste banco;
    for (int i = 0; i < codigos.size(); ++i)
        produto(banco, i + 1, codigos.at(i), "P");
    m_i->respostas = {Botao::Sim};
    TFormProd f;
    abre(f);
    // BitBtn6 only proposes the code and focuses the box. Nothing is created, and Label15 stays
    // empty, until Enter asks and Sim creates the row.
    f.BitBtn6->click();
    QCOMPARE(f.Edit1->text(), proposto);
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    QCOMPARE(f.Label15->text(), QString());
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCOMPARE(m_i->textos(), QStringList{"Produto nao Localizado, Cadastra?"});
    QCOMPARE(banco.conta("PRODUTOS", "CODIGO = ?", {proposto}), 1);
}

void TstProd::exclui_data()
{
    QTest::addColumn<Botao>("resposta");
    QTest::newRow("sim") << Botao::Sim;
    QTest::newRow("não") << Botao::Nao;
}

// Deleting asks with Nao as the default. On Sim, the product and only its own ESTFIC rows are
// deleted. The other product's movement, the FORNEPROD link and the photo file are kept.
void TstProd::exclui()
{
    QFETCH(Botao, resposta);
    BancoTeste banco;
    produto(banco, 1, "000012", "DOZE");
    produto(banco, 2, "000013", "TREZE");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (1, '000012', 5)");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, SAIDA) VALUES (2, '000012', 1)");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (3, '000013', 9)");
    banco.executa("INSERT INTO FORNEPROD (ID, PROD, FORNE, NOME) VALUES (1, '000012', 8, 'ACME')");
    QDir().mkpath(pastaFotos());
    QImage(10, 10, QImage::Format_RGB32).save(pastaFotos() + "/000012.jpg");
    m_i->respostas = {resposta};
    TFormProd f;
    abre(f);
    QCOMPARE(f.ComboBox2->currentText(), QString("ACME"));
    f.BitBtn3->click();
    QCOMPARE(m_i->mostrados.value(0).texto, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(m_i->mostrados.value(0).titulo, QString("Excluir"));
    QCOMPARE(m_i->mostrados.value(0).icone, Icone::Pergunta);
    QCOMPARE(m_i->mostrados.value(0).padrao, Botao::Nao);
    const bool excluiu = resposta == Botao::Sim;
    QCOMPARE(banco.conta("PRODUTOS", "CODIGO = '000012'"), excluiu ? 0 : 1);
    QCOMPARE(banco.conta("ESTFIC", "CODIGO = '000012'"), excluiu ? 0 : 2);
    QCOMPARE(banco.conta("ESTFIC", "CODIGO = '000013'"), 1);
    QCOMPARE(banco.conta("FORNEPROD"), 1);
    QVERIFY(QFile::exists(pastaFotos() + "/000012.jpg"));
    // After a deletion the box is empty and every value label, the supplier list and the picture
    // are cleared.
    QCOMPARE(f.Edit1->text(), excluiu ? QString() : QString("000012"));
    if (excluiu) {
        QCOMPARE(f.Label15->text(), QString("        0,00"));
        QCOMPARE(f.Label29->text(), QString("0.0%"));
        QCOMPARE(f.Label14->text(), QString("0,0"));
        QCOMPARE(f.ComboBox2->count(), 0);
        QVERIFY(f.Image1->pixmap().isNull());
    }
}

// Margin = (VALOR − CUSTO) / CUSTO. 80 over 100 gives −20,0%, and a missing VALOR counts as 0,
// giving −100,0%. A zero or missing CUSTO shows "0.0%".
void TstProd::mostraMargemCustoSaldo_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QVariant>("custo");
    QTest::addColumn<QString>("margem");
    QTest::newRow("150 sobre 100") << QVariant(150.0) << QVariant(100.0) << "50,0%";
    QTest::newRow("custo zero") << QVariant(150.0) << QVariant(0.0) << "0.0%";
    QTest::newRow("sem custo") << QVariant(150.0) << QVariant() << "0.0%";
    QTest::newRow("sem venda") << QVariant() << QVariant(100.0) << "-100,0%";
    QTest::newRow("abaixo do custo") << QVariant(80.0) << QVariant(100.0) << "-20,0%";
}

void TstProd::mostraMargemCustoSaldo()
{
    QFETCH(QVariant, valor);
    QFETCH(QVariant, custo);
    QFETCH(QString, margem);
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, MEDIO) VALUES (1001, '000001', 'UM', ?, ?, 1234.5)",
                  {valor, custo});
    // The balance is 10 − 2.75 plus a movement whose ENTRADA is NULL. That row counts as zero, so
    // the label shows "7,25".
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA, SAIDA) VALUES (1, '000001', 10, 2.75)");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (2, '000001', NULL)");
    banco.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 3, 'FERRAGENS')");
    TFormProd f;
    abre(f);
    QCOMPARE(f.Label29->text(), margem);
    QCOMPARE(f.Label15->text(), QString("     1234,50"));
    QCOMPARE(f.Label14->text(), QString("7,25"));
    // The product count is padded to three digits, and class items show the six-digit code before
    // the name.
    QCOMPARE(f.Label3->text(), QString("Prod Cadastrado.:001"));
    QCOMPARE(f.DBComboBox1->itemText(0), QString("000003 FERRAGENS"));
}

void TstProd::buscaPeloNomeEGrade()
{
    BancoTeste banco;
    TTabela tabela;
    produto(banco, 1, "000001", "UM");
    produto(banco, 2, "000002", "ARRUELA");
    produto(banco, 3, "000003", "TRES");
    // Script for the search dialog. It types "arru" into the name filter, which reaches ARRUELA
    // despite the lower case, then presses Enter on the grid to pick the row.
    m_i->roteiros["FormLcPro"] = [](QDialog& d) {
        auto& l = static_cast<TFormLcPro&>(d);
        QTest::keyClicks(l.Edit1, "arru");
        QTest::keyClick(l.DBGrid1, Qt::Key_Return);
        return d.result();
    };
    TFormProd f;
    abre(f);
    f.BitBtn2->click();
    QCOMPARE(f.Edit1->text(), QString("000002"));
    QCOMPARE(f.DBEdit2->text(), QString("ARRUELA"));
    // Tecla de caractere na grade leva ao produto da linha; setas só movem.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.DBGrid1->setFocus();
    // Arrow keys only move the grid cursor, so the loaded product stays 000002.
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QCOMPARE(f.Edit1->text(), QString("000002"));
    // A character key loads the product of the current row and moves focus to DBEdit1.
    QTest::keyClick(f.DBGrid1, Qt::Key_A);
    QCOMPARE(f.Edit1->text(), QString("000003"));
    QCOMPARE(f.DBEdit2->text(), QString("TRES"));
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    QCOMPARE(m_i->textos(), QStringList());
}

// The code typed for cloning. Surrounding spaces are ignored (" 000005 " is found), but "5" is not
// padded and so is not found. An empty optional stands for cancelling the input.
void TstProd::clona_data()
{
    QTest::addColumn<std::optional<QString>>("entrada");
    QTest::addColumn<bool>("copia");
    QTest::newRow("código existente") << std::optional<QString>(" 000005 ") << true;
    QTest::newRow("código inexistente") << std::optional<QString>("000099") << false;
    QTest::newRow("sem normalizar") << std::optional<QString>("5") << false;
    QTest::newRow("cancelar") << std::optional<QString>() << false;
}

void TstProd::clona()
{
    QFETCH(std::optional<QString>, entrada);
    QFETCH(bool, copia);
    BancoTeste banco;
    // The origin row has CUSTO NULL, along with the fields that must not be copied.
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, REFERENCIA, CLASSE, UNIDADE, FORNECEDOR, IMPFISCAL, "
                  "LOCACAO, CUSTO, VALOR, COR, GARANTIA, NUMERO, VALIDADE, MINIMO, MAXIMO, MEMO, EXTENDIDA, NCM, "
                  "IPI, MEDIO) VALUES (1001, '000005', 'ORIGEM', 'REF-5', '000003', 'PC', 8, '1700', 'A-001', NULL, 9.5, "
                  "'AZUL', 'MARCA', '42', '2026-01-31', 3, 30, 'OBS', 'LONGA', '1234', 5, 7)");
    m_i->respostas = {Botao::Sim};
    m_i->entradas = {entrada};
    TFormProd f;
    abre(f);
    digitaCodigo(f, "12");
    QVERIFY(f.BitBtn7->isEnabled());
    // The cost typed before cloning survives because the origin has no cost.
    digita(f.DBEdit9, "4"); // custo digitado: a origem sem custo não o apaga
    f.BitBtn7->click();
    QCOMPARE(m_i->mostrados.last().tipo, QString("entrada"));
    QCOMPARE(m_i->mostrados.last().titulo, QString("Clonar Codigo"));
    QCOMPARE(m_i->mostrados.last().texto, QString("Digiteo Codigo a ser clonado.."));
    // Focus returns to DBEdit15 whether or not anything was copied.
    QCOMPARE(QApplication::focusWidget(), f.DBEdit15);
    const auto v = [&](const char* c) { return banco.valor(QString("SELECT %1 FROM PRODUTOS WHERE CODIGO = '000012'").arg(c)); };
    if (!copia) {
        // When nothing is copied, the new row still has no name.
        QVERIFY(v("NOME").isNull());
        return;
    }
    QCOMPARE(v("NOME").toString(), QString("ORIGEM"));
    QCOMPARE(v("REFERENCIA").toString(), QString("REF-5"));
    QCOMPARE(v("CLASSE").toString(), QString("000003"));
    QCOMPARE(v("UNIDADE").toString(), QString("PC"));
    QCOMPARE(v("FORNECEDOR").toInt(), 8);
    QCOMPARE(v("IMPFISCAL").toString(), QString("1700"));
    QCOMPARE(v("LOCACAO").toString(), QString("A-001"));
    QCOMPARE(v("CUSTO").toDouble(), 4.0);
    QCOMPARE(v("VALOR").toDouble(), 9.5);
    QCOMPARE(v("COR").toString(), QString("AZUL"));
    QCOMPARE(v("GARANTIA").toString(), QString("MARCA"));
    QCOMPARE(v("NUMERO").toString(), QString("42"));
    QCOMPARE(v("VALIDADE").toDate(), QDate(2026, 1, 31));
    // Stock limits, notes, NCM, IPI, MEDIO and ESTGERAL are not copied from the origin.
    for (const char* naoCopiado : {"MINIMO", "MAXIMO", "MEMO", "EXTENDIDA", "NCM", "IPI", "MEDIO", "ESTGERAL"})
        QVERIFY2(v(naoCopiado).isNull(), naoCopiado);
    QCOMPARE(f.DBEdit2->text(), QString("ORIGEM"));
}

void TstProd::fornecedorEscolhido()
{
    BancoTeste banco;
    // ESTGERAL is 0, so the final Confirme writes without asking for a stock.
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (1001, '000012', 'DOZE', 0)");
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 8, 'ACME')");
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 9, 'MOTA')");
    TFormProd f;
    abre(f);
    // Each round opens the supplier grid at a fixed place, moves down one row and picks it by
    // moving focus elsewhere. The two rounds leave a single FORNEPROD row, for MOTA (code 9), with
    // DATA NULL.
    for (int vez = 0; vez < 2; ++vez) {
        f.SpeedButton1->click();
        QVERIFY(f.DBGrid2->isVisible());
        QCOMPARE(f.DBGrid2->geometry(), QRect(370, 245, 249, 145));
        QCOMPARE(QApplication::focusWidget(), f.DBGrid2);
        QTest::keyClick(f.DBGrid2, Qt::Key_Down);
        f.DBEdit2->setFocus(); // clicar em outro lugar escolhe o da linha atual
        QVERIFY(!f.DBGrid2->isVisible());
    }
    QCOMPARE(banco.conta("FORNEPROD"), 1);
    QCOMPARE(banco.conta("FORNEPROD", "PROD = '000012' AND FORNE = 9 AND NOME = 'MOTA' AND DATA IS NULL"), 1);
    QCOMPARE(f.ComboBox2->currentText(), QString("MOTA"));
    // Choosing a supplier writes FORNEPROD at once, but PRODUTOS.FORNECEDOR is written only by
    // Confirme.
    QVERIFY(banco.valor("SELECT FORNECEDOR FROM PRODUTOS WHERE ID = 1001").isNull()); // só no Confirme
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT FORNECEDOR FROM PRODUTOS WHERE ID = 1001").toInt(), 9);
}

void TstProd::fornecedorSemLinhaOuSemProduto_data()
{
    QTest::addColumn<bool>("temFornecedor");
    QTest::addColumn<bool>("temProduto");
    QTest::newRow("sem fornecedor") << false << true;
    QTest::newRow("sem produto") << true << false;
}

void TstProd::fornecedorSemLinhaOuSemProduto()
{
    QFETCH(bool, temFornecedor);
    QFETCH(bool, temProduto);
    BancoTeste banco;
    produto(banco, 1, "000012", "DOZE");
    if (temFornecedor)
        banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 8, 'ACME')");
    m_i->respostas = {Botao::Nao};
    TFormProd f;
    abre(f);
    // "99" is typed without Enter. Clicking SpeedButton1 leaves the box, the lookup is answered
    // Nao, and the form is left with no product.
    if (!temProduto) {
        // Código digitado e não criado: a saída da caixa (ao abrir a grade) deixa a tela sem produto.
        f.Edit1->setFocus();
        digita(f.Edit1, "99");
    }
    f.SpeedButton1->click();
    QCoreApplication::processEvents();
    if (temProduto) {
        // With no supplier rows, clicking in the grid and leaving it records nothing.
        QTest::mouseClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        f.DBEdit4->setFocus();
    }
    QVERIFY(!f.DBGrid2->isVisible());
    QVERIFY(f.isVisible());
    // In both rows nothing is linked, the table is not in edit mode and no error is shown.
    QCOMPARE(f.Edit1->text(), temProduto ? QString("000012") : QString());
    QCOMPARE(banco.conta("FORNEPROD"), 0);
    QVERIFY(!f.TabProd->emEdicao());
    QCOMPARE(m_i->erros(), QStringList());
}

void TstProd::tamanhoFoto_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("guardado");
    // Each row pins the exact size returned by cadastro::TamanhoFoto for the original size.
    QTest::newRow("1000x800") << QSize(1000, 800) << QSize(250, 198);
    QTest::newRow("536x396") << QSize(536, 396) << QSize(268, 198);
    QTest::newRow("500x300") << QSize(500, 300) << QSize(268, 150);
    QTest::newRow("estreita: divisor 1") << QSize(100, 50) << QSize(268, 50);
    QTest::newRow("estreita e alta") << QSize(100, 400) << QSize(50, 198);
}

void TstProd::tamanhoFoto()
{
    QFETCH(QSize, original);
    QFETCH(QSize, guardado);
    QCOMPARE(cadastro::TamanhoFoto(original), guardado);
}

void TstProd::fotoGravadaEAchadaDeNovo()
{
    BancoTeste banco;
    produto(banco, 1, "000012", "DOZE");
    produto(banco, 2, "000013", "TREZE");
    m_i->arquivos = {figura("grande.png", 1000, 800)};
    {
        TFormProd f;
        abre(f);
        // BitBtn8 asks for a JPEG file, saves the chosen image scaled into the photo folder under
        // the product code and shows it.
        f.BitBtn8->click();
        QCOMPARE(m_i->mostrados.last().tipo, QString("abrir"));
        QCOMPARE(m_i->mostrados.last().texto, QString("All (*.jpg *.jpeg);;JPEG Image File (*.jpg)"));
        QCOMPARE(QImage(pastaFotos() + "/000012.jpg").size(), QSize(250, 198));
        QCOMPARE(f.Image1->pixmap().size(), QSize(250, 198));
        // Another product has no photo. Coming back to 000012 finds the saved file again.
        digitaCodigo(f, "13");
        QVERIFY(f.Image1->pixmap().isNull());
        digitaCodigo(f, "12");
        QCOMPARE(f.Image1->pixmap().size(), QSize(250, 198));
        // Cancelar a escolha não muda nada.
        f.BitBtn8->click();
        QCOMPARE(QImage(pastaFotos() + "/000012.jpg").size(), QSize(250, 198));
    }
    // A new form, opened after the first one is destroyed, still loads the photo from disk.
    TFormProd outra;
    abre(outra);
    QCOMPARE(outra.Image1->pixmap().size(), QSize(250, 198));
    QCOMPARE(m_i->textos(), QStringList());
}

void TstProd::fotoIlegivelMantemAntiga()
{
    BancoTeste banco;
    produto(banco, 1, "000012", "DOZE");
    QDir().mkpath(pastaFotos());
    // The old photo's bytes are read first, so they can be compared after the failed replacement.
    QImage antiga(268, 150, QImage::Format_RGB32);
    antiga.fill(Qt::blue);
    antiga.save(pastaFotos() + "/000012.jpg");
    QFile f1(pastaFotos() + "/000012.jpg");
    QVERIFY(f1.open(QIODevice::ReadOnly));
    const QByteArray antes = f1.readAll();
    f1.close();
    const QString falsa = QDir::temp().filePath("falsa.jpg");
    {
        QFile t(falsa);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("isto nao e uma figura");
    }
    m_i->arquivos = {falsa};
    TFormProd f;
    abre(f);
    f.BitBtn8->click();
    QCOMPARE(m_i->mostrados.last().tipo, QString("aviso"));
    // An unreadable file only warns: the old file's bytes, the shown picture and the folder
    // contents (no leftover temporary file) stay the same.
    QVERIFY(m_i->mostrados.last().texto.contains("A foto do produto não foi trocada."));
    QVERIFY(f1.open(QIODevice::ReadOnly));
    QCOMPARE(f1.readAll(), antes);
    QCOMPARE(f.Image1->pixmap().size(), QSize(268, 150));
    QCOMPARE(QDir(pastaFotos()).entryList(QDir::Files), QStringList{"000012.jpg"}); // sem temporário largado
}

// Codes containing a path separator or "..", which could place the file outside the photo folder.
void TstProd::codigoQueNaoDaNomeDeFoto_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("barra") << "../FORA";
    QTest::newRow("contrabarra") << "A\\B";
    QTest::newRow("ponto ponto") << "..";
}

void TstProd::codigoQueNaoDaNomeDeFoto()
{
    QFETCH(QString, codigo);
    BancoTeste banco;
    produto(banco, 1, codigo, "PERIGOSO");
    m_i->arquivos = {figura("boa.png", 300, 200)};
    TFormProd f;
    abre(f);
    QCOMPARE(f.Edit1->text(), codigo);
    f.BitBtn8->click();
    // The form warns before even asking for a file, and nothing is written in the photo folder or
    // next to it. For example, "../FORA" leaves no FORA.jpg.
    QCOMPARE(m_i->mostrados.size(), 1); // só o aviso: nem pede a figura
    QCOMPARE(m_i->mostrados.at(0).tipo, QString("aviso"));
    QVERIFY(m_i->mostrados.at(0).texto.contains("não pode dar nome ao arquivo da foto"));
    QVERIFY(!QFile::exists(instalacao::PastaQuorvel() + "/FORA.jpg"));
    QVERIFY(!QDir(pastaFotos()).exists() || QDir(pastaFotos()).entryList(QDir::Files).isEmpty());
    // cadastro::ArquivoFoto returns an empty string for such codes.
    QCOMPARE(cadastro::ArquivoFoto(codigo), QString());
}

QUORVEL_TESTE(TstProd)
#include "tst_prod.moc"
