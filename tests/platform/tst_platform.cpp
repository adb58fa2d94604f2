// Camadas de plataforma: registros em memória, dataset sobre o banco, transação, edição e interação.
#include "BancoTeste.h"
#include "Caracteres.h"
#include "InteracaoTeste.h"
#include "db/Alfabetica.h"
#include "db/Dataset.h"
#include "db/Erros.h"
#include "db/Transacao.h"
#include "memtable/TabelaMemoria.h"
#include "shell/InstanciaUnica.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Grade.h"

#include "shell/Instalacao.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <thread>
#include "Testes.h"

#include <QRegularExpression>
#include <QtTest>

using db::Tipo;
using namespace caracteres;

namespace {
// Builds the four-column item table that most tests share, owned by the given parent. Rows passed
// to acrescenta follow the declared order CODIGO, NOME, QUANT, LINHA. The widths of 6 and 10 are
// what registrosCortamTextoEConvertem relies on when it checks that longer texts are cut.
db::TabelaMemoria* tabelaItens(QObject* dono)
{
    // The QObject parent deletes the table, so the tests never free it and it lives as long as the
    // local dono.
    auto* t = new db::TabelaMemoria(dono);
    t->campo(QStringLiteral("CODIGO"), Tipo::Texto, 6)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 10)
        .campo(QStringLiteral("QUANT"), Tipo::Real)
        .campo(QStringLiteral("LINHA"), Tipo::Inteiro);
    // DOBRO is computed from QUANT and is not stored. For example, QUANT 2 reads as DOBRO 4, which
    // is what the navigation test checks on row B.
    t->adicionaCalculado(QStringLiteral("DOBRO"), Tipo::Real,
                         [](const db::Linha& l) { return l.real(QStringLiteral("QUANT")) * 2; });
    // recria comes after all the columns and the computed field are declared. Rows are only added
    // after this call.
    t->recria();
    return t;
}

// O texto entra na caixa como o usuário o põe: "tecla" (uma tecla com o texto), "metodo" (o método de entrada) ou
// "colar".
void entraPor(QLineEdit* caixa, const QString& modo, const QString& texto)
{
    // The whole text arrives as one key event with Key_unknown. A flag or an emoji made of several
    // code points therefore reaches the box as a single keystroke and is accepted or refused as a
    // whole.
    if (modo == QLatin1String("tecla")) {
        QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, texto, Qt::NoModifier);
    } else if (modo == QLatin1String("metodo")) {
        // A commit string stands for an input method finishing a composition, with no key events
        // at all.
        QInputMethodEvent e;
        e.setCommitString(texto);
        QApplication::sendEvent(caixa, &e);
    } else {
        // Pasting goes through the real system clipboard and Ctrl+V, so the box's own paste
        // handling does the insertion.
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    }
}

// Walks from the first row to eof under the current order and filter and collects CODIGO. It
// leaves the cursor at eof, so callers reposition before reading a field.
QStringList codigos(db::Registros& r)
{
    QStringList c;
    for (r.primeiro(); !r.eof(); r.proximo())
        c.append(r.texto(QStringLiteral("CODIGO")));
    return c;
}
} // namespace

class TstPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function. It installs the test interaction and keeps it, so tests can
    // read the error messages that would have been shown to the user.
    void init() { m_interacao = &InteracaoTeste::Instala(); }

    void registrosNavegamFiltramOrdenam();
    void registrosEditamEInserem();
    void registrosCortamTextoEConvertem();
    void cortaGuardaCaracteresInteiros_data();
    void cortaGuardaCaracteresInteiros();
    void colunaContaPontosDeCodigo_data();
    void colunaContaPontosDeCodigo();
    void tabelaMemoriaCargaEmMassa();
    void tabelaMemoriaEmBlocos();
    void tabelaMemoriaSobreModelos_data();
    void tabelaMemoriaSobreModelos();
    void ordemAlfabetica_data();
    void ordemAlfabetica();
    void ordemPorDoisCampos_data();
    void ordemPorDoisCampos();
    void datasetGravaPeloId();
    void mesmaLinhaDizSeALinhaMudou();
    void datasetPreencheChaveDoBanco();
    void gravacaoAvulsaEsperaALinhaDeOutraConexao();
    void textosPerigososIdaEVolta_data();
    void textosPerigososIdaEVolta();
    void transacaoTudoOuNada();
    void enterCaixaAltaVirgula();
    void aoSairNaoRepeteEPoupaRetornar();
    void campoLigadoGravaAoPost();
    void limiteContaCaracteres_data();
    void limiteContaCaracteres();
    void mascaraDeData_data();
    void mascaraDeData();
    void mascaraGuardaCaracteresInteiros_data();
    void mascaraGuardaCaracteresInteiros();
    void gradeSegueLinhaAtual();
    void protegidoMostraOErro();
    void segundaInstanciaTrazAPrimeira();

private:
    // Set by init before each test. Until then it is null.
    InteracaoTeste* m_interacao = nullptr;
};

void TstPlatform::registrosNavegamFiltramOrdenam()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    // The rows arrive as B, A, C. The first codigos check proves that arrival order is kept while
    // no order is defined.
    t->acrescenta({QStringLiteral("B"), QStringLiteral("beta"), 2.0, 1});
    t->acrescenta({QStringLiteral("A"), QStringLiteral("alfa"), 1.0, 2});
    t->acrescenta({QStringLiteral("C"), QStringLiteral("gama"), 3.0, 3});
    QCOMPARE(t->contagem(), 3);
    QCOMPARE(codigos(*t), (QStringList{"B", "A", "C"}));

    // After ordering by CODIGO, every walk and position below is in A, B, C order.
    t->defineOrdem({QStringLiteral("CODIGO")});
    QCOMPARE(codigos(*t), (QStringList{"A", "B", "C"}));
    // ultimo lands on record 3, and eof already reads true there. anterior then moves to B, whose
    // DOBRO is 2 × 2 = 4.
    t->ultimo();
    QVERIFY(t->eof());
    QCOMPARE(t->recNo(), 3);
    t->anterior();
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("B"));
    QCOMPARE(t->real(QStringLiteral("DOBRO")), 4.0);

    // Localizar: exato, parcial, sem caixa; sem achar, fica onde está.
    QVERIFY(t->localiza(QStringLiteral("NOME"), QStringLiteral("gama")));
    // An exact match on "gama" moves the cursor to C, which is record 3 under the CODIGO order.
    QCOMPARE(t->recNo(), 3);
    // With the default options, "GA" does not find "gama". With the options {true, true}, "AL"
    // matches "alfa", so partial and case-blind matching both need those flags.
    QVERIFY(!t->localiza(QStringLiteral("NOME"), QStringLiteral("GA")));
    QVERIFY(t->localiza(QStringLiteral("NOME"), QStringLiteral("AL"), {true, true}));
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("A"));
    // A failed search leaves the cursor where it was, still on A.
    QVERIFY(!t->localiza(QStringLiteral("NOME"), QStringLiteral("zeta")));
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("A"));
    // The list form compares several fields at once: only the row with CODIGO C and LINHA 3
    // satisfies both.
    QVERIFY(t->localiza(QStringList{QStringLiteral("CODIGO"), QStringLiteral("LINHA")}, {QStringLiteral("C"), 3}));

    // The filter keeps B (QUANT 2) and C (QUANT 3). Setting it moves the cursor to the first row
    // that passes, which is B under the current order.
    t->defineFiltro([](const db::Linha& l) { return l.real(QStringLiteral("QUANT")) >= 2; });
    QCOMPARE(t->contagem(), 2);
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("B")); // filtro volta à primeira
    // Clearing the filter brings back all three rows without changing the order.
    t->limpaFiltro();
    QCOMPARE(t->contagem(), 3);

    // excluiSe deletes every row for which the predicate is true. Here that is everything except
    // B.
    t->excluiSe([](const db::Linha& l) { return l.texto(QStringLiteral("CODIGO")) != QLatin1String("B"); });
    QCOMPARE(codigos(*t), QStringList{"B"});
}

void TstPlatform::registrosEditamEInserem()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    // A freshly created table is empty and reports bof and eof at the same time.
    QVERIFY(t->vazio());
    QVERIFY(t->eof() && t->bof());
    // Editar um conjunto vazio começa uma inserção.
    t->edita();
    // Calling edita on an empty set does not fail; it switches to Inserindo, so the grava that
    // follows adds the first row.
    QCOMPARE(t->estado(), db::Registros::Inserindo);
    t->defineValor(QStringLiteral("CODIGO"), QStringLiteral("X"));
    t->grava();
    QCOMPARE(t->contagem(), 1);

    int aposInserir = 0;
    // aposInserir runs right after insere, while the new row is being edited. That makes it the
    // place to set default values, like LINHA 9 here.
    t->aposInserir = [&] {
        ++aposInserir;
        t->defineValor(QStringLiteral("LINHA"), 9);
    };
    t->insere();
    QCOMPARE(aposInserir, 1);
    QCOMPARE(t->inteiro(QStringLiteral("LINHA")), 9);
    // Cancelling an insertion drops the new row. The cursor goes back to the existing row X, and
    // the count stays 1.
    t->cancela();
    QCOMPARE(t->contagem(), 1);
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("X"));

    t->edita();
    t->defineValor(QStringLiteral("NOME"), QStringLiteral("novo"));
    // Cancelling an edit restores the values from before the edit, so NOME is null again.
    t->cancela();
    QVERIFY(t->nulo(QStringLiteral("NOME")));

    // Navegar grava a edição pendente.
    t->insere();
    // The insertion is left pending. The primeiro on the next line writes it before moving, which
    // is why the count becomes 2.
    t->defineValor(QStringLiteral("CODIGO"), QStringLiteral("Y"));
    t->primeiro();
    QCOMPARE(t->contagem(), 2);

    // Setting a value while in neither edit nor insert state throws db::Erro rather than changing
    // the row.
    QVERIFY_THROWS_EXCEPTION(db::Erro, t->defineValor(QStringLiteral("NOME"), QStringLiteral("fora de edição")));
    t->exclui();
    QCOMPARE(t->contagem(), 1);
    t->exclui();
    QVERIFY(t->vazio());
    // Deleting on an empty table throws instead of doing nothing.
    QVERIFY_THROWS_EXCEPTION(db::Erro, t->exclui());
}

void TstPlatform::registrosCortamTextoEConvertem()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    t->insere();
    // NOME is 10 wide, so of the 12 accented letters only the first 10 are kept.
    t->defineValor(QStringLiteral("NOME"), QStringLiteral("ÁÉÍÓÚáéíóúçã"));
    QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("ÁÉÍÓÚáéíóú"));
    // The numeric column accepts a decimal comma: "12,5" is stored as 12.5, and texto gives the
    // comma form back.
    t->defineValor(QStringLiteral("QUANT"), QStringLiteral("12,5"));
    QCOMPARE(t->real(QStringLiteral("QUANT")), 12.5);
    QCOMPARE(t->texto(QStringLiteral("QUANT")), QStringLiteral("12,5"));
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, t->defineValor(QStringLiteral("QUANT"), QStringLiteral("abc")));
    // Número fora da faixa não chega à linha: a mensagem de valor numérico.
    for (const QString& grande : {QStringLiteral("1e308"), QStringLiteral("-1000000000000")}) {
        // Each out-of-range value must throw with the numeric-value message. Reaching QFAIL means
        // the value was accepted.
        try {
            t->defineValor(QStringLiteral("QUANT"), grande);
            QFAIL(qPrintable(grande + QStringLiteral(" aceito")));
        } catch (const db::ErroConversao& e) {
            QCOMPARE(e.texto(), db::TextoValorNumerico());
        }
    }
    // Every refused conversion left the last good value, 12.5, in place.
    QCOMPARE(t->real(QStringLiteral("QUANT")), 12.5);
    // An integer column refuses a fractional text instead of rounding it.
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, t->defineValor(QStringLiteral("LINHA"), QStringLiteral("1,5")));
    // An empty text stores null, not zero.
    t->defineValor(QStringLiteral("QUANT"), QStringLiteral(""));
    QVERIFY(t->nulo(QStringLiteral("QUANT")));
    // acrescenta adds a complete row of its own. The cancela that follows discards only the
    // pending insertion, so this row stays, with CODIGO cut to the 6-wide column: "1234567890"
    // becomes "123456".
    t->acrescenta({QStringLiteral("1234567890"), QString(), 1.0, 1});
    t->cancela();
    t->primeiro();
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("123456"));
}

void TstPlatform::cortaGuardaCaracteresInteiros_data()
{
    QTest::addColumn<QString>("texto");
    // A worked case: "AB" plus the flag is 3 characters in 4 code points, so it fits a width of 4
    // whole. "ABC" plus the flag needs 5, so the flag is dropped entirely rather than split.
    QTest::addColumn<int>("caracteres"); // como quem lê os conta
    QTest::addColumn<int>("largura");    // da coluna, em pontos de código
    QTest::addColumn<QString>("cortado");
    QTest::newRow("bandeira que cabe") << "AB" + kBandeira << 3 << 4 << "AB" + kBandeira;
    QTest::newRow("bandeira pela metade fica de fora") << "ABC" + kBandeira << 4 << 4 << "ABC";
    QTest::newRow("tom de pele anda com o emoji") << "A" + kPolegar + kTomDePele << 2 << 2 << "A";
    QTest::newRow("emoji com tom de pele que cabe")
        << "A" + kPolegar + kTomDePele << 2 << 3 << "A" + kPolegar + kTomDePele;
    QTest::newRow("família unida por ZWJ fica de fora") << "A" + kFamilia + "B" << 3 << 7 << "A";
    QTest::newRow("família que cabe") << "A" + kFamilia + "B" << 3 << 8 << "A" + kFamilia;
    // The decomposed e with its combining accent is composed into é, which is one character in one
    // code point, so "AB" plus it fits a width of 3.
    QTest::newRow("e com acento combinado composto conta um") << "AB" + kEDecomposto << 3 << 3 << "ABé";
    // When the accent has no composed form, it stays attached to its letter. The pair needs 2 code
    // points, which together with "A" exceeds the width of 2, so both go.
    QTest::newRow("acento sem forma composta fica com a letra") << "A" + kXMacron << 2 << 2 << "A";
    // The jamo sequences are composed into syllables. Three of them count as 3 characters, and a
    // width of 2 keeps the first two syllables.
    QTest::newRow("jamos compostos em sílabas") << kJamos.repeated(3) << 3 << 2 << "각각";
    QTest::newRow("largura zero") << "A" << 1 << 0 << "";
}

// Each row checks three things: the character count as a reader sees it, the cut at the column
// width, and that the result never takes more code points than that width.
void TstPlatform::cortaGuardaCaracteresInteiros()
{
    QFETCH(QString, texto);
    QFETCH(int, caracteres);
    QFETCH(int, largura);
    QFETCH(QString, cortado);
    QCOMPARE(db::Caracteres(texto).size(), caracteres);
    QCOMPARE(db::Corta(texto, largura), cortado);
    QVERIFY(db::CaracteresNaColuna(cortado) <= largura);
}

void TstPlatform::colunaContaPontosDeCodigo_data()
{
    // TIPOS.NOME tem 40 caracteres.
    QTest::addColumn<QString>("texto");
    // cabe is true only when a raw INSERT of the text reads back identical. gravado is what a
    // write through the dataset leaves in the column.
    QTest::addColumn<bool>("cabe");       // o texto como está, direto no banco
    QTest::addColumn<QString>("gravado"); // pela gravação dos registros
    // Each flag takes 2 code points in the 40-point NOME column, so 20 flags exactly fill it.
    QTest::newRow("20 bandeiras") << kBandeira.repeated(20) << true << kBandeira.repeated(20);
    // 19 flags plus ABC take 38 + 3 = 41 code points. The raw insert does not keep the text, while
    // the dataset drops only the C.
    QTest::newRow("19 bandeiras e três letras")
        << kBandeira.repeated(19) + "ABC" << false << kBandeira.repeated(19) + "AB";
    // Passam dos 160 bytes que a coluna reserva: o driver do Qt corta os bytes sem dizer nada, e o banco guarda o
    // começo, ou recusa o caractere que ficou partido.
    QTest::newRow("20 bandeiras e uma letra") << kBandeira.repeated(20) + "A" << false << kBandeira.repeated(20);
    // "A" plus 40 emoji is 41 code points, so the dataset keeps 39 emoji.
    QTest::newRow("uma letra e 40 emoji")
        << "A" + QString("😀").repeated(40) << false << "A" + QString("😀").repeated(39);
    // 39 letters plus a 2-point flag would need 41 code points, so the whole flag is dropped and
    // no half of it is kept.
    QTest::newRow("39 letras e uma bandeira") << QString(39, 'A') + kBandeira << false << QString(39, 'A');
    // A family takes 7 code points: 6 of them need 42, and 5 of them need 35, which fits.
    QTest::newRow("6 famílias") << kFamilia.repeated(6) << false << kFamilia.repeated(5);
    // 40 decomposed é take 80 code points raw. The dataset composes them into 40 single-point é,
    // which fit.
    QTest::newRow("40 é decompostos") << kEDecomposto.repeated(40) << false << QString("é").repeated(40);
    QTest::newRow("40 é compostos") << QString("é").repeated(40) << true << QString("é").repeated(40);
}

void TstPlatform::colunaContaPontosDeCodigo()
{
    QFETCH(QString, texto);
    QFETCH(bool, cabe);
    QFETCH(QString, gravado);
    BancoTeste banco;
    const QString sql = "INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)";
    // A coluna conta pontos de código: o texto que passa da largura não fica como está (o banco recusa, ou o driver
    // corta), e é isso que o programa não pode mandar.
    bool inteiro = false;
    try {
        // The raw insert either throws ErroBanco or stores something different from the text. In
        // both cases inteiro stays false.
        db::Executa(banco.banco(), sql, {1, 1, texto});
        inteiro = banco.valor("SELECT NOME FROM TIPOS WHERE ID = 1").toString() == texto;
    } catch (const db::ErroBanco&) {
    }
    QCOMPARE(inteiro, cabe);
    // A gravação dos registros compõe e corta em caracteres inteiros, e o banco aceita.
    db::Dataset tipos(banco.banco());
    tipos.defineTabela("TIPOS");
    tipos.abre();
    tipos.insere();
    tipos.defineValor("ID", 2);
    tipos.defineValor("CODIGO", 2);
    tipos.defineValor("NOME", texto);
    tipos.grava();
    QCOMPARE(banco.valor("SELECT NOME FROM TIPOS WHERE ID = 2").toString(), gravado);
}

void TstPlatform::tabelaMemoriaCargaEmMassa()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    // 200000 rows: CODIGO n - i is at most "200000", which fits the 6-wide column.
    const int n = 200000;
    for (int i = 0; i < n; ++i)
        t->acrescenta({QString::number(n - i), QString(), double(i), i});
    t->defineOrdem({QStringLiteral("LINHA")});
    // The filter keeps the even QUANT values, 0, 2, ... 199998, which is 100000 rows.
    t->defineFiltro([](const db::Linha& l) { return int(l.real(QStringLiteral("QUANT"))) % 2 == 0; });
    QCOMPARE(t->contagem(), n / 2);
    double soma = 0;
    for (t->primeiro(); !t->eof(); t->proximo())
        soma += t->real(QStringLiteral("QUANT"));
    // The kept values are twice 0 to 99999, so their sum is 2 × 99999 × 100000 / 2 = 99999 ×
    // 100000, which is (n/2 - 1) × (n/2).
    QCOMPARE(soma, double(n / 2 - 1) * (n / 2) );
}

// Linhas em blocos (reserva): mais linhas que as reservadas, edição, exclusão,
// filtro e ordem como nas outras; esvaziada e cheia de novo, só as linhas novas.
void TstPlatform::tabelaMemoriaEmBlocos()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    // The second round runs on the same table after recomeca. It proves that the emptied table
    // shows only the new rows, each carrying its own round's suffix.
    for (int rodada = 0; rodada < 2; ++rodada) {
        t->recomeca();
        // Only 2 rows are reserved while 4 are added, so the last rows go beyond the reserved
        // block.
        t->reserva(2);
        const QString sufixo = QString::number(rodada);
        for (int i = 0; i < 3; ++i)
            t->acrescenta({QStringLiteral("C%1").arg(i) + sufixo, QStringLiteral("NOME") + sufixo, double(i), i});
        t->acrescenta({QStringLiteral("M") + sufixo, QStringLiteral("MODELO"), 7.5, 9});
        // Replacing "$" appends the round's suffix to each expected code, for example "C0" becomes
        // "C01" in round 1.
        QCOMPARE(codigos(*t), (QStringList{"C0", "C1", "C2", "M"}.replaceInStrings(QRegularExpression("$"), sufixo)));
        t->ultimo();
        QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("MODELO"));
        // DOBRO for the M row is 7.5 × 2 = 15.
        QCOMPARE(t->real(QStringLiteral("DOBRO")), 15.0);
        QCOMPARE(t->inteiro(QStringLiteral("LINHA")), 9);

        // A edição muda a linha da tabela, não a do vizinho nem o modelo.
        t->vaiPara(2);
        t->edita();
        t->defineValor(QStringLiteral("NOME"), QStringLiteral("EDITADO"));
        t->grava();
        // Row 2 shows the edit while its neighbour, row 1, keeps NOME plus the suffix, so the edit
        // did not touch another row's storage.
        t->vaiPara(2);
        QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("EDITADO"));
        t->vaiPara(1);
        QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("NOME") + sufixo);
        t->vaiPara(3);
        // Deleting record 3 removes C2. The excluiSe under the QUANT order then removes C0 (QUANT
        // 0), which leaves C1 and M.
        t->exclui();
        t->defineOrdem({QStringLiteral("QUANT")});
        t->excluiSe([](const db::Linha& l) { return l.real(QStringLiteral("QUANT")) == 0; });
        QCOMPARE(codigos(*t), (QStringList{"C1", "M"}.replaceInStrings(QRegularExpression("$"), sufixo)));
    }
    // fecha leaves the table empty.
    t->fecha();
    QVERIFY(t->vazio());
}

void TstPlatform::tabelaMemoriaSobreModelos_data()
{
    QTest::addColumn<bool>("emBlocos"); // as linhas em blocos (reserva, menor que a carga) ou cada uma com a sua
    QTest::newRow("em blocos") << true;
    QTest::newRow("soltas") << false;
}

// Linhas sobre modelos (os lotes de um produto): os campos do modelo vêm dele, os mesmos quando quem os deu os muda ou
// solta; edição, ordem, filtro e exclusão como nas outras linhas; esvaziada, a tabela fica sem os modelos.
void TstPlatform::tabelaMemoriaSobreModelos()
{
    QFETCH(bool, emBlocos);
    QObject dono;
    // QUANT and LOTE are the columns each row holds itself. MODELO, CODIGO and NOME come from the
    // model rows given to usaModelos.
    auto* t = new db::TabelaMemoria(&dono);
    t->campo(QStringLiteral("QUANT"), Tipo::Real)
        .campo(QStringLiteral("LOTE"), Tipo::Texto, 3)
        .campo(QStringLiteral("MODELO"), Tipo::Inteiro)
        .campo(QStringLiteral("CODIGO"), Tipo::Texto, 6)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 10);
    // ROTULO mixes a field taken from the model (NOME) with one the row holds (LOTE), so the
    // computed field sees both kinds the same way.
    t->adicionaCalculado(QStringLiteral("ROTULO"), Tipo::Texto, [](const db::Linha& l) {
        return QVariant(l.texto(QStringLiteral("NOME")) + QLatin1Char('/') + l.texto(QStringLiteral("LOTE")));
    });
    // Reads QUANT from the first row to eof under the current order and filter, leaving the cursor
    // at eof.
    const auto quantidades = [&] {
        QList<int> q;
        for (t->primeiro(); !t->eof(); t->proximo())
            q.append(t->inteiro(QStringLiteral("QUANT")));
        return q;
    };
    for (int rodada = 0; rodada < 2; ++rodada) {
        t->recomeca();
        {
            // Inside this scope, modelos[0] is overwritten after the rows were added, and then the
            // list itself is destroyed. The checks after the scope still read P1 and BOLA, so the
            // rows do not depend on the caller's list.
            QList<QVector<QVariant>> modelos{t->linhaConvertida({{}, {}, {}, QStringLiteral("P1"), QStringLiteral("BOLA")}),
                                             t->linhaConvertida({{}, {}, {}, QStringLiteral("P2"), QStringLiteral("ÁGUA")})};
            t->usaModelos(modelos, 2);
            // Reserving 2 rows while adding 3 puts the last row beyond the reserved block.
            if (emBlocos)
                t->reserva(2);
            const auto linha = [&](int modelo, double quant, const char* lote) {
                // The row's own values, in column order: QUANT, then LOTE.
                const QVariant proprios[] = {quant, QString::fromUtf8(lote)};
                t->acrescentaSobre(modelo, proprios);
            };
            linha(0, 1, "b");
            linha(1, 2, "a");
            linha(0, 3, "a");
            modelos[0] = t->linhaConvertida({{}, {}, {}, QStringLiteral("XX"), QStringLiteral("MUDOU")});
        }
        // CODIGO comes from the models: rows on model 0 read P1, and the row on model 1 reads P2.
        QCOMPARE(codigos(*t), (QStringList{"P1", "P2", "P1"}));
        t->vaiPara(2);
        QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("ÁGUA"));
        QCOMPARE(t->texto(QStringLiteral("ROTULO")), QStringLiteral("ÁGUA/a"));
        // The model rows leave MODELO empty, yet the row built on model 1 reads MODELO as 1.
        QCOMPARE(t->inteiro(QStringLiteral("MODELO")), 1);
        // With two models, index 2 is out of range and throws.
        QVERIFY_THROWS_EXCEPTION(db::Erro, t->acrescentaSobre(2, {}));
        // Models cannot be replaced once rows exist.
        QVERIFY_THROWS_EXCEPTION(db::Erro, t->usaModelos({}, 2)); // com linhas
        QCOMPARE(t->totalLinhas(), 3);

        // A edição guarda o campo mudado, só naquela linha; o resto continua vindo do modelo.
        t->vaiPara(1);
        // Editing NOME on row 1 stores that field in this row only. CODIGO keeps coming from the
        // model (P1), and row 3, on the same model, still reads BOLA.
        t->edita();
        t->defineValor(QStringLiteral("NOME"), QStringLiteral("EDITADO"));
        t->grava();
        t->vaiPara(1);
        QCOMPARE(t->texto(QStringLiteral("NOME")) + t->texto(QStringLiteral("CODIGO")), QStringLiteral("EDITADOP1"));
        t->vaiPara(3);
        QCOMPARE(t->texto(QStringLiteral("NOME")), QStringLiteral("BOLA"));

        // Ordered by NOME then LOTE: ÁGUA (QUANT 2), BOLA (3), then EDITADO (1). The accented Á
        // sorts with A, before B.
        t->defineOrdem({QStringLiteral("NOME"), QStringLiteral("LOTE")});
        QCOMPARE(quantidades(), (QList<int>{2, 3, 1})); // ÁGUA, BOLA, EDITADO
        // QUANT > 1 keeps 2 and 3. excluiSe then removes the BOLA row, and clearing the filter
        // shows the remaining rows, 2 and 1.
        t->defineFiltro([](const db::Linha& l) { return l.real(QStringLiteral("QUANT")) > 1; });
        QCOMPARE(quantidades(), (QList<int>{2, 3}));
        t->excluiSe([](const db::Linha& l) { return l.texto(QStringLiteral("NOME")) == QLatin1String("BOLA"); });
        QCOMPARE(quantidades(), (QList<int>{2}));
        t->limpaFiltro();
        QCOMPARE(quantidades(), (QList<int>{2, 1}));
    }
    // Esvaziada, sem modelos: os campos deles são só os guardados.
    t->recomeca();
    // After recomeca there are no models, so acrescentaSobre(0) throws. Plain acrescenta still
    // works, and NOME, which the models used to supply, reads null.
    QVERIFY_THROWS_EXCEPTION(db::Erro, t->acrescentaSobre(0, {}));
    t->acrescenta({5.0, QStringLiteral("c"), 0});
    t->primeiro();
    QVERIFY(t->nulo(QStringLiteral("NOME")));
}

void TstPlatform::ordemAlfabetica_data()
{
    QTest::addColumn<QStringList>("chegada");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("acento com a letra") << QStringList{"BOLA", "ÁGUA", "ABACATE", "AZUL"}
                                        << QStringList{"ABACATE", "ÁGUA", "AZUL", "BOLA"};
    QTest::newRow("minúscula com a letra")
        << QStringList{"zinco", "ZEBRA", "BOLA", "abacate"} << QStringList{"abacate", "BOLA", "ZEBRA", "zinco"};
    QTest::newRow("cedilha e é") << QStringList{"ESCOLA", "Ébano", "CASA", "ÇAPA", "COCO"}
                                 << QStringList{"ÇAPA", "CASA", "COCO", "Ébano", "ESCOLA"};
    // Textos iguais ficam juntos (as quebras de grupo contam com isso), mesmo entre os que só a caixa separa.
    QTest::newRow("iguais juntos") << QStringList{"AGUA", "BOLA", "agua", "AGUA", "Agua"}
                                   << QStringList{"agua", "Agua", "AGUA", "AGUA", "BOLA"};
    // Zero-padded codes in front of the names make the code decide first, and the name order
    // decide within a code.
    QTest::newRow("grupo e nome") << QStringList{"000002   ABACATE", "000001   zinco", "000001   ÁGUA", "000001   BOLA"}
                                  << QStringList{"000001   ÁGUA", "000001   BOLA", "000001   zinco",
                                                 "000002   ABACATE"};
}

void TstPlatform::ordemAlfabetica()
{
    QFETCH(QStringList, chegada);
    QFETCH(QStringList, ordem);
    QObject dono;
    auto* t = new db::TabelaMemoria(&dono);
    t->campo(QStringLiteral("NOME"), Tipo::Texto, 30).campo(QStringLiteral("LINHA"), Tipo::Inteiro);
    t->recria();
    // LINHA records the arrival position.
    for (int i = 0; i < chegada.size(); ++i)
        t->acrescenta({chegada.at(i), i});
    t->defineOrdem({QStringLiteral("NOME")});
    QStringList nomes;
    for (t->primeiro(); !t->eof(); t->proximo())
        nomes.append(t->texto(QStringLiteral("NOME")));
    QCOMPARE(nomes, ordem);
    QStringList lista = chegada;
    // The standalone name ordering must agree with the table's ordering on every case.
    db::OrdenaNomes(lista);
    QCOMPARE(lista, ordem);
}

void TstPlatform::ordemPorDoisCampos_data()
{
    // O lote como número (as linhas se comparam) ou como texto (só textos: as linhas se ordenam por contagem).
    QTest::addColumn<bool>("loteTexto");
    QTest::newRow("texto e número") << false;
    QTest::newRow("dois textos") << true;
}

// Dois campos, com nulos e empates: o nulo vem antes, os iguais ficam na ordem de chegada.
void TstPlatform::ordemPorDoisCampos()
{
    QFETCH(bool, loteTexto);
    QObject dono;
    auto* t = new db::TabelaMemoria(&dono);
    t->campo(QStringLiteral("NOME"), Tipo::Texto, 30)
        .campo(QStringLiteral("LOTE"), loteTexto ? Tipo::Texto : Tipo::Inteiro, 9)
        .campo(QStringLiteral("LINHA"), Tipo::Inteiro);
    t->recria();
    // The arrivals include ties, a null NOME and a null LOTE. LINHA i keeps each row's arrival
    // index.
    const QList<QVariantList> chegada{{"BOLA", 2}, {"ÁGUA", QVariant()}, {"BOLA", 1}, {"agua", 5},
                                      {"ÁGUA", 3}, {"BOLA", 1},          {QVariant(), 7}};
    for (int i = 0; i < chegada.size(); ++i)
        t->acrescenta({chegada.at(i).at(0), chegada.at(i).at(1), i});
    t->defineOrdem({QStringLiteral("NOME"), QStringLiteral("LOTE")});
    QList<int> linhas;
    for (t->primeiro(); !t->eof(); t->proximo())
        linhas.append(t->valor(QStringLiteral("LINHA")).toInt());
    // Traced: the null NOME (6) comes first. Then agua (3), then ÁGUA with the null lot (1) before
    // ÁGUA lot 3 (4). The two BOLA rows with lot 1 (2, 5) keep their arrival order, and BOLA lot 2
    // (0) comes last.
    QCOMPARE(linhas, (QList<int>{6, 3, 1, 4, 2, 5, 0}));
    // Um filtro depois: a mesma ordem, só as linhas que passam.
    t->defineFiltro([](const db::Linha& l) { return l.texto(QStringLiteral("NOME")) != QLatin1String("agua"); });
    linhas.clear();
    for (t->primeiro(); !t->eof(); t->proximo())
        linhas.append(t->valor(QStringLiteral("LINHA")).toInt());
    // The filter drops only agua (3). The rest keeps the order computed above.
    QCOMPARE(linhas, (QList<int>{6, 1, 4, 2, 5, 0}));

    // Linhas que dividem o texto (sobre o mesmo modelo, como os lotes de um produto), seguidas e separadas, um
    // começo dele sobre os mesmos dados e um igual em outro QString: iguais pelo texto, não pelos dados.
    auto* u = new db::TabelaMemoria(&dono);
    u->campo(QStringLiteral("LOTE"), loteTexto ? Tipo::Texto : Tipo::Inteiro, 9)
        .campo(QStringLiteral("LINHA"), Tipo::Inteiro)
        .campo(QStringLiteral("MODELO"), Tipo::Inteiro)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 30);
    u->recria();
    const QString bolas = QStringLiteral("BOLAS");
    // The second model's NOME is "BOLA", made over the first four characters of bolas without
    // copying, so it shares bolas' data. bolas stays alive until the end of the function.
    u->usaModelos({u->linhaConvertida({{}, {}, {}, bolas}),
                   u->linhaConvertida({{}, {}, {}, QString::fromRawData(bolas.constData(), 4)})},
                  2);
    const auto sobre = [&](int modelo, int lote, int linha) {
        // valorConvertido turns the lot into LOTE's type, which is a number or text depending on
        // the row of data.
        const QVariant proprios[] = {u->valorConvertido(0, lote), linha};
        u->acrescentaSobre(modelo, proprios);
    };
    sobre(0, 3, 0);
    sobre(0, 1, 1);
    u->acrescenta({2, 2, QVariant(), QStringLiteral("BOLA")});
    sobre(0, 2, 3);
    sobre(1, 1, 4);
    u->acrescenta({0, 5, QVariant(), QStringLiteral("BOLA")});
    u->defineOrdem({QStringLiteral("NOME"), QStringLiteral("LOTE")});
    linhas.clear();
    for (u->primeiro(); !u->eof(); u->proximo())
        linhas.append(u->valor(QStringLiteral("LINHA")).toInt());
    // Traced: the BOLA group first, whatever the source. It holds row 5 (lot 0), row 4 (model 1,
    // lot 1) and row 2 (lot 2). Then come the BOLAS rows 1, 3 and 0, by lot 1, 2, 3.
    QCOMPARE(linhas, (QList<int>{5, 4, 2, 1, 3, 0}));
}

void TstPlatform::datasetGravaPeloId()
{
    BancoTeste banco;
    db::Dataset tipos;
    tipos.defineTabela(QStringLiteral("TIPOS"));
    // The SELECT sets the reading order, while defineTabela names the table that insertions, edits
    // and deletions are written to.
    tipos.defineSql(QStringLiteral("SELECT * FROM TIPOS ORDER BY CODIGO"));
    // Each insertion gets its ID from the row count at that moment, so the three inserts get
    // different IDs.
    tipos.aposInserir = [&] { tipos.defineValor(QStringLiteral("ID"), 10 + tipos.totalLinhas()); };
    tipos.abre();
    // The width is read from the database column: TIPOS.NOME has 40.
    QCOMPARE(tipos.campo(QStringLiteral("NOME")).largura, 40);
    for (int c : {3, 1, 2}) {
        tipos.insere();
        tipos.defineValor(QStringLiteral("CODIGO"), c);
        tipos.defineValor(QStringLiteral("NOME"), QStringLiteral("GRUPO %1").arg(c));
        tipos.grava();
    }
    QCOMPARE(banco.conta(QStringLiteral("TIPOS")), 3);

    // reabre runs the SELECT again, so the rows come back sorted by CODIGO.
    tipos.reabre();
    QCOMPARE(codigos(tipos), (QStringList{"1", "2", "3"}));
    QVERIFY(tipos.localiza(QStringLiteral("CODIGO"), 2));
    // The ID is kept so the checks below can query the database for this row alone.
    const int id = tipos.inteiro(QStringLiteral("ID"));
    tipos.edita();
    tipos.defineValor(QStringLiteral("NOME"), QStringLiteral("ALTERADO"));
    tipos.grava();
    QCOMPARE(banco.valor(QStringLiteral("SELECT NOME FROM TIPOS WHERE ID = ?"), {id}).toString(),
             QStringLiteral("ALTERADO"));
    QCOMPARE(banco.conta(QStringLiteral("TIPOS"), QStringLiteral("NOME = 'ALTERADO'")), 1);

    // Deleting removes the database row with that ID. The count falls from 3 to 2.
    tipos.exclui();
    QCOMPARE(banco.conta(QStringLiteral("TIPOS")), 2);
    QCOMPARE(banco.conta(QStringLiteral("TIPOS"), QStringLiteral("ID = ?"), {id}), 0);

    // Uma gravação recusada deixa a edição como estava.
    tipos.insere();
    // The ID copied from the first row in the view duplicates an existing key. The write is
    // refused, and the dataset stays in Inserindo with the values intact, so the user can correct
    // them or cancel.
    tipos.defineValor(QStringLiteral("ID"), tipos.valorNaVista(0, QStringLiteral("ID")));
    QVERIFY_THROWS_EXCEPTION(db::ErroBanco, tipos.grava());
    QCOMPARE(tipos.estado(), db::Registros::Inserindo);
    tipos.cancela();
    QCOMPARE(banco.conta(QStringLiteral("TIPOS")), 2);
}

// Quem guarda uma cópia de uma linha sabe, sem ler os valores, se a linha ainda é aquela: a linha gravada pelo
// formulário ou relida com outros valores deixa de ser a mesma; a cópia guarda os valores antigos.
void TstPlatform::mesmaLinhaDizSeALinhaMudou()
{
    BancoTeste banco;
    for (int c : {1, 2, 3})
        banco.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)", {c, c, QStringLiteral("GRUPO %1").arg(c)});
    db::Dataset tipos;
    tipos.defineTabela(QStringLiteral("TIPOS"));
    // Set before abre, which is when the rows are first read.
    tipos.defineReleituraIncremental();
    tipos.abre();
    QCOMPARE(tipos.totalLinhas(), 3);
    const int nome = tipos.indiceCampo(QStringLiteral("NOME"));
    QList<QVector<QVariant>> copias;
    for (int i = 0; i < 3; ++i) {
        // Each copy matches its own row, and so does a copy of that copy. A copy of row 1 does not
        // match row 0.
        copias.append(tipos.copiaDaLinha(i));
        QVERIFY(tipos.mesmaLinha(i, copias.last()));
        QVERIFY(tipos.mesmaLinha(i, QVector<QVariant>(copias.last()))); // a cópia da cópia também
    }
    QVERIFY(!tipos.mesmaLinha(0, copias.at(1)));

    // Outra estação muda a linha do ID 2; o formulário grava a do ID 3.
    banco.executa("UPDATE TIPOS SET NOME = 'MUDOU' WHERE ID = 2");
    // The reread picks up the other connection's change to ID 2. Writing ID 3 below changes that
    // one too.
    tipos.reabre();
    QVERIFY(tipos.localiza(QStringLiteral("ID"), 3));
    tipos.edita();
    tipos.defineValor(QStringLiteral("NOME"), QStringLiteral("GRAVADO"));
    tipos.grava();
    // IDs 1 to 3 map to copies 0 to 2. Only ID 1 kept its NOME, and every row whose NOME changed
    // must no longer count as the same row.
    for (int i = 0; i < tipos.totalLinhas(); ++i) {
        const int id = tipos.valorCru(i, QStringLiteral("ID")).toInt();
        const QVector<QVariant>& copia = copias.at(id - 1);
        const bool mudou = tipos.valorCru(i, nome) != copia.at(nome);
        QCOMPARE(mudou, id != 1);
        if (mudou)
            QVERIFY2(!tipos.mesmaLinha(i, copia), qPrintable(QString::number(id)));
    }
    // The copies still hold the values from before the changes.
    QCOMPARE(copias.at(1).at(nome).toString(), QStringLiteral("GRUPO 2"));
    QCOMPARE(copias.at(2).at(nome).toString(), QStringLiteral("GRUPO 3"));

    // As linhas de uma tabela em blocos de memória não têm dono: nunca são dadas como as mesmas, e a cópia tem a
    // sua memória, que fica depois de a tabela soltar os blocos.
    db::TabelaMemoria t;
    t.campo(QStringLiteral("A"), db::Tipo::Inteiro).campo(QStringLiteral("B"), db::Tipo::Texto, 20);
    t.recria();
    // With reserved blocks, the row lives in the table's block. copiaDaLinha still returns a
    // separate vector, and mesmaLinha answers false even right after the copy.
    t.reserva(2);
    t.acrescenta({1, QStringLiteral("NO BLOCO")});
    const QVector<QVariant> doBloco = t.copiaDaLinha(0);
    QVERIFY(!t.mesmaLinha(0, doBloco));
    // recomeca followed by a new reserve and a new row reuses the table's storage. The copy taken
    // earlier must still read 1 and "NO BLOCO".
    t.recomeca();
    t.reserva(2);
    t.acrescenta({2, QStringLiteral("OUTRA")});
    QCOMPARE(doBloco, (QVector<QVariant>{1, QStringLiteral("NO BLOCO")}));
}

void TstPlatform::gravacaoAvulsaEsperaALinhaDeOutraConexao()
{
    // Outra conexão, num fio próprio, trava a linha do produto (um lançamento de outra estação em andamento) e
    // confirma depois. A gravação do cadastro, começada antes da confirmação, dá conflito e vai de novo.
    BancoTeste banco;
    banco.executa(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, MEDIO) VALUES (1, '000001', 'UM', 2)"));
    db::Dataset produtos;
    produtos.defineTabela(QStringLiteral("PRODUTOS"));
    produtos.abre();
    // The semaphore makes the main thread wait until the other connection has updated, and so
    // locked, the row. It is released on failure too, so acquire never waits forever.
    QSemaphore travou;
    std::thread outra([&] {
        {
            // The connection is created, used, closed and removed in the thread that uses it,
            // under its own name "outra".
            QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("outra"));
            o.setDatabaseName(banco.caminho());
            o.setUserName(instalacao::Configuracao(QStringLiteral("usuario_banco")));
            o.setPassword(instalacao::Configuracao(QStringLiteral("senha_banco")));
            if (o.open() && o.transaction()) {
                QSqlQuery(QStringLiteral("UPDATE PRODUTOS SET MEDIO = 3 WHERE ID = 1"), o);
                travou.release();
                // The lock is held for 300 ms, so the dataset's write below starts while the row
                // is still locked.
                QThread::msleep(300);
                o.commit();
            } else {
                travou.release();
            }
            // The connection object goes out of scope before removeDatabase, so no handle to
            // "outra" is left when it is removed.
            o.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    });
    travou.acquire();
    produtos.edita();
    produtos.defineValor(QStringLiteral("NOME"), QStringLiteral("DOIS"));
    QString erro;
    try {
        // The write meets the locked row. It is expected to end without an error, with both
        // changes in place: NOME from here and MEDIO 3 from the other connection.
        produtos.grava();
    } catch (const db::Erro& e) {
        erro = e.texto();
    }
    // join waits for the other thread to commit and remove its connection before the checks.
    outra.join();
    QCOMPARE(erro, QString());
    QCOMPARE(banco.valor(QStringLiteral("SELECT NOME FROM PRODUTOS WHERE ID = 1")).toString(), QStringLiteral("DOIS"));
    QCOMPARE(banco.valor(QStringLiteral("SELECT MEDIO FROM PRODUTOS WHERE ID = 1")).toDouble(), 3.0);
}

void TstPlatform::datasetPreencheChaveDoBanco()
{
    BancoTeste banco;
    db::Dataset kits;
    kits.defineTabela(QStringLiteral("KITMASTER"));
    kits.abre();
    // ID is never set. After each write, the dataset holds the ID the database gave the row.
    kits.insere();
    kits.defineValor(QStringLiteral("CODIGO"), QStringLiteral("K1"));
    kits.grava();
    kits.insere();
    kits.defineValor(QStringLiteral("CODIGO"), QStringLiteral("K2"));
    kits.grava();
    QVERIFY(!kits.nulo(QStringLiteral("ID")));
    // The ID in the dataset is the one stored for K2, and the two rows got different IDs.
    QCOMPARE(banco.valor(QStringLiteral("SELECT ID FROM KITMASTER WHERE CODIGO = 'K2'")).toInt(),
             kits.inteiro(QStringLiteral("ID")));
    QCOMPARE(banco.valor(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM KITMASTER")).toInt(), 2);
}

void TstPlatform::textosPerigososIdaEVolta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("apóstrofo") << "D'ÁVILA";
    QTest::newRow("ponto e vírgula e comentário") << "X'; DROP TABLE TIPOS; --";
    QTest::newRow("comentário de bloco") << "/* nada */ 'a'";
    QTest::newRow("curingas") << "50% _ off";
}

void TstPlatform::textosPerigososIdaEVolta()
{
    QFETCH(QString, texto);
    BancoTeste banco;
    db::Dataset tipos;
    tipos.defineTabela(QStringLiteral("TIPOS"));
    tipos.abre();
    tipos.insere();
    tipos.defineValor(QStringLiteral("ID"), 1);
    tipos.defineValor(QStringLiteral("NOME"), texto);
    tipos.grava();
    db::Dataset busca;
    busca.defineTabela(QStringLiteral("TIPOS"));
    // The text is passed as a bound parameter, so its quotes, semicolons and wildcards are matched
    // literally.
    busca.defineSql(QStringLiteral("SELECT * FROM TIPOS WHERE NOME = ?"), {texto});
    busca.abre();
    QCOMPARE(busca.contagem(), 1);
    QCOMPARE(busca.texto(QStringLiteral("NOME")), texto);
    // Exactly one row exists, so the text neither created extra rows nor dropped the table.
    QCOMPARE(banco.conta(QStringLiteral("TIPOS")), 1);
}

void TstPlatform::transacaoTudoOuNada()
{
    BancoTeste banco;
    auto insere = [&](int id) { db::Executa(QStringLiteral("INSERT INTO GENERO (ID, CODIGO) VALUES (?, ?)"), {id, id}); };
    try {
        // The second insert repeats key 1 and throws before confirma. Destroying t without a
        // confirm undoes the first insert as well, which leaves 0 rows.
        db::Transacao t;
        insere(1);
        insere(1); // chave repetida: nada fica
        t.confirma();
        QFAIL("a chave repetida devia falhar");
    } catch (const db::ErroBanco&) {
    }
    QCOMPARE(banco.conta(QStringLiteral("GENERO")), 0);
    // Executa confirms when the lambda returns normally, so both inserts stay.
    db::Transacao::Executa([&](db::Transacao&) {
        insere(1);
        insere(2);
    });
    QCOMPARE(banco.conta(QStringLiteral("GENERO")), 2);
    {
        // Leaving the scope without confirma undoes insert 3, and the count stays 2.
        db::Transacao t;
        insere(3);
    } // sem confirma: desfeita
    QCOMPARE(banco.conta(QStringLiteral("GENERO")), 2);
}

void TstPlatform::enterCaixaAltaVirgula()
{
    QDialog d;
    auto* a = new QLineEdit(&d);
    auto* b = new QLineEdit(&d);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &d);
    // Enter moves the focus along this list: a, then b, then the button.
    ui::OrdemEnter({a, b, ok});
    ui::CaixaAlta(a);
    ui::CaixaAlta(b);
    ui::VirgulaDecimal(b);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("acao x"));
    QCOMPARE(a->text(), QStringLiteral("ACAO X"));
    // Uppercase also applies to text set by code, including accented letters.
    a->setText(QStringLiteral("ação"));
    QCOMPARE(a->text(), QStringLiteral("AÇÃO"));
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b);
    // The decimal-comma box turns the typed point into a comma.
    QTest::keyClicks(b, QStringLiteral("12.5"));
    QCOMPARE(b->text(), QStringLiteral("12,5"));
    // Both Return and the keypad Enter advance the focus.
    QTest::keyClick(b, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), ok);
}

void TstPlatform::aoSairNaoRepeteEPoupaRetornar()
{
    QDialog d;
    auto* campo = new QLineEdit(&d);
    auto* outro = new QLineEdit(&d);
    auto* retornar = new QPushButton(QStringLiteral("Retornar"), &d);
    int vezes = 0;
    // The action runs when campo loses the focus, except when the focus moves to one of the listed
    // widgets.
    ui::AoSair(
        campo,
        [&] {
            ++vezes;
            // Uma mensagem tira o foco; o campo volta a tê-lo sem rodar de novo.
            outro->setFocus();
            campo->setFocus();
        },
        {retornar});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    campo->setFocus();
    outro->setFocus();
    QCOMPARE(vezes, 1);
    // The focus is back on campo at this point, and leaving it for Retornar does not run the
    // action.
    retornar->setFocus();
    QCOMPARE(vezes, 1);
}

void TstPlatform::campoLigadoGravaAoPost()
{
    BancoTeste banco;
    banco.executa(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME, VALOR) VALUES (1, 1, 'A', 2.5)"));
    db::Dataset tipos;
    tipos.defineTabela(QStringLiteral("TIPOS"));
    tipos.abre();
    QDialog d;
    auto* nome = new QLineEdit(&d);
    auto* valor = new QLineEdit(&d);
    ui::LigaCampo(nome, &tipos, QStringLiteral("NOME"));
    ui::LigaCampo(valor, &tipos, QStringLiteral("VALOR"));
    QCOMPARE(nome->text(), QStringLiteral("A"));
    // The bound box shows the number with a decimal comma.
    QCOMPARE(valor->text(), QStringLiteral("2,5"));
    // The box's limit is taken from the column width, 40.
    QCOMPARE(ui::LimiteCaracteres(nome), 40);
    d.show();
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("B"));
    // One typed key already puts the dataset into Editando.
    QCOMPARE(tipos.estado(), db::Registros::Editando);
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("7,25"));
    // grava writes the text of both bound boxes. The value box gives "7,25", which is stored as
    // 7.25.
    tipos.grava();
    QCOMPARE(banco.valor(QStringLiteral("SELECT NOME FROM TIPOS")).toString(), QStringLiteral("AB"));
    QCOMPARE(banco.valor(QStringLiteral("SELECT VALOR FROM TIPOS")).toDouble(), 7.25);
    // Texto que não é número: a gravação falha com a mensagem de conversão.
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("x"));
    // A text that is not a number fails at grava with the conversion error. cancela then puts the
    // stored 7,25 back in the box.
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, tipos.grava());
    tipos.cancela();
    QCOMPARE(valor->text(), QStringLiteral("7,25"));
}

void TstPlatform::limiteContaCaracteres_data()
{
    // Caixas de 40 caracteres (TIPOS.NOME): 40 pontos de código, em caracteres inteiros como quem lê os vê; um emoji
    // é um ponto e duas metades num QString.
    QTest::addColumn<QString>("caixa");   // simples, ligada (campo do registro), combo (editor ligado)
    QTest::addColumn<QString>("modo");    // tecla, metodo (método de entrada), colar
    QTest::addColumn<QString>("antes");   // o texto na caixa (na ligada e no combo, o gravado na linha)
    QTest::addColumn<int>("cursor"); // em posições do QString; -1: no fim
    QTest::addColumn<QString>("entra");
    QTest::addColumn<QString>("esperado");
    // Per the comment above, this emoji is one code point but two halves in the QString. The cases
    // below show the limit counts it once.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString a39(39, QLatin1Char('A'));
    struct Caso
    {
        const char* nome;
        const char* modo;
        QString antes;
        int cursor;
        QString entra;
        QString esperado;
    };
    // The 33- and 38-letter prefixes leave exactly 7 and 2 code points free, which is the size of
    // a family and of a flag.
    const QString a33(33, QLatin1Char('A')), a38(38, QLatin1Char('A'));
    const QString composto = QStringLiteral("é");
    const QList<Caso> casos{
        {"bandeira nos dois últimos lugares", "tecla", a38, -1, kBandeira, a38 + kBandeira},
        {"bandeira no último lugar recusa", "metodo", a39, -1, kBandeira, a39},
        {"tom de pele na caixa cheia recusa e o emoji fica", "tecla", a39 + kPolegar, -1, kTomDePele, a39 + kPolegar},
        {"família nos sete últimos lugares", "metodo", a33, -1, kFamilia, a33 + kFamilia},
        {"família que não cabe recusa", "tecla", a33 + QLatin1Char('A'), -1, kFamilia, a33 + QLatin1Char('A')},
        {"acento combinado na caixa cheia compõe", "tecla", a39 + QLatin1Char('e'), -1, kAgudo, a39 + composto},
        {"é decomposto conta um", "metodo", a39, -1, kEDecomposto, a39 + composto},
        {"colado cortado em bandeiras inteiras", "colar", QStringLiteral("A"), -1, kBandeira.repeated(21),
         QStringLiteral("A") + kBandeira.repeated(19)},
        {"colado com família no fim fica sem ela", "colar", a33, -1, QStringLiteral("B") + kFamilia,
         a33 + QStringLiteral("B")},
        {"colado decomposto maior que o limite do Qt", "colar", QString(), -1, kJamos.repeated(45),
         QStringLiteral("각").repeated(40)},
        {"emoji no último lugar", "tecla", a39, -1, emoji, a39 + emoji},
        {"emoji no último lugar pelo método de entrada", "metodo", a39, -1, emoji, a39 + emoji},
        {"emoji depois de emoji", "tecla", a39.left(38) + emoji, -1, emoji, a39.left(38) + emoji + emoji},
        {"caixa cheia com emoji no fim recusa", "tecla", a39 + emoji, -1, QStringLiteral("B"), a39 + emoji},
        {"caixa cheia recusa o emoji", "metodo", a39 + QLatin1Char('A'), -1, emoji, a39 + QLatin1Char('A')},
        {"colado maior cortado por caracteres", "colar", QString(), -1, emoji.repeated(45), emoji.repeated(40)},
        {"colado no meio", "colar", QStringLiteral("XY"), 1, QStringLiteral("B") + emoji.repeated(44),
         QStringLiteral("XB") + emoji.repeated(37) + QStringLiteral("Y")},
    };
    // Every case runs on each of the three box kinds, so each behaviour is checked on a plain box,
    // a bound box and a combo editor.
    for (const char* caixa : {"simples", "ligada", "combo"})
        for (const Caso& c : casos)
            QTest::addRow("%s: %s", caixa, c.nome)
                << caixa << c.modo << c.antes << c.cursor << c.entra << c.esperado;
}

void TstPlatform::limiteContaCaracteres()
{
    QFETCH(QString, caixa);
    QFETCH(QString, modo);
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, entra);
    QFETCH(QString, esperado);
    BancoTeste banco;
    // The starting text is stored in the row, so the bound boxes show it through the binding.
    banco.executa(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME, VALOR) VALUES (1, 1, ?, 0)"), {antes});
    db::Dataset tipos;
    tipos.defineTabela(QStringLiteral("TIPOS"));
    tipos.abre();
    QDialog d;
    QLineEdit* alvo = nullptr;
    // An editable combo bound to the field is tested through its inner line edit.
    if (caixa == QLatin1String("combo")) {
        auto* combo = new QComboBox(&d);
        combo->setEditable(true);
        ui::LigaCampo(combo, &tipos, QStringLiteral("NOME"));
        alvo = combo->lineEdit();
    } else {
        alvo = new QLineEdit(&d);
        if (caixa == QLatin1String("ligada")) {
            ui::LigaCampo(alvo, &tipos, QStringLiteral("NOME"));
        } else {
            // The plain box gets only the limit of 40, and its text is set by hand.
            ui::LimitaCaracteres(alvo, 40);
            alvo->setText(antes);
        }
    }
    // O que estava gravado aparece inteiro.
    QCOMPARE(alvo->text(), antes);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    alvo->setFocus();
    // A cursor of -1 means the end. In "colado no meio" the cursor sits at 1 in "XY", so 38 points
    // remain for "B" plus 37 of the 44 emoji.
    alvo->setCursorPosition(cursor < 0 ? int(antes.size()) : cursor);
    QSignalSpy editado(alvo, &QLineEdit::textEdited);
    entraPor(alvo, modo, entra);
    QCOMPARE(alvo->text(), esperado);
    // Recusado, não conta como edição (a linha não entra em edição por uma tecla que não entrou).
    QCOMPARE(editado.isEmpty(), esperado == antes);
    // The plain box has no row behind it, so the checks end here.
    if (caixa == QLatin1String("simples"))
        return;
    // The row is in edit only when the text actually changed, and writing it stores exactly what
    // the box shows.
    QCOMPARE(tipos.estado() == db::Registros::Editando, esperado != antes);
    if (tipos.estado() == db::Registros::Editando)
        tipos.grava();
    // O gravado é o que a caixa mostra.
    QCOMPARE(banco.valor(QStringLiteral("SELECT NOME FROM TIPOS")).toString(), esperado);
}

void TstPlatform::mascaraDeData_data()
{
    QTest::addColumn<QString>("digitado"); // teclas na caixa, por cima de "05/05/20"; vazio: apaga tudo
    QTest::addColumn<QString>("texto");    // o texto da máscara para ler como data
    QTest::addColumn<QDate>("gravada");    // inválida: nada gravado (nulo ou recusado)
    QTest::addColumn<QString>("erro");
    // Each case types over "05/05/20". gravada invalid means either a null date or a refused
    // write.
    QTest::newRow("dois algarismos em tudo") << "010206"
                                             << "01/02/06" << QDate(2006, 2, 1) << "";
    QTest::newRow("dia e mês de um algarismo") << "1/2/06"
                                               << "1/2/06" << QDate(2006, 2, 1) << "";
    QTest::newRow("ano de um algarismo") << "01026"
                                         << "01/02/6_" << QDate() << "'01/02/6_' não é uma data válida";
    QTest::newRow("sem o ano") << "0102"
                               << "01/02/__" << QDate() << "'01/02/__' não é uma data válida";
    // All the slots are filled but the date does not exist, so the mask is complete. The refusal
    // comes only from grava.
    QTest::newRow("31 de fevereiro") << "310226"
                                     << "31/02/26" << QDate() << "'31/02/26' não é uma data válida";
    // Backspace over the whole selection leaves "//", with no '_', so the box counts as empty
    // rather than incomplete, and the date is written as null.
    QTest::newRow("vazia") << ""
                           << "//" << QDate() << "";
}

void TstPlatform::mascaraDeData()
{
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    QFETCH(QDate, gravada);
    QFETCH(QString, erro);
    // The current time is fixed for the whole test and cleared at its end.
    db::FixaAgora(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    db::TabelaMemoria t;
    t.campo(QStringLiteral("DATA"), Tipo::Data);
    t.recria();
    t.acrescenta({QDate(2020, 5, 5)});
    t.primeiro();
    QDialog d;
    auto* caixa = new QLineEdit(&d);
    ui::MascaraData(caixa);
    ui::LigaCampo(caixa, &t, QStringLiteral("DATA"));
    auto* outra = new QLineEdit(&d);
    // The stored date 2020-05-05 shows as 05/05/20.
    QCOMPARE(caixa->text(), QStringLiteral("05/05/20"));
    d.show();
    caixa->setFocus();
    caixa->selectAll();
    if (digitado.isEmpty())
        QTest::keyClick(caixa, Qt::Key_Backspace);
    else
        QTest::keyClicks(caixa, digitado);
    QCOMPARE(ui::TextoDaMascara(caixa), texto);
    // A '_' left in the mask marks it as half filled.
    const bool incompleta = texto.contains(QLatin1Char('_'));
    QCOMPARE(ui::MascaraIncompleta(caixa), incompleta);
    // A recusa das telas: só a caixa pela metade mostra a mensagem e recebe o foco.
    outra->setFocus();
    // With the focus elsewhere, the refusal still finds the incomplete box. It reports the message
    // and moves the focus back to that box only when it is incomplete.
    QCOMPARE(ui::RecusaDataIncompleta({outra, caixa}), incompleta);
    QCOMPARE(m_interacao->erros(), incompleta ? QStringList{erro} : QStringList{});
    QCOMPARE(d.focusWidget(), incompleta ? caixa : outra);
    // A caixa ligada grava pelo mesmo texto: pela metade, a gravação falha com a mensagem da data.
    try {
        // The typing put the row into edit. grava reads the same mask text, so an incomplete or
        // impossible date throws ErroConversao with the message in erro.
        t.grava();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(t.valor(QStringLiteral("DATA")).toDate(), gravada);
    } catch (const db::ErroConversao& e) {
        QCOMPARE(e.texto(), erro);
    }
    db::FixaAgora({});
}

void TstPlatform::mascaraGuardaCaracteresInteiros_data()
{
    // Cada posição da máscara de data guarda um algarismo inteiro: o que não é algarismo não entra, nem pela metade.
    QTest::addColumn<QString>("entra");
    QTest::addColumn<QString>("texto"); // o texto da máscara para ler como data
    // The flag between the digits is dropped whole, and the six digits fill the mask.
    QTest::newRow("bandeira entre os algarismos") << "01" + kBandeira + "0226"
                                                  << "01/02/26";
    // The accent on the 1 is dropped while the 1 itself is kept, which gives 1, 2, 0, 2, 2, 6.
    QTest::newRow("acento combinado num algarismo") << "1" + kAgudo + "20226"
                                                    << "12/02/26";
    QTest::newRow("família unida por ZWJ") << kFamilia + "010226"
                                           << "01/02/26";
    // The digit outside the basic plane is dropped whole. The next five digits shift left and
    // leave the last slot empty.
    QTest::newRow("algarismo fora do plano básico") << QStringLiteral("\U0001D7CF") + "10226"
                                                    << "10/22/6_";
}

void TstPlatform::mascaraGuardaCaracteresInteiros()
{
    QFETCH(QString, entra);
    QFETCH(QString, texto);
    // Each way of entering text gets a fresh dialog and box, starting with the cursor at position
    // 0.
    for (const QString modo : {"tecla", "metodo", "colar"}) {
        QDialog d;
        auto* caixa = new QLineEdit(&d);
        ui::MascaraData(caixa);
        d.show();
        caixa->setFocus();
        caixa->setCursorPosition(0);
        entraPor(caixa, modo, entra);
        QVERIFY2(ui::TextoDaMascara(caixa) == texto, qPrintable(modo));
    }
}

void TstPlatform::gradeSegueLinhaAtual()
{
    QObject dono;
    auto* t = tabelaItens(&dono);
    for (const char* c : {"A", "B", "C"})
        t->acrescenta({QString::fromLatin1(c), QString(), 1.0, 1});
    t->primeiro();
    QTableView grade;
    // One column, CODIGO, under the header "Codigo" and 70 wide.
    ui::LigaGrade(&grade, t, {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 70}});
    QCOMPARE(grade.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
    QCOMPARE(grade.model()->rowCount(), 3);
    // The grid follows the table: locating C makes row 2 (counting from 0) current.
    t->localiza(QStringLiteral("CODIGO"), QStringLiteral("C"));
    QCOMPARE(grade.currentIndex().row(), 2);
    // It also works the other way: choosing grid row 1 moves the table to B, which is record 2 in
    // the table's numbering from 1.
    grade.setCurrentIndex(grade.model()->index(1, 0));
    QCOMPARE(t->texto(QStringLiteral("CODIGO")), QStringLiteral("B"));
    QCOMPARE(grade.model()->data(grade.model()->index(0, 0)).toString(), QStringLiteral("A"));
    QCOMPARE(t->recNo(), 2);
}

void TstPlatform::protegidoMostraOErro()
{
    // Protegido catches the db::ErroBanco and hands its text to the installed interaction, where
    // erros() can read it.
    Protegido([] { throw db::ErroBanco(QStringLiteral("violação de chave")); });
    QCOMPARE(m_interacao->erros(), QStringList{QStringLiteral("violação de chave")});
}

void TstPlatform::segundaInstanciaTrazAPrimeira()
{
    // The process id in the title keeps concurrent test runs from seeing each other.
    const QString titulo = "Quorvel teste " + QString::number(QCoreApplication::applicationPid());
    InstanciaUnica primeira(titulo);
    QVERIFY(!primeira.jaExiste());
    QWidget janela;
    primeira.defineJanela(&janela);
    QSignalSpy pedidos(&primeira, &InstanciaUnica::pedidoDeFrente);
    // The second instance with the same title sees the first one, and the first receives
    // pedidoDeFrente within 3 seconds.
    InstanciaUnica segunda(titulo);
    QVERIFY(segunda.jaExiste());
    QVERIFY(pedidos.wait(3000));
    // Outro título (outro programa) não é a mesma instância.
    InstanciaUnica outra(titulo + " 2");
    QVERIFY(!outra.jaExiste());
    // Outra pasta de instalação do mesmo usuário roda ao lado.
    const QByteArray pastaAntes = qgetenv("TARQUEN_DIR");
    QTemporaryDir outraInstalacao;
    // A different TARQUEN_DIR with the same title gives a separate instance: the first one there
    // does not exist yet, and the second one there does.
    qputenv("TARQUEN_DIR", outraInstalacao.path().toUtf8());
    InstanciaUnica aoLado(titulo);
    QVERIFY(!aoLado.jaExiste());
    InstanciaUnica segundaAoLado(titulo);
    QVERIFY(segundaAoLado.jaExiste());
    qputenv("TARQUEN_DIR", pastaAntes);
}

QUORVEL_TESTE(TstPlatform)
#include "tst_platform.moc"
