// Pedidos de compra: número do contador, totais, itens, exclusão, impressão e resumo do período.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "InteracaoTeste.h"
#include "Telas.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"
#include "movements/Compras.h"
#include "movements/UnitAltItens.h"
#include "movements/UnitCompras.h"
#include "movements/UnitInsItens.h"
#include "movements/UnitRelPedComp.h"
#include "report/export/Exportacao.h"
#include "report/preview/VisualizarImpressao.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// The fixed date given to AmbienteTela::inicia and used as the order date by most tests.
const QDate kHoje(2026, 3, 10);

// An order header; prazo and entrega default to empty values for tests that leave them blank.
void pedido(const BancoTeste& b, int codigo, int forne, const QDate& data, const QString& prazo = {},
            const QDate& entrega = {})
{
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA, PRAZO, ENTREGA) VALUES (?, ?, ?, ?, ?, ?)",
              {GeraNovoId("Compras", b.banco()), codigo, forne, data, prazo, entrega});
}

// An order line; ipi and icm are whole numbers, and icm defaults to 0.
void item(const BancoTeste& b, int pedido, const QString& codigo, double quant, double custo, int ipi, int icm = 0)
{
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {GeraNovoId("PedCompras", b.banco()), pedido, codigo, quant, custo, ipi, icm});
}

} // namespace

class TstCompras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test starts with products 000012 (cost 10) and 000013 (cost 4) and supplier 7, on a new
    // database.
    void init()
    {
        m_a.inicia(kHoje);
        m_i = m_a.i;
        const BancoTeste& b = *m_a.banco;
        cadastro::Produto(b, "000012", "PARAFUSO", 10);
        cadastro::Produto(b, "000013", "PORCA", 4);
        cadastro::Fornecedor(b, 7, "METALURGICA SETE");
    }
    void cleanup() { m_a.encerra(); }

    void semPedidos();
    void totais();
    void novoPedidoDoContador();
    void cabecalhoGravado();
    void cabecalhoComAnoPelaMetade();
    void duasEstacoesNumerosDiferentes();
    void itemGravado_data();
    void itemGravado();
    void alterarItem();
    void itemComNumeroForaDaFaixa();
    void excluirPedidoLevaOsItens();
    void impressao();
    void resumo();
    void resumoDataInvalida();

private:
    InteracaoTeste* m_i = nullptr;
    AmbienteTela m_a;
};

void TstCompras::semPedidos()
{
    TFormCompras f;
    QCOMPARE(f.windowTitle(), QString(".: Controle de Compras :."));
    QCOMPARE(f.DBEdit5->text(), QString());
    // The totals are right-aligned to twelve characters with a decimal comma, so an empty screen
    // shows "        0,00".
    QCOMPARE(f.Label11->text(), QString("        0,00"));
    // Sem pedido atual os botões que precisam dele não fazem nada.
    for (QPushButton* b : {f.BitBtn6, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn9, f.BitBtn5})
        b->click();
    QVERIFY(m_i->mostrados.isEmpty());
    QCOMPARE(m_a.banco->conta("COMPPED"), 0);
}

void TstCompras::totais()
{
    pedido(*m_a.banco, 1, 7, kHoje);
    item(*m_a.banco, 1, "000012", 2, 10, 5);
    item(*m_a.banco, 1, "000013", 1, 4, 0);
    // An item of order 2, which has no header; it must not be counted in order 1's lines or
    // totals.
    item(*m_a.banco, 2, "000013", 9, 9, 9); // de outro pedido
    TFormCompras f;
    QCOMPARE(f.DBEdit5->text(), QString("1"));
    QCOMPARE(f.DBText1->text(), QString("METALURGICA SETE"));
    QCOMPARE(f.TabItens->contagem(), 2);
    QCOMPARE(f.TabItens->texto("Nome"), QString("PARAFUSO"));
    // Order 1's goods: 2 × 10 + 1 × 4 = 24,00. IPI is 5% of 20 = 1,00 (the second item has 0%).
    // Total 24 + 1 = 25,00.
    QCOMPARE(f.Label11->text(), QString("       24,00"));
    QCOMPARE(f.Label15->text(), QString("        1,00"));
    QCOMPARE(f.Label16->text(), QString("       25,00"));
    // O leitor de tela diz o valor mostrado; a legenda vai na descrição.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.Label16);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QString("       25,00"));
    QCOMPARE(a->text(QAccessible::Description), QString("Total"));
}

void TstCompras::novoPedidoDoContador()
{
    // With SCL5 NULL, the first new order is number 1.
    m_a.banco->executa("UPDATE EMPRESA SET SCL5 = NULL");
    TFormCompras f;
    m_i->respostas = {Botao::Sim};
    f.BitBtn7->click();
    // The question defaults to No, so a plain Enter does not create an order.
    QCOMPARE(m_i->mostrados.value(0).texto, QString("Cadastrar um novo pedido de Compras ?"));
    QCOMPARE(m_i->mostrados.value(0).titulo, QString("Cadastrar"));
    QCOMPARE(m_i->mostrados.value(0).padrao, Botao::Nao);
    QCOMPARE(f.DBEdit5->text(), QString("1"));
    QCOMPARE(m_a.banco->valor("SELECT SCL5 FROM EMPRESA").toInt(), 1);
    m_i->respostas = {Botao::Sim};
    f.BitBtn7->click();
    QCOMPARE(f.DBEdit5->text(), QString("2"));
    QCOMPARE(m_a.banco->valor("SELECT SCL5 FROM EMPRESA").toInt(), 2);
    // Não: o contador fica como está.
    m_i->respostas = {Botao::Nao};
    f.BitBtn7->click();
    QCOMPARE(m_a.banco->valor("SELECT SCL5 FROM EMPRESA").toInt(), 2);
    QCOMPARE(m_a.banco->conta("COMPRAS"), 2);
}

void TstCompras::cabecalhoGravado()
{
    // A header with no date and supplier 0, so the date mask starts empty.
    pedido(*m_a.banco, 1, 0, {});
    TFormCompras f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.DBEdit1->text(), QString("//")); // a máscara vazia
    // "02/03/26" is saved as 2 March 2026; an empty delivery field is saved as NULL.
    Digita(f.DBEdit1, "02/03/26");
    Digita(f.DBEdit3, ""); // a entrega fica vazia
    // The payment terms are saved in upper case, as the '30 DIAS' in the check below shows.
    Digita(f.DBEdit4, "30 dias");
    // Supplier 8 does not exist: the message is shown and focus stays in the field until a valid
    // code (7) is typed.
    Digita(f.DBEdit2, "8"); // fornecedor que não existe
    QCOMPARE(m_i->textos(), QStringList{"        Fornecedor não Localizado          "});
    QCOMPARE(f.focusWidget(), f.DBEdit2);
    Digita(f.DBEdit2, "7");
    QCOMPARE(f.DBText1->text(), QString("METALURGICA SETE"));
    f.BitBtn6->click();
    QCOMPARE(m_i->erros(), QStringList{});
    QCOMPARE(m_a.banco->conta("COMPRAS", "DATA = ? AND ENTREGA IS NULL AND PRAZO = '30 DIAS' AND FORNE = 7",
                              {QDate(2026, 3, 2)}),
             1);
}

void TstCompras::cabecalhoComAnoPelaMetade()
{
    pedido(*m_a.banco, 1, 7, QDate(2026, 3, 1));
    TFormCompras f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Five digits fill the mask only up to "02/03/2_", which is not a complete date.
    Digita(f.DBEdit1, "02032");
    QCOMPARE(f.DBEdit1->displayText(), QString("02/03/2_"));
    f.BitBtn6->click();
    // The save is refused with an error naming the text as shown, and the stored date stays 1
    // March 2026.
    QCOMPARE(m_i->erros(), QStringList{"'02/03/2_' não é uma data válida"});
    QCOMPARE(m_a.banco->valor("SELECT DATA FROM COMPRAS").toDate(), QDate(2026, 3, 1));
}

void TstCompras::duasEstacoesNumerosDiferentes()
{
    // A segunda estação abriu a tela antes dos pedidos da primeira: o número vem sempre do banco.
    QSqlDatabase outra = QSqlDatabase::cloneDatabase(m_a.banco->banco(), "outraEstacao");
    QVERIFY(outra.open());
    QList<int> numeros;
    for (int i = 0; i < 3; ++i) {
        numeros.append(compras::NovoPedido(m_a.banco->banco()).numero);
        numeros.append(compras::NovoPedido(outra).numero);
    }
    outra.close();
    // Calls alternate between the two connections and still get 1 to 6 with no repeats, so the
    // number is read and advanced in the database, not held per connection; SCL5 ends at 6.
    QCOMPARE(numeros, (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(m_a.banco->valor("SELECT COUNT(DISTINCT CODIGO) FROM COMPRAS").toInt(), 6);
    QCOMPARE(m_a.banco->valor("SELECT SCL5 FROM EMPRESA").toInt(), 6);
}

void TstCompras::itemGravado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("icms");
    QTest::addColumn<QString>("ipi");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<double>("quant");
    QTest::addColumn<int>("icm");
    QTest::addColumn<int>("ipiGravado");
    // Alíquotas inteiras, metade para o par.
    QTest::newRow("7,5 vira 8") << "12"
                                << "3"
                                << "7,5"
                                << "8,5"
                                << "000012" << 3.0 << 8 << 8;
    // Letters in the quantity are saved as 0, not refused.
    QTest::newRow("letras na quantidade") << "000013"
                                          << "ABC"
                                          << "12"
                                          << "0"
                                          << "000013" << 0.0 << 12 << 0;
}

void TstCompras::itemGravado()
{
    QFETCH(QString, codigo);
    QFETCH(QString, quantidade);
    QFETCH(QString, icms);
    QFETCH(QString, ipi);
    pedido(*m_a.banco, 5, 7, kHoje);
    TFormCompras f;
    f.show();
    QString custo, unidade;
    // The script reads the cost the screen fills in after the code, then overwrites it with 2,5,
    // which is the value saved.
    m_i->roteiros["FormInsItens"] = Roteiro<TFormInsItens>([&](TFormInsItens& t) {
        QCOMPARE(t.windowTitle(), QString(".: Inserir Itens :."));
        Digita(t.Edit1, codigo);
        custo = t.Edit2->text();
        unidade = t.Label12->text();
        Digita(t.Edit3, quantidade);
        Digita(t.Edit2, "2,5");
        Digita(t.Edit4, icms);
        Digita(t.Edit5, ipi);
        t.BitBtn1->click();
    });
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), QStringList{});
    QCOMPARE(m_a.banco->conta("COMPPED"), 1);
    QSqlQuery q(m_a.banco->banco());
    QVERIFY(q.exec("SELECT CODPED, CODIGO, QUANT, CUSTO, ICM, IPI FROM COMPPED"));
    QVERIFY(q.next());
    // The line is saved under the loaded order, number 5.
    QCOMPARE(q.value(0).toInt(), 5);
    QTEST(q.value(1).toString(), "gravado");
    QTEST(q.value(2).toDouble(), "quant");
    QCOMPARE(q.value(3).toDouble(), 2.5);
    QTEST(q.value(4).toInt(), "icm");
    QTEST(q.value(5).toInt(), "ipiGravado");
    // O custo do produto foi sugerido; o pedido mostra o item.
    QVERIFY(custo == "10" || custo == "4");
    QVERIFY(unidade.endsWith(custo + ",00"));
    QCOMPARE(f.TabItens->contagem(), 1);
}

void TstCompras::alterarItem()
{
    pedido(*m_a.banco, 5, 7, kHoje);
    TFormCompras f;
    f.show();
    // Sem itens, o Alterar grava um item novo do pedido.
    m_i->roteiros["FormAltItens"] = Roteiro<TFormAltItens>([&](TFormAltItens& t) {
        QCOMPARE(t.windowTitle(), QString(".: Alterar Itens :."));
        Digita(t.Edit1, "12");
        // This screen does not fill in the cost after the code; it stays empty until typed.
        QCOMPARE(t.Edit2->text(), QString()); // o custo fica
        Digita(t.Edit3, "4");
        Digita(t.Edit2, "3");
        t.BitBtn1->click();
    });
    f.BitBtn2->click();
    QCOMPARE(m_a.banco->conta("COMPPED", "CODPED = 5 AND CODIGO = '000012' AND QUANT = 4 AND CUSTO = 3"), 1);
    // 4 × 3 = 12,00, with no IPI.
    QCOMPARE(f.Label11->text(), QString("       12,00"));
    // Com item, muda o item escolhido; trocar de produto mantém o custo.
    m_i->roteiros["FormAltItens"] = Roteiro<TFormAltItens>([&](TFormAltItens& t) {
        QCOMPARE(t.Edit1->text(), QString("000012"));
        QCOMPARE(t.Edit3->text(), QString("4"));
        Digita(t.Edit1, "13");
        QCOMPARE(t.Edit2->text(), QString("3"));
        t.BitBtn1->click();
    });
    f.BitBtn2->click();
    QCOMPARE(m_a.banco->conta("COMPPED"), 1);
    QCOMPARE(m_a.banco->conta("COMPPED", "CODIGO = '000013' AND CUSTO = 3"), 1);
    // Produto que não existe: recusado ao sair do campo, nada gravado.
    m_i->roteiros["FormAltItens"] = Roteiro<TFormAltItens>([&](TFormAltItens& t) {
        // Code 99 is refused when leaving the field and focus stays there; BitBtn2 leaves the
        // screen with nothing saved.
        Digita(t.Edit1, "99");
        QCOMPARE(t.focusWidget(), t.Edit1);
        t.BitBtn2->click();
    });
    f.BitBtn2->click();
    QCOMPARE(m_i->textos().last(), QString("        Produto Nao Localizado          "));
    QCOMPARE(m_a.banco->conta("COMPPED", "CODIGO = '000013'"), 1);
}

void TstCompras::itemComNumeroForaDaFaixa()
{
    pedido(*m_a.banco, 5, 7, kHoje);
    TFormCompras f;
    f.show();
    bool aberta = false;
    m_i->roteiros["FormInsItens"] = Roteiro<TFormInsItens>([&](TFormInsItens& t) {
        Digita(t.Edit1, "12");
        // setText puts "1e13" in without Enter, so the only check is the one BitBtn1 runs when
        // saving.
        t.Edit3->setText("1e13");
        t.BitBtn1->click();
        // After the refusal the dialog is still visible and focus is back in the quantity field.
        aberta = t.isVisible();
        QCOMPARE(t.focusWidget(), t.Edit3);
    });
    f.BitBtn1->click();
    QVERIFY(aberta);
    QCOMPARE(m_i->textos(), QStringList{"    valor tem quer ser numerico      "});
    // No line was written.
    QCOMPARE(m_a.banco->conta("COMPPED"), 0);
}

void TstCompras::excluirPedidoLevaOsItens()
{
    pedido(*m_a.banco, 1, 7, kHoje);
    pedido(*m_a.banco, 2, 7, kHoje);
    item(*m_a.banco, 1, "000012", 2, 10, 5);
    item(*m_a.banco, 1, "000013", 1, 4, 0);
    item(*m_a.banco, 2, "000013", 1, 4, 0);
    TFormCompras f;
    // With No the order stays; with Yes the current order (1) is deleted together with its lines,
    // while order 2's line remains.
    m_i->respostas = {Botao::Nao};
    f.BitBtn9->click();
    QCOMPARE(m_a.banco->conta("COMPRAS"), 2);
    m_i->respostas = {Botao::Sim};
    f.BitBtn9->click();
    QCOMPARE(m_i->mostrados.last().texto, QString("Deseja excluir este pedido?"));
    QCOMPARE(m_a.banco->conta("COMPRAS", "CODIGO = 1"), 0);
    QCOMPARE(m_a.banco->conta("COMPPED", "CODPED = 1"), 0);
    QCOMPARE(m_a.banco->conta("COMPPED", "CODPED = 2"), 1);
    // After the delete the screen shows order 2 with its single line.
    QCOMPARE(f.DBEdit5->text(), QString("2"));
    QCOMPARE(f.TabItens->contagem(), 1);
    m_i->respostas = {Botao::Sim};
    // Deleting the last order leaves the screen empty and COMPPED empty.
    f.BitBtn9->click();
    QCOMPARE(f.DBEdit5->text(), QString());
    QCOMPARE(f.TabItens->contagem(), 0);
    QCOMPARE(m_a.banco->conta("COMPPED"), 0);
}

void TstCompras::impressao()
{
    // Company and supplier details that must appear on the printed order.
    m_a.banco->executa("UPDATE EMPRESA SET EMPRESA = 'LOJA TESTE', IESTADUAL = '123.456'");
    m_a.banco->executa("UPDATE FORNECEDOR SET CIDADE = 'CAMPINAS', ESTADUAL = '999' WHERE CODIGO = 7");
    pedido(*m_a.banco, 1, 7, QDate(2026, 3, 2), "30 DIAS", QDate(2026, 4, 1));
    item(*m_a.banco, 1, "000012", 2, 10, 5, 18);
    item(*m_a.banco, 1, "000013", 1, 4, 0);
    TFormCompras f;
    relatorio::Documento doc;
    m_i->roteiros["VisualizarImpressao"] =
        Roteiro<relatorio::VisualizarImpressao>([&](relatorio::VisualizarImpressao& v) { doc = v.documento(); });
    f.BitBtn5->click();
    QCOMPARE(doc.contagem(), 1);
    QCOMPARE(doc.papel.id(), QPageSize::A4);
    const QStringList t = doc.textos(0);
    for (const char* s :
         {"PEDIDO DE COMPRAS", "LOJA TESTE", "123.456", "METALURGICA SETE", "CAMPINAS", "999", "02/03/26", "01/04/26",
          "30 DIAS", "PARAFUSO", "10,00", "18", "SUB-TOTAL", "Compras", "Gerência"})
        QVERIFY2(t.contains(s), s);
    // The same totals as on screen: 24,00 for the goods and 25,00 with the 1,00 of IPI.
    QCOMPARE(doc.textosDe("SubTotal"), QStringList{"       24,00"});
    QCOMPARE(doc.textosDe("Total"), QStringList{"       25,00"});
    QCOMPARE(doc.textosDe("Quant"), (QStringList{"2", "1"}));
    // Only when QUORVEL_PDF is set, the document is also exported as a PDF into that folder.
    if (qEnvironmentVariableIsSet("QUORVEL_PDF"))
        relatorio::Exporta(doc, relatorio::Formato::Pdf, qEnvironmentVariable("QUORVEL_PDF") + "/pedido.pdf");
}

void TstCompras::resumo()
{
    pedido(*m_a.banco, 1, 7, QDate(2026, 3, 1), "30/60/90 DIAS C", QDate(2026, 4, 1));
    // Supplier 99 has no record; orders 3 (1 April) and 4 (28 February) fall outside the period.
    pedido(*m_a.banco, 2, 99, QDate(2026, 3, 31));
    pedido(*m_a.banco, 3, 7, QDate(2026, 4, 1));
    pedido(*m_a.banco, 4, 7, QDate(2026, 2, 28));
    item(*m_a.banco, 1, "000012", 2, 10, 5);
    TFormRelPedComp f;
    QCOMPARE(f.windowTitle(), QString(": RESUMO DE PEDIDO DE COMPRA :"));
    relatorio::Documento doc;
    m_i->roteiros["VisualizarImpressao"] =
        Roteiro<relatorio::VisualizarImpressao>([&](relatorio::VisualizarImpressao& v) { doc = v.documento(); });
    f.MaskEdit1->setText("01/03/26");
    f.MaskEdit2->setText("31/03/26");
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), QStringList{});
    // As duas pontas entram; o valor é sem IPI; PRAZO cortado em 10; fornecedor sem cadastro fica vazio.
    QCOMPARE(doc.textosDe("Data"), (QStringList{"Periodo de 01/03/26 a 31/03/26", "01/03/26", "31/03/26"}));
    // Order 1: 2 × 10 = 20,00 without IPI; order 2 has no lines and shows 0,00.
    QCOMPARE(doc.textosDe("Valor"), (QStringList{"20,00", "0,00"}));
    // Only order 1 has terms, cut to ten characters; only it has a delivery date.
    QCOMPARE(doc.textosDe("Prazo"), QStringList{"30/60/90 D"});
    QCOMPARE(doc.textosDe("Fornecedor"), QStringList{"METALURGICA SETE"});
    QCOMPARE(doc.textosDe("Vencimento"), QStringList{"01/04/26"});
    QCOMPARE(f.TabFiltro->contagem(), 2);
    // The last row of the filter is order 2, whose supplier has no record and is therefore empty.
    f.TabFiltro->ultimo();
    QCOMPARE(f.TabFiltro->texto("Fornecedor"), QString());
    QCOMPARE(doc.papel.id(), QPageSize::Letter);
    if (qEnvironmentVariableIsSet("QUORVEL_PDF"))
        relatorio::Exporta(doc, relatorio::Formato::Pdf, qEnvironmentVariable("QUORVEL_PDF") + "/resumo.pdf");
}

void TstCompras::resumoDataInvalida()
{
    TFormRelPedComp f;
    f.MaskEdit1->setText("01/03/26");
    // With only the first date filled, the message is shown and no preview opens.
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), QStringList{" Preencha a data corretamente   "});
    QVERIFY(!m_i->formularios().contains("VisualizarImpressao"));
    // O ano pela metade também não é data ("31/03/2" valeria por 2002).
    m_i->limpa();
    // A year with a single digit is refused too, rather than read as a two-digit year.
    f.MaskEdit2->setText("31/03/2");
    f.BitBtn1->click();
    QCOMPARE(m_i->textos(), QStringList{" Preencha a data corretamente   "});
    QVERIFY(!m_i->formularios().contains("VisualizarImpressao"));
}

QUORVEL_TESTE(TstCompras)
#include "tst_compras.moc"
