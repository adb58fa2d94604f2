// Módulo de dados do catálogo: IDs sorteados, IDs dos kits pelo banco, campos calculados e de consulta.
#include "BancoTeste.h"
#include "Testes.h"
#include "data/UnitTabela.h"
#include "db/Transacao.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QtTest>

class TstTabela : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void usuarioNovoTomaOGeradorSenha();
    void kitsSemIdDoPrograma();
    void produtosRelidosDepoisDeGravar();
    void camposDeConsultaECalculados();
    void produtosReabertosVeemOBanco_data();
    void produtosReabertosVeemOBanco();
    void gravacaoDeTransacaoMaisAntiga();
    void gravacaoVistaDepoisDaTransacaoDaLeitura();
    void notasSoDaLinhaLida();
};

namespace {
// Os produtos da tabela compartilhada, na ordem dela: "CODIGO NOME", um por linha.
QStringList produtos(db::Dataset& d)
{
    QStringList l;
    for (int i = 0; i < d.contagem(); ++i)
        l.append(d.valorNaVista(i, "CODIGO").toString() + " " + d.valorNaVista(i, "NOME").toString());
    return l;
}

// Outra estação, numa conexão só dela ao mesmo banco.
QSqlDatabase outraEstacao(const BancoTeste& b)
{
    return esquema::Abre("outra", b.caminho(), instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}
} // namespace

// Reads the SENHA generator with a zero increment, which does not advance it, so proximo is the ID
// the first insert should take. For example, with the generator at 5 the new user gets 6, the
// cancelled insert uses up 7, and the third insert gets 8.
void TstTabela::usuarioNovoTomaOGeradorSenha()
{
    BancoTeste banco;
    TTabela t;
    const int proximo = banco.valor("SELECT GEN_ID(SENHA, 0) FROM RDB$DATABASE").toInt() + 1;
    t.TabSenha->abre();
    t.TabSenha->insere();
    QCOMPARE(t.TabSenha->inteiro("ID"), proximo);
    t.TabSenha->defineValor("NOME", "NOVO");
    t.TabSenha->grava();
    // The saved row keeps the ID it was given on insert, so the ID is fixed at insertion and not
    // when the row is written.
    QCOMPARE(banco.valor("SELECT ID FROM TARQUEN WHERE NOME = 'NOVO'").toInt(), proximo);
    // Uma inserção cancelada deixa o ID sem uso.
    t.TabSenha->insere();
    t.TabSenha->cancela();
    t.TabSenha->insere();
    QCOMPARE(t.TabSenha->inteiro("ID"), proximo + 2);
}

void TstTabela::kitsSemIdDoPrograma()
{
    BancoTeste banco;
    TTabela t;
    // Sums both generators before any kit is written; the last check compares against this sum, so
    // kit inserts must advance neither generator.
    const int geradores = banco.valor("SELECT SUM(GEN_ID(PRODUTO, 0) + GEN_ID(ESTFIC, 0)) FROM RDB$DATABASE").toInt();
    t.TabkitMaster->abre();
    t.TabkitMaster->insere();
    // The program leaves the ID empty on insert, yet both saved kits end up with an ID, so the
    // database fills it in.
    QVERIFY(t.TabkitMaster->nulo("ID"));
    t.TabkitMaster->defineValor("CODIGO", "B");
    t.TabkitMaster->grava();
    t.TabkitMaster->insere();
    t.TabkitMaster->defineValor("CODIGO", "A");
    t.TabkitMaster->grava();
    QCOMPARE(banco.conta("KITMASTER", "ID IS NOT NULL"), 2);
    // The kits were saved as B and then A, so finding A first shows the table is ordered by code
    // and not by insertion.
    t.TabkitMaster->primeiro();
    QCOMPARE(t.TabkitMaster->texto("CODIGO"), QStringLiteral("A")); // por código
    QCOMPARE(banco.valor("SELECT SUM(GEN_ID(PRODUTO, 0) + GEN_ID(ESTFIC, 0)) FROM RDB$DATABASE").toInt(), geradores);
}

void TstTabela::produtosRelidosDepoisDeGravar()
{
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'A')");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'B')");
    TTabela t;
    // Opens the products and positions on code 000002, whose NOME is then read.
    t.reabreProdutos("000002");
    QCOMPARE(t.TabProd->texto("NOME"), QStringLiteral("B"));
    // Outra estação grava; depois de gravar, a tabela mostra o banco como ele está, na primeira linha.
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (3, '000003', 'C')");
    t.TabProd->edita();
    t.TabProd->defineValor("NOME", "BB");
    t.TabProd->grava();
    QCOMPARE(t.TabProd->contagem(), 3);
    QCOMPARE(t.TabProd->recNo(), 1);
    QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 2").toString(), QStringLiteral("BB"));
}

void TstTabela::camposDeConsultaECalculados()
{
    BancoTeste banco;
    // FORNE 7 in COMPRAS matches the supplier's CODIGO 7 and not its ID 1.
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA SUL')");
    banco.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 1, 7)");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000009', 'PARAFUSO')");
    banco.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO) VALUES (1, 1, '000009', 4, 2.5)");
    TTabela t;
    // The supplier and product tables are opened before the purchase tables whose lookup fields
    // NomeForne and Nome show their names.
    t.TabForne->abre();
    t.TabProd->abre();
    t.TabCompras->abre();
    t.TabPedComp->abre();
    QCOMPARE(t.TabCompras->texto("NomeForne"), QStringLiteral("DISTRIBUIDORA SUL"));
    QCOMPARE(t.TabPedComp->texto("Nome"), QStringLiteral("PARAFUSO"));
    // Total comes from the item's QUANT 4 times CUSTO 2.5, which gives 10.
    QCOMPARE(t.TabPedComp->real("Total"), 10.0);
    t.TabPedido->recria();
    // TabPedido is filled with acrescenta here rather than read from the database.
    t.TabPedido->acrescenta({1, "X", 0, 2, 3.0, 1.5, "000009"});
    t.TabPedido->acrescenta({2, "Y", 0, 1, 1.0, 2.0, "000010"});
    // The row appended second comes first after primeiro, so this table does not keep insertion
    // order.
    t.TabPedido->primeiro();
    QCOMPARE(t.TabPedido->texto("Codigo"), QStringLiteral("000010")); // por Linha
    QCOMPARE(t.TabPedido->real("Tot"), 2.0);
}

void TstTabela::produtosReabertosVeemOBanco_data()
{
    // Each statement runs on a second connection between the first opening and the reopen, and
    // each row lists the product lines expected afterwards.
    QTest::addColumn<QStringList>("mudancas"); // gravadas por outra estação entre duas aberturas
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("nada") << QStringList{} << QStringList{"000001 A", "000002 B", "000003 C"};
    QTest::newRow("alterado") << QStringList{"UPDATE PRODUTOS SET NOME = 'BB' WHERE ID = 2"}
                              << QStringList{"000001 A", "000002 BB", "000003 C"};
    QTest::newRow("incluído") << QStringList{"INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (4, '000004', 'D')"}
                              << QStringList{"000001 A", "000002 B", "000003 C", "000004 D"};
    QTest::newRow("excluído") << QStringList{"DELETE FROM PRODUTOS WHERE ID = 1"}
                              << QStringList{"000002 B", "000003 C"};
    // Deleting ID 3 and adding ID 5 keeps the count at three but changes the last row, so only a
    // real reread shows the difference.
    QTest::newRow("excluído e incluído")
        << QStringList{"DELETE FROM PRODUTOS WHERE ID = 3",
                       "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (5, '000005', 'E')"}
        << QStringList{"000001 A", "000002 B", "000005 E"};
    QTest::newRow("alterado duas vezes") << QStringList{"UPDATE PRODUTOS SET NOME = 'X' WHERE ID = 3",
                                                        "UPDATE PRODUTOS SET NOME = 'CC' WHERE ID = 3"}
                                         << QStringList{"000001 A", "000002 B", "000003 CC"};
}

void TstTabela::produtosReabertosVeemOBanco()
{
    QFETCH(QStringList, mudancas);
    QFETCH(QStringList, esperado);
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'A')");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'B')");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (3, '000003', 'C')");
    TTabela t;
    t.reabreProdutos();
    {
        // The connection lives inside this block so that removeDatabase below runs after the last
        // QSqlDatabase handle to "outra" is gone.
        QSqlDatabase outra = outraEstacao(banco);
        for (const QString& sql : mudancas)
            db::Executa(outra, sql);
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra");
    // Como a busca de produto: fecha e reabre no produto escolhido.
    t.TabProd->fecha();
    t.reabreProdutos("000002");
    QCOMPARE(produtos(*t.TabProd), esperado);
    // No row here removes 000002, so the current product is always 000002; taking the first row's
    // code covers rows that would delete it.
    QCOMPARE(t.TabProd->texto("CODIGO"), esperado.contains("000002 B") || esperado.contains("000002 BB")
                                             ? QStringLiteral("000002")
                                             : esperado.first().left(6));
    // E depois de gravar pela própria tabela.
    t.TabProd->ultimo();
    t.TabProd->edita();
    t.TabProd->defineValor("NOME", "Z");
    t.TabProd->grava();
    esperado.last() = esperado.last().left(6) + " Z";
    QCOMPARE(produtos(*t.TabProd), esperado);
    QCOMPARE(t.TabProd->recNo(), 1);
}

void TstTabela::gravacaoDeTransacaoMaisAntiga()
{
    // Uma transação que começou antes da leitura e grava depois dela também aparece na próxima abertura.
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'A')");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'B')");
    TTabela t;
    {
        QSqlDatabase outra = outraEstacao(banco);
        {
            // The read on the next line makes this transaction begin before the table reads, while
            // the write on the other connection only comes after those reads.
            db::Transacao antiga(outra);
            db::Executa(outra, "SELECT COUNT(*) FROM PRODUTOS");
            t.reabreProdutos();
            t.TabProd->fecha();
            banco.executa("UPDATE PRODUTOS SET NOME = 'AA' WHERE ID = 1");
            t.reabreProdutos();
            db::Executa(outra, "UPDATE PRODUTOS SET NOME = 'BB' WHERE ID = 2");
            antiga.confirma();
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra");
    // A reopen after the older transaction commits must show both its write and the one made
    // directly through the test connection.
    t.reabreProdutos();
    QCOMPARE(produtos(*t.TabProd), (QStringList{"000001 AA", "000002 BB"}));
}

void TstTabela::gravacaoVistaDepoisDaTransacaoDaLeitura()
{
    // A tabela reaberta dentro de uma transação da própria conexão não vê o que outra estação confirmou depois do
    // começo dela; depois da transação, a próxima abertura vê.
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'A')");
    TTabela t;
    t.reabreProdutos();
    {
        QSqlDatabase outra = outraEstacao(banco);
        {
            // The transaction on the second connection is started by its SELECT before the reading
            // transaction on the test connection begins, so it is still active when that one
            // starts.
            db::Transacao antes(outra);
            db::Executa(outra, "SELECT COUNT(*) FROM PRODUTOS");
            db::Transacao leitura(banco.banco()); // começa com a outra ainda ativa
            banco.executa("SELECT COUNT(*) FROM PRODUTOS");
            db::Executa(outra, "UPDATE PRODUTOS SET NOME = 'AA' WHERE ID = 1");
            antes.confirma();
            // Further statements on the second connection happen after the commit; even so, the
            // reopen on the next lines still shows "A" while the reading transaction is open.
            for (int i = 0; i < 3; ++i) // transações novas depois da confirmação
                db::Executa(outra, "SELECT COUNT(*) FROM PRODUTOS");
            t.reabreProdutos();
            QCOMPARE(produtos(*t.TabProd), QStringList{"000001 A"});
            leitura.confirma();
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra");
    // Once the reading transaction is committed, the next reopen sees the update that the second
    // connection committed earlier.
    t.reabreProdutos();
    QCOMPARE(produtos(*t.TabProd), QStringList{"000001 AA"});
}

void TstTabela::notasSoDaLinhaLida()
{
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, COMPL) VALUES (1, '000001', 'A', 'notas de A')");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'B')");
    TTabela t;
    t.reabreProdutos("000001");
    QCOMPARE(t.TabProd->texto("COMPL"), QStringLiteral("notas de A"));
    // Moving to product 000002, whose COMPL was never set, must show null, so the notes of the row
    // read before do not carry over.
    t.TabProd->proximo();
    QVERIFY(t.TabProd->nulo("COMPL"));
    // Gravadas pela tabela: o texto e o nulo escolhido vão para o banco.
    t.TabProd->edita();
    t.TabProd->defineValor("COMPL", "notas de B");
    t.TabProd->grava();
    QCOMPARE(banco.valor("SELECT COMPL FROM PRODUTOS WHERE ID = 2").toString(), QStringLiteral("notas de B"));
    t.reabreProdutos("000001");
    t.TabProd->edita();
    // An empty QVariant sets COMPL to null, and the check after saving expects a database NULL,
    // not an empty string.
    t.TabProd->defineValor("COMPL", QVariant());
    t.TabProd->defineValor("NOME", "AA");
    t.TabProd->grava();
    QVERIFY(banco.valor("SELECT COMPL FROM PRODUTOS WHERE ID = 1").isNull());
    QCOMPARE(banco.valor("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), QStringLiteral("AA"));
    // Uma edição que não toca nas notas não as muda.
    t.reabreProdutos("000002");
    t.TabProd->edita();
    t.TabProd->defineValor("NOME", "BB");
    t.TabProd->grava();
    QCOMPARE(banco.valor("SELECT COMPL FROM PRODUTOS WHERE ID = 2").toString(), QStringLiteral("notas de B"));
}

QUORVEL_TESTE(TstTabela)
#include "tst_tabela.moc"
