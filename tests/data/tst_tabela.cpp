// Módulo de dados do catálogo: IDs sorteados, IDs dos kits pelo banco, campos calculados e de consulta.
#include "BancoTeste.h"
#include "Testes.h"
#include "data/UnitTabela.h"

#include <QtTest>

class TstTabela : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void usuarioNovoTomaOGeradorSenha();
    void kitsSemIdDoPrograma();
    void produtosRelidosDepoisDeGravar();
    void camposDeConsultaECalculados();
};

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
    const int geradores = banco.valor("SELECT SUM(GEN_ID(PRODUTO, 0) + GEN_ID(ESTFIC, 0)) FROM RDB$DATABASE").toInt();
    t.TabkitMaster->abre();
    t.TabkitMaster->insere();
    QVERIFY(t.TabkitMaster->nulo("ID"));
    t.TabkitMaster->defineValor("CODIGO", "B");
    t.TabkitMaster->grava();
    t.TabkitMaster->insere();
    t.TabkitMaster->defineValor("CODIGO", "A");
    t.TabkitMaster->grava();
    QCOMPARE(banco.conta("KITMASTER", "ID IS NOT NULL"), 2);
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
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA SUL')");
    banco.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE) VALUES (1, 1, 7)");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000009', 'PARAFUSO')");
    banco.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO) VALUES (1, 1, '000009', 4, 2.5)");
    TTabela t;
    t.TabForne->abre();
    t.TabProd->abre();
    t.TabCompras->abre();
    t.TabPedComp->abre();
    QCOMPARE(t.TabCompras->texto("NomeForne"), QStringLiteral("DISTRIBUIDORA SUL"));
    QCOMPARE(t.TabPedComp->texto("Nome"), QStringLiteral("PARAFUSO"));
    QCOMPARE(t.TabPedComp->real("Total"), 10.0);
    t.TabPedido->recria();
    t.TabPedido->acrescenta({1, "X", 0, 2, 3.0, 1.5, "000009"});
    t.TabPedido->acrescenta({2, "Y", 0, 1, 1.0, 2.0, "000010"});
    t.TabPedido->primeiro();
    QCOMPARE(t.TabPedido->texto("Codigo"), QStringLiteral("000010")); // por Linha
    QCOMPARE(t.TabPedido->real("Tot"), 2.0);
}

QUORVEL_TESTE(TstTabela)
#include "tst_tabela.moc"
