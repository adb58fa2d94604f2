// As etiquetas pequenas (TFormEtiqsimples / TFormEtiqSimpQui) e as da Argox (TFormEtiqueta2 / TFormArgQui):
// repetições, textos, página e os símbolos lidos pelo zbarimg.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Leitura.h"
#include "Testes.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "labels/UnitAjuEti2.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta2.h"
#include "registers/UnitLcProd.h"
#include "reports/Lancador.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using relatorio::Documento;
using relatorio::Px;

namespace {

// Gathers every item with the given name, page by page and in each page's item order, so index 0
// is the first row printed; an unknown name yields an empty list, which the tests use both for
// positions and for counts.
QList<relatorio::Item> itens(const Documento& d, const QString& nome)
{
    QList<relatorio::Item> r;
    for (const auto& p : d.paginas)
        for (const auto& it : p.itens)
            if (it.nome == nome)
                r.append(it);
    return r;
}

// As posições de cada página da Argox: "código" de cada uma das três.
QList<QStringList> tiras(const Documento& d)
{
    QList<QStringList> r;
    // One list per page, even when a page has no Codigo items; entries are grouped by slot (all
    // Codigo1 texts, then Codigo2, then Codigo3), so a normal Argox page reads as its three codes
    // from left to right.
    for (int p = 0; p < d.contagem(); ++p) {
        QStringList t;
        for (const QString n : {"1", "2", "3"})
            for (const auto& it : d.paginas.at(p).itens)
                if (it.nome == "Codigo" + n)
                    t.append(it.texto);
        r.append(t);
    }
    return r;
}

} // namespace

// Each test slot gets a fresh interaction recorder, session, seeded test database and TTabela from
// init, and loses them in cleanup, so no test sees rows or files written by another.
class TstPequenas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function: the dialog and print interceptor is installed first, the
    // session is reset, and the label products are seeded before the TTabela is built.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        m_banco = std::make_unique<BancoTeste>();
        ProdutosEtiqueta(*m_banco);
        m_tabela = std::make_unique<TTabela>();
    }
    void cleanup()
    {
        // Released in the reverse order of creation in init: the table first, then the database.
        m_tabela.reset();
        m_banco.reset();
    }

    void simplesAbreEConfirma();
    void simplesRepeteOUltimoNaLinha();
    void simplesTextos();
    void simplesPosicoesDoArquivo();
    void simplesSimbolosSeLeem_data();
    void simplesSimbolosSeLeem();
    void argoxAbreComOExemplo();
    void argoxTiras_data();
    void argoxTiras();
    void argoxTextosEPagina();
    void argoxSimbolosSeLeem_data();
    void argoxSimbolosSeLeem();
    void argoxCaixaDeCopias();
    void argoxBuscas();

private:
    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
};

// Checks the simple-label dialog's defaults and then prints on A4; BitBtn3 must open only
// FormAjuEti2, as recorded by m_i->formularios().
void TstPequenas::simplesAbreEConfirma()
{
    TFormEtiqsimples f;
    QCOMPARE(f.windowTitle(), QString(".: Etiquetas Simples"));
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QCOMPARE(f.Edit2->text(), QString("ABC-12"));
    QCOMPARE(f.RadioGroup2->itemIndex(), 0);
    QVERIFY(f.findChild<QLabel*>("Label3")->text() == "Pimaco A4251 tamanho 21,2 X 38,2");
    f.BitBtn3->click();
    QCOMPARE(m_i->formularios(), QStringList{"FormAjuEti2"});
    f.RadioGroup2->setItemIndex(1);
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn2->click(); }, "pequenas");
    QCOMPARE(d.papel.id(), QPageSize::A4);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    // Seis produtos: uma linha de cinco e outra com o sexto cinco vezes.
    QCOMPARE(d.textosDe("Nome5"), (QStringList{"LIVRO", "CADERNO"}));
    QCOMPARE(d.textosDe("Nome2"), (QStringList{"BORRACHA", "CADERNO"}));
}

void TstPequenas::simplesRepeteOUltimoNaLinha()
{
    // A seventh product with code ZZ-1 must become the default upper bound in Edit2, as the next
    // check expects.
    m_banco->executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (7, 'ZZ-1', 'ULTIMO', 1)");
    TFormEtiqsimples f;
    QCOMPARE(f.Edit2->text(), QString("ZZ-1"));
    const Documento d = Previa(*m_i, [&] { f.BitBtn2->click(); });
    // Sete produtos: a segunda linha tem o sexto e o sétimo, que se repete nas posições 3 a 5.
    QCOMPARE(d.textosDe("Nome1"), (QStringList{"PARAFUSO SEXTAV", "CADERNO"}));
    for (const QString n : {"2", "3", "4", "5"})
        QCOMPARE(d.textosDe("Nome" + n).last(), QString("ULTIMO"));
    // Row two starts with the sixth product, so Preco1's last text is its 3,99, and Preco2's
    // second text is the new product's price of 1.
    QCOMPARE(d.textosDe("Preco1").last(), QString("R$ 3,99"));
    QCOMPARE(d.textosDe("Preco2"), (QStringList{"R$ 100,00", "R$ 1,00"}));
}

void TstPequenas::simplesTextos()
{
    TFormEtiqsimples f;
    // The range from the coffee code to the book code covers just two products, so each Preco and
    // Nome slot has one text.
    f.Edit1->setText("7891234567895");
    f.Edit2->setText("9780201379624");
    const Documento d = Previa(*m_i, [&] { f.BitBtn2->click(); });
    // 0,5 com o zero antes da vírgula; sem preço, zero; nome cortado em 15.
    QCOMPARE(d.textosDe("Preco1"), QStringList{"R$ 0,50"});
    QCOMPARE(d.textosDe("Preco2"), QStringList{"R$ 0,00"});
    QCOMPARE(d.textosDe("Nome1"), QStringList{"CAFE TORRADO"});
    QCOMPARE(d.papel.id(), QPageSize::Letter);
    // Sem arquivo: banda de 80 pixels, esquerdas 1, 150, 300, 450, 600, margem de cima de 12 mm.
    const auto nome3 = itens(d, "Nome3").first();
    // Left and top are the default offsets in pixels plus the 10 mm left and 12 mm top margins;
    // the bars start at the next 300 dpi dot from the same left.
    QCOMPARE(nome3.ret.left(), 10 + Px(300));
    QCOMPARE(nome3.ret.top(), 12 + Px(10));
    QCOMPARE(itens(d, "Barras3").first().ret.left(), NoPontoSeguinte(10 + Px(300), 300));
}

void TstPequenas::simplesPosicoesDoArquivo()
{
    // The folder is created first so that the layout file can be written into it.
    QDir().mkpath(instalacao::PastaQuorvel());
    // As linhas 6 e 7 não mudam nada; a 8 é a margem de cima.
    arquivo::GravaLinhas(instalacao::ArquivoEtiqueta2(), {"57", "4", "109", "x", "322", "428", "0", "-999999", "15"});
    TFormEtiqsimples f;
    const Documento d = Previa(*m_i, [&] { f.BitBtn2->click(); });
    // Reading the file as band height, then five left positions: 4 for slot 1, "x" falls back to
    // 300 for slot 3, and 428 for slot 5.
    QCOMPARE(itens(d, "Nome1").first().ret.left(), 10 + Px(4));
    QCOMPARE(itens(d, "Nome3").first().ret.left(), 10 + Px(300)); // "x": o padrão
    QCOMPARE(itens(d, "Barras5").first().ret.left(), NoPontoSeguinte(10 + Px(428), 300));
    const auto n1 = itens(d, "Nome1");
    QCOMPARE(n1.at(0).ret.top(), 15 + Px(10));
    QCOMPARE(n1.at(1).ret.top() - n1.at(0).ret.top(), Px(57));
}

void TstPequenas::simplesSimbolosSeLeem_data()
{
    QTest::addColumn<bool>("doDialogo");
    QTest::addColumn<bool>("a4");
    QTest::newRow("padrões do relatório, Carta") << false << false;
    QTest::newRow("padrões do relatório, A4") << false << true;
    QTest::newRow("padrões do diálogo, Carta") << true << false;
    QTest::newRow("padrões do diálogo, A4") << true << true;
}

void TstPequenas::simplesSimbolosSeLeem()
{
    QFETCH(bool, doDialogo);
    QFETCH(bool, a4);
    ProdutosParidades(*m_banco);
    ProdutosDeTodosOsTamanhos(*m_banco);
    const QStringList codigos = TodosOsCodigos(true);
    if (doDialogo) {
        TFormAjuEti2 ajuste; // "Confirmar" sem mudar nada grava os padrões do diálogo
        ajuste.BitBtn1->click();
    }
    TFormEtiqsimples f;
    f.RadioGroup2->setItemIndex(a4 ? 1 : 0);
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn2->click(); }, QString("pequenas-%1").arg(QTest::currentDataTag()));
    QCOMPARE(d.contagem(), 1);
    // 56 produtos, cinco por linha: a décima segunda linha repete o último. Sempre Code 39, também os EAN-13.
    QStringList esperado;
    // Sixty slots make twelve rows of five; std::min clamps indices 56 to 59 to the last code,
    // e.g. i = 58 reads codigos.at(55).
    for (int i = 0; i < 60; ++i)
        esperado.append("CODE-39:" + codigos.at(std::min(i, int(codigos.size()) - 1)));
    // A página impressa a 300 pontos por polegada, como a imprime uma laser: cada símbolo se lê no seu lugar.
    QString contagem;
    const QStringList faltas = FaltasDeLeitura(LeImpresso(d, 300), {esperado}, contagem);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(contagem));
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    QCOMPARE(TextosSobreBarras(d, 0).join(" / "), QString());
    QCOMPARE(FaltasDeSilencio(d, 0, esperado).join(" / "), QString());
}

void TstPequenas::argoxAbreComOExemplo()
{
    TFormEtiqueta2 f;
    QCOMPARE(f.windowTitle(), QString("Etiquetas Codigo de Barra / Impressora ARGOX"));
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QCOMPARE(f.Edit2->text(), QString("ABC-12"));
    QCOMPARE(f.Edit3->text(), QString("1"));
    QCOMPARE(f.Edit3->accessibleName(), QString("Quatidade de Etiqueta de cada"));
    // O exemplo desenhado na figura, ampliado com margens, se lê.
    const QImage figura = f.Image2->pixmap().toImage();
    QCOMPARE(figura.size(), QSize(105, 73));
    // The 105 x 73 figure is scaled 4x to 420 x 292 and drawn 40 px in from the left on a 500 px
    // white canvas, leaving white space on both sides for the reader.
    QImage leitura(105 * 4 + 80, 73 * 4, QImage::Format_RGB32);
    leitura.fill(Qt::white);
    QPainter(&leitura).drawImage(QPoint(40, 0), figura.scaled(105 * 4, 73 * 4));
    QCOMPARE(LeCodigos(leitura), QStringList{"EAN-13:" + TFormEtiqueta2::CodigoExemplo});
}

void TstPequenas::argoxTiras_data()
{
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("copias");
    QTest::addColumn<QList<QStringList>>("esperado");
    QTest::newRow("um produto, uma cópia") << "000012"
                                           << "1" << QList<QStringList>{{"000012", "000012", "000012"}};
    QTest::newRow("dois produtos, duas cópias: a quarta etiqueta três vezes")
        << "000100"
        << "2" << QList<QStringList>{{"000012", "000012", "000100"}, {"000100", "000100", "000100"}};
    QTest::newRow("quatro etiquetas") << "4006381333932"
                                      << "0" << QList<QStringList>{};
    QTest::newRow("vazio vira 1") << "000100"
                                  << "" << QList<QStringList>{{"000012", "000100", "000100"}};
}

void TstPequenas::argoxTiras()
{
    QFETCH(QString, ate);
    QFETCH(QString, copias);
    QFETCH(QList<QStringList>, esperado);
    TFormEtiqueta2 f;
    f.Edit2->setText(ate);
    f.Edit3->setText(copias);
    // Previa runs the click and returns the document that the intercepted preview received.
    const Documento d = Previa(*m_i, [&] { f.BitBtn2->click(); });
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // Zero copies: the box keeps "0" and the preview gets a single page with no items.
    if (esperado.isEmpty()) {
        QCOMPARE(f.Edit3->text(), QString("0"));
        QCOMPARE(d.contagem(), 1);
        QCOMPARE(d.paginas.at(0).itens.size(), 0);
    } else {
        QCOMPARE(tiras(d), esperado);
    }
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstPequenas::argoxTextosEPagina()
{
    // The longer name must come out cut, as the Nome1 check below expects.
    m_banco->executa("UPDATE PRODUTOS SET NOME = 'PARAFUSO SEXTAVADO INOX 3/8 POL' WHERE CODIGO = '000012'");
    TFormEtiqueta2 f;
    f.Edit2->setText("000100");
    f.Edit3->setText("3");
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn2->click(); }, "argox");
    QCOMPARE(tiras(d), (QList<QStringList>{{"000012", "000012", "000012"}, {"000100", "000100", "000100"}}));
    QCOMPARE(d.textosDe("Nome1").first(), QString("PARAFUSO SEXTAVADO INOX"));
    QCOMPARE(d.textosDe("Preco2").first(), QString("R$ 12,50"));
    // Marca appears once per strip, and there are two strips here.
    QCOMPARE(d.textosDe("Marca").size(), 2);
    // A página é a tira: 114,56 x 21,70 mm; o preço à direita de 108, 236 e 372 pixels.
    QCOMPARE(d.tamanho.width(), 114.56);
    QCOMPARE(d.tamanho.height(), 21.70);
    const auto preco = itens(d, "Preco3").first();
    QCOMPARE(preco.alinhamento, relatorio::Alinhamento::Direita);
    // Only the left edge is checked for the right-aligned price: 2 mm from the strip edge plus the
    // 372 px offset.
    QCOMPARE(preco.ret.left(), 2 + Px(372));
    QCOMPARE(preco.fonte.pontos, 12.0);
    QVERIFY(preco.fonte.negrito);
    // As barras no primeiro ponto da impressora (203 por polegada) a partir do desenho, até a borda dele.
    const double x = NoPontoSeguinte(2 + Px(140), 203);
    QCOMPARE(itens(d, "Barras2").first().ret, QRectF(x, 1 + Px(27), 2 + Px(140 + 120) - x, Px(14)));
}

void TstPequenas::argoxSimbolosSeLeem_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<int>("copias");
    QTest::addColumn<QStringList>("etiquetas"); // as etiquetas, de três em três (vazia: todos os códigos)
    // "$" and "X-" are the first and last codes of the full list, which the test checks before
    // using it.
    QTest::newRow("todos os tamanhos, uma cópia") << "$"
                                                  << "X-" << 1 << QStringList();
    QTest::newRow("14 caracteres, três lado a lado")
        << "KX3-7.Q2W9B5ZZ"
        << "KX3-7.Q2W9B5ZZ" << 3 << QStringList(3, "KX3-7.Q2W9B5ZZ");
    QTest::newRow("EAN-13 depois de um de 14 caracteres")
        << "12345678901234"
        << "2345678" << 1 << QStringList{"12345678901234", "1789123456787", "2345678"};
}

void TstPequenas::argoxSimbolosSeLeem()
{
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(int, copias);
    QFETCH(QStringList, etiquetas);
    ProdutosParidades(*m_banco);
    ProdutosDeTodosOsTamanhos(*m_banco);
    // The page count below is an integer division: with 58 entries, 58 / 3 = 19 strips, and the
    // loop reads entries 0 to 56.
    if (etiquetas.isEmpty()) {
        // 56 etiquetas em tiras de três: 19 tiras, a última com a 56ª duas vezes.
        etiquetas = TodosOsCodigos(true);
        QCOMPARE(etiquetas.first(), de);
        QCOMPARE(etiquetas.last(), ate);
        etiquetas += QStringList(2, etiquetas.last());
    }
    TFormEtiqueta2 f;
    f.Edit1->setText(de);
    f.Edit2->setText(ate);
    f.Edit3->setText(QString::number(copias));
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn2->click(); }, QString("argox-%1").arg(QTest::currentDataTag()));
    QCOMPARE(d.contagem(), etiquetas.size() / 3);
    QList<QStringList> esperado;
    for (int p = 0; p < d.contagem(); ++p) {
        esperado.append(QStringList());
        for (int k = 0; k < 3; ++k)
            esperado.last().append(LidoDaEtiqueta(etiquetas.at(3 * p + k), "CODE-93"));
    }
    // Cada tira impressa a 203 pontos por polegada, a resolução da impressora de etiquetas.
    QString contagem;
    const QStringList faltas = FaltasDeLeitura(LeImpresso(d, 203), esperado, contagem);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(contagem));
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    // Each strip is its own page, so overlap and quiet-zone checks run per page against that
    // strip's three readings.
    for (int p = 0; p < d.contagem(); ++p) {
        QCOMPARE(TextosSobreBarras(d, p).join(" / "), QString());
        QCOMPARE(FaltasDeSilencio(d, p, esperado.at(p)).join(" / "), QString());
    }
}

// Typing "1a2" must drop the letter, and the box must stop at four digits: "1" followed by "23456"
// becomes "1234".
void TstPequenas::argoxCaixaDeCopias()
{
    TFormEtiqueta2 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.Edit3->setFocus();
    f.Edit3->selectAll();
    QTest::keyClicks(f.Edit3, "1a2");
    QCOMPARE(f.Edit3->text(), QString("12"));
    QTest::keyClick(f.Edit3, Qt::Key_Backspace);
    QCOMPARE(f.Edit3->text(), QString("1"));
    QTest::keyClicks(f.Edit3, "23456");
    QCOMPARE(f.Edit3->text(), QString("1234"));
}

void TstPequenas::argoxBuscas()
{
    // A busca escolhe pelo nome; o código volta para a caixa. Sem escolha, vale a linha atual da tabela.
    m_i->roteiros["FormLcPro"] = [](QDialog& d) {
        auto& b = static_cast<TFormLcPro&>(d);
        b.Edit1->setText("CADERNO");
        b.accept();
        return d.result();
    };
    TFormEtiqueta2 f;
    f.Edit1->clear();
    f.SpeedButton1->click();
    QCOMPARE(f.Edit1->text(), QString("ABC-12"));
    // The second script filters to nothing; the session's selected code stays empty and Edit2 is
    // expected to show 000012.
    m_i->roteiros["FormLcPro"] = [](QDialog& d) {
        auto& b = static_cast<TFormLcPro&>(d);
        b.Edit1->setText("NAO HA");
        b.accept();
        return d.result();
    };
    f.SpeedButton2->click();
    QCOMPARE(sessao::CodigoSelecionado, QString());
    QCOMPARE(f.Edit2->text(), QString("000012"));
    // Both search buttons opened FormLcPro, recorded in the order they were clicked.
    QCOMPARE(m_i->formularios(), (QStringList{"FormLcPro", "FormLcPro"}));
}

QUORVEL_TESTE(TstPequenas)
#include "tst_pequenas.moc"
