// Cadastros de código inteiro: grupos, centros de custo, clientes, fornecedores e os vínculos fornecedor x
// produto. As regras do código, localizar ou inserir, "Novo", a exclusão do código mostrado e a conferência
// no banco na hora de gravar.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "db/Otimista.h"
#include "registers/Cadastros.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitTipos.h"
#include "registers/Unitforne.h"
#include "registers/Unitforpro.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QAccessible>
#include <QtTest>

namespace {

// Linhas "CODIGO NOME" da tabela, por código e ID.
QStringList linhas(const BancoTeste& b, const QString& tabela, const QString& nome = "NOME")
{
    QStringList r;
    // The SQL is built by concatenating the table and column names given by the test. Each result
    // line is "CODIGO NOME" joined by a space, so a NULL name yields a trailing space, as in "25
    // ". Ordering by CODIGO then ID keeps the list order fixed.
    QSqlQuery q = db::Executa(b.banco(), "SELECT CODIGO, " + nome + " FROM " + tabela + " ORDER BY CODIGO, ID");
    while (q.next())
        r.append(q.value(0).toString() + " " + q.value(1).toString());
    return r;
}

void insere(const BancoTeste& b, const QString& tabela, const QString& nome, int codigo, const QString& texto)
{
    // The static counter lives for the whole test process and is pre-incremented, so IDs run 5001,
    // 5002 and so on across every table and test function and never repeat. Only CODIGO and the
    // text vary per test.
    static int id = 5000;
    b.executa("INSERT INTO " + tabela + " (ID, CODIGO, " + nome + ") VALUES (?, ?, ?)", {++id, codigo, texto});
}

// Checks that read QApplication::focusWidget need an active window. On failure QVERIFY returns
// only from this helper, and the caller keeps running after QtTest has recorded the failure.
void ativa(QDialog& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCoreApplication::processEvents();
}

// Digita o código na caixa e tecla Enter: a saída da caixa faz a procura.
void digitaCodigo(QDialog& f, QLineEdit* edit, const QString& texto)
{
    // The window is reactivated before each entry because the code check runs when the box loses
    // focus, and focus changes are only delivered to an active window.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    edit->setFocus();
    edit->selectAll();
    // selectAll makes typed text replace the current code. Empty input is cleared explicitly,
    // because typing nothing would leave the old selected code in place.
    if (texto.isEmpty())
        edit->clear();
    else
        QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Return);
    // Processes events twice so that work queued by the first round, such as the check that
    // follows the focus change, also runs before the caller asserts.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Selects everything first so the typed text replaces the box content instead of appending to it.
void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Joins the horizontal header texts with '|', for example "CODIGO|NOME".
QString colunas(QTableView* g)
{
    QStringList r;
    for (int i = 0; i < g->model()->columnCount(); ++i)
        r.append(g->model()->headerData(i, Qt::Horizontal).toString());
    return r.join('|');
}

} // namespace

// ----------------------------------------------------------------------------------------------------------
// Grupos e centros de custo

class TstCodigoNome : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It installs a fresh interaction stub and
    // resets the session, so queued answers and shown messages do not carry over.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void confirme_data();
    void confirme();
    void aberturaENovo_data();
    void aberturaENovo();
    void gradeEBotoes();
    void exclui_data();
    void exclui();
    void codigoConferidoNoBanco();

private:
    InteracaoTeste* m_i = nullptr;
};

namespace {
// Both screens share the TelaCodigoNome base. grupos picks TFormTipos on TIPOS.NOME; otherwise it
// picks TFormCCustos on GENERO.GENERO, matching tabelaDe and nomeDe.
std::unique_ptr<TelaCodigoNome> abreTela(bool grupos)
{
    if (grupos)
        return std::make_unique<TFormTipos>();
    return std::make_unique<TFormCCustos>();
}
QString tabelaDe(bool grupos)
{
    return grupos ? "TIPOS" : "GENERO";
}
QString nomeDe(bool grupos)
{
    return grupos ? "NOME" : "GENERO";
}
} // namespace

// Each case types a code into Edit1 and a name, then confirms. "000007" updates the existing 7
// rather than adding a row. Zero, with or without padding, writes nothing and keeps the typed
// text. Letters, "2,5" and 2147483648 (one past the 32-bit maximum) also write nothing and leave
// "0" in the box. Negative "-3" is inserted.
void TstCodigoNome::confirme_data()
{
    QTest::addColumn<bool>("grupos");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("caixa");
    // Antes: 5 CINCO e 7 SETE.
    for (bool g : {true, false}) {
        const char* t = g ? "grupos: " : "centros: ";
        QTest::addRow("%snovo", t) << g << "9" << QStringList{"5 CINCO", "7 SETE", "9 NOVO NOME"} << "9";
        QTest::addRow("%sexistente com zeros", t) << g << "000007" << QStringList{"5 CINCO", "7 NOVO NOME"} << "000007";
        QTest::addRow("%szero", t) << g << "0" << QStringList{"5 CINCO", "7 SETE"} << "0";
        QTest::addRow("%szero com zeros", t) << g << "000000" << QStringList{"5 CINCO", "7 SETE"} << "000000";
        QTest::addRow("%sletras", t) << g << "ABC" << QStringList{"5 CINCO", "7 SETE"} << "0";
        QTest::addRow("%sdecimal", t) << g << "2,5" << QStringList{"5 CINCO", "7 SETE"} << "0";
        QTest::addRow("%sfora da faixa", t) << g << "2147483648" << QStringList{"5 CINCO", "7 SETE"} << "0";
        QTest::addRow("%snegativo", t) << g << "-3" << QStringList{"-3 NOVO NOME", "5 CINCO", "7 SETE"} << "-3";
    }
}

// The Enter chain is part of the contract: Enter in Edit1 moves focus to Edit2, and Enter there
// moves it to the confirm button. After writing, the grid row count must equal the table count, so
// a new row also shows in the grid.
void TstCodigoNome::confirme()
{
    QFETCH(bool, grupos);
    QFETCH(QString, codigo);
    BancoTeste banco;
    insere(banco, tabelaDe(grupos), nomeDe(grupos), 5, "CINCO");
    insere(banco, tabelaDe(grupos), nomeDe(grupos), 7, "SETE");
    auto f = abreTela(grupos);
    ativa(*f);
    // A grade mostra a linha 5; o código da caixa é que escolhe a linha gravada.
    QCOMPARE(f->Edit1->text(), grupos ? QString("000005") : QString("5"));
    digita(f->Edit1, codigo);
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->Edit2);
    digita(f->Edit2, "novo nome");
    QTest::keyClick(f->Edit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->BitBtn1);
    f->BitBtn1->click();
    QTEST(linhas(banco, tabelaDe(grupos), nomeDe(grupos)), "depois");
    QTEST(f->Edit1->text(), "caixa");
    QVERIFY(m_i->textos().isEmpty());
    QCOMPARE(f->DBGrid1->model()->rowCount(), banco.conta(tabelaDe(grupos)));
}

// The screen opens on the lowest code and "Novo" proposes the highest code plus one: 41 + 1 = 42.
// On an empty table the proposal is 1. Groups show 000000 on opening and cost centres show an
// empty box.
void TstCodigoNome::aberturaENovo_data()
{
    QTest::addColumn<bool>("grupos");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QString>("aberta");
    QTest::addColumn<QString>("novo");
    QTest::newRow("grupos, maior 41") << true << false << "000003"
                                      << "000042";
    QTest::newRow("grupos, vazia") << true << true << "000000"
                                   << "000001";
    QTest::newRow("centros, maior 41") << false << false << "3"
                                       << "42";
    QTest::newRow("centros, vazia") << false << true << ""
                                    << "1";
}

// "Novo" only fills the box and must insert nothing. With an empty table, confirming the zero or
// empty opening value must not create a code-0 row.
void TstCodigoNome::aberturaENovo()
{
    QFETCH(bool, grupos);
    QFETCH(bool, vazia);
    BancoTeste banco;
    if (!vazia) {
        insere(banco, tabelaDe(grupos), nomeDe(grupos), 41, "QUARENTA E UM");
        insere(banco, tabelaDe(grupos), nomeDe(grupos), 3, "TRES");
    }
    auto f = abreTela(grupos);
    ativa(*f);
    QCOMPARE(f->windowTitle(), grupos ? QString(".: Grupos / Família :.") : QString(".: Centro de Custo :."));
    QCOMPARE(f->GroupBox1->title(), grupos ? QString("| Grupos / Famílias |") : QString());
    // The cost-centre header is compared exactly as the screen writes it.
    QCOMPARE(colunas(f->DBGrid1), grupos ? QString("CODIGO|NOME") : QString("CODIGO|Nomde do Centro de Custo"));
    QTEST(f->Edit1->text(), "aberta");
    QCOMPARE(f->Edit2->text(), vazia ? QString() : QString("TRES"));
    f->SpeedButton1->click();
    QTEST(f->Edit1->text(), "novo");
    QVERIFY(f->Edit2->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->Edit1);
    QCOMPARE(banco.conta(tabelaDe(grupos)), vazia ? 0 : 2); // nada inserido pelo "Novo"
    // Na tabela vazia, confirmar o 000000 dos grupos (ou a caixa vazia dos centros) não grava o código 0.
    if (vazia) {
        f->Edit1->setText(grupos ? "000000" : "");
        f->BitBtn1->click();
        QCOMPARE(banco.conta(tabelaDe(grupos)), 0);
    }
}

// Codes 5 and 8 exist. From the opening row, SpeedButton4 leads to code 8 and SpeedButton8 back to
// 5 with its name. The grid shows codes without padding. Clicking the second grid row or pressing
// Up both sync the boxes, and confirming updates row 5 in place.
void TstCodigoNome::gradeEBotoes()
{
    BancoTeste banco;
    insere(banco, "TIPOS", "NOME", 8, "OITO");
    insere(banco, "TIPOS", "NOME", 5, "CINCO");
    TFormTipos f;
    ativa(f);
    f.SpeedButton4->click();
    QCOMPARE(f.Edit1->text(), QString("000008"));
    f.SpeedButton8->click();
    QCOMPARE(f.Edit1->text(), QString("000005"));
    QCOMPARE(f.Edit2->text(), QString("CINCO"));
    // Na grade, o código sem zeros à esquerda; os dois confirmam a mesma linha.
    const QModelIndex segunda = f.DBGrid1->model()->index(1, 1);
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(segunda).center());
    QCOMPARE(f.Edit1->text(), QString("8"));
    QCOMPARE(f.Edit2->text(), QString("OITO"));
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    QCOMPARE(f.Edit1->text(), QString("5"));
    f.Edit2->setText("CINCO NOVO");
    f.BitBtn1->click();
    QCOMPARE(linhas(banco, "TIPOS"), (QStringList{"5 CINCO NOVO", "8 OITO"}));
}

// Each case sets up the delete button differently. "mostrado" deletes the shown 7 after one
// question. "nao" answers No and keeps it. After "Novo", or with an empty box, nothing is deleted
// and no question is asked. perguntas is the number of dialogs expected.
void TstCodigoNome::exclui_data()
{
    QTest::addColumn<bool>("grupos");
    QTest::addColumn<QString>("acao"); // mostrado, novo, vazio, nao
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<int>("perguntas");
    for (bool g : {true, false}) {
        const char* t = g ? "grupos: " : "centros: ";
        QTest::addRow("%so código mostrado", t) << g << "mostrado" << QStringList{"5 CINCO", "9 NOVE"} << 1;
        QTest::addRow("%sresposta não", t) << g << "nao" << QStringList{"5 CINCO", "7 SETE", "9 NOVE"} << 1;
        QTest::addRow("%sdepois do novo", t) << g << "novo" << QStringList{"5 CINCO", "7 SETE", "9 NOVE"} << 0;
        QTest::addRow("%scaixa vazia", t) << g << "vazio" << QStringList{"5 CINCO", "7 SETE", "9 NOVE"} << 0;
    }
}

// SpeedButton2 moves from the opening row 5 to 7. respostas queues the stub's answer to the delete
// question. The question must default to No.
void TstCodigoNome::exclui()
{
    QFETCH(bool, grupos);
    QFETCH(QString, acao);
    BancoTeste banco;
    for (auto [c, n] : {std::pair{5, "CINCO"}, {7, "SETE"}, {9, "NOVE"}})
        insere(banco, tabelaDe(grupos), nomeDe(grupos), c, n);
    auto f = abreTela(grupos);
    ativa(*f);
    f->SpeedButton2->click(); // 7
    if (acao == "novo")
        f->SpeedButton1->click(); // propõe 10, que não existe
    if (acao == "vazio")
        f->Edit1->clear();
    m_i->respostas = {acao == "nao" ? Botao::Nao : Botao::Sim};
    f->SpeedButton3->click();
    QTEST(linhas(banco, tabelaDe(grupos), nomeDe(grupos)), "depois");
    QFETCH(int, perguntas);
    QCOMPARE(m_i->mostrados.size(), perguntas);
    if (perguntas) {
        QCOMPARE(m_i->mostrados.at(0).texto, QString("Deseja Excluir Este Registro ?"));
        QCOMPARE(m_i->mostrados.at(0).titulo, QString("Excluir"));
        QCOMPARE(m_i->mostrados.at(0).padrao, Botao::Nao);
    }
}

void TstCodigoNome::codigoConferidoNoBanco()
{
    // Outra estação cadastra o 7 depois que a tela leu os seus: "Confirme" não grava por cima nem repete o código;
    // o aviso diz o nome que o 7 tem, e a tela o mostra.
    BancoTeste banco;
    insere(banco, "TIPOS", "NOME", 5, "CINCO");
    TFormTipos f;
    ativa(f);
    insere(banco, "TIPOS", "NOME", 7, "DA OUTRA");
    f.Edit1->setText("7");
    f.Edit2->setText("DESTA");
    f.BitBtn1->click();
    QCOMPARE(linhas(banco, "TIPOS"), (QStringList{"5 CINCO", "7 DA OUTRA"}));
    // The expected warning is built by db::TextoRegistroMudou with field SubIten set to the name
    // now stored, "DA OUTRA".
    QCOMPARE(m_i->textos(), QStringList{db::TextoRegistroMudou({{"SubIten", QString("DA OUTRA")}})});
    // After refusing to write, the screen reloads code 7 with the other station's data.
    QCOMPARE(f.Edit1->text(), QString("000007"));
    QCOMPARE(f.Edit2->text(), QString("DA OUTRA"));
    // O módulo sem tela: localizar ou inserir, e a criação que recusa um código que já existe.
    QVERIFY(cadastro::GravaCodigoNome(cadastro::CentrosCusto(), 3, "TRES", std::nullopt));
    QVERIFY(!cadastro::GravaCodigoNome(cadastro::CentrosCusto(), 3, "TRES DE NOVO", QVariant("TRES")));
    QCOMPARE(linhas(banco, "GENERO", "GENERO"), QStringList{"3 TRES DE NOVO"});
    // CriaCodigo inserts code 4. A second call with the same code must throw db::Erro and leave
    // exactly one client.
    cadastro::CriaCodigo(cadastro::Clientes(), 4);
    QVERIFY_THROWS_EXCEPTION(db::Erro, cadastro::CriaCodigo(cadastro::Clientes(), 4));
    QCOMPARE(banco.conta("CLIENTES"), 1);
}

// ----------------------------------------------------------------------------------------------------------
// Clientes

class TstCliente : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It reinstalls the stub and resets the session.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void codigo_data();
    void codigo();
    void foneGravaFaxEContagem();
    void excluiOMostrado();
    void digitadoNaoSePerdeAoMudar();
    void criadoEmOutraEstacao();

private:
    InteracaoTeste* m_i = nullptr;
};

// Code 5 exists. A new code asks "Cliente Nao Cadastrado". Yes inserts a row with no name and
// shows the padded code, while No inserts nothing and empties the box. Zero and "-4" are accepted
// as new codes, with the negative shown as "-000004". "2,5", "1E3" and an out-of-range number
// raise an error and keep the typed text. Letters or an empty box close the screen.
void TstCliente::codigo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Botao>("resposta");
    QTest::addColumn<QStringList>("depois"); // linhas "CODIGO NOME"
    QTest::addColumn<QStringList>("mostrados");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("fechou");
    const QStringList antes{"5 CINCO"};
    const QString pergunta = "Cliente Nao Cadastrado";
    QTest::newRow("existente") << "5" << Botao::Sim << antes << QStringList{} << "000005" << false;
    QTest::newRow("novo, sim") << "25" << Botao::Sim << QStringList{"5 CINCO", "25 "} << QStringList{pergunta}
                               << "000025" << false;
    QTest::newRow("novo, não") << "25" << Botao::Nao << antes << QStringList{pergunta} << "" << false;
    QTest::newRow("zero") << "0" << Botao::Sim << QStringList{"0 ", "5 CINCO"} << QStringList{pergunta} << "000000"
                          << false;
    QTest::newRow("negativo") << "-4" << Botao::Sim << QStringList{"-4 ", "5 CINCO"} << QStringList{pergunta}
                              << "-000004" << false;
    QTest::newRow("decimal") << "2,5" << Botao::Sim << antes << QStringList{"'2,5' não é um valor inteiro válido"}
                             << "2,5" << false;
    QTest::newRow("expoente") << "1E3" << Botao::Sim << antes << QStringList{"'1E3' não é um valor inteiro válido"}
                              << "1E3" << false;
    QTest::newRow("fora da faixa") << "99999999999" << Botao::Sim << antes
                                   << QStringList{"'99999999999' não é um valor inteiro válido"} << "99999999999"
                                   << false;
    QTest::newRow("letras fecham") << "ABC" << Botao::Sim << antes << QStringList{} << "ABC" << true;
    QTest::newRow("vazio fecha") << "" << Botao::Sim << antes << QStringList{} << "" << true;
}

// Focus goes to the name box when the code was found or created, and back to the code box when it
// was refused or failed. achou covers both ways of success: the box shows 000005, or Yes was
// answered and no error was shown.
void TstCliente::codigo()
{
    QFETCH(QString, codigo);
    QFETCH(Botao, resposta);
    BancoTeste banco;
    insere(banco, "CLIENTES", "NOME", 5, "CINCO");
    TFormCliente f;
    ativa(f);
    QCOMPARE(f.windowTitle(), QString(".:  Cadastro de Cliente  :."));
    m_i->respostas = {resposta};
    digitaCodigo(f, f.Edit1, codigo);
    QTEST(linhas(banco, "CLIENTES"), "depois");
    QTEST(m_i->textos(), "mostrados");
    QTEST(f.Edit1->text(), "caixa");
    QFETCH(bool, fechou);
    QCOMPARE(!f.isVisible(), fechou);
    if (fechou)
        return;
    if (!m_i->mostrados.isEmpty() && m_i->mostrados.at(0).tipo == "pergunta") {
        QCOMPARE(m_i->mostrados.at(0).titulo, QString("Cadastra?"));
        QCOMPARE(m_i->mostrados.at(0).padrao, Botao::Nao);
    }
    // Achado ou criado, o foco vai para o nome; recusado, volta para o código.
    const bool achou = f.Edit1->text() == "000005" || (resposta == Botao::Sim && m_i->erros().isEmpty());
    QCOMPARE(QApplication::focusWidget(), achou ? f.DBEdit1 : f.Edit1);
    // A client created by answering Yes must have every column except ID and CODIGO set to NULL.
    if (codigo == "25" && resposta == Botao::Sim) {
        // O cliente novo existe só com ID e CODIGO.
        QSqlQuery q = db::Executa(banco.banco(), "SELECT * FROM CLIENTES WHERE CODIGO = 25");
        QVERIFY(q.next());
        for (int i = 0; i < q.record().count(); ++i) {
            const QString coluna = q.record().fieldName(i);
            QCOMPARE(q.value(i).isNull(), coluna != "ID" && coluna != "CODIGO");
        }
    }
}

// The count label starts at 0 and its accessible name must equal its text. Creating code 12 moves
// focus to the name box. Enter then walks the eight boxes in order and lands on the confirm
// button. Text is stored upper-cased, and the eighth box's value ends up in FAX.
void TstCliente::foneGravaFaxEContagem()
{
    BancoTeste banco;
    TFormCliente f;
    ativa(f);
    QCOMPARE(f.Label7->text(), QString("Quant Clientes.: 0"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.Label7)->text(QAccessible::Name), f.Label7->text());
    m_i->respostas = {Botao::Sim};
    digitaCodigo(f, f.Edit1, "12");
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    // Enter percorre as caixas na ordem da tela e termina em "Confirma / Alterar".
    const QList<QLineEdit*> caixas{f.DBEdit1, f.DBEdit2, f.DBEdit3, f.DBEdit4,
                                   f.DBEdit5, f.DBEdit6, f.DBEdit7, f.DBEdit16};
    const QStringList textos{"maria", "rua a", "recife", "pe", "50000-000", "123", "456", "81 5555-1234"};
    for (int i = 0; i < caixas.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), caixas.at(i));
        QTest::keyClicks(caixas.at(i), textos.at(i));
        QTest::keyClick(caixas.at(i), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
    f.BitBtn2->click();
    QSqlQuery q = db::Executa(banco.banco(),
                              "SELECT NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FAX, FONE FROM CLIENTES");
    QVERIFY(q.next());
    QStringList gravado;
    // Only the first eight selected columns are compared as text. FONE, the ninth, is checked
    // separately for NULL.
    for (int i = 0; i < 8; ++i)
        gravado.append(q.value(i).toString());
    QCOMPARE(gravado, (QStringList{"MARIA", "RUA A", "RECIFE", "PE", "50000-000", "123", "456", "81 5555-1234"}));
    QVERIFY(q.value(8).isNull()); // "Fone" grava FAX; FONE fica como estava
    QCOMPARE(f.Label7->text(), QString("Quant Clientes.: 1"));
    // A contagem não muda com a exclusão até o próximo "Confirma / Alterar".
    m_i->respostas = {Botao::Sim};
    // The delete removes the row immediately, but the label still reads 1 until the next confirm
    // recounts.
    f.SpeedButton3->click();
    QCOMPARE(banco.conta("CLIENTES"), 0);
    QCOMPARE(f.Label7->text(), QString("Quant Clientes.: 1"));
    f.BitBtn2->click();
    QCOMPARE(f.Label7->text(), QString("Quant Clientes.: 0"));
}

// SpeedButton9 moves from code 1 to 2. Deleting 2 shows the next code, 3, with focus on the code
// box. After "Novo" empties the box, delete asks nothing and removes nothing. Moving focus out of
// that empty box then closes the screen.
void TstCliente::excluiOMostrado()
{
    BancoTeste banco;
    for (int c : {1, 2, 3})
        insere(banco, "CLIENTES", "NOME", c, QString::number(c));
    TFormCliente f;
    ativa(f);
    f.SpeedButton9->click();
    QCOMPARE(f.Edit1->text(), QString("000002"));
    m_i->respostas = {Botao::Sim};
    f.SpeedButton3->click();
    QCOMPARE(linhas(banco, "CLIENTES"), (QStringList{"1 1", "3 3"}));
    QCOMPARE(f.Edit1->text(), QString("000003"));
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    // Depois do "Novo" a caixa está vazia: nada a excluir, nem pergunta.
    f.SpeedButton1->click();
    m_i->limpa();
    f.SpeedButton3->click();
    QVERIFY(m_i->mostrados.isEmpty());
    QCOMPARE(banco.conta("CLIENTES"), 2);
    // "Novo" e sair da caixa vazia fecha a tela.
    f.BitBtn1->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(!f.isVisible());
}

// Moving rows with SpeedButton9, or pressing "Novo", writes the typed name upper-cased first.
// After SpeedButton10, text typed before SpeedButton7 closes the screen is not written.
void TstCliente::digitadoNaoSePerdeAoMudar()
{
    BancoTeste banco;
    for (int c : {1, 2})
        insere(banco, "CLIENTES", "NOME", c, QString::number(c));
    auto f = std::make_unique<TFormCliente>();
    ativa(*f);
    digita(f->DBEdit1, "um");
    f->SpeedButton9->click(); // mudar de linha grava
    digita(f->DBEdit1, "dois");
    f->SpeedButton1->click(); // "Novo" relê: grava antes
    QCOMPARE(linhas(banco, "CLIENTES"), (QStringList{"1 UM", "2 DOIS"}));
    // Fechar sem "Confirma / Alterar" descarta o que foi digitado.
    f->SpeedButton10->click();
    digita(f->DBEdit1, "perdido");
    f->SpeedButton7->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(linhas(banco, "CLIENTES"), (QStringList{"1 UM", "2 DOIS"}));
}

// Code 9 is inserted after the screen opened. Typing 9 with Yes queued must not duplicate the row.
// Two messages appear, the second saying the code was just registered at another station, and the
// screen then shows that station's name.
void TstCliente::criadoEmOutraEstacao()
{
    BancoTeste banco;
    TFormCliente f;
    ativa(f);
    insere(banco, "CLIENTES", "NOME", 9, "DA OUTRA");
    m_i->respostas = {Botao::Sim};
    digitaCodigo(f, f.Edit1, "9");
    QCOMPARE(linhas(banco, "CLIENTES"), QStringList{"9 DA OUTRA"});
    QCOMPARE(m_i->textos().size(), 2);
    QVERIFY(m_i->textos().at(1).contains("acabou de ser cadastrado em outra estação"));
    QCOMPARE(f.DBEdit1->text(), QString("DA OUTRA"));
    QCOMPARE(f.Edit1->text(), QString("000009"));
}

// ----------------------------------------------------------------------------------------------------------
// Fornecedores

class TstForne : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It reinstalls the stub and resets the session.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void codigo_data();
    void codigo();
    void novo_data();
    void novo();
    void minusculasEMaiusculas();
    void localizar();

private:
    InteracaoTeste* m_i = nullptr;
};

// Unlike clients, suppliers silently refuse zero, "000", letters, decimals, exponents and
// out-of-range numbers. The box returns to 000003, the opening row and lowest code, with focus
// kept on the code box. Answering No to creating 7 also returns to 000003. Negative "-2" is
// accepted and shown as "-000002".
void TstForne::codigo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Botao>("resposta");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QStringList>("mostrados");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("focoNoNome");
    const QStringList antes{"3 TRES", "5 CINCO"};
    const QString pergunta = "Fornecedor Nao Cadastrado";
    QTest::newRow("existente") << "5" << Botao::Sim << antes << QStringList{} << "000005" << true;
    QTest::newRow("novo, sim") << "7" << Botao::Sim << QStringList{"3 TRES", "5 CINCO", "7 "} << QStringList{pergunta}
                               << "000007" << true;
    QTest::newRow("novo, não") << "7" << Botao::Nao << antes << QStringList{pergunta} << "000003" << false;
    QTest::newRow("negativo") << "-2" << Botao::Sim << QStringList{"-2 ", "3 TRES", "5 CINCO"} << QStringList{pergunta}
                              << "-000002" << true;
    for (const char* recusado : {"0", "000", "ABC", "2,5", "1e3", "2147483648"})
        QTest::addRow("recusado %s", recusado) << recusado << Botao::Sim << antes << QStringList{} << "000003" << false;
}

// Code 3 is inserted after 5 but is still the opening row, so the screen opens on the lowest code.
// Any question shown must be titled "Cadastra?" and default to No.
void TstForne::codigo()
{
    QFETCH(QString, codigo);
    QFETCH(Botao, resposta);
    BancoTeste banco;
    insere(banco, "FORNECEDOR", "NOME", 5, "CINCO");
    insere(banco, "FORNECEDOR", "NOME", 3, "TRES");
    TFormForne f;
    ativa(f);
    QCOMPARE(f.windowTitle(), QString(".:  Cadastro de Fornecedor  :."));
    QCOMPARE(f.Edit1->text(), QString("000003"));
    m_i->respostas = {resposta};
    digitaCodigo(f, f.Edit1, codigo);
    QTEST(linhas(banco, "FORNECEDOR"), "depois");
    QTEST(m_i->textos(), "mostrados");
    QTEST(f.Edit1->text(), "caixa");
    QFETCH(bool, focoNoNome);
    QCOMPARE(QApplication::focusWidget(), focoNoNome ? f.DBEdit1 : f.Edit1);
    if (!m_i->mostrados.isEmpty()) {
        QCOMPARE(m_i->mostrados.at(0).titulo, QString("Cadastra?"));
        QCOMPARE(m_i->mostrados.at(0).padrao, Botao::Nao);
    }
}

// "Novo" proposes the highest code plus one, padded: 41 gives 000042. An empty table proposes
// 000001.
void TstForne::novo_data()
{
    QTest::addColumn<QList<int>>("codigos");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("maior 41") << QList<int>{41, 3} << "000042";
    QTest::newRow("vazia") << QList<int>{} << "000001";
}

// "Novo" inserts nothing. Pressing Return on the proposed code asks once, and answering Yes
// creates exactly one supplier with that code.
void TstForne::novo()
{
    QFETCH(QList<int>, codigos);
    BancoTeste banco;
    for (int c : codigos)
        insere(banco, "FORNECEDOR", "NOME", c, "F");
    TFormForne f;
    ativa(f);
    QCOMPARE(f.Edit1->text(), codigos.isEmpty() ? QString("000000") : QString("000003"));
    f.SpeedButton1->click();
    QTEST(f.Edit1->text(), "proposto");
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    QCOMPARE(banco.conta("FORNECEDOR"), codigos.size());
    // Sair da caixa com o código proposto pergunta e cria o fornecedor com ele.
    m_i->respostas = {Botao::Sim};
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(m_i->textos(), QStringList{"Fornecedor Nao Cadastrado"});
    QFETCH(QString, proposto);
    QCOMPARE(banco.conta("FORNECEDOR", "CODIGO = ?", {proposto.toInt()}), 1);
}

// Address and contact are stored upper-cased, while e-mail and web page are stored lower-cased
// even when typed in capitals. The e-mail box already shows lower case while typing. Enter in the
// contact box goes to the confirm button, and DBEdit13 is read-only.
void TstForne::minusculasEMaiusculas()
{
    BancoTeste banco;
    insere(banco, "FORNECEDOR", "NOME", 1, "UM");
    TFormForne f;
    ativa(f);
    QCOMPARE(f.findChild<QGroupBox*>("GroupBox1")->title(), QString("Faturamento"));
    digitaCodigo(f, f.Edit1, "1");
    QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
    digita(f.DBEdit2, "rua b");
    digita(f.DBEdit10, "ABC@X.COM");
    digita(f.DBEdit11, "WWW.X.COM");
    digita(f.DBEdit12, "joana");
    QCOMPARE(f.DBEdit10->text(), QString("abc@x.com"));
    QTest::keyClick(f.DBEdit12, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
    f.BitBtn2->click();
    QSqlQuery q = db::Executa(banco.banco(), "SELECT ENDERECO, EMAIL, PAGINA, CONTATO FROM FORNECEDOR");
    QVERIFY(q.next());
    QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}),
             (QStringList{"RUA B", "abc@x.com", "www.x.com", "JOANA"}));
    QVERIFY(f.DBEdit13->isReadOnly());
}

void TstForne::localizar()
{
    // Fechar a busca sem mover entrega o primeiro fornecedor pelo nome, e a tela o mostra.
    BancoTeste banco;
    insere(banco, "FORNECEDOR", "NOME", 1, "ZULU");
    insere(banco, "FORNECEDOR", "NOME", 2, "ALFA");
    TFormForne f;
    ativa(f);
    f.SpeedButton4->click();
    // formularios() records that SpeedButton4 opened the supplier search. ALFA, code 2, is first
    // by name, so the screen then shows 000002.
    QCOMPARE(m_i->formularios(), QStringList{"FormBuscaFor"});
    QCOMPARE(f.Edit1->text(), QString("000002"));
    QCOMPARE(f.DBEdit1->text(), QString("ALFA"));
}

// ----------------------------------------------------------------------------------------------------------
// Clientes e fornecedores: os botões de ferramenta com um código digitado e ainda não conferido

class TstCodigoDigitado : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. It reinstalls the stub and resets the session.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void botaoConfereAntes_data();
    void botaoConfereAntes();

private:
    InteracaoTeste* m_i = nullptr;
};

// A code typed into Edit1 has not been checked yet, because focus has not left the box. The
// toolbar button must check it before acting. Deleting 7 with Yes removes it and shows 8. For
// unregistered 9, No skips the delete question and leaves the client box empty or the supplier box
// on 000005. Yes, Yes creates 9 and deletes it again. Localizar after 7 shows 000005, because
// CINCO is first by name.
void TstCodigoDigitado::botaoConfereAntes_data()
{
    QTest::addColumn<bool>("fornecedor");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QList<Botao>>("respostas");
    QTest::addColumn<QString>("naPergunta"); // código e nome na tela quando "Excluir" pergunta
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QStringList>("formularios");
    const QStringList todos{"5 CINCO", "7 SETE", "8 OITO"};
    for (const bool fornecedor : {false, true}) {
        const char* tela = fornecedor ? "fornecedor" : "cliente";
        QTest::addRow("%s: excluir o digitado, sim", tela)
            << fornecedor << "Excluir" << "7" << QList<Botao>{Botao::Sim} << "000007 SETE"
            << QStringList{"5 CINCO", "8 OITO"} << "000008" << QStringList{};
        QTest::addRow("%s: excluir o digitado, não", tela)
            << fornecedor << "Excluir" << "7" << QList<Botao>{Botao::Nao} << "000007 SETE" << todos << "000007"
            << QStringList{};
        // Não cadastrado e não criado: nada a excluir, nem a pergunta (o mostrado não é excluído).
        QTest::addRow("%s: excluir não cadastrado, não cria", tela)
            << fornecedor << "Excluir" << "9" << QList<Botao>{Botao::Nao} << "" << todos
            << (fornecedor ? "000005" : "") << QStringList{};
        QTest::addRow("%s: excluir não cadastrado, cria e exclui", tela)
            << fornecedor << "Excluir" << "9" << QList<Botao>{Botao::Sim, Botao::Sim} << "000009 " << todos
            << "000008" << QStringList{};
        QTest::addRow("%s: próximo depois do digitado", tela)
            << fornecedor << "Proximo" << "7" << QList<Botao>{} << "" << todos << "000008" << QStringList{};
        QTest::addRow("%s: localizar com não cadastrado, não cria", tela)
            << fornecedor << "Localizar" << "9" << QList<Botao>{Botao::Nao} << "" << todos
            << (fornecedor ? "000005" : "") << QStringList{};
        QTest::addRow("%s: localizar depois do digitado", tela)
            << fornecedor << "Localizar" << "7" << QList<Botao>{} << "" << todos << "000005"
            << QStringList{fornecedor ? "FormBuscaFor" : "FormBusca"};
    }
}

// aoPerguntar captures the code and name on screen at the moment the delete question appears. This
// proves the screen had already loaded the typed code before asking.
void TstCodigoDigitado::botaoConfereAntes()
{
    QFETCH(bool, fornecedor);
    QFETCH(QString, botao);
    QFETCH(QString, digitado);
    QFETCH(QList<Botao>, respostas);
    BancoTeste banco;
    const QString tabela = fornecedor ? "FORNECEDOR" : "CLIENTES";
    insere(banco, tabela, "NOME", 5, "CINCO");
    insere(banco, tabela, "NOME", 7, "SETE");
    insere(banco, tabela, "NOME", 8, "OITO");
    std::unique_ptr<TelaCadastroCodigo> f;
    if (fornecedor)
        f = std::make_unique<TFormForne>();
    else
        f = std::make_unique<TFormCliente>();
    ativa(*f);
    QCOMPARE(f->Edit1->text(), QString("000005"));
    QCOMPARE(f->caixa("DBEdit1")->text(), QString("CINCO"));
    // Digitado sem sair da caixa: o botão de ferramenta não toma o foco.
    f->Edit1->setFocus();
    f->Edit1->selectAll();
    QTest::keyClicks(f->Edit1, digitado);
    QString naPergunta;
    m_i->aoPerguntar = [&](const Mostrado& m) {
        if (m.texto == "Deseja Excluir Este Registro ?")
            naPergunta = f->Edit1->text() + " " + f->caixa("DBEdit1")->text();
    };
    m_i->respostas = respostas;
    QToolButton* b = botao == "Excluir" ? f->SpeedButton3 : botao == "Proximo" ? f->SpeedButton9 : f->SpeedButton4;
    // The button takes no focus, so clicking it never makes Edit1 lose focus. The button itself
    // must therefore run the code check.
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    b->click();
    QCoreApplication::processEvents();
    QTEST(naPergunta, "naPergunta");
    QTEST(linhas(banco, tabela), "depois");
    QTEST(m_i->formularios(), "formularios");
    QVERIFY(f->isVisible());
    QTEST(f->Edit1->text(), "caixa");
    // Cada pergunta uma vez só: a saída da caixa que vem depois não confere o mesmo código de novo.
    const QString cadastra = fornecedor ? "Fornecedor Nao Cadastrado" : "Cliente Nao Cadastrado";
    // Each question may appear at most once, so the later focus-out does not check the same code
    // again. The "not registered" question must appear only for the unregistered code 9.
    QVERIFY(m_i->textos().count(cadastra) <= 1);
    QVERIFY(m_i->textos().count("Deseja Excluir Este Registro ?") <= 1);
    QCOMPARE(m_i->textos().contains(cadastra), digitado == "9");
}

// ----------------------------------------------------------------------------------------------------------
// Vínculos fornecedor x produto

class TstForpro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_i = &InteracaoTeste::Instala(); }
    void ordemEExclusao();

private:
    InteracaoTeste* m_i = nullptr;
};

// Grid column 2 is PROD and column 1 is FORNE. Rows come ordered by product and then supplier,
// whatever the insertion order. After vaiPara(2), the confirm button with Yes queued must delete
// the FORNE 4 link.
void TstForpro::ordemEExclusao()
{
    BancoTeste banco;
    int id = 0;
    for (auto [f, p] : {std::pair{9, "000002"}, {4, "000002"}, {7, "000001"}})
        banco.executa("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (?, ?, ?, 'F')", {++id, f, p});
    TFormforpro f;
    ativa(f);
    QCOMPARE(f.windowTitle(), QString("Formforpro"));
    QCOMPARE(colunas(f.DBGrid1), QString("DATA|FORNE|PROD|NOME"));
    auto grade = [&f] {
        QStringList r;
        for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
            r.append(f.DBGrid1->model()->index(i, 2).data().toString() + "/" +
                     f.DBGrid1->model()->index(i, 1).data().toString());
        return r;
    };
    QCOMPARE(grade(), (QStringList{"000001/7", "000002/4", "000002/9"}));
    f.TabForProd->vaiPara(2);
    m_i->respostas = {Botao::Sim};
    f.BitBtn1->click();
    QCOMPARE(grade(), (QStringList{"000001/7", "000002/9"}));
    QCOMPARE(banco.conta("FORNEPROD", "FORNE = 4"), 0);
    // A lista vazia: a pergunta vem, e nada acontece.
    banco.executa("DELETE FROM FORNEPROD");
    f.TabForProd->reabre();
    m_i->respostas = {Botao::Sim};
    f.BitBtn1->click();
    QVERIFY(m_i->erros().isEmpty());
}

QUORVEL_TESTE(TstCodigoNome)
QUORVEL_TESTE(TstCliente)
QUORVEL_TESTE(TstForne)
QUORVEL_TESTE(TstCodigoDigitado)
QUORVEL_TESTE(TstForpro)
#include "tst_cadastros.moc"
