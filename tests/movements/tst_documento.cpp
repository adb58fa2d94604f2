// Entrada e saída de vários itens: as linhas de ESTFIC e de PRODUTOS de um documento, a importação do
// pedido, a exclusão do pedido na saída, as recusas de linha e o documento inteiro ou nada.
#include "Cadastro.h"
#include "Telas.h"
#include "Testes.h"
#include "data/Estoque.h"
#include "memtable/TabelaMemoria.h"
#include "movements/Documento.h"
#include "movements/UnitNFEntrada.h"
#include "movements/UnitNFSaida.h"
#include "report/export/Exportacao.h"
#include "report/preview/VisualizarImpressao.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {
// Fixed date that `m_a.inicia` receives; documents built without a date of their own use it, so
// `folhaDeSaida` expects 10/03/26 on the printed sheet.
const QDate kHoje(2026, 3, 10);

// Runs the SELECT with `onde` pasted in as raw SQL and returns only the first matching row, keyed
// by column name; with no match the map is empty, so `value()` gives null QVariants and the
// `isNull` loops would pass on their own, which is why each test also compares real values from
// the same map.
QVariantMap linhaEstfic(const BancoTeste& b, const QString& onde)
{
    QSqlQuery q(b.banco());
    q.exec("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL, PEDIDO, CLIENTE, CCUSTO, SDATA, VENDEDOR "
           "FROM ESTFIC WHERE " +
           onde);
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

// The column name is pasted into the SQL while the code is bound, so `coluna` must be a real
// PRODUTOS column; a null or missing value comes back as 0.0.
double produto(const BancoTeste& b, const char* coluna, const QString& codigo)
{
    return b.valor(QString("SELECT ") + coluna + " FROM PRODUTOS WHERE CODIGO = ?", {codigo}).toDouble();
}
} // namespace

// Each test gets a fresh database and interaction from `init`, and `cleanup` tears them down, so
// no test sees another's rows.
class TstDocumento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tests read these numbers back: 000012 starts with balance 10, average 2 and sale price
    // 3, and 000013 starts with average 4 and no stock.
    void init()
    {
        m_a.inicia(kHoje);
        // Kept so tests can read the messages shown and install scripts that replace dialogs such
        // as the print preview.
        m_i = m_a.i;
        const BancoTeste& b = *m_a.banco;
        cadastro::Produto(b, "000012", "PARAFUSO", 2, 2.0);
        cadastro::Produto(b, "000013", "PORCA", 4, 4.0);
        cadastro::Movimento(b, "000012", QDate(2020, 1, 1), 10);
        // Sets the stored balance equal to the 2020 movement of 10, so `ESTGERAL` and the balance
        // summed from ESTFIC agree; `saida` later checks that both are 7.
        b.executa("UPDATE PRODUTOS SET ESTGERAL = 10, VALOR = 3 WHERE CODIGO = '000012'");
        cadastro::Fornecedor(b, 7, "METALURGICA SETE");
        cadastro::Cliente(b, 5, "CLIENTE CINCO");
        cadastro::CentroCusto(b, 25, "PRODUCAO");
    }
    void cleanup() { m_a.encerra(); }

    void entradaLinhas();
    void mediaDeDuasLinhasDoMesmoProduto();
    void notaComLetrasESaldoNegativo();
    void importaPedido();
    void importaPedidoDeixaItensRecusados();
    void saida();
    void saidaListaVaziaDeixaOPedido();
    void falhaNoMeioNaoDeixaNada();
    void linhaRecusada_data();
    void linhaRecusada();
    void folhaDeSaida();
    void vendaPeloCusto();

private:
    // Types the code with `Digita` but sets quantity, cost and sale directly, then clicks
    // `BitBtn1` to add the row; an empty `venda` leaves the sale box blank.
    template <class Tela>
    void linha(Tela& f, const QString& codigo, const QString& quantidade, const QString& custo,
               const QString& venda = {})
    {
        Digita(f.Edit1, codigo);
        f.Edit3->setText(quantidade);
        f.Edit5->setText(custo);
        f.Edit4->setText(venda);
        f.BitBtn1->click();
    }
    // A `QVERIFY` failure here only returns from this helper; the failure is still recorded, but
    // the calling test keeps running.
    template <class Tela> void abre(Tela& f)
    {
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }

    AmbienteTela m_a;
    InteracaoTeste* m_i = nullptr;
};

void TstDocumento::entradaLinhas()
{
    TFormNFEntrada f;
    abre(f);
    QCOMPARE(f.windowTitle(), QString(".: Entrada N. Fiscais :."));
    QCOMPARE(f.Label1->text(), QString("| Entrada de Nota Fiscal |"));
    f.Edit7->setText("123");
    f.MaskEdit1->setText("05/03/26");
    f.Edit2->setText("CONFERIDO");
    f.Edit6->setText("7");
    linha(f, "12", "2", "10", "15");
    linha(f, "13", "1,5", "4", "9");
    QCOMPARE(f.TabPedido->contagem(), 2);
    QCOMPARE(f.DBGrid1->model()->rowCount(), 2);
    // Total of both rows: 2 × 10 + 1,5 × 4 = 20 + 6 = 26,00.
    QCOMPARE(f.Label11->text(), QString("       26,00"));
    // A ordem de entrada sai da lista antes de lançar: código, produto e quantidade, sem custos.
    relatorio::Documento doc;
    // The script copies the report out of the preview when it opens, instead of showing it, so its
    // texts can be checked.
    m_i->roteiros["VisualizarImpressao"] =
        Roteiro<relatorio::VisualizarImpressao>([&](relatorio::VisualizarImpressao& v) { doc = v.documento(); });
    f.BitBtn7->click();
    QCOMPARE(doc.textosDe("Titulo"), QStringList{"ORDEM DE ENTRADA DE MERCADORIA"});
    QCOMPARE(doc.textosDe("ColQuantidade"), QStringList{"Entrada"});
    QCOMPARE(doc.textosDe("Quantidade"), (QStringList{"2", "1,5"}));
    QVERIFY(!doc.textos(0).contains("10,00"));
    if (qEnvironmentVariableIsSet("QUORVEL_PDF"))
        relatorio::Exporta(doc, relatorio::Formato::Pdf, qEnvironmentVariable("QUORVEL_PDF") + "/entrada.pdf");
    // Clears earlier messages so the next check sees only what the launch button produces.
    m_i->limpa();
    f.BitBtn3->click();
    QCOMPARE(m_i->textos(), QStringList{});
    const QVariantMap r = linhaEstfic(*m_a.banco, "CODIGO = '000013'");
    QCOMPARE(r.value("DATA").toDate(), QDate(2026, 3, 5));
    QCOMPARE(r.value("HISTORICO").toString(), QString("NF:123 OBS:CONFERIDO"));
    QCOMPARE(r.value("ENTRADA").toDouble(), 1.5);
    QCOMPARE(r.value("VALOR").toDouble(), 4.0);
    QCOMPARE(r.value("NFISCAL").toInt(), 123);
    // The supplier typed into `Edit6` ("7") is what lands in the PEDIDO column.
    QCOMPARE(r.value("PEDIDO").toInt(), 7);
    for (const char* vazio : {"SAIDA", "CLIENTE", "CCUSTO", "SDATA", "VENDEDOR"})
        QVERIFY2(r.value(vazio).isNull(), vazio);
    // Both rows take the date typed into `MaskEdit1`, not `kHoje`.
    QCOMPARE(m_a.banco->conta("ESTFIC", "DATA = ?", {QDate(2026, 3, 5)}), 2);
    // Produto: média, saldo guardado, último custo e venda; nenhum log, nenhum vínculo de fornecedor.
    QCOMPARE(produto(*m_a.banco, "MEDIO", "000012"), (10 * 2.0 + 2 * 10.0) / 12);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000012"), 12.0);
    QCOMPARE(produto(*m_a.banco, "CUSTO", "000012"), 10.0);
    QCOMPARE(produto(*m_a.banco, "VALOR", "000012"), 15.0);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000013"), 1.5);
    QCOMPARE(m_a.banco->conta("LOGS"), 0);
    QCOMPARE(m_a.banco->conta("FORNEPROD"), 0);
    // A tela fica pronta para a próxima nota.
    QCOMPARE(f.TabPedido->contagem(), 0);
    QCOMPARE(f.Label11->text(), QString("0,00"));
    QCOMPARE(f.Edit7->text(), QString());
    // After a launch the order box goes back to "0", not to empty.
    QCOMPARE(f.Edit8->text(), QString("0"));
}

void TstDocumento::mediaDeDuasLinhasDoMesmoProduto()
{
    documento::Documento d;
    d.data = kHoje;
    // Each row is code, quantity, cost and optional sale, as the CUSTO and VALOR checks in
    // `notaComLetrasESaldoNegativo` show.
    d.linhas = {{"000012", 10, 5, {}}, {"000012", 20, 8, {}}};
    QCOMPARE(documento::Processa(d, m_a.banco->banco()).linhas, 2);
    // A segunda linha conta o saldo com a primeira: (10×2 + 10×5)/20 = 3,5; (20×3,5 + 20×8)/40 = 5,75.
    QCOMPARE(produto(*m_a.banco, "MEDIO", "000012"), 5.75);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000012"), 40.0);
    QCOMPARE(produto(*m_a.banco, "CUSTO", "000012"), 8.0);
    QCOMPARE(produto(*m_a.banco, "VALOR", "000012"), 3.0); // sem venda, fica
}

void TstDocumento::notaComLetrasESaldoNegativo()
{
    // A movement with 0 in and 5 out leaves 000013 at balance −5 before the note.
    cadastro::Movimento(*m_a.banco, "000013", QDate(2020, 1, 1), 0, 5);
    documento::Documento d;
    d.data = kHoje;
    // A number with letters is not stored in NFISCAL (it stays null), but it still appears in the
    // history text.
    d.numero = "12A";
    d.observacao = "UMA OBSERVACAO BEM MAIS LONGA QUE A COLUNA";
    d.linhas = {{"000013", 5, 6, 7.0}};
    documento::Processa(d, m_a.banco->banco());
    const QVariantMap r = linhaEstfic(*m_a.banco, "CODIGO = '000013' AND ENTRADA = 5");
    QVERIFY(r.value("NFISCAL").isNull());
    // The history is cut to 30 characters: "NF:12A" (6) + " OBS:" (5) + 19 characters of the note.
    QCOMPARE(r.value("HISTORICO").toString(), QString("NF:12A OBS:UMA OBSERVACAO BEM "));
    // Saldo −5 recebendo 5: a média fica; o saldo guardado sobe; custo e venda são gravados.
    QCOMPARE(produto(*m_a.banco, "MEDIO", "000013"), 4.0);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000013"), 5.0);
    QCOMPARE(produto(*m_a.banco, "CUSTO", "000013"), 6.0);
    QCOMPARE(produto(*m_a.banco, "VALOR", "000013"), 7.0);
}

void TstDocumento::importaPedido()
{
    const BancoTeste& b = *m_a.banco;
    // Order 3 from supplier 7; the first item carries 10% IPI, the second none.
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 3, 7)");
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (1, 3, '000012', 2, 5, 10)");
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (2, 3, '000013', 1, 4, 0)");
    TFormNFEntrada f;
    abre(f);
    f.Edit8->setText("3");
    f.BitBtn5->click();
    QCOMPARE(f.Edit6->text(), QString("7"));
    QCOMPARE(f.Edit2->text(), QString("PEDIDO N.3")); // a caixa só guarda maiúsculas
    QCOMPARE(f.TabPedido->contagem(), 2);
    f.TabPedido->primeiro();
    QCOMPARE(f.TabPedido->texto("Nome"), QString("PARAFUSO"));
    // Unit value 5 + 10% IPI = 5,5; the row total is 2 × 5,5 = 11; adding 1 × 4 for the second
    // item gives 15,00.
    QCOMPARE(f.TabPedido->real("Valor"), 5.5);
    QCOMPARE(f.TabPedido->real("Tot"), 11.0);
    QCOMPARE(f.Label11->text(), QString("       15,00"));
    // Pedido que não existe: nada, sem mensagem.
    f.Edit8->setText("99");
    f.BitBtn5->click();
    QCOMPARE(f.TabPedido->contagem(), 2);
    QCOMPARE(m_i->textos(), QStringList{});
    f.MaskEdit1->setText("01/03/26");
    f.BitBtn3->click();
    // Again PEDIDO holds the supplier (7), and the value saved is the cost with IPI.
    QCOMPARE(m_a.banco->conta("ESTFIC", "PEDIDO = 7 AND VALOR = 5.5 AND ENTRADA = 2"), 1);
    QCOMPARE(m_a.banco->conta("COMPRAS"), 1); // a entrada deixa o pedido
    QCOMPARE(m_a.banco->conta("COMPPED"), 2);
}

void TstDocumento::importaPedidoDeixaItensRecusados()
{
    // Cada item do pedido passa pelas regras de uma linha digitada: o produto excluído depois do pedido e as
    // quantidades zero, vazia ou negativa ficam fora, e a nota com os outros é lançada.
    const BancoTeste& b = *m_a.banco;
    cadastro::Produto(b, "000099", "EXCLUIDO", 1, 1.0);
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 3, 7)");
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (2, 4, 7)");
    // Each tuple is (order, product, quantity); `QVariant()` stores a null quantity, which gives
    // the "vazia" message.
    const QList<std::tuple<int, const char*, QVariant>> itens{
        {3, "000012", 2},  {3, "000099", 5}, {3, "000013", 0}, {3, "000012", QVariant()},
        {3, "000013", -1}, {3, "000013", 1}, {4, "000099", 1}};
    int id = 0;
    for (const auto& [pedido, codigo, quant] : itens)
        b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (?, ?, ?, ?, 4, 0)",
                  {++id, pedido, codigo, quant});
    // The product is deleted after the order items point to it, so the import meets a code that no
    // longer exists.
    b.executa("DELETE FROM PRODUTOS WHERE CODIGO = '000099'");
    TFormNFEntrada f;
    abre(f);
    f.Edit8->setText("3");
    f.BitBtn5->click();
    QCOMPARE(m_i->textos(), QStringList{"Itens do pedido 3 que não foram importados:\n"
                                        "000099        Produto Nao Localizado          \n"
                                        "000013        Quantidade inválida: 0\n"
                                        "000012        Quantidade inválida: vazia\n"
                                        "000013        Quantidade inválida: -1\n"
                                        "Os outros itens foram importados."});
    QCOMPARE(f.TabPedido->contagem(), 2);
    // Only the first 000012 item (2 × 4) and the last 000013 item (1 × 4) pass, so the total is
    // 12,00.
    QCOMPARE(f.Label11->text(), QString("       12,00"));
    f.MaskEdit1->setText("01/03/26");
    m_i->limpa();
    f.BitBtn3->click();
    QCOMPARE(m_i->textos(), QStringList{});
    QCOMPARE(b.conta("ESTFIC", "DATA = ?", {QDate(2026, 3, 1)}), 2);
    QCOMPARE(b.conta("ESTFIC", "CODIGO = '000099'"), 0);
    QCOMPARE(f.TabPedido->contagem(), 0);
    // Nenhum item aproveitável: a lista fica como estava, e a mensagem diz que nada entrou.
    m_i->limpa();
    f.Edit8->setText("4");
    f.BitBtn5->click();
    QCOMPARE(f.TabPedido->contagem(), 0);
    QCOMPARE(m_i->textos(), QStringList{"Itens do pedido 4 que não foram importados:\n"
                                        "000099        Produto Nao Localizado          \n"
                                        "Nenhum item do pedido foi importado."});
}

void TstDocumento::saida()
{
    const BancoTeste& b = *m_a.banco;
    // Order 12 is named on the exit screen, and the exit deletes it together with its items.
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 12, 7)");
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI) VALUES (1, 12, '000012', 2, 5, 10)");
    b.executa("UPDATE EMPRESA SET SCL1 = 1");
    TFormNFSaida f;
    abre(f);
    QCOMPARE(f.windowTitle(), QString(".: Saida de Diversos Itens :."));
    QCOMPARE(f.Label1->text(), QString("| Saida de Mercadoria l |"));
    QCOMPARE(f.Label16->text(), QString("+"));
    QCOMPARE(f.ComboBox1->itemText(0), QString("        25 - PRODUCAO"));
    // Typing the cost-centre code fills `Label16` with its name; the "+" shown before is the empty
    // state.
    Digita(f.Edit9, "25");
    QCOMPARE(f.Label16->text(), QString("PRODUCAO"));
    Digita(f.Edit6, "5");
    QCOMPARE(f.Label4->text(), QString("CLIENTE CINCO"));
    f.Edit2->setText("OBRA");
    f.Edit8->setText("12");
    f.MaskEdit1->setText("09/03/26");
    linha(f, "13", "5", "4"); // saldo 0: a saída passa, qualquer que seja SCL1
    linha(f, "12", "3", "2");
    f.BitBtn3->click();
    QCOMPARE(m_i->textos(), QStringList{});
    const QVariantMap r = linhaEstfic(*m_a.banco, "CODIGO = '000013'");
    // With no note number the history starts with a space before " OBS:".
    QCOMPARE(r.value("HISTORICO").toString(), QString(" OBS:OBRA"));
    QCOMPARE(r.value("SAIDA").toDouble(), 5.0);
    QCOMPARE(r.value("CCUSTO").toInt(), 25);
    QCOMPARE(r.value("CLIENTE").toInt(), 5);
    QCOMPARE(r.value("VALOR").toDouble(), 4.0);
    for (const char* vazio : {"ENTRADA", "PEDIDO", "NFISCAL", "SDATA"})
        QVERIFY2(r.value(vazio).isNull(), vazio);
    // The exit has no stock check for 000013, so its stored balance drops from 0 to −5.
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000013"), -5.0);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000012"), 7.0);
    // An exit leaves the average as it was; only the balance falls, 10 − 3 = 7.
    QCOMPARE(produto(*m_a.banco, "MEDIO", "000012"), 2.0);
    QCOMPARE(SaldoProduto("000012", m_a.banco->banco()), 7.0);
    QCOMPARE(m_a.banco->conta("COMPRAS"), 0);
    QCOMPARE(m_a.banco->conta("COMPPED"), 0);
    QCOMPARE(m_a.banco->conta("LOGS"), 0);
}

// With no rows the exit saves nothing; ESTFIC still holds only the movement from `init`, and order
// 12 stays.
void TstDocumento::saidaListaVaziaDeixaOPedido()
{
    m_a.banco->executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 12, 7)");
    TFormNFSaida f;
    abre(f);
    f.Edit8->setText("12");
    f.BitBtn3->click();
    QCOMPARE(m_a.banco->conta("COMPRAS"), 1);
    QCOMPARE(m_a.banco->conta("ESTFIC"), 1);
}

void TstDocumento::falhaNoMeioNaoDeixaNada()
{
    // O banco recusa a segunda linha: nada do documento fica, e a lista continua na tela.
    m_a.banco->executa("ALTER TABLE ESTFIC ADD CONSTRAINT ESTFIC_TESTE CHECK (ENTRADA IS NULL OR ENTRADA < 1000)");
    TFormNFEntrada f;
    abre(f);
    f.MaskEdit1->setText("01/03/26");
    linha(f, "12", "5", "1");
    linha(f, "13", "5000", "1");
    f.BitBtn3->click();
    QCOMPARE(m_i->erros().size(), 1);
    // The one remaining row is the movement from `init`; the first row of the note was undone too.
    QCOMPARE(m_a.banco->conta("ESTFIC"), 1);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000012"), 10.0);
    QCOMPARE(produto(*m_a.banco, "MEDIO", "000012"), 2.0);
    QCOMPARE(f.TabPedido->contagem(), 2);
    // Na saída, o pedido citado também fica.
    m_a.banco->executa("ALTER TABLE ESTFIC ADD CONSTRAINT ESTFIC_TESTE2 CHECK (SAIDA IS NULL OR SAIDA < 1000)");
    m_a.banco->executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 12, 7)");
    documento::Documento d;
    d.saida = true;
    d.data = kHoje;
    d.pedido = 12;
    d.linhas = {{"000012", 1, 1, {}}, {"000013", 5000, 1, {}}};
    // Called directly, `Processa` lets the database error out as `db::Erro` instead of showing a
    // message.
    QVERIFY_THROWS_EXCEPTION(db::Erro, documento::Processa(d, m_a.banco->banco()));
    QCOMPARE(m_a.banco->conta("ESTFIC"), 1);
    QCOMPARE(m_a.banco->conta("COMPRAS"), 1);
    QCOMPARE(produto(*m_a.banco, "ESTGERAL", "000012"), 10.0);
}

void TstDocumento::linhaRecusada_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("produto que não existe") << "99"
                                            << "1"
                                            << "        Produto Nao Localizado          ";
    QTest::newRow("quantidade com letras") << "12"
                                           << "AB"
                                           << "|      Erro no preenchimento...      |";
    QTest::newRow("quantidade zero") << "12"
                                     << "0"
                                     << "    valor tem quer ser numerico      ";
    // "1e13" parses as a number but is rejected with the same message as zero.
    QTest::newRow("quantidade fora da faixa") << "12"
                                              << "1e13"
                                              << "    valor tem quer ser numerico      ";
}

void TstDocumento::linhaRecusada()
{
    QFETCH(QString, codigo);
    QFETCH(QString, quantidade);
    TFormNFEntrada f;
    abre(f);
    m_i->limpa();
    // Code and quantity are set without typing, so only the click on `BitBtn1` validates the row.
    f.Edit1->setText(codigo);
    f.Edit3->setText(quantidade);
    f.BitBtn1->click();
    QCOMPARE(f.TabPedido->contagem(), 0);
    // If no message was shown, `value(0)` is empty and the comparison fails.
    QTEST(m_i->textos().value(0), "mensagem");
}

void TstDocumento::folhaDeSaida()
{
    m_a.banco->executa("UPDATE EMPRESA SET IESTADUAL = '111.222'");
    TFormNFSaida f;
    abre(f);
    Digita(f.Edit9, "25");
    Digita(f.Edit6, "5");
    f.Edit7->setText("77");
    f.Edit2->setText("OBRA");
    // The exit sheet uses each row's cost: 2 × 1,5 + 3 × 2 = 9,00, the expected TotalGeral.
    linha(f, "12", "2", "1,5");
    linha(f, "13", "3", "2");
    relatorio::Documento doc;
    m_i->roteiros["VisualizarImpressao"] =
        Roteiro<relatorio::VisualizarImpressao>([&](relatorio::VisualizarImpressao& v) { doc = v.documento(); });
    f.BitBtn5->click();
    const QStringList t = doc.textos(0);
    for (const char* s : {"ORDEM DE SAIDA DE MERCADORIA", "Saida", "Custo", "Total", "111.222", "PARAFUSO"})
        QVERIFY2(t.contains(s), s);
    QCOMPARE(doc.textosDe("CentroCusto"), QStringList{"C CUSTO: 25 PRODUCAO"});
    QCOMPARE(doc.textosDe("Cliente"), QStringList{"CLIENTE: 5 CLIENTE CINCO"});
    QCOMPARE(doc.textosDe("Almoxarife2"), QStringList{"CLIENTE CINCO"});
    // No order was typed, so "Pedido:" stays empty after the document number.
    QCOMPARE(doc.textosDe("Observacao"), QStringList{"OBRA  Doc:77 Pedido:"});
    QCOMPARE(doc.textosDe("DataHora"), QStringList{"DATA:10/03/26 Hora:09:00:00"});
    QCOMPARE(doc.textosDe("TotalGeral"), QStringList{"9,00"});
    // Writes a PDF only when QUORVEL_PDF names a folder, so the report can be looked at by hand.
    if (qEnvironmentVariableIsSet("QUORVEL_PDF"))
        relatorio::Exporta(doc, relatorio::Formato::Pdf, qEnvironmentVariable("QUORVEL_PDF") + "/saida.pdf");
}

void TstDocumento::vendaPeloCusto()
{
    // Com VENDA na empresa, sair do custo põe o custo na venda, na forma mais curta.
    m_a.banco->executa("UPDATE EMPRESA SET VENDA = 1");
    TFormNFEntrada f;
    abre(f);
    Digita(f.Edit1, "12");
    // After the code is typed, the screen shows the stock (10), the cost (2,00) and the current
    // sale price (3,00) from `init`.
    QCOMPARE(f.Label15->text(), QString("Estoque..: 10,0"));
    QCOMPARE(f.Edit5->text(), QString("2,00"));
    QCOMPARE(f.Edit4->text(), QString("3,00"));
    Digita(f.Edit3, "1");
    Digita(f.Edit5, "12,50");
    QCOMPARE(f.Edit4->text(), QString("12,5"));
}

QUORVEL_TESTE(TstDocumento)
#include "tst_documento.moc"
