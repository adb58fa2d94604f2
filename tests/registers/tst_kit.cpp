// Cadastro de kits: novo kit, componentes, custo da composição, exclusões e as tabelas compartilhadas.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "registers/UnitKit.h"
#include "session/UnitLogON.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

const QString kValorNumerico = QStringLiteral("    valor tem quer ser numerico      ");

// Inserts one PRODUTOS row with an id from GeraNovoId("PRODUTO", ...). Codes are given with six
// digits so they match the normalized form that the kit form looks up.
void produto(const BancoTeste& b, const QString& codigo, const QString& nome, double custo)
{
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO) VALUES (?, ?, ?, ?)",
              {GeraNovoId("PRODUTO", b.banco()), codigo, nome, custo});
}

// Creates a kit header with VALOT fixed at 40 and one KITPROD row per (product code, quantity)
// pair, each named 'X'. The 'X' lets linhasNoBanco tell fixture rows from rows the form writes
// with the real product name. An empty list gives a kit with no components.
void kit(const BancoTeste& b, const QString& codigo, const QString& nome, const QList<QPair<QString, double>>& linhas)
{
    b.executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (?, ?, 40)", {codigo, nome});
    for (const auto& [p, q] : linhas)
        b.executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT, NOME) VALUES (?, ?, ?, 'X')", {codigo, p, q});
}

// Linhas de KITPROD: kit, produto, nome e quantidade.
QStringList linhasNoBanco(const BancoTeste& b)
{
    QStringList r;
    // Ordering by ID lists rows in insertion order, so a row added by the form comes after the
    // fixture rows. QUANT is printed by QVariant::toString, which gives "0.5" with a dot, unlike
    // the comma-formatted cost label.
    QSqlQuery q = db::Executa(b.banco(), "SELECT CODIGO, CODPROD, NOME, QUANT FROM KITPROD ORDER BY ID");
    while (q.next())
        r.append(q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString() + " " +
                 q.value(3).toString());
    return r;
}

// Reads column 0 of every grid row; in these tests that column holds the product code of each
// component of the current kit.
QStringList codigosNaGrade(QTableView* g)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r.append(g->model()->index(i, 0).data().toString());
    return r;
}

} // namespace

class TstKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row. It installs the interaction double,
    // resets the session, and builds a fresh database and shared TTabela. It then seeds products
    // with costs 1.5, 10 and 3, from which every expected cost string below is computed.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        m_banco = std::make_unique<BancoTeste>();
        m_tabela = std::make_unique<TTabela>();
        produto(*m_banco, "000001", "MARTELO", 1.5);
        produto(*m_banco, "000002", "ALICATE", 10);
        produto(*m_banco, "000015", "CHAVE DE FENDA PHILIPS GRANDE 8MM", 3);
    }
    // Destroys the form first, so its teardown still finds the shared tables and the database
    // connection alive.
    void cleanup()
    {
        m_form.reset();
        m_tabela.reset();
        m_banco.reset();
    }

    void custoDaComposicaoENavegacao();
    void novoKit_data();
    void novoKit();
    void componente_data();
    void componente();
    void componenteDepoisDaGrade_data();
    void componenteDepoisDaGrade();
    void excluiKitComSuasLinhas_data();
    void excluiKitComSuasLinhas();
    void excluiComponente();
    void cabecalhoPendente();
    void menusEFechamento();

private:
    // Builds a new form on each call, replacing any previous one, and waits for it to be exposed
    // so that focus and key events act as in real use; the wait result is not checked.
    TFormKit& abre()
    {
        m_form = std::make_unique<TFormKit>();
        m_form->show();
        [[maybe_unused]] const bool exposta = QTest::qWaitForWindowExposed(m_form.get());
        return *m_form;
    }
    // Digita o código do componente e sai da caixa pelo Enter.
    void digitaComponente(TFormKit& f, const QString& codigo, const QString& quantidade)
    {
        // Focus comes first so that the Return key reaches the code box and runs its exit handling
        // before the quantity is filled in.
        f.Edit1->setFocus();
        f.Edit1->setText(codigo);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        f.Edit3->setText(quantidade);
    }
    // The composition cost label is right-aligned to width 12 with a comma decimal, e.g. "
    // 8,00".
    QString custo() const { return m_form->Label8->text(); }

    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
    std::unique_ptr<TFormKit> m_form;
};

void TstKit::custoDaComposicaoENavegacao()
{
    kit(*m_banco, "A1", "PRIMEIRO", {{"000001", 2}, {"000002", 0.5}});
    kit(*m_banco, "B2", "SEGUNDO", {{"000015", 1}, {"000099", 4}}); // 000099 já não existe: não soma
    // A kit coded "0" with no rows sorts before "A1" and "B2", so it is the one shown on opening,
    // with cost 0,00.
    kit(*m_banco, "0", "ZERO", {});
    TFormKit& f = abre();
    // O primeiro na ordem dos códigos.
    QCOMPARE(f.DBText1->text(), QString("0"));
    QCOMPARE(f.Label8->text(), QString("        0,00"));
    f.SpeedButton3->click();
    QCOMPARE(f.DBText1->text(), QString("A1"));
    QCOMPARE(f.DBEdit1->text(), QString("PRIMEIRO"));
    QCOMPARE(codigosNaGrade(f.DBGrid1), (QStringList{"000001", "000002"}));
    QCOMPARE(custo(), QString("        8,00")); // 2 × 1,5 + 0,5 × 10
    f.SpeedButton4->click();
    QCOMPARE(f.DBText1->text(), QString("B2"));
    QCOMPARE(codigosNaGrade(f.DBGrid1), (QStringList{"000015", "000099"}));
    // Only 000015 counts (1 × 3 = 3,00); the row for the missing product 000099 adds nothing.
    QCOMPARE(custo(), QString("        3,00"));
    f.SpeedButton3->click(); // além do último: fica
    QCOMPARE(f.DBText1->text(), QString("B2"));
    // SpeedButton1 goes back to the first kit in code order, and the empty kit leaves the grid
    // empty.
    f.SpeedButton1->click();
    QCOMPARE(f.DBText1->text(), QString("0"));
    QVERIFY(codigosNaGrade(f.DBGrid1).isEmpty());
    // Navigation must not have shown any message.
    QVERIFY(m_i->textos().isEmpty());
}

// Each row types a code and a value into the new-kit panel. "kits" lists every KITMASTER row
// afterwards, and "painelAberto" says whether the panel stays visible after confirming.
void TstKit::novoKit_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("kits"); // CODIGO NOME VALOT, em ordem de ID
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("painelAberto");
    // " 12 " is saved trimmed as "12" and is not padded like a product code. "12.5" is saved as
    // 12.5, and the name typed in lower case is stored as "NOVO KIT".
    QTest::newRow("código numérico fica como digitado")
        << " 12 "
        << "12.5" << QStringList{"K1 EXISTENTE 40", "12 NOVO KIT 12.5"} << QStringList{} << false;
    // A kit may reuse a product's code. A non-numeric value "abc" is saved as 0 with no message.
    QTest::newRow("código de produto é aceito")
        << "000001"
        << "abc" << QStringList{"K1 EXISTENTE 40", "000001 NOVO KIT 0"} << QStringList{} << false;
    // An existing kit code shows the message, inserts nothing and closes the panel.
    QTest::newRow("código em uso") << "K1"
                                   << "1" << QStringList{"K1 EXISTENTE 40"} << QStringList{"  Codigo ja em Uso....  "}
                                   << false;
    // 1e308 is rejected with the numeric-value message, and the panel stays open for correction.
    QTest::newRow("valor grande demais") << "K9"
                                         << "1e308" << QStringList{"K1 EXISTENTE 40"} << QStringList{kValorNumerico}
                                         << true;
    // A blank code inserts nothing and shows no message; the panel stays open.
    QTest::newRow("código vazio") << "   "
                                  << "1" << QStringList{"K1 EXISTENTE 40"} << QStringList{} << true;
}

void TstKit::novoKit()
{
    QFETCH(QString, codigo);
    QFETCH(QString, valor);
    kit(*m_banco, "K1", "EXISTENTE", {{"000001", 1}});
    TFormKit& f = abre();
    // BitBtn1 opens the panel with the value defaulting to "0", focus on the code box and the cost
    // label reset to 0,00.
    f.BitBtn1->click();
    QVERIFY(f.Panel1->isVisible());
    QCOMPARE(f.Edit6->text(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), f.Edit4);
    QCOMPARE(f.Label8->text(), QString("        0,00"));
    f.Edit4->setText(codigo);
    QTest::keyClick(f.Edit4, Qt::Key_Return);
    QTest::keyClicks(f.Edit5, "novo kit");
    QTest::keyClick(f.Edit5, Qt::Key_Return);
    // The default "0" is cleared so that the value box holds exactly the row's text.
    f.Edit6->clear();
    QTest::keyClicks(f.Edit6, valor); // o ponto vira vírgula
    QTest::keyClick(f.Edit6, Qt::Key_Return);
    // Return in the value box moves focus to BitBtn7, which confirms the new kit.
    QCOMPARE(QApplication::focusWidget(), f.BitBtn7);
    f.BitBtn7->click();

    QStringList kits;
    QSqlQuery q = db::Executa(m_banco->banco(), "SELECT CODIGO, NOME, VALOT, ID FROM KITMASTER ORDER BY ID");
    while (q.next()) {
        kits.append(q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString());
        // Every KITMASTER row must end up with an ID, including the fixture row that was inserted
        // without one.
        QVERIFY(!q.value(3).isNull());
    }
    QTEST(kits, "kits");
    QTEST(m_i->textos(), "mensagens");
    QTEST(f.Panel1->isVisible(), "painelAberto");
    // Two rows mean the insert took place; only then is the new kit expected to be current.
    if (kits.size() == 2) {
        // O novo kit fica atual, sem componentes.
        QCOMPARE(f.DBText1->text(), codigo.trimmed());
        QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
        QVERIFY(codigosNaGrade(f.DBGrid1).isEmpty());
        QCOMPARE(custo(), QString("        0,00"));
    }
}

void TstKit::componente_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("custo");
    // "15" becomes "000015" and the name is cut to 25 characters. The cost is the fixture's 2 ×
    // 1,5 plus 2 × 3, giving 9,00.
    QTest::newRow("código normalizado, nome cortado em 25")
        << "15"
        << "2" << QStringList{"K1 000001 X 2", "K1 000015 CHAVE DE FENDA PHILIPS GR 2"} << QStringList{}
        << "        9,00";
    // "1" becomes "000001" again. The comma quantity "0,5" is accepted and stored as 0.5 in a
    // second row rather than merged, so the cost is 3 + 0,5 × 1,5 = 3,75.
    QTest::newRow("mesmo produto outra vez")
        << "1"
        << "0,5" << QStringList{"K1 000001 X 2", "K1 000001 MARTELO 0.5"} << QStringList{} << "        3,75";
    // Quantidade que não é número, zero, negativa ou grande demais: a mensagem, o foco na quantidade.
    for (const char* q : {"abc", "", "0", "-1", "1e308", "1000000000000"})
        QTest::newRow(qPrintable(QStringLiteral("quantidade recusada: ") + QString::fromLatin1(q)))
            << "000002" << q << QStringList{"K1 000001 X 2"} << QStringList{kValorNumerico} << "        3,00";
    // The unknown code "777" shows the message and adds nothing, so the cost stays at 2 × 1,5.
    QTest::newRow("produto não localizado")
        << "777"
        << "1" << QStringList{"K1 000001 X 2"} << QStringList{"         Produto não localizado          "}
        << "        3,00";
}

void TstKit::componente()
{
    QFETCH(QString, codigo);
    QFETCH(QString, quantidade);
    kit(*m_banco, "K1", "KIT", {{"000001", 2}});
    TFormKit& f = abre();
    digitaComponente(f, codigo, quantidade);
    // An empty message list means the code was accepted on leaving the box, so Return in the
    // quantity box should move focus to BitBtn5. Otherwise, the message appeared on leaving the
    // code box.
    if (m_i->textos().isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BitBtn5);
    } else {
        // A caixa volta a ter o foco, limpa.
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        QVERIFY(f.Edit1->text().isEmpty());
        // The quantity is filled in again after the rejection, and BitBtn5 is still clicked, to
        // show that it adds nothing while the code box is empty.
        f.Edit3->setText(quantidade);
    }
    f.BitBtn5->click();
    QTEST(linhasNoBanco(*m_banco), "linhas");
    QTEST(m_i->textos(), "mensagens");
    QTEST(custo(), "custo");
    // A rejected quantity must leave the code and the looked-up name on screen; any other outcome
    // clears all three boxes.
    if (m_i->textos().contains(kValorNumerico)) {
        // Recusada: a linha fica na tela para a quantidade ser corrigida.
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.Edit2->text(), QString("ALICATE"));
    } else {
        QVERIFY(f.Edit1->text().isEmpty() && f.Edit2->text().isEmpty() && f.Edit3->text().isEmpty());
    }
    // The grid's row count must match KITPROD, so the grid shows the database's rows after any
    // insert.
    QCOMPARE(f.DBGrid1->model()->rowCount(), linhasNoBanco(*m_banco).size());
}

void TstKit::componenteDepoisDaGrade_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("custo");
    QTest::newRow("código normalizado no Confirme")
        << "15" << QStringList{"K1 000001 X 2", "K1 000015 CHAVE DE FENDA PHILIPS GR 2"} << QStringList{}
        << "        9,00";
    // "$F" is read as hexadecimal 15 and stored as 000015.
    QTest::newRow("hexadecimal") << "$F" << QStringList{"K1 000001 X 2", "K1 000015 CHAVE DE FENDA PHILIPS GR 2"}
                                 << QStringList{} << "        9,00";
    QTest::newRow("código desconhecido") << "12" << QStringList{"K1 000001 X 2"}
                                         << QStringList{"         Produto não localizado          "} << "        3,00";
}

void TstKit::componenteDepoisDaGrade()
{
    // O código é digitado e o foco vai para a grade (a saída da caixa não roda); depois a quantidade
    // e o Confirme.
    QFETCH(QString, codigo);
    kit(*m_banco, "K1", "KIT", {{"000001", 2}});
    TFormKit& f = abre();
    f.Edit1->setFocus();
    // keyClicks followed by moving focus to the grid leaves the code unvalidated; the next check
    // shows that no message appears at that point.
    QTest::keyClicks(f.Edit1, codigo);
    f.DBGrid1->setFocus();
    QVERIFY(m_i->textos().isEmpty());
    f.Edit3->setFocus();
    f.Edit3->setText("2");
    f.BitBtn5->click();
    QTEST(linhasNoBanco(*m_banco), "linhas");
    QTEST(m_i->textos(), "mensagens");
    QTEST(custo(), "custo");
    // No row may be stored without a name, so the confirm step must fill in the product name even
    // though the exit from the code box never ran.
    QCOMPARE(m_banco->valor("SELECT COUNT(*) FROM KITPROD WHERE NOME IS NULL OR NOME = ''").toInt(), 0);
    if (!m_i->textos().isEmpty())
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
}

void TstKit::excluiKitComSuasLinhas_data()
{
    QTest::addColumn<Botao>("resposta");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("atual");
    // With "Yes", kit B and both its rows are deleted and the following kit C becomes current;
    // with "No", nothing changes and B stays current.
    QTest::newRow("sim") << Botao::Sim << QStringList{"A 000001 X 1", "C 000001 X 3"} << "C";
    QTest::newRow("não") << Botao::Nao << QStringList{"A 000001 X 1", "B 000001 X 2", "B 000002 X 1", "C 000001 X 3"}
                         << "B";
}

void TstKit::excluiKitComSuasLinhas()
{
    QFETCH(Botao, resposta);
    kit(*m_banco, "A", "KA", {{"000001", 1}});
    kit(*m_banco, "B", "KB", {{"000001", 2}, {"000002", 1}});
    kit(*m_banco, "C", "KC", {{"000001", 3}});
    TFormKit& f = abre();
    // Moving from A to B makes the deletion hit a kit that has others on both sides.
    f.SpeedButton3->click();
    // The scripted answer is consumed by the single confirmation dialog checked below.
    m_i->respostas = {resposta};
    f.BitBtn2->click();
    QCOMPARE(m_i->mostrados.size(), 1);
    const Mostrado& m = m_i->mostrados.first();
    QCOMPARE(m.texto, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(m.titulo, QString("Excluir"));
    QCOMPARE(m.icone, Icone::Pergunta);
    // The dialog's default button is No.
    QCOMPARE(m.padrao, Botao::Nao);
    QTEST(linhasNoBanco(*m_banco), "linhas");
    QTEST(f.DBText1->text(), "atual");
    // Deleting a kit must leave PRODUTOS untouched.
    QCOMPARE(m_banco->conta("PRODUTOS"), 3);
    // After "Yes" the grid shows C's one row; after "No" it shows B's two rows.
    QCOMPARE(codigosNaGrade(f.DBGrid1).size(), resposta == Botao::Sim ? 1 : 2);
}

void TstKit::excluiComponente()
{
    kit(*m_banco, "K", "KIT", {{"000001", 2}, {"000002", 0.5}});
    TFormKit& f = abre();
    QCOMPARE(custo(), QString("        8,00"));
    // Row 1 is the 000002 component (0,5 × 10). Deleting it leaves 2 × 1,5 = 3,00.
    f.DBGrid1->selectRow(1);
    m_i->respostas = {Botao::Sim};
    f.BitBtn4->click();
    QCOMPARE(linhasNoBanco(*m_banco), (QStringList{"K 000001 X 2"}));
    QCOMPARE(custo(), QString("        3,00"));
    m_i->respostas = {Botao::Nao};
    // The second deletion is answered No, so the remaining row stays, but the question is still
    // asked.
    f.BitBtn4->click();
    QCOMPARE(m_banco->conta("KITPROD"), 1);
    QCOMPARE(m_i->textos(), (QStringList{"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?"}));
}

void TstKit::cabecalhoPendente()
{
    kit(*m_banco, "A", "KA", {});
    kit(*m_banco, "B", "KB", {});
    {
        TFormKit& f = abre();
        f.DBEdit1->setFocus();
        // End and then "x" append to "KA"; the stored name "KAX" shows the name field is
        // upper-cased.
        QTest::keyClick(f.DBEdit1, Qt::Key_End);
        QTest::keyClicks(f.DBEdit1, "x");
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        // Return in the name field moves focus to the value field.
        QCOMPARE(QApplication::focusWidget(), f.DBEdit2);
        f.DBEdit2->selectAll();
        // Selecting all first makes the typed "7.5" replace the previous value.
        QTest::keyClicks(f.DBEdit2, "7.5");
        f.SpeedButton3->click(); // outro kit atual: a alteração vai para o banco
        f.DBEdit1->setFocus();
        QTest::keyClick(f.DBEdit1, Qt::Key_End);
        QTest::keyClicks(f.DBEdit1, "Y");
        f.close(); // pendente ao fechar: descartada
    }
    QCOMPARE(m_banco->valor("SELECT NOME FROM KITMASTER WHERE CODIGO = 'A'").toString(), QString("KAX"));
    QCOMPARE(m_banco->valor("SELECT VALOT FROM KITMASTER WHERE CODIGO = 'A'").toDouble(), 7.5);
    // B keeps "KB", because the "Y" was typed while B was current and was discarded on close.
    QCOMPARE(m_banco->valor("SELECT NOME FROM KITMASTER WHERE CODIGO = 'B'").toString(), QString("KB"));
}

void TstKit::menusEFechamento()
{
    kit(*m_banco, "K", "KIT", {{"000001", 2}});
    TFormKit& f = abre();
    QCOMPARE(f.windowTitle(), QString(".: Composição de Custo :."));
    QStringList menus;
    // Flattens the menu bar into each top-level title followed by its non-separator items,
    // indented by two spaces and marked when disabled; the expected list contains no disabled
    // item.
    for (QAction* a : f.MainMenu1->actions()) {
        menus.append(a->text());
        for (QAction* i : a->menu()->actions())
            if (!i->isSeparator())
                menus.append("  " + i->text() + (i->isEnabled() ? "" : " (desabilitado)"));
    }
    QCOMPARE(menus,
             (QStringList{"&1-Manutenção", "  &A-Visualizar Arquivos", "  &Z-Sair do Kits", "&2-Relatórios",
                          "  &A-Relatorios dos Kits", "  &B-Imprimir Composição", "&3-Sair", "  &Z-Sair do Kits"}));
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    // While the form is open, the shared component table is filtered.
    QVERIFY(m_tabela->TabKitProd->filtrado());
    QTest::keyClick(f.DBEdit1, Qt::Key_Escape); // Esc não fecha
    QVERIFY(f.isVisible());
    // Triggering SairdoKits2 closes the form, which Esc did not do.
    f.SairdoKits2->trigger();
    QVERIFY(!f.isVisible());
    // Quem vier depois encontra as tabelas fechadas e sem filtro.
    QVERIFY(!m_tabela->TabkitMaster->ativo());
    QVERIFY(!m_tabela->TabKitProd->ativo());
    QVERIFY(!m_tabela->TabKitProd->filtrado());
    QVERIFY(!m_tabela->TabProd->ativo());
}

QUORVEL_TESTE(TstKit)
#include "tst_kit.moc"
