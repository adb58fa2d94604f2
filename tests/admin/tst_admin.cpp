// Usuários e direitos, cadastro da empresa e configuração.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitCFG.h"
#include "admin/UnitEmpresa.h"
#include "admin/UnitManSen.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {
// Inserts a user directly with the placeholder password 'X' instead of a hash. codvend holds the
// rights mask that the screen shows as check boxes.
void usuario(const BancoTeste& b, int id, const QString& nome, const QString& master, int codvend)
{
    b.executa("INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, 'X', ?, ?)",
              {id, nome, master, codvend});
}
// Box i is checked when bit i of the mask is set: a mask of 66 checks boxes 1 and 6.
void marca(TFormManSen& f, int mascara)
{
    for (int i = 0; i < 7; ++i)
        f.caixas.at(i)->setChecked(mascara & (1 << i));
}
int mascaraDe(const BancoTeste& b, const QString& nome)
{
    return b.valor("SELECT CODVEND FROM TARQUEN WHERE NOME = ?", {nome}).toInt();
}
} // namespace

class TstAdmin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh recorded interaction and a reset session, so errors, texts and
        // queued answers never carry over.
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void novoUsuarioComDireitos_data();
    void novoUsuarioComDireitos();
    void caixasSeguemALinhaAtual();
    void senhaSoMudaQuandoDigitada();
    void ultimoMasterProtegido();
    void excluirPergunta();
    void configuracaoScl1_data();
    void configuracaoScl1();
    void empresaGravaSoComRetornar();
    void empresaFalhaFicaAberta();
    void recusaNomeiaOCampo_data();
    void recusaNomeiaOCampo();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstAdmin::novoUsuarioComDireitos_data()
{
    QTest::addColumn<int>("mascara");
    QTest::newRow("todas") << 127;
    QTest::newRow("nenhuma") << 0;
    // 127 sets all seven bits; 2 | 64 is 66, boxes 1 and 6.
    QTest::newRow("movimento e compras") << (2 | 64);
}

void TstAdmin::novoUsuarioComDireitos()
{
    QFETCH(int, mascara);
    BancoTeste banco;
    TTabela tabela;
    TFormManSen f;
    // GEN_ID with step 0 reads the generator without advancing it, so the new user should get
    // exactly the next value.
    const int proximo = banco.valor("SELECT GEN_ID(SENHA, 0) FROM RDB$DATABASE").toInt() + 1;
    f.BitBtn3->click();
    // Typed in lower case; the checks below expect the name and the password stored upper-cased.
    QTest::keyClicks(f.DBEdit1, "maria");
    QTest::keyClicks(f.DBEdit2, "abc");
    QTest::keyClicks(f.DBEdit3, "n");
    marca(f, mascara);
    f.BitBtn5->click();
    QVERIFY(m_i->erros().isEmpty());
    QCOMPARE(mascaraDe(banco, "MARIA"), mascara);
    QCOMPARE(banco.valor("SELECT ID FROM TARQUEN WHERE NOME = 'MARIA'").toInt(), proximo);
    QCOMPARE(banco.valor("SELECT MASTER FROM TARQUEN WHERE NOME = 'MARIA'").toString(), QStringLiteral("N"));
    // The column holds a hash, so the password is checked through senha::Confere rather than
    // compared with "ABC".
    QVERIFY(senha::Confere("ABC", banco.valor("SELECT SENHA FROM TARQUEN WHERE NOME = 'MARIA'").toString()));
    // A linha gravada continua a mostrada.
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("MARIA"));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(f.caixas.at(i)->isChecked(), bool(mascara & (1 << i)));
}

void TstAdmin::caixasSeguemALinhaAtual()
{
    BancoTeste banco;
    usuario(banco, 20, "ANA", "N", 2);
    usuario(banco, 21, "BETO", "N", 16);
    TTabela tabela;
    TFormManSen f;
    f.show();
    // TARQUEN, whose mask is 127, is the first row, so box 6 starts checked.
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("TARQUEN"));
    QVERIFY(f.caixas.at(6)->isChecked());
    // Descer com o teclado mostra as caixas da linha nova; confirmar só muda essa linha.
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("ANA"));
    QVERIFY(f.caixas.at(1)->isChecked());
    QVERIFY(!f.caixas.at(6)->isChecked());
    f.caixas.at(2)->setChecked(true);
    f.BitBtn5->click();
    // ANA had 2, and checking box 2 adds 4, giving 6. The other rows keep 127 and 16.
    QCOMPARE(mascaraDe(banco, "ANA"), 6);
    QCOMPARE(mascaraDe(banco, "TARQUEN"), 127);
    QCOMPARE(mascaraDe(banco, "BETO"), 16);
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("ANA"));
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("BETO"));
    // BETO's 16 is bit 4.
    QVERIFY(f.caixas.at(4)->isChecked());
    QVERIFY(!f.caixas.at(2)->isChecked());
}

void TstAdmin::senhaSoMudaQuandoDigitada()
{
    BancoTeste banco;
    TTabela tabela;
    const QString antes = banco.valor("SELECT SENHA FROM TARQUEN WHERE NOME = 'TARQUEN'").toString();
    TFormManSen f;
    QVERIFY(f.DBEdit2->text().isEmpty()); // o hash nunca aparece
    f.caixas.at(0)->setChecked(false);
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT SENHA FROM TARQUEN WHERE NOME = 'TARQUEN'").toString(), antes);
    // Unchecking box 0 takes 1 from 127, leaving 126, and the untouched password field leaves the
    // hash as it was.
    QCOMPARE(mascaraDe(banco, "TARQUEN"), 126);
    QTest::keyClicks(f.DBEdit2, "nova");
    f.BitBtn5->click();
    const QString depois = banco.valor("SELECT SENHA FROM TARQUEN WHERE NOME = 'TARQUEN'").toString();
    QVERIFY(depois != antes);
    QVERIFY(senha::Confere("NOVA", depois));
    // After a save the password field is emptied again.
    QVERIFY(f.DBEdit2->text().isEmpty());
}

void TstAdmin::ultimoMasterProtegido()
{
    BancoTeste banco;
    usuario(banco, 30, "ZECA", "N", 0);
    TTabela tabela;
    TFormManSen f;
    // Tirar o tipo master do único master: recusado.
    f.DBEdit3->setText(QString());
    QTest::keyClicks(f.DBEdit3, "N");
    f.BitBtn5->click();
    QCOMPARE(banco.valor("SELECT MASTER FROM TARQUEN WHERE NOME = 'TARQUEN'").toString(), QStringLiteral("S"));
    QVERIFY(m_i->textos().last().startsWith("Não é possível tirar o tipo MASTER do último usuário MASTER."));
    // Excluir o único master: recusado.
    m_i->respostas = {Botao::Sim};
    f.BitBtn2->click();
    QCOMPARE(banco.conta("TARQUEN", "NOME = 'TARQUEN'"), 1);
    QVERIFY(m_i->textos().last().startsWith("Não é possível excluir o último usuário MASTER."));
    // Com outro master, pode.
    banco.executa("UPDATE TARQUEN SET MASTER = 'S' WHERE NOME = 'ZECA'");
    // A second form opens after the direct UPDATE made ZECA a master too. Deleting its current
    // row, TARQUEN, now succeeds, and ZECA becomes the row shown.
    TFormManSen g;
    m_i->respostas = {Botao::Sim};
    g.BitBtn2->click();
    QCOMPARE(banco.conta("TARQUEN", "NOME = 'TARQUEN'"), 0);
    QCOMPARE(g.DBEdit1->text(), QStringLiteral("ZECA"));
}

void TstAdmin::excluirPergunta()
{
    BancoTeste banco;
    usuario(banco, 40, "ANA", "N", 3);
    TTabela tabela;
    TFormManSen f;
    // Positions the shared user table on ANA so the delete targets her and not TARQUEN.
    TTabela::instancia()->TabSenha->localiza("NOME", "ANA");
    m_i->respostas = {Botao::Nao};
    f.BitBtn2->click();
    // Answering Nao leaves both TARQUEN and ANA.
    QCOMPARE(banco.conta("TARQUEN"), 2);
    const Mostrado& p = m_i->mostrados.last();
    QCOMPARE(p.texto, QStringLiteral("Excluir Usuario?"));
    QCOMPARE(p.titulo, QStringLiteral("Confirma"));
    QCOMPARE(p.padrao, Botao::Nao);
    QCOMPARE(p.icone, Icone::Pergunta);
    // "Novo" e "Retornar" sem confirmar não criam usuário.
    f.BitBtn3->click();
    QTest::keyClicks(f.DBEdit1, "FANTASMA");
    f.BitBtn1->click();
    QCOMPARE(banco.conta("TARQUEN"), 2);
    // Returning without confirming also leaves the user table inactive.
    QVERIFY(!TTabela::instancia()->TabSenha->ativo());
}

void TstAdmin::configuracaoScl1_data()
{
    QTest::addColumn<int>("antes");
    QTest::addColumn<bool>("marcadaAoAbrir");
    QTest::addColumn<bool>("marca");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("depois");
    QTest::newRow("marca e confirma") << 0 << false << true << true << 1;
    QTest::newRow("desmarca e confirma") << 1 << true << false << true << 0;
    QTest::newRow("fecha sem confirmar") << 1 << true << false << false << 1;
    // An SCL1 of 2 is neither 0 nor 1. The box opens unchecked, and closing without confirming
    // keeps the stored 2.
    QTest::newRow("2 aparece desmarcado") << 2 << false << false << false << 2;
}

void TstAdmin::configuracaoScl1()
{
    QFETCH(int, antes);
    QFETCH(bool, marcadaAoAbrir);
    QFETCH(bool, marca);
    QFETCH(bool, confirma);
    QFETCH(int, depois);
    BancoTeste banco;
    TTabela tabela;
    banco.executa("UPDATE EMPRESA SET SCL1 = ?", {antes});
    TFormCFG f;
    f.show();
    QCOMPARE(f.CheckBox1->isChecked(), marcadaAoAbrir);
    f.CheckBox1->setChecked(marca);
    if (confirma)
        f.BitBtn1->click();
    else
        f.close();
    QVERIFY(!f.isVisible());
    QCOMPARE(banco.valor("SELECT SCL1 FROM EMPRESA").toInt(), depois);
}

void TstAdmin::empresaGravaSoComRetornar()
{
    BancoTeste banco;
    {
        TFormEmpresa f;
        f.show();
        QCOMPARE(f.DBEdit1->text(), QStringLiteral("EMPRESA TESTE LTDA"));
        QVERIFY(f.DBEdit1->isReadOnly() && !f.DBEdit5->isReadOnly());
        QCOMPARE(f.focusWidget(), f.DBEdit5);
        QTest::keyClicks(f.DBEdit5, "12.345.678/0001-90");
        f.close(); // pelo botão de fechar: nada gravado
    }
    QCOMPARE(banco.valor("SELECT CNPJ FROM EMPRESA").toString(), QString());
    TFormEmpresa f;
    f.show();
    QTest::keyClicks(f.DBEdit5, "12.345.678/0001-90");
    QTest::keyClick(f.DBEdit5, Qt::Key_Return);
    // Typed in lower case and read back upper-cased below.
    QTest::keyClicks(f.DBEdit6, "isento");
    f.BitBtn1->click();
    QCOMPARE(banco.valor("SELECT CNPJ FROM EMPRESA").toString(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(banco.valor("SELECT IESTADUAL FROM EMPRESA").toString(), QStringLiteral("ISENTO"));
    // Saving also sets the session's company name from the row.
    QCOMPARE(sessao::EmpresaNome, QStringLiteral("EMPRESA TESTE LTDA"));
    QCOMPARE(banco.conta("EMPRESA"), 1);
}

void TstAdmin::empresaFalhaFicaAberta()
{
    BancoTeste banco;
    banco.executa("CREATE EXCEPTION EMPRESA_TRAVADA 'empresa travada'");
    // The trigger makes every UPDATE of EMPRESA fail with the exception's message, so the save
    // must fail.
    banco.executa("CREATE TRIGGER EMPRESA_TRAVA FOR EMPRESA BEFORE UPDATE AS BEGIN EXCEPTION EMPRESA_TRAVADA; END");
    TFormEmpresa f;
    f.show();
    QTest::keyClicks(f.DBEdit5, "1");
    f.BitBtn1->click();
    QVERIFY(f.isVisible());
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY(m_i->erros().first().contains("empresa travada"));
    // A failed save leaves the form open with one error and does not set the session's company
    // name.
    QVERIFY(sessao::EmpresaNome.isEmpty());
}

void TstAdmin::recusaNomeiaOCampo_data()
{
    // For users, nadaGravado subtracts 1 from the ANA count because the test inserts one ANA
    // itself. A rename that got saved would leave 1.
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("nadaGravado"); // consulta que conta o que a recusa não deixou gravar
    // Um banco antigo com o nome do usuário único, ou com uma coluna da empresa obrigatória.
    QTest::newRow("usuários: repetido") << "usuarios" << "Já existe um registro com este Nome."
                                        << "SELECT COUNT(*) - 1 FROM TARQUEN WHERE NOME = 'ANA'";
    QTest::newRow("empresa: vazio") << "empresa" << "O campo I Estadual precisa ser preenchido."
                                    << "SELECT COUNT(*) FROM EMPRESA";
}

void TstAdmin::recusaNomeiaOCampo()
{
    QFETCH(QString, tela);
    BancoTeste banco;
    TTabela tabelas;
    // Declared after banco and tabelas, so the dialog is destroyed before them.
    std::unique_ptr<QDialog> f;
    if (tela == "usuarios") {
        // The unique index makes renaming TARQUEN to ANA a duplicate that the database refuses.
        banco.executa("CREATE UNIQUE INDEX TARQUEN_NOME ON TARQUEN (NOME)");
        usuario(banco, 20, "ANA", "N", 2);
        auto* u = new TFormManSen;
        f.reset(u);
        f->show();
        QCOMPARE(u->DBEdit1->text(), QStringLiteral("TARQUEN"));
        // selectAll makes the typed name replace TARQUEN instead of being appended to it.
        u->DBEdit1->selectAll();
        QTest::keyClicks(u->DBEdit1, "ana");
        u->BitBtn5->click();
    } else {
        // Sem a linha da empresa, a tela começa uma; a inscrição estadual não digitada vai nula.
        banco.executa("DELETE FROM EMPRESA");
        // Recreating IESTADUAL as NOT NULL makes the insert of a new company row fail, since that
        // field is never typed.
        banco.recriaColuna("EMPRESA", "IESTADUAL", "VARCHAR(20) NOT NULL");
        auto* e = new TFormEmpresa;
        f.reset(e);
        f->show();
        QTest::keyClicks(e->DBEdit5, "123");
        e->BitBtn1->click();
    }
    QCOMPARE(m_i->erros().size(), 1);
    QFETCH(QString, frase);
    // Only the first line of the error must be the sentence naming the field; the database's own
    // text follows after "\nDetalhe: ".
    QCOMPARE(m_i->erros().first().section('\n', 0, 0), frase);
    QVERIFY(m_i->erros().first().contains("\nDetalhe: "));
    // The refusal leaves the dialog open for correction.
    QVERIFY(f->isVisible());
    QFETCH(QString, nadaGravado);
    QCOMPARE(banco.valor(nadaGravado).toInt(), 0);
}

QUORVEL_TESTE(TstAdmin)
#include "tst_admin.moc"
