// Inicialização dos arquivos (TFormLimpa e o esvaziamento por etapas).
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/Limpeza.h"
#include "admin/UnitLimpa.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Text of the last message the form shows after a confirmed run; confirmar and the failure test
// both expect it as the final recorded text.
const char* const kConcluido = "|       Processo Concluindo       |";

// Tabelas que as etapas esvaziam e as que nenhuma etapa toca.
const QStringList kTabelas{"PRODUTOS",  "ESTFIC",  "COMPRAS", "COMPPED",   "CLIENTES", "FORNECEDOR",
                           "FORNEPROD", "TIPOS",   "GENERO",  "KITMASTER", "KITPROD",  "LOGS",
                           "TARQUEN",   "EMPRESA", "FOTOS",   "AJUDA"};

// Confirmation questions indexed by step, 0 to 4. confirmar builds the expected sequence from the
// indices in "perguntadas", so the order must match Edit2 to Edit6 and kEsvazia.
const char* const kPerguntas[] = {
    "Tem Certeza que deseja Excluir cadastro de Produtos ?",
    "Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?",
    "Tem Certeza que deseja Excluir Controle de Compras ?",
    "Tem Certeza que deseja Excluir Cadastros de Clientes ?",
    "Tem Certeza que deseja Excluir Cadastros de Fornecedores ?",
};

// O que cada etapa esvazia (a etapa 2 esvazia ESTFIC e zera ESTGERAL).
const QStringList kEsvazia[] = {
    {"PRODUTOS", "ESTFIC"}, {"ESTFIC"}, {"COMPRAS", "COMPPED"}, {"CLIENTES"}, {"FORNECEDOR", "FORNEPROD"}};

// Linhas em todas as tabelas; o fornecedor 7 aparece em produto, movimento e pedido.
void povoa(const BancoTeste& b)
{
    // Both products start with ESTGERAL equal to ESTOQUE (10 and 4), so a zeroed balance shows up
    // as exactly two rows with ESTGERAL = 0.
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, FORNECEDOR, ESTGERAL, ESTOQUE) "
              "VALUES (1, '000001', 'PARAFUSO', 2.5, 7, 10, 10)");
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, FORNECEDOR, ESTGERAL, ESTOQUE) "
              "VALUES (2, '000002', 'PORCA', 1, 0, 4, 4)");
    // The first movement sets PEDIDO to 7, which fornecedoresDeixamOsCodigos expects to survive
    // the supplier step; the second row leaves PEDIDO out.
    b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, PEDIDO, SDATA) "
              "VALUES (1, '000001', '2026-01-02', 10, 0, 7, '0')");
    b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) "
              "VALUES (2, '000002', '2026-01-03', 4, 0, '0')");
    b.executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA) VALUES (1, 1, 7, '2026-01-05')");
    // Two items in order 1. The failure test blocks only the delete of ID 2, so a half-done step
    // would leave exactly one item behind.
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO) VALUES (1, 1, '000001', 3, 2.5)");
    b.executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO) VALUES (2, 1, '000002', 5, 1)");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 1, 'JOAO')");
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (2, 2, 'MARIA')");
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'ACME')");
    b.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 7, '000001', 'PARAFUSO')");
    b.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (2, 7, '000002', 'PORCA')");
    // TIPOS, GENERO, kits, LOGS and FOTOS belong to no step, so the snapshot comparison requires
    // them to come out unchanged.
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'FERRAGENS')");
    b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 1, 'OFICINA')");
    b.executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'KIT', 9)");
    b.executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('K1', '000001', 2)");
    b.executa("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (1, '01/01/26 08:00', 'Entrou', 'TARQUEN')");
    b.executa("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
    // An UPDATE rather than an INSERT, so it changes only EMPRESA rows already present. Any step
    // that altered them would break the snapshot match.
    b.executa("UPDATE EMPRESA SET SCL5 = 9");
}

// Todo o conteúdo de uma tabela, linha a linha, sem as colunas dadas.
QStringList conteudo(const BancoTeste& b, const QString& tabela, const QStringList& sem = {})
{
    // When exec fails, next() returns false and the result is an empty list.
    QSqlQuery q(b.banco());
    q.exec("SELECT * FROM " + tabela);
    QStringList linhas;
    while (q.next()) {
        QStringList valores;
        const QSqlRecord r = q.record();
        // Each row becomes NAME=value pairs joined by '|', for example "ID=1|CODIGO=1|NOME=JOAO".
        // Columns listed in "sem" are dropped, which lets confirmar ignore ESTGERAL.
        for (int i = 0; i < r.count(); ++i)
            if (!sem.contains(r.fieldName(i)))
                valores.append(r.fieldName(i) + "=" + q.value(i).toString());
        linhas.append(valores.join('|'));
    }
    // Sorting makes the comparisons independent of the order in which the database returns rows.
    linhas.sort();
    return linhas;
}

// Content of every table in kTabelas, keyed by name. It is taken before the form runs so each
// untouched table can be compared line by line afterwards.
QHash<QString, QStringList> retrato(const BancoTeste& b)
{
    QHash<QString, QStringList> r;
    for (const QString& t : kTabelas)
        r.insert(t, conteudo(b, t));
    return r;
}

// Marca as caixas como o usuário: seleciona e digita a letra.
void marca(TFormLimpa& f, const QString& letras)
{
    // The order matches kPerguntas and kEsvazia: Edit2 is step 1 (products) and Edit6 is step 5
    // (suppliers).
    QLineEdit* caixas[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6};
    for (int i = 0; i < 5; ++i) {
        // Selecting first makes the typed letter replace the current "N" instead of being added to
        // it.
        caixas[i]->selectAll();
        // One character per box. If "letras" is shorter than five, mid returns empty and the
        // remaining boxes get no keystroke.
        QTest::keyClicks(caixas[i], letras.mid(i, 1));
    }
}

} // namespace

class TstLimpa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It installs a fresh interaction recorder and
    // resets the session, so queued answers and recorded texts never carry over.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void confirmar_data();
    void confirmar();
    void caixasEOrdemDoEnter();
    void falhaDeixaAEtapaInteiraEReabilita();
    void fornecedoresDeixamOsCodigos();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstLimpa::confirmar_data()
{
    QTest::addColumn<QString>("caixas");    // letras digitadas em Edit2..Edit6
    QTest::addColumn<QString>("respostas"); // S ou N para cada pergunta feita, em ordem
    // "perguntadas" lists the steps whose question must be shown, and "feitas" lists the steps
    // that must empty their tables.
    QTest::addColumn<QList<int>>("perguntadas");
    QTest::addColumn<QList<int>>("feitas");
    QTest::newRow("todas N") << "NNNNN"
                             << "" << QList<int>{} << QList<int>{};
    for (int e = 0; e < 5; ++e) {
        // With e = 2 the boxes become "NNsNN", so only the purchases question is asked.
        QString caixas(5, 'N');
        caixas[e] = 's'; // minúscula vira maiúscula
        QTest::addRow("etapa %d, Sim", e + 1) << caixas << "S" << QList<int>{e} << QList<int>{e};
        QTest::addRow("etapa %d, Não", e + 1) << caixas << "N" << QList<int>{e} << QList<int>{};
    }
    // Only boxes marked S are asked. Here steps 0 and 3 are asked; the N answer to products skips
    // that step, and the S answer to clients empties CLIENTES alone.
    QTest::newRow("produtos Não, clientes Sim") << "SNNSN"
                                                << "NS" << QList<int>{0, 3} << QList<int>{3};
    QTest::newRow("todas Sim") << "SSSSS"
                               << "SSSSS" << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
    // A letter other than S counts as no, so only step 2 (purchases) is asked.
    QTest::newRow("X vale N") << "XNSNN"
                              << "S" << QList<int>{2} << QList<int>{2};
}

void TstLimpa::confirmar()
{
    QFETCH(QString, caixas);
    QFETCH(QString, respostas);
    QFETCH(QList<int>, perguntadas);
    QFETCH(QList<int>, feitas);
    BancoTeste banco;
    TTabela tabela;
    povoa(banco);
    const QHash<QString, QStringList> antes = retrato(banco);
    // Queues one answer per expected question, in order; the recorder hands them out as the form
    // asks.
    for (QChar c : respostas)
        m_i->respostas.append(c == 'S' ? Botao::Sim : Botao::Nao);

    TFormLimpa f;
    f.show();
    QCOMPARE(f.windowTitle(), QString(".: Inicializa os Arquivos"));
    marca(f, caixas);
    // BitBtn3 is Confirm. After running the steps, the form closes with an Accepted result.
    f.BitBtn3->click();

    QStringList esperadas;
    for (int e : perguntadas)
        esperadas.append(QString::fromUtf8(kPerguntas[e]));
    esperadas.append(kConcluido);
    // The exact sequence: each expected question, then the completion text. The completion text
    // appears even when no step ran, as in the "todas N" row.
    QCOMPARE(m_i->textos(), esperadas);
    // Every question dialog must be titled "Excluir", show the question icon and default to No.
    for (const Mostrado& m : std::as_const(m_i->mostrados))
        if (m.tipo == "pergunta") {
            QCOMPARE(m.titulo, QString("Excluir"));
            QCOMPARE(m.icone, Icone::Pergunta);
            QCOMPARE(m.padrao, Botao::Nao);
        }
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));

    QSet<QString> vazias;
    for (int e : feitas)
        for (const QString& t : kEsvazia[e])
            vazias.insert(t);
    // Step 2 zeroes ESTGERAL in PRODUTOS. When step 1 also ran, PRODUTOS is already empty, so the
    // zeroing check applies only to step 2 without step 1.
    const bool zeraSaldo = feitas.contains(1) && !feitas.contains(0);
    // Tables of the completed steps must have no rows; every other table must equal its snapshot.
    for (const QString& t : kTabelas) {
        if (vazias.contains(t))
            QVERIFY2(banco.conta(t) == 0, qPrintable(t));
        else if (t == "PRODUTOS" && zeraSaldo)
            QCOMPARE(banco.conta(t, "ESTGERAL = 0"), 2);
        else
            QVERIFY2(conteudo(banco, t) == antes.value(t), qPrintable(t));
    }
    if (zeraSaldo) {
        // Só ESTGERAL muda: o resto dos produtos fica como estava.
        QStringList semSaldo = antes.value("PRODUTOS");
        for (QString& l : semSaldo)
            l.remove(QRegularExpression("\\|?ESTGERAL=[^|]*"));
        QCOMPARE(conteudo(banco, "PRODUTOS", {"ESTGERAL"}), semSaldo);
    }
}

void TstLimpa::caixasEOrdemDoEnter()
{
    BancoTeste banco;
    TTabela tabela;
    TFormLimpa f;
    f.show();
    // The window must be active for focusWidget to report the box that holds focus.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit* caixas[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6};
    const char* rotulos[] = {"Arquivo de Produtos", "Ficha de Movimento do estoque", "Controle de Compras",
                             "Cadastro Clientes", "Cadastro fornecedores"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(caixas[i]->text(), QString("N"));
        // Each box carries the label of its step as its accessible name.
        QCOMPARE(caixas[i]->accessibleName(), QString(rotulos[i]));
    }
    QCOMPARE(f.focusWidget(), f.Edit2);
    // A letra digitada substitui o "N"; sair com outra letra volta a "N"; Enter vai à caixa seguinte.
    QTest::keyClicks(f.Edit2, "x");
    // A lowercase letter is shown in uppercase.
    QCOMPARE(f.Edit2->text(), QString("X"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    QCOMPARE(f.focusWidget(), f.Edit3);
    // Leaving the box with a letter other than S puts "N" back.
    QCOMPARE(f.Edit2->text(), QString("N"));
    QTest::keyClicks(f.Edit3, "s");
    // Enter in Edit3 through Edit6 walks focus down to Confirm.
    for (int i = 1; i < 5; ++i)
        QTest::keyClick(caixas[i], Qt::Key_Return);
    QCOMPARE(f.Edit3->text(), QString("S"));
    QCOMPARE(f.focusWidget(), f.BitBtn3);
    // "Retornar" fecha sem apagar nada.
    povoa(banco);
    f.BitBtn4->click();
    QVERIFY(!f.isVisible());
    QVERIFY(m_i->textos().isEmpty());
    QCOMPARE(banco.conta("ESTFIC"), 2);
}

void TstLimpa::falhaDeixaAEtapaInteiraEReabilita()
{
    BancoTeste banco;
    TTabela tabela;
    povoa(banco);
    // O banco recusa apagar um dos itens de pedido: a etapa 3 não deixa nada pela metade.
    banco.executa("CREATE EXCEPTION ITEM_PRESO 'item de pedido preso'");
    // The trigger raises only for item ID 2, so the delete of COMPPED fails partway through step
    // 3.
    banco.executa("CREATE TRIGGER COMPPED_PRESO FOR COMPPED BEFORE DELETE AS BEGIN "
                  "IF (OLD.ID = 2) THEN EXCEPTION ITEM_PRESO; END");
    TFormLimpa f;
    f.show();
    marca(f, "NNSSN");
    m_i->respostas = {Botao::Sim, Botao::Sim};
    f.BitBtn3->click();
    // On failure the form stays open, Confirm is enabled again, exactly one error is shown, and
    // the clients step is never asked.
    QVERIFY(f.isVisible());
    QVERIFY(f.BitBtn3->isEnabled());
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY(m_i->erros().first().contains("item de pedido preso"));
    QCOMPARE(m_i->textos().size(), 2); // a pergunta da etapa 3 e o erro: a 4 não é perguntada
    // COMPRAS still has 1 row and COMPPED still has 2: the whole step is undone, not only the
    // failing row.
    QCOMPARE(banco.conta("COMPRAS"), 1);
    QCOMPARE(banco.conta("COMPPED"), 2);
    QCOMPARE(banco.conta("CLIENTES"), 2);

    // Tirado o impedimento, "Confirmar" de novo termina o trabalho.
    banco.executa("DROP TRIGGER COMPPED_PRESO");
    // Clears the recorded texts so that last() refers to the second run.
    m_i->limpa();
    // The boxes keep their S, so steps 3 and 4 are both asked again.
    m_i->respostas = {Botao::Sim, Botao::Sim};
    f.BitBtn3->click();
    QCOMPARE(m_i->textos().last(), QString(kConcluido));
    QCOMPARE(banco.conta("COMPPED"), 0);
    QCOMPARE(banco.conta("CLIENTES"), 0);
    QVERIFY(!f.isVisible());
}

void TstLimpa::fornecedoresDeixamOsCodigos()
{
    BancoTeste banco;
    povoa(banco);
    // Calls the step directly, without the form or a TTabela.
    limpeza::Esvazia(limpeza::Etapa::Fornecedores);
    QCOMPARE(banco.conta("FORNECEDOR"), 0);
    QCOMPARE(banco.conta("FORNEPROD"), 0);
    // O código do fornecedor continua nos produtos, movimentos e pedidos.
    QCOMPARE(banco.conta("PRODUTOS", "FORNECEDOR = 7"), 1);
    QCOMPARE(banco.conta("ESTFIC", "PEDIDO = 7"), 1);
    QCOMPARE(banco.conta("COMPRAS", "FORNE = 7"), 1);
}

QUORVEL_TESTE(TstLimpa)
#include "tst_limpa.moc"
