// Posição do estoque (TFormImpRap / TFormRapQui) e os auxiliares comuns dos lançadores.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "db/Conversao.h"
#include "memtable/TabelaMemoria.h"
#include "reports/PosicaoEstoque.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "reports/UnitImpRap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using relatorio::Documento;

namespace {

// Grupos 1 e 2 (o 9 não existe em TIPOS), cinco produtos, movimentos em lotes (um nulo e um vazio)
// e um movimento de um código sem produto.
void fixture(BancoTeste& b)
{
    // The seven-digit code 1234567 checks that combo texts keep every digit. It also checks that
    // group 123456, used by CHAVE, is never matched by cutting it short.
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'FERRAGENS')");
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 2, 'ELETRICA')");
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (3, 1234567, 'CODIGO LONGO')");
    // Columns are ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, UNIDADE, IMPFISCAL and NCM.
    // 000005 has no movement, and the groups 000009 and 123456 have no TIPOS row.
    const QList<QVariantList> produtos = {
        {1, "000001", "PARAFUSO", "000001", 2.0, 3.0, 2.5, "UN", "1700", "73181500"},
        {2, "000002", "ARRUELA", "000001", 1.0, 1.5, 1.2, "UN", "1200", ""},
        {3, "000003", "FIO", "000002", 10.0, 20.0, 15.0, "MT", "", ""},
        {4, "000004", "LAMPADA", "000009", 4.0, 5.0, 4.5, "PC", "", ""},
        {5, "000005", "TOMADA", "000002", 1.0, 1.0, 1.0, "PC", "", ""},
        {6, "000006", "CHAVE", "123456", 1.0, 1.0, 1.0, "PC", "", ""},
    };
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, UNIDADE, IMPFISCAL, NCM) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  p);
    // Each movement is ID, CODIGO, ENTRADA, SAIDA and SDATA (the lot), all dated 2026-01-10. For
    // 000001, lot L1 nets 10-4=6 and L2 has 5, while the null and empty lots add 1+2=3. 000003
    // nets 1-3=-2, and 999999 has no product.
    const QList<QVariantList> movimentos = {
        {1, "000001", 10.0, 0.0, "L1"}, {2, "000001", 0.0, 4.0, "L1"}, {3, "000001", 5.0, 0.0, "L2"},
        {4, "000001", 1.0, 0.0, QVariant()}, {5, "000001", 2.0, 0.0, ""},   {6, "000002", 3.0, 0.0, "A"},
        {7, "000002", 0.0, 3.0, "A"},        {8, "000003", 1.0, 3.0, "X"},   {9, "000004", 2.0, 0.0, "0"},
        {10, "999999", 100.0, 0.0, "0"},     {11, "000006", 7.0, 0.0, "0"},
    };
    for (const QVariantList& m : movimentos)
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, ?, '2026-01-10', ?, ?, ?)",
                  m);
}

// The document the preview showed, and how many times the preview opened. A count of 0 means the
// report printed directly or failed before any preview.
struct Execucao
{
    Documento doc;
    int previas = 0;
};

// Roda "&Imprimir" com a prévia roteirizada; devolve o documento que a prévia mostrou.
Execucao roda(InteracaoTeste& i, TFormImpRap& f, const std::function<void(relatorio::VisualizarImpressao&)>& naPrevia = {})
{
    // Scripts the "VisualizarImpressao" dialog to copy its document, count the opening, run the
    // optional naPrevia hook and return 1 as the dialog result. Each call replaces the previous
    // script.
    Execucao e;
    i.roteiros["VisualizarImpressao"] = [&](QDialog& d) {
        auto& v = static_cast<relatorio::VisualizarImpressao&>(d);
        e.doc = v.documento();
        ++e.previas;
        if (naPrevia)
            naPrevia(v);
        return 1;
    };
    // The preview opens inside click(), so e is filled by the time this returns.
    f.BitBtn1->click();
    return e;
}

// Runs an external tool, waits up to kEsperaMs and returns its stdout decoded as UTF-8. If the
// tool is missing or times out, the result is whatever was read, possibly empty, so the caller's
// match fails.
QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(kEsperaMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Covers TFormImpRap and the shared lancador helpers. init does not pin the clock, so the tests
// set the date field or compare against db::Hoje.
class TstPosicao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void abreComOsPadroes();
    void linhasETotaisPorEscolha_data();
    void linhasETotaisPorEscolha();
    void loteVazioViraZeroNoBanco();
    void codigoNuloContaParaOProdutoSemCodigo();
    void escolhaDoGrupo_data();
    void escolhaDoGrupo();
    void nomesDoGrupoEmOrdemAlfabetica();
    void produtosGuardados_data();
    void produtosGuardados();
    void opcaoImpressoraImprimeSemPrevia();
    void linhasSaemQuandoORelatorioFecha();
    void salvaEmCadaFormatoDeclarado();
    void erroDoBancoMostraEReabilita();
    void comboGuardaOCodigo_data();
    void comboGuardaOCodigo();
    void barraDeProgresso_data();
    void barraDeProgresso();
    void dataDoLancador_data();
    void dataDoLancador();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstPosicao::abreComOsPadroes()
{
    BancoTeste banco;
    fixture(banco);
    TFormImpRap f;
    QCOMPARE(f.windowTitle(), QString(".: Estoque  - Impressão Rapida :."));
    // Item 0 is the "all groups" entry; the TIPOS rows follow from item 1.
    QCOMPARE(f.ComboBox1->currentText(), QString("000000 - Todos"));
    // TIPOS na ordem do servidor, o código com seis dígitos.
    QCOMPARE(f.ComboBox1->itemText(1), QString("000001 - FERRAGENS"));
    // Six digits is only the minimum width: the seven-digit code keeps all its digits.
    QCOMPARE(f.ComboBox1->itemText(3), QString("1234567 - CODIGO LONGO"));
    QCOMPARE(f.RadioGroup1->title(), QString("| Opção |"));
    QCOMPARE(f.RadioGroup1->itemIndex(), 1);
    QCOMPARE(f.RadioGroup1->botao(1)->text(), QString("Video/Impressora"));
    QCOMPARE(f.RadioGroup3->itemIndex(), 1);
    // The button text is compared exactly as the form shows it.
    QCOMPARE(f.RadioGroup3->botao(2)->text(), QString("Cusro medio"));
    QCOMPARE(f.RadioGroup4->itemIndex(), 0);
    QCOMPARE(f.MaskEdit2->text(), db::TextoData(db::Hoje()));
    QCOMPARE(f.BitBtn3->toolTip(), QString("Retornar ao menu principal"));
    // Enter: grupo, data, imprimir.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.ComboBox1->setFocus();
    QTest::keyClick(f.ComboBox1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
    QTest::keyClick(f.MaskEdit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
}

// valor is the value radio (0 cost, 1 sale, 2 average) and filtro the balance filter (0 all, 1
// positive, 2 negative). Rows follow the group order, then product names: ARRUELA before PARAFUSO
// in FERRAGENS. 000004 and 000006 come each under its own "Nao encontrado..." group.
void TstPosicao::linhasETotaisPorEscolha_data()
{
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("totais");   // linha a linha
    QTest::addColumn<QStringList>("grupos");   // nome de cada grupo impresso
    QTest::addColumn<QStringList>("qtdGrupo");
    QTest::addColumn<QStringList>("valorGrupo");
    QTest::addColumn<QString>("geral");

    const QStringList todos{"000002", "000001", "000001", "000001", "000003", "000004", "000006"};
    const QStringList nomesTodos{"FERRAGENS", "ELETRICA", "Nao encontrado...", "Nao encontrado..."};
    // Sale, traced: PARAFUSO sells at 3, so its lots 3, 6 and 5 give 9, 18 and 15. FERRAGENS sums
    // 0+9+18+15=42 over a quantity of 14. The grand total is 42-40+10+7=19.
    QTest::newRow("venda, todos") << 1 << 0 << "VENDA" << todos
                                  << QStringList{"0,00", "9,00", "18,00", "15,00", "-40,00", "10,00", "7,00"}
                                  << nomesTodos << QStringList{"14,00", "-2,00", "2,00", "7,00"}
                                  << QStringList{"42,00", "-40,00", "10,00", "7,00"} << "19,00";
    // Cost, traced: PARAFUSO costs 2, giving 6+12+10=28. FIO costs 10, so -2 gives -20. LAMPADA
    // gives 2×4=8 and CHAVE 7. The grand total is 28-20+8+7=23.
    QTest::newRow("custo, todos") << 0 << 0 << "CUSTO" << todos
                                  << QStringList{"0,00", "6,00", "12,00", "10,00", "-20,00", "8,00", "7,00"}
                                  << nomesTodos << QStringList{"14,00", "-2,00", "2,00", "7,00"}
                                  << QStringList{"28,00", "-20,00", "8,00", "7,00"} << "23,00";
    // Positive filter: ARRUELA (balance 0) and FIO (negative) drop out. At the average price,
    // PARAFUSO at 2.5 gives 7.5+15+12.5=35, and the total is 35+9+7=51.
    QTest::newRow("médio, positivo")
        << 2 << 1 << "Medio" << QStringList{"000001", "000001", "000001", "000004", "000006"}
        << QStringList{"7,50", "15,00", "12,50", "9,00", "7,00"}
        << QStringList{"FERRAGENS", "Nao encontrado...", "Nao encontrado..."} << QStringList{"14,00", "2,00", "7,00"}
        << QStringList{"35,00", "9,00", "7,00"} << "51,00";
    QTest::newRow("venda, negativo") << 1 << 2 << "VENDA" << QStringList{"000003"} << QStringList{"-40,00"}
                                     << QStringList{"ELETRICA"} << QStringList{"-2,00"} << QStringList{"-40,00"}
                                     << "-40,00";
}

void TstPosicao::linhasETotaisPorEscolha()
{
    QFETCH(int, valor);
    QFETCH(int, filtro);
    QFETCH(QString, titulo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, totais);
    QFETCH(QStringList, grupos);
    QFETCH(QStringList, qtdGrupo);
    QFETCH(QStringList, valorGrupo);
    QFETCH(QString, geral);
    BancoTeste banco;
    fixture(banco);
    TFormImpRap f;
    f.RadioGroup3->setItemIndex(valor);
    f.RadioGroup4->setItemIndex(filtro);
    // All movements are dated 10/01/26, before this date, so every one counts.
    f.MaskEdit2->setText("15/02/26");
    const Execucao e = roda(*m_i, f);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(e.previas, 1);
    const Documento& d = e.doc;
    QCOMPARE(d.contagem(), 1);
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(d.textosDe("Total"), totais);
    QCOMPARE(d.textosDe("NomeGrupo"), grupos);
    QCOMPARE(d.textosDe("QtdGrupo"), qtdGrupo);
    QCOMPARE(d.textosDe("ValorGrupo"), valorGrupo);
    QCOMPARE(d.textosDe("ValorGeral"), QStringList{geral});
    QCOMPARE(d.textosDe("TituloValor"), QStringList{titulo});
    QCOMPARE(d.textosDe("Titulo"), QStringList{"Quorvel - Estoque "});
    QCOMPARE(d.textosDe("Data"), QStringList{"15/02/26"});
    QCOMPARE(d.textosDe("Pagina"), QStringList{"1"});
    QCOMPARE(d.textosDe("Empresa"), QStringList{"EMPRESA TESTE LTDA"});
    // Letter paper, whereas the supplier and client lists print on A4.
    QCOMPARE(d.papel.id(), QPageSize::Letter);
    QVERIFY(f.BitBtn1->isEnabled());

    // De novo, com as mesmas escolhas: a tabela e os totais recomeçam do zero.
    const Execucao segunda = roda(*m_i, f);
    QCOMPARE(segunda.doc.textos(0), d.textos(0));
}

void TstPosicao::loteVazioViraZeroNoBanco()
{
    BancoTeste banco;
    fixture(banco);
    TFormImpRap f;
    const Execucao e = roda(*m_i, f);
    // Três lotes do PARAFUSO, um atrás do outro: o 0 (nulo e vazio somados), L1 e L2.
    const QStringList lotes = e.doc.textosDe("Lote");
    // mid skips the ARRUELA row, which sorts first. Lot 0 holds 3 because the null and empty lots
    // (1 and 2) are merged.
    QCOMPARE(lotes.mid(1, 3), (QStringList{"0", "L1", "L2"}));
    QCOMPARE(e.doc.textosDe("Estoque").mid(1, 3), (QStringList{"3,00", "6,00", "5,00"}));
    // The merge is also written back: no null or empty lot remains. The '0' count is 5: the two
    // rewritten rows plus the three already stored as '0'.
    QCOMPARE(banco.conta("ESTFIC", "SDATA IS NULL OR SDATA = ''"), 0);
    QCOMPARE(banco.conta("ESTFIC", "SDATA = '0'"), 5);
    // O produto sem movimento e o código sem produto não aparecem.
    QVERIFY(!e.doc.textosDe("Codigo").contains("000005"));
    QVERIFY(!e.doc.textosDe("Codigo").contains("999999"));
    QCOMPARE(e.doc.textosDe("Nome").value(0), QString("ARRUELA"));
    // After a run the progress bar ends at 100.
    QCOMPARE(f.ProgressBar1->value(), 100);
}

// Dados importados: movimentos sem código contam para o produto sem código, como os de código vazio (o código é o
// texto da linha, e o nulo é o texto vazio), como no balancete mensal; o banco os agrupa à parte.
void TstPosicao::codigoNuloContaParaOProdutoSemCodigo()
{
    // The product's code is NULL. Of the two movements, one has a NULL code and one an empty code.
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR) VALUES (1, NULL, 'IMPORTADO', '000001', 2)");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (1, NULL, '2026-01-10', 3, 0, '0')");
    banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (2, '', '2026-01-10', 4, 0, '0')");
    TFormImpRap f;
    const Execucao e = roda(*m_i, f);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // Both movements attach to IMPORTADO but stay as two rows (3 and 4). The group quantity is 7,
    // and at the default sale price of 2 the value is 14.
    QCOMPARE(e.doc.textosDe("Nome"), (QStringList{"IMPORTADO", "IMPORTADO"}));
    QCOMPARE(e.doc.textosDe("Estoque"), (QStringList{"3,00", "4,00"}));
    QCOMPARE(e.doc.textosDe("QtdGrupo"), QStringList{"7,00"});
    QCOMPARE(e.doc.textosDe("ValorGeral"), QStringList{"14,00"});
}

void TstPosicao::escolhaDoGrupo_data()
{
    QTest::addColumn<int>("item");        // item escolhido (-1: texto digitado)
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("item do grupo 2") << 2 << "" << QStringList{"000003"};
    // Item 3 is group 1234567, which has no products; CHAVE's group 123456 must not be taken as a
    // prefix match.
    QTest::newRow("item de código longo não pega o 123456") << 3 << "" << QStringList{};
    QTest::newRow("digitado: grupo sem TIPOS") << -1 << "000009" << QStringList{"000004"};
    // Only the code before " - " counts, so any name typed after it still selects group 000001.
    QTest::newRow("digitado: começo de outro texto") << -1 << "000001 - QUALQUER"
                                                    << QStringList{"000002", "000001", "000001", "000001"};
    QTest::newRow("digitado: 123456") << -1 << "123456" << QStringList{"000006"};
    // An empty combo text selects products with an empty CLASSE; none exist, so nothing is listed.
    QTest::newRow("caixa vazia: CLASSE vazia") << -1 << "" << QStringList{};
}

void TstPosicao::escolhaDoGrupo()
{
    QFETCH(int, item);
    QFETCH(QString, digitado);
    QFETCH(QStringList, codigos);
    BancoTeste banco;
    fixture(banco);
    TFormImpRap f;
    if (item >= 0)
        f.ComboBox1->setCurrentIndex(item);
    else
        f.ComboBox1->setEditText(digitado);
    const Execucao e = roda(*m_i, f);
    QCOMPARE(e.doc.textosDe("Codigo"), codigos);
    if (codigos.isEmpty()) {
        // Nada a listar: uma página com os cabeçalhos e o total geral zerado.
        QCOMPARE(e.doc.contagem(), 1);
        QCOMPARE(e.doc.textosDe("ColProduto"), QStringList{"PRODUTO"});
        QCOMPARE(e.doc.textosDe("ValorGeral"), QStringList{"0,00"});
        QCOMPARE(e.doc.textosDe("RotTotalGeral"), QStringList{"TOTAL GERAL"});
    }
}

void TstPosicao::nomesDoGrupoEmOrdemAlfabetica()
{
    // Dentro do grupo, a ordem dos nomes é a do alfabeto: o acento e a minúscula ficam com a sua letra.
    BancoTeste banco;
    // Mixed case and an accented first letter in one group, each product with one movement.
    const QStringList nomes = {"zinco", "BOLA", "ÁGUA", "ZEBRA", "abacate"};
    for (int i = 0; i < nomes.size(); ++i) {
        // Zero-pads to six digits: i=0 gives "000001".
        const QString codigo = QString("%1").arg(i + 1, 6, 10, QChar('0'));
        banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (?, ?, ?, '000001')",
                      {i + 1, codigo, nomes.at(i)});
        banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SDATA) VALUES (?, ?, '2026-01-10', 1, '0')",
                      {i + 1, codigo});
    }
    TFormImpRap f;
    const Execucao e = roda(*m_i, f);
    QCOMPARE(e.doc.textosDe("Nome"), (QStringList{"abacate", "ÁGUA", "BOLA", "ZEBRA", "zinco"}));
}

namespace {
// As linhas da posição como "código|nome|lote|estoque", na ordem da tabela.
QStringList linhasDe(db::TabelaMemoria& rela)
{
    // Walks the table from primeiro to eof, so the caller's cursor position is lost.
    QStringList r;
    for (rela.primeiro(); !rela.eof(); rela.proximo())
        r.append(QStringList{rela.texto("CODIGO"), rela.texto("NOME"), rela.texto("LOTE"), rela.texto("ESTOQUE")}.join('|'));
    return r;
}

// As mesmas linhas na ordem que a tabela dá a INDEX e LOTE pelos valores (textos pelo alfabeto; empates na ordem
// do código, a de chegada dos saldos).
QStringList ordenadasPelaTabela(db::TabelaMemoria& rela)
{
    // Builds the expected order independently. It copies every row, stable-sorts by code text,
    // loads a fresh table with the same declaration and lets that table order by INDEX then LOTE.
    // Comparing the result with MontaPosicao's output checks they agree, ties included.
    db::TabelaMemoria copia;
    DeclaraRela(copia);
    copia.recria();
    QList<QVariantList> linhas;
    for (rela.primeiro(); !rela.eof(); rela.proximo()) {
        QVariantList l;
        for (const db::Campo& c : rela.campos())
            l.append(rela.valor(c.nome));
        linhas.append(l);
    }
    const int codigo = rela.indiceCampo("CODIGO");
    // stable_sort keeps rows with equal codes, such as the lots of one product, in their original
    // relative order.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        return a.at(codigo).toString() < b.at(codigo).toString();
    });
    for (const QVariantList& l : linhas)
        copia.acrescenta(l);
    copia.defineOrdem({"INDEX", "LOTE"});
    return linhasDe(copia);
}
} // namespace

void TstPosicao::produtosGuardados_data()
{
    // O que muda nos produtos entre a hora em que são guardados ao lê-los e o relatório; o grupo escolhido.
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("grupo");
    // false passes nullptr to MontaPosicao, so the report is built without the snapshot taken when
    // the products were read.
    QTest::addColumn<bool>("guardados"); // com os produtos guardados ao lê-los
    QTest::newRow("nada mudou") << "" << "000000" << true;
    QTest::newRow("sem produtos guardados") << "" << "000000" << false;
    QTest::newRow("nada mudou, um grupo") << "" << "000001" << true;
    QTest::newRow("produto renomeado") << "UPDATE PRODUTOS SET NOME = 'AAA' WHERE CODIGO = '000007'" << "000000"
                                       << true;
    QTest::newRow("produto mudou de grupo")
        << "UPDATE PRODUTOS SET CLASSE = '000001' WHERE CODIGO = '000003'" << "000001" << true;
    QTest::newRow("produto novo") << "INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (99, '000099', 'ÁBACO', "
                                     "'000002')"
                                  << "000000" << true;
    QTest::newRow("referência e valor mudaram")
        << "UPDATE PRODUTOS SET REFERENCIA = 'R-9', VALOR = 7.5 WHERE CODIGO = '000004'" << "000000" << true;
    QTest::newRow("produto mudou de código")
        << "UPDATE PRODUTOS SET CODIGO = '000099' WHERE CODIGO = '000007'" << "000000" << true;
    QTest::newRow("produto excluído") << "DELETE FROM PRODUTOS WHERE CODIGO = '000008'" << "000000" << true;
}

// Reads the products and lets GuardaProdutos snapshot them into aoLer, then applies the row's
// change and reopens qProd. MontaPosicao must still show the current data in the right place
// whether or not the snapshot is passed.
void TstPosicao::produtosGuardados()
{
    // Nomes que o alfabeto empata ou quase (acento e caixa), dois produtos com o mesmo grupo e nome (os lotes
    // deles se intercalam), lotes que o alfabeto ordena fora da ordem dos bytes, e um nulo.
    QFETCH(QString, mudanca);
    QFETCH(QString, grupo);
    QFETCH(bool, guardados);
    BancoTeste banco;
    const QList<QVariantList> produtos = {
        {1, "000001", "bola", "000001"},  {2, "000002", "BOLA", "000001"}, {3, "000003", "ÁGUA", "000002"},
        {4, "000004", "agua", "000001"},  {5, "000005", "BOLA", "000001"}, {6, "000006", "Água", "000001"},
        {7, "000007", "ZZZ", "000002"},   {8, "000008", "ábaco", "000002"},
    };
    for (const QVariantList& p : produtos)
        banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE) VALUES (?, ?, ?, ?)", p);
    // Each entry is a code and a lot. 000099 has no product unless a row renames or inserts one,
    // and 000004's lot is null.
    const QList<QVariantList> movimentos = {
        {"000005", "b"}, {"000002", "C"}, {"000002", "a"},  {"000005", "á"}, {"000001", "10"}, {"000001", "9"},
        {"000003", "B"}, {"000004", QVariant()}, {"000006", "b"}, {"000007", "x"}, {"000008", "A"}, {"000099", "Z"},
        {"000005", "A"}, {"000002", "B"},
    };
    // Binds ID, CODIGO, ENTRADA and SDATA; ENTRADA is i+1, so every line has a distinct stock
    // value.
    for (int i = 0; i < movimentos.size(); ++i)
        banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SDATA) VALUES (?, ?, '2026-01-10', ?, ?)",
                      {i + 1, movimentos.at(i).at(0), i + 1, movimentos.at(i).at(1)});
    db::Dataset qProd;
    PreparaProdutos(qProd);
    qProd.abre();
    db::TabelaMemoria rela;
    DeclaraRela(rela);
    ProdutosPosicao aoLer;
    GuardaProdutos(aoLer, qProd, rela);
    if (!mudanca.isEmpty()) {
        banco.executa(mudanca);
        qProd.reabre();
    }
    MontaPosicao(rela, qProd, grupo, ValorUsado::Venda, FiltroEstoque::Todos, {}, db::Conexao(),
                 guardados ? &aoLer : nullptr);
    const QStringList obtidas = linhasDe(rela);
    QVERIFY(!obtidas.isEmpty());
    // INDEX must be CLASSE, three spaces, then NOME, which is the key the rows are sorted by.
    for (rela.primeiro(); !rela.eof(); rela.proximo())
        QCOMPARE(rela.texto("INDEX"), rela.texto("CLASSE") + "   " + rela.texto("NOME"));
    QCOMPARE(obtidas, ordenadasPelaTabela(rela));
    // O que mudou depois que os produtos foram guardados aparece, no seu lugar.
    QStringList codigoENomeELote;
    for (const QString& l : obtidas)
        codigoENomeELote.append(l.section('|', 0, 2));
    const auto posicao = [&](const QString& codigo) {
        for (int i = 0; i < obtidas.size(); ++i)
            if (obtidas.at(i).startsWith(codigo + '|'))
                return i;
        return -1;
    };
    if (mudanca.contains("NOME = 'AAA'")) {
        QVERIFY(codigoENomeELote.contains("000007|AAA|x"));
        // 000007 is in group 2, and after the rename AAA sorts before ábaco.
        QVERIFY(posicao("000007") < posicao("000008")); // AAA antes de ábaco, no grupo 2
    }
    if (mudanca.contains("CLASSE = '000001'")) {
        QVERIFY(codigoENomeELote.contains("000003|ÁGUA|B"));
    }
    if (mudanca.contains("REFERENCIA")) {
        QVERIFY(rela.localiza("CODIGO", "000004"));
        QCOMPARE(rela.texto("REFERENCIA"), QStringLiteral("R-9"));
        QCOMPARE(rela.real("CUSTO"), 7.5);
    }
    if (mudanca.contains("CODIGO = '000099'")) {
        QCOMPARE(posicao("000007"), -1);
        QVERIFY(codigoENomeELote.contains("000099|ZZZ|Z"));
    }
    if (mudanca.startsWith("DELETE")) {
        QCOMPARE(posicao("000008"), -1);
        // 14 movements minus the orphan 000099 give 13 rows; deleting ábaco leaves 12.
        QCOMPARE(obtidas.size(), 12);
    }
    // The new ÁBACO, code 000099, takes the orphan movement and lands between ábaco and ÁGUA.
    if (mudanca.startsWith("INSERT"))
        QVERIFY(posicao("000008") < posicao("000099") && posicao("000099") < posicao("000003")); // ábaco, ÁBACO, ÁGUA
    if (grupo == "000001" && mudanca.isEmpty())
        // agua, Água, bola (o 10 antes do 9, pelo alfabeto) e os dois BOLA, com os lotes intercalados.
        QCOMPARE(codigoENomeELote,
                 (QStringList{"000004|agua|0", "000006|Água|b", "000001|bola|10", "000001|bola|9", "000002|BOLA|a",
                              "000005|BOLA|A", "000005|BOLA|á", "000005|BOLA|b", "000002|BOLA|B", "000002|BOLA|C"}));
}

// The printer option must print without a preview. Output goes to a PDF in a temporary directory
// and is read back with pdftotext. The output file is reset afterwards so later tests do not write
// to it.
void TstPosicao::opcaoImpressoraImprimeSemPrevia()
{
    BancoTeste banco;
    fixture(banco);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    relatorio::ImpressoraAtual().setOutputFileName(pdf);
    TFormImpRap f;
    f.RadioGroup1->setItemIndex(lancador::OpcaoImpressora);
    const Execucao e = roda(*m_i, f);
    relatorio::ImpressoraAtual().setOutputFileName({});
    QCOMPARE(e.previas, 0);
    QVERIFY(m_i->erros().isEmpty());
    const QString texto = roda("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(texto.contains(QRegularExpression("TOTAL GERAL\\s+19,00")), qPrintable(texto));
    QVERIFY(texto.contains(QRegularExpression("GRUPO/FAMILIA:\\s+000001\\s+FERRAGENS")));
}

// As linhas montadas servem à prévia (ou à impressão) e saem quando ela fecha; o clique seguinte monta de novo.
void TstPosicao::linhasSaemQuandoORelatorioFecha()
{
    BancoTeste banco;
    fixture(banco);
    QTemporaryDir dir;
    relatorio::ImpressoraAtual().setOutputFileName(dir.filePath("impresso.pdf"));
    TFormImpRap f;
    QList<int> naPrevia;
    // Preview, preview, printer, then preview. naPrevia records only the runs that showed a
    // preview, giving three entries.
    for (const int opcao : {1, 1, lancador::OpcaoImpressora, 1}) {
        f.RadioGroup1->setItemIndex(opcao);
        roda(*m_i, f, [&](relatorio::VisualizarImpressao&) { naPrevia.append(f.rela->contagem()); });
        QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
        // After every run, including the printed one, the table is emptied but left active.
        QCOMPARE(f.rela->contagem(), 0);
        QVERIFY(f.rela->ativo());
    }
    relatorio::ImpressoraAtual().setOutputFileName({});
    // Each preview saw all 7 rows of the unfiltered report.
    QCOMPARE(naPrevia, (QList<int>{7, 7, 7}));
}

void TstPosicao::salvaEmCadaFormatoDeclarado()
{
    BancoTeste banco;
    fixture(banco);
    QTemporaryDir dir;
    const QStringList arquivos{dir.filePath("pos.pdf"), dir.filePath("pos.xlsx"), dir.filePath("pos.rtf"),
                               dir.filePath("pos.txt")};
    // Queued file names for the four save dialogs, in the order the saves happen.
    m_i->arquivos = arquivos;
    TFormImpRap f;
    roda(*m_i, f, [](relatorio::VisualizarImpressao& v) {
        for (int n = 0; n < 4; ++n)
            v.BotaoSalva->click();
    });
    QVERIFY(m_i->erros().isEmpty());
    // The save dialog offers the four formats in this order, matching the queued extensions.
    QCOMPARE(m_i->mostrados.at(1).texto, QString("Arquivo PDF (*.pdf);;Planilha Excel (*.xlsx);;Documento RTF (*.rtf);;"
                                                 "Arquivo texto (*.txt)"));
    QVERIFY(roda("pdftotext", {"-layout", arquivos[0], "-"})
                .contains(QRegularExpression("000001\\s+L1\\s+73181500\\s+1700\\s+UN\\s+PARAFUSO\\s+6,00\\s+3,00\\s+18,00")));
    const QString folha = roda("unzip", {"-p", arquivos[1], "xl/worksheets/sheet1.xml"});
    // In the spreadsheet the grand total 19 is stored as a number.
    QVERIFY2(folha.contains("<v>19</v>"), qPrintable(folha.left(300)));
    QFile rtf(arquivos[2]);
    QVERIFY(rtf.open(QIODevice::ReadOnly) && rtf.readAll().contains("TOTAL GERAL"));
    QFile txt(arquivos[3]);
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QString grade = QString::fromUtf8(txt.readAll());
    QVERIFY2(grade.contains(QRegularExpression("GRUPO/FAMILIA: +000002 ELETRICA")), qPrintable(grade));
    QVERIFY(grade.contains(QRegularExpression("TOTAL GERAL +19,00")));
}

void TstPosicao::erroDoBancoMostraEReabilita()
{
    BancoTeste banco;
    fixture(banco);
    TFormImpRap f;
    // The table is dropped after the form is built, so only the click's queries fail. The test
    // expects one error, no preview and the button enabled again.
    banco.executa("DROP TABLE ESTFIC");
    const Execucao e = roda(*m_i, f);
    QCOMPARE(e.previas, 0);
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY(f.BitBtn1->isEnabled());
}

// figura is the zero mask used for item texts, and caracteres is the width passed to
// CodigoEscolhido. Item 1 shows 12 padded to 00012, while longer codes keep all their digits.
void TstPosicao::comboGuardaOCodigo_data()
{
    QTest::addColumn<QString>("figura");
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    // Fornecedores: figura "00000", mas o código pode ter seis dígitos.
    QTest::newRow("fornecedor de seis dígitos") << "00000" << 5 << 2 << "" << "123456";
    QTest::newRow("fornecedor curto") << "00000" << 5 << 1 << "" << "00012";
    QTest::newRow("item todos") << "00000" << 5 << 0 << "" << "00000";
    // Clientes: figura "000000", código de sete dígitos.
    QTest::newRow("cliente de sete dígitos") << "000000" << 6 << 3 << "" << "1234567";
    QTest::newRow("digitado igual a um item") << "00000" << 5 << -1 << "123456 - SEIS" << "123456";
    // Free text yields its leading code, "12345"; with "123456 - SEIS" the six digits survive even
    // though caracteres is 5.
    QTest::newRow("digitado livre") << "00000" << 5 << -1 << "12345 qualquer" << "12345";
}

void TstPosicao::comboGuardaOCodigo()
{
    QFETCH(QString, figura);
    QFETCH(int, caracteres);
    QFETCH(int, item);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    db::TabelaMemoria t;
    t.campo("CODIGO", db::Tipo::Inteiro).campo("NOME", db::Tipo::Texto, 40);
    t.recria();
    t.acrescenta({12, "DOZE"});
    t.acrescenta({123456, "SEIS"});
    t.acrescenta({1234567, "SETE"});
    QComboBox combo;
    combo.setEditable(true);
    lancador::PreencheCombo(&combo, figura + " - Todos", t, "CODIGO", "NOME", figura, " - ");
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(2), QString("123456 - SEIS"));
    if (item >= 0)
        combo.setCurrentIndex(item);
    else
        combo.setEditText(digitado);
    QCOMPARE(lancador::CodigoEscolhido(&combo, caracteres), esperado);
}

// The bar starts at 7. The expected values fit recNo×100/(contagem-1) capped at 100: 5 of 11 gives
// 500/10=50, and 11 of 11 gives 110, shown as 100. With one row or none the divisor would be zero,
// and the bar keeps its 7.
void TstPosicao::barraDeProgresso_data()
{
    QTest::addColumn<qint64>("recNo");
    QTest::addColumn<qint64>("contagem");
    QTest::addColumn<int>("esperado");
    QTest::newRow("uma linha não move") << qint64(1) << qint64(1) << 7;
    QTest::newRow("nenhuma linha") << qint64(0) << qint64(0) << 7;
    QTest::newRow("meio") << qint64(5) << qint64(11) << 50;
    QTest::newRow("última passa de 100 e fica em 100") << qint64(11) << qint64(11) << 100;
    QTest::newRow("muitas linhas sem estouro") << qint64(250000) << qint64(300001) << 83;
    QTest::newRow("mais de 200 mil, no fim") << qint64(300001) << qint64(300001) << 100;
}

void TstPosicao::barraDeProgresso()
{
    QFETCH(qint64, recNo);
    QFETCH(qint64, contagem);
    QFETCH(int, esperado);
    QProgressBar barra;
    barra.setRange(0, 100);
    barra.setValue(7);
    lancador::AvancaProgresso(&barra, recNo, contagem);
    QCOMPARE(barra.value(), esperado);
}

// With "now" in 2026, two-digit years 26 and 01 land in 2001–2026, while 99 falls in 1999. Empty,
// yearless or impossible texts give no date.
void TstPosicao::dataDoLancador_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("ano 26") << "25/12/26" << QDate(2026, 12, 25);
    QTest::newRow("01/01/01") << "01/01/01" << QDate(2001, 1, 1);
    QTest::newRow("ano 99 no século passado") << "31/12/99" << QDate(1999, 12, 31);
    QTest::newRow("vazio") << "" << QDate();
    QTest::newRow("sem ano") << "12/05/" << QDate();
    QTest::newRow("31 de fevereiro") << "31/02/26" << QDate();
}

void TstPosicao::dataDoLancador()
{
    QFETCH(QString, texto);
    QFETCH(QDate, esperada);
    // Pinned before the field reads the date. It is released before QCOMPARE, whose failure would
    // return early and leave the clock pinned.
    db::FixaAgora(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    QWidget pai;
    QLineEdit* campo = lancador::CampoData(&pai, "MaskEdit1");
    campo->setText(texto);
    const std::optional<QDate> d = lancador::LeCampoData(campo);
    db::FixaAgora({});
    // value_or(QDate()) makes an empty optional and an invalid date compare the same.
    QCOMPARE(d.value_or(QDate()), esperada);
}

QUORVEL_TESTE(TstPosicao)
#include "tst_posicao.moc"
