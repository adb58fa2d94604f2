// Janela principal: passos de criação, menu e botões, teclas F2 e F3, fechamento.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitCalender.h"
#include "app/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "shell/Instalacao.h"

#include <QAction>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Roteiro da entrada: TARQUEN com a senha padrão.
void entraComoTarquen(InteracaoTeste& i, const QString& senha = "9736")
{
    // Stands in for the login dialog "FormProtecao". It fills the name and password and presses
    // BitBtn1. If the dialog is still visible afterwards, the entry was not accepted, so it
    // presses BitBtn2 to end the dialog anyway. It returns whatever result the dialog ended with.
    i.roteiros["FormProtecao"] = [senha](QDialog& d) {
        auto& f = static_cast<TFormProtecao&>(d);
        f.EditNome->setText("TARQUEN");
        f.EditSenha->setText(senha);
        f.BitBtn1->click();
        if (f.isVisible())
            f.BitBtn2->click();
        return d.result();
    };
}

// Looks up each of the three column pairs in the Firebird catalog RDB$RELATION_FIELDS and collects
// the column names it does not find. An empty list means TARQUEN.CODVEND, PRODUTOS.NCM and
// PRODUTOS.EXTENDIDA all exist.
QStringList colunasFaltando(const BancoTeste& b)
{
    QStringList r;
    for (const auto& [t, c] : {std::pair{"TARQUEN", "CODVEND"}, {"PRODUTOS", "NCM"}, {"PRODUTOS", "EXTENDIDA"}})
        if (b.conta("RDB$RELATION_FIELDS", "RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?", {t, c}) == 0)
            r.append(QString::fromLatin1(c));
    return r;
}
} // namespace

class TstPrincipal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function. It installs the interaction double again and resets the
    // session globals, so login, date separator, printer and calendar state set by one test never
    // leak into the next.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void atualizaBancoAntigoUmaVez();
    void menuComTextosEPortoes();
    void semUsuarioSoRedeESair();
    void separadorDaDataMostraAviso_data();
    void separadorDaDataMostraAviso();
    void impressoraELogotipo();
    void sairPeloLoginEncerra();
    void fecharLembraEGravaSaida();
    void f3AbreCalendarioUmaVez();
    void calendario_data();
    void calendario();

private:
    InteracaoTeste* m_i = nullptr;
};

// Drops the three columns to imitate an older database. Then it checks that a logged-in Inicia
// adds them back, and that a later start adds nothing more.
void TstPrincipal::atualizaBancoAntigoUmaVez()
{
    BancoTeste banco;
    banco.executa("ALTER TABLE TARQUEN DROP CODVEND");
    banco.executa("ALTER TABLE PRODUTOS DROP NCM");
    banco.executa("ALTER TABLE PRODUTOS DROP EXTENDIDA");
    QCOMPARE(colunasFaltando(banco).size(), 3);
    entraComoTarquen(*m_i);
    TTabela tabela;
    {
        // Scoped so this first window is destroyed before the second one starts, the way a second
        // run of the program would behave.
        TForm1 f;
        f.Inicia();
        QVERIFY(colunasFaltando(banco).isEmpty());
        QCOMPARE(f.Label2->text(), TForm1::TextoOperador("TARQUEN"));
        QCOMPARE(f.Label2->text(),
                 QStringLiteral("Operador: TARQUEN *  para ajuda, coloque o mouse sobre o objeto /  F2-Calculadora  "
                                "F3-Calendario"));
    }
    // The catalog row count after the upgrade; if it is still equal after the second Inicia, that
    // start altered no table.
    const int colunas = banco.conta("RDB$RELATION_FIELDS");
    TForm1 outra;
    outra.Inicia();
    QCOMPARE(banco.conta("RDB$RELATION_FIELDS"), colunas);
    QVERIFY(m_i->erros().isEmpty());
}

// Needs no login: title, menu order and button layout come from construction alone.
void TstPrincipal::menuComTextosEPortoes()
{
    BancoTeste banco;
    TTabela tabela;
    TForm1 f;
    QCOMPARE(f.windowTitle(), QStringLiteral(":: Quorvel 16-013 ::"));
    QStringList menus;
    for (QAction* a : f.menuBar()->actions())
        menus.append(a->text());
    QCOMPARE(menus, (QStringList{"&1-Arquivos", "&2-Relatorios", "&3-Cadastros", "&4-Controle de Compras",
                                 "&5-Exporta", "&6-Setup", "&7-Sair do Programa"}));
    // acao finds an action by its exact text, including trailing blanks and the '&' shortcut
    // marker. QVERIFY2 prints the missing text when the lookup returns null.
    for (const char* texto : {"&D-Relatório de Saida p/Centro de Custo  ", "&F-Cadastro de Centro de Custo ",
                              "&L-Inicializar todos os arquivos  (Zerar)", "I&-Etiqueta Argox",
                              "&J-Copia de Segurança (Restore)", "&C-Altera Lançamento"})
        QVERIFY2(f.acao(QString::fromUtf8(texto)), texto);
    // Nenhum item abre os kits: só o terceiro botão de figura.
    for (QAction* m : f.menuBar()->actions())
        for (QAction* a : m->menu()->actions())
            QVERIFY(!a->text().contains("Kit"));
    QCOMPARE(f.botoes.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(f.botoes.at(i)->objectName(), QStringLiteral("Image%1").arg(i + 3));
        // The buttons form a single row. Button i starts at x = 8 + 104·i (the third button, i =
        // 2, at 216) and is 103 wide, leaving one pixel between neighbours.
        QCOMPARE(f.botoes.at(i)->geometry(), QRect(8 + 104 * i, 8, 103, 106));
    }
}

// One window is checked in both states: before Inicia, when Label2 still reads "OPERADOR", and
// after the scripted login.
void TstPrincipal::semUsuarioSoRedeESair()
{
    BancoTeste banco;
    TTabela tabela;
    TForm1 f;
    // Sem entrada, só a rede e sair funcionam.
    QVERIFY(f.acao("&E-Setup Configura Rede (IP Servidor)")->isEnabled());
    QVERIFY(f.acao("&A-Sair do Programa")->isEnabled());
    QVERIFY(!f.acao("&D-Cadastro da Empresa")->isEnabled());
    QVERIFY(!f.acao("&H-Copia de Segurança (Backup)")->isEnabled());
    QCOMPARE(f.Label2->text(), QStringLiteral("OPERADOR"));
    // Depois da entrada, os comandos construídos ficam habilitados.
    entraComoTarquen(*m_i);
    f.Inicia();
    QVERIFY(f.acao("&D-Cadastro da Empresa")->isEnabled());
    QVERIFY(f.acao("&H-Copia de Segurança (Backup)")->isEnabled());
    f.acao("&H-Copia de Segurança (Backup)")->trigger();
    // textos() collects the shown message texts in order. The backup action's message is the last
    // one, with its lines joined by '\r'.
    QCOMPARE(m_i->textos().last(), QStringLiteral("**     Utilize o Aplicativo instalado          /\r"
                                                  "**     junto com o programa\r"
                                                  "**     para fazer o Backup e restauração\r"
                                                  "**     da base de dados"));
}

// Each row pairs a date separator with whether the warning panel should appear; only '/' keeps it
// hidden.
void TstPrincipal::separadorDaDataMostraAviso_data()
{
    QTest::addColumn<QChar>("separador");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("barra") << QChar('/') << false;
    QTest::newRow("hífen") << QChar('-') << true;
    QTest::newRow("ponto") << QChar('.') << true;
}

// The separator is set before login and Inicia, so the check during start-up sees it.
void TstPrincipal::separadorDaDataMostraAviso()
{
    QFETCH(QChar, separador);
    QFETCH(bool, aviso);
    BancoTeste banco;
    TTabela tabela;
    sessao::SeparadorData = separador;
    entraComoTarquen(*m_i);
    TForm1 f;
    f.Inicia();
    // The window is never shown, so isVisibleTo(&f) is used to test the panel's own visibility
    // relative to the window. Position and the nine memo lines are the same in every row.
    QCOMPARE(f.Panel1->isVisibleTo(&f), aviso);
    QCOMPARE(f.Panel1->geometry().topLeft(), QPoint(0, 64));
    QCOMPARE(f.Memo1->toPlainText().split('\n').size(), 9);
    QVERIFY(f.Memo1->toPlainText().contains("selecionar \"opções regionais e de idioma\""));
}

// Prepares a one-line printer setup file and a logo file that points to a picture that does not
// exist.
void TstPrincipal::impressoraELogotipo()
{
    BancoTeste banco;
    TTabela tabela;
    arquivo::GravaLinhas(instalacao::ArquivoTrqSetup(), {"LPT1"});
    arquivo::GravaLinhas(instalacao::ArquivoTempLogo(), {banco.pasta() + "/nao-existe.jpg"});
    entraComoTarquen(*m_i);
    TForm1 f;
    f.Inicia();
    // The single "LPT1" line becomes the printer port, and the printer type stays empty.
    QCOMPARE(sessao::PortaImpressora, QStringLiteral("LPT1"));
    QCOMPARE(sessao::TipoImpressora, QString());
    QVERIFY(m_i->erros().isEmpty()); // logotipo apagado: sem mensagem
    // O comando do logotipo grava o caminho da figura escolhida.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString figura = banco.pasta() + "/logo.png";
    QVERIFY(img.save(figura));
    m_i->arquivos = {figura};
    f.LogoClick();
    QCOMPARE(arquivo::Linha(arquivo::LeLinhas(instalacao::ArquivoTempLogo()), 0), figura);
    // O diálogo só oferece os tipos que o programa abre (sem leitor de metarquivos, nada de *.wmf).
    QString filtro;
    for (const Mostrado& m : m_i->mostrados)
        if (m.tipo == "abrir")
            filtro = m.texto;
    // Every "*.ext" offered in the filter must be a format the installed Qt image plugins can
    // read. The metafile group must appear exactly when a wmf or emf reader exists.
    const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
    QVERIFY2(filtro.startsWith("Imagens (*.bmp *.ico ") && filtro.contains("Imagens JPEG (*.jpg *.jpeg)"),
             qPrintable(filtro));
    // Captures each extension after "*.", for example "bmp" and "ico" from "*.bmp *.ico".
    for (auto it = QRegularExpression("\\*\\.(\\w+)").globalMatch(filtro); it.hasNext();) {
        const QString tipo = it.next().captured(1);
        QVERIFY2(legiveis.contains(tipo.toLatin1()), qPrintable(tipo));
    }
    QCOMPARE(filtro.contains("Metarquivos"), legiveis.contains("wmf") || legiveis.contains("emf"));
    // Uma figura que não abre mostra o erro e não grava.
    m_i->arquivos = {banco.pasta() + "/nao-e-figura.jpg"};
    f.LogoClick();
    QCOMPARE(m_i->erros().size(), 1);
    QCOMPARE(arquivo::Linha(arquivo::LeLinhas(instalacao::ArquivoTempLogo()), 0), figura);
}

// The login script only presses BitBtn2, so Inicia ends with shutdown requested and no operator
// set.
void TstPrincipal::sairPeloLoginEncerra()
{
    BancoTeste banco;
    TTabela tabela;
    m_i->roteiros["FormProtecao"] = [](QDialog& d) {
        static_cast<TFormProtecao&>(d).BitBtn2->click();
        return d.result();
    };
    TForm1 f;
    f.Inicia();
    QVERIFY(sessao::EncerramentoPedido());
    QVERIFY(sessao::OperadorLogado.isEmpty());
    f.close(); // fim pedido: sem lembrete e sem linha de saída
    QVERIFY(m_i->textos().isEmpty());
    // No exit line is written to LOGS when the program ends from the login dialog.
    QCOMPARE(banco.conta("LOGS"), 0);
}

// After a real login, closing the shown window must show exactly the one backup reminder and write
// TARQUEN's exit line.
void TstPrincipal::fecharLembraEGravaSaida()
{
    BancoTeste banco;
    TTabela tabela;
    entraComoTarquen(*m_i);
    TForm1 f;
    f.Inicia();
    f.show();
    f.close();
    QCOMPARE(m_i->textos(), QStringList{"** Faça backup do sistema regularmente **\r"
                                        "** Utilize o aplicativo instalado junto com o programa  **"});
    // Two rows in all; only one of them is the exit line checked next.
    QCOMPARE(banco.conta("LOGS"), 2);
    QCOMPARE(banco.conta("LOGS", "HISTORICO = 'Saiu do sistema nessa data e hora ' AND USUARIO = 'TARQUEN'"), 1);
}

// Checks that F3 opens the calendar once at a time. The script counts openings, checks that
// CalendarioAberto is "S" while open, presses F3 inside the dialog, and closes it with BitBtn1.
void TstPrincipal::f3AbreCalendarioUmaVez()
{
    BancoTeste banco;
    TTabela tabela;
    entraComoTarquen(*m_i);
    TForm1 f;
    f.Inicia();
    f.show();
    int abertos = 0;
    // Starts true and is ANDed at each opening, so a single opening without the flag makes it
    // false for good.
    bool marcado = true;
    m_i->roteiros["FormCalender"] = [&](QDialog& d) {
        ++abertos;
        marcado = marcado && sessao::CalendarioAberto == QLatin1String("S");
        QTest::keyClick(&d, Qt::Key_F3); // já aberto: nada
        static_cast<TFormCalender&>(d).BitBtn1->click();
        return d.result();
    };
    QTest::keyClick(&f, Qt::Key_F3);
    QCOMPARE(abertos, 1);
    QVERIFY(marcado);
    // The flag is cleared after closing, which is why the second F3 opens the calendar again and
    // abertos reaches 2.
    QVERIFY(sessao::CalendarioAberto.isEmpty());
    QTest::keyClick(&f, Qt::Key_F3);
    QCOMPARE(abertos, 2);
}

// MesAoLado moves by whole months and clamps the day to the target month. Examples: 31 March minus
// one gives 28 February 2026; 31 January 2028 plus one gives 29 February, since 2028 is a leap
// year; December plus one moves to January of the next year.
void TstPrincipal::calendario_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("meses");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("31 de março para fevereiro") << QDate(2026, 3, 31) << -1 << QDate(2026, 2, 28);
    QTest::newRow("15 de dezembro para janeiro") << QDate(2026, 12, 15) << 1 << QDate(2027, 1, 15);
    QTest::newRow("29 de fevereiro bissexto") << QDate(2028, 1, 31) << 1 << QDate(2028, 2, 29);
}

void TstPrincipal::calendario()
{
    QFETCH(QDate, data);
    QFETCH(int, meses);
    QFETCH(QDate, esperada);
    QCOMPARE(TFormCalender::MesAoLado(data, meses), esperada);
    // The title is the lower-case month name, a comma, then the year.
    QCOMPARE(TFormCalender::TituloMes(QDate(2026, 12, 15)), QStringLiteral("dezembro, 2026"));
    TFormCalender c;
    // A fresh calendar starts from today; after SpeedButton2 the label must show the title of the
    // next month.
    c.SpeedButton2->click();
    QCOMPARE(c.Label1->text(), TFormCalender::TituloMes(TFormCalender::MesAoLado(QDate::currentDate(), 1)));
}

QUORVEL_TESTE(TstPrincipal)
#include "tst_principal.moc"
