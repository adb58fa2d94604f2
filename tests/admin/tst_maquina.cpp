// Configurações da estação: impressora (TRQSETUP.INI), leitor serial (PORTA.INI) e a ajuda do sistema.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitAjuImp.h"
#include "admin/UnitAjuda.h"
#include "admin/UnitPorta.h"
#include "admin/UnitSetupImp.h"
#include "common/Sessao.h"
#include "db/Dataset.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// Pasta de instalação própria do teste, sem banco.
struct Pasta
{
    // The temporary directory is deleted when Pasta goes out of scope, so each test starts with an
    // empty installation folder.
    QTemporaryDir dir;
    Pasta()
    {
        // Points the installation folder at the temporary directory; the instalacao paths used
        // below are then resolved inside it.
        qputenv("TARQUEN_DIR", dir.path().toUtf8());
        QDir().mkpath(instalacao::PastaQuorvel());
    }
};

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    // A missing file reads as the marker "<sem arquivo>", so a comparison fails visibly instead of
    // matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void grava(const QString& caminho, const QByteArray& texto)
{
    QFile f(caminho);
    // A failed open marks the test as failed and returns from this helper.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

QStringList textos(const TFormPorta& f)
{
    // Edit1 to Edit6 follow the line order that Confirm writes to the port file, as portaAbre
    // checks.
    return {f.Edit1->text(), f.Edit2->text(), f.Edit3->text(), f.Edit4->text(), f.Edit5->text(), f.Edit6->text()};
}

void digita(QLineEdit* e, const QString& texto)
{
    // Selecting first makes the typed text replace the box content.
    e->selectAll();
    QTest::keyClicks(e, texto);
}

} // namespace

class TstMaquina : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void impressora_data();
    void impressora();
    void impressoraFechaSemGravar();
    void impressoraFalhaAoGravar();
    void portaAbre_data();
    void portaAbre();
    void portaConfirmaSoAPrimeiraLetra();
    void portaRestauraSemGravar();
    void ajudaSoDesteProduto();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstMaquina::impressora_data()
{
    QTest::addColumn<QString>("tipo"); // TipoImpressora ao abrir
    QTest::addColumn<bool>("jatoAoAbrir");
    QTest::addColumn<bool>("escolheJato");
    QTest::addColumn<QByteArray>("arquivo");
    // The port typed in lowercase is stored in uppercase, followed by "1" for ink jet or "0" for
    // dot matrix, with CR LF after each line.
    QTest::newRow("matricial para jato") << "0" << false << true << QByteArray("\\\\SERVIDOR\\EPSON\r\n1\r\n");
    QTest::newRow("jato para matricial") << "1" << true << false << QByteArray("\\\\SERVIDOR\\EPSON\r\n0\r\n");
    // An empty type opens with ink jet checked.
    QTest::newRow("sem tipo mostra jato") << "" << true << true << QByteArray("\\\\SERVIDOR\\EPSON\r\n1\r\n");
}

void TstMaquina::impressora()
{
    QFETCH(QString, tipo);
    QFETCH(bool, jatoAoAbrir);
    QFETCH(bool, escolheJato);
    QFETCH(QByteArray, arquivo);
    Pasta pasta;
    sessao::PortaImpressora = "LPT1";
    sessao::TipoImpressora = tipo;
    {
        TFormSetupImp f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.windowTitle(), QString("Configuração da Impressora"));
        QCOMPARE(f.Edit1->text(), QString("LPT1"));
        QCOMPARE(f.JatoDeTinta->isChecked(), jatoAoAbrir);
        QCOMPARE(f.Matricial->isChecked(), !jatoAoAbrir);
        // The tooltip of the port field has five lines.
        QCOMPARE(f.Edit1->toolTip().split('\n').size(), 5);
        QCOMPARE(f.focusWidget(), f.Edit1);
        digita(f.Edit1, "\\\\servidor\\epson");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        // Enter in the port field moves focus to Confirm.
        QCOMPARE(f.focusWidget(), f.BitBtn1);
        (escolheJato ? f.JatoDeTinta : f.Matricial)->setChecked(true);
        f.BitBtn1->click();
        QVERIFY(!f.isVisible());
    }
    QCOMPARE(le(instalacao::ArquivoTrqSetup()), arquivo);
    // Confirm also updates the session values, not only the file.
    QCOMPARE(sessao::PortaImpressora, QString("\\\\SERVIDOR\\EPSON"));
    QCOMPARE(sessao::TipoImpressora, QString(escolheJato ? "1" : "0"));
    // Reaberta, a tela mostra o que foi confirmado.
    TFormSetupImp g;
    QCOMPARE(g.Edit1->text(), QString("\\\\SERVIDOR\\EPSON"));
    QCOMPARE(g.JatoDeTinta->isChecked(), escolheJato);
}

void TstMaquina::impressoraFechaSemGravar()
{
    Pasta pasta;
    sessao::PortaImpressora = "LPT1";
    sessao::TipoImpressora = "0";
    TFormSetupImp f;
    f.show();
    // "Ajuda" abre a ajuda da impressora e volta.
    QString titulo, texto;
    // Handles the help dialog. It records the dialog's title and text, then closes it with its
    // BitBtn1.
    m_i->roteiros["FormAjuImp"] = [&](QDialog& d) {
        auto& a = static_cast<TFormAjuImp&>(d);
        titulo = a.windowTitle();
        texto = a.Memo1->toPlainText();
        a.BitBtn1->click();
        return d.result();
    };
    f.BitBtn2->click();
    QCOMPARE(m_i->formularios(), QStringList{"FormAjuImp"});
    QCOMPARE(titulo, QString("Ajuda na Configuração da Impressora"));
    QVERIFY(texto.contains("LPT1"));
    digita(f.Edit1, "lpt2");
    f.JatoDeTinta->setChecked(true);
    // Closing without Confirm writes no file and leaves the session values as they were.
    f.close();
    QVERIFY(!QFile::exists(instalacao::ArquivoTrqSetup()));
    QCOMPARE(sessao::PortaImpressora, QString("LPT1"));
    QCOMPARE(sessao::TipoImpressora, QString("0"));
}

void TstMaquina::impressoraFalhaAoGravar()
{
    Pasta pasta;
    // Uma pasta no lugar do arquivo: não se grava.
    QDir().mkpath(instalacao::ArquivoTrqSetup());
    sessao::PortaImpressora = "LPT1";
    sessao::TipoImpressora = "0";
    TFormSetupImp f;
    f.show();
    digita(f.Edit1, "lpt2");
    f.BitBtn1->click();
    QVERIFY(f.isVisible());
    QCOMPARE(m_i->erros().size(), 1);
    QCOMPARE(sessao::PortaImpressora, QString("LPT1"));
}

void TstMaquina::portaAbre_data()
{
    QTest::addColumn<QByteArray>("arquivo"); // vazio: sem arquivo
    QTest::addColumn<QStringList>("caixas");
    // Defaults used when the file is missing. Lines absent from a short file also take these
    // defaults, as the "curto" row shows.
    const QStringList padroes{"COM1", "2400", "0", "7", "1", "N"};
    QTest::newRow("sem arquivo") << QByteArray() << padroes;
    QTest::newRow("seis linhas LF") << QByteArray("COM3\n9600\n2\n8\n2\nS\n")
                                    << QStringList{"COM3", "9600", "2", "8", "2", "S"};
    QTest::newRow("seis linhas CR LF") << QByteArray("COM2\r\n4800\r\n1\r\n8\r\n1\r\nN\r\n")
                                       << QStringList{"COM2", "4800", "1", "8", "1", "N"};
    QTest::newRow("curto") << QByteArray("COM4\r\n19200\r\n") << QStringList{"COM4", "19200", "0", "7", "1", "N"};
}

void TstMaquina::portaAbre()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QStringList, caixas);
    Pasta pasta;
    // An empty "arquivo" means no file is written before the form opens.
    if (!arquivo.isEmpty())
        grava(instalacao::ArquivoPorta(), arquivo);
    TFormPorta f;
    QCOMPARE(f.windowTitle(), QString("Configuração Porta Comunicação"));
    QCOMPARE(f.BitBtn3->text(), QString("Restaurar\nPadrão"));
    QCOMPARE(textos(f), caixas);
    // Opening shows no message, even when the file is missing.
    QVERIFY(m_i->textos().isEmpty());
    // Confirmar grava as seis linhas: o arquivo que faltava passa a existir completo.
    f.BitBtn1->click();
    // The file is written with CR LF after every line, including the last.
    QCOMPARE(le(instalacao::ArquivoPorta()), caixas.join("\r\n").toUtf8() + "\r\n");
}

void TstMaquina::portaConfirmaSoAPrimeiraLetra()
{
    Pasta pasta;
    TFormPorta f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.focusWidget(), f.Edit1);
    QLineEdit* ordem[] = {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5};
    const char* valores[] = {"com2", "9600", "1", "8", "2"};
    for (int i = 0; i < 5; ++i) {
        digita(ordem[i], valores[i]);
        QTest::keyClick(ordem[i], Qt::Key_Return);
    }
    QCOMPARE(f.focusWidget(), f.BitBtn1);
    // Edit6 shows typed text in uppercase, but only its first letter, S, goes into the file, while
    // ValoresPortaLeitor keeps the full "SIM".
    digita(f.Edit6, "sim");
    QCOMPARE(f.Edit6->text(), QString("SIM"));
    f.BitBtn1->click();
    QVERIFY(!f.isVisible());
    // Os valores vão como digitados; da última caixa, só a primeira letra.
    QCOMPARE(le(instalacao::ArquivoPorta()), QByteArray("com2\r\n9600\r\n1\r\n8\r\n2\r\nS\r\n"));
    QCOMPARE(ValoresPortaLeitor.last(), QString("SIM"));
}

void TstMaquina::portaRestauraSemGravar()
{
    Pasta pasta;
    const QByteArray antes("COM3\r\n9600\r\n2\r\n8\r\n2\r\nS\r\n");
    grava(instalacao::ArquivoPorta(), antes);
    TFormPorta f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Focus is placed elsewhere first to show that Restore moves it back to Edit1.
    f.Edit4->setFocus();
    f.BitBtn3->click();
    QCOMPARE(textos(f), (QStringList{"COM1", "2400", "0", "7", "1", "N"}));
    QCOMPARE(f.focusWidget(), f.Edit1);
    // Restore only refills the boxes; the file is untouched until Confirm, and BitBtn2 closes
    // without writing.
    QCOMPARE(le(instalacao::ArquivoPorta()), antes);
    f.BitBtn2->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(le(instalacao::ArquivoPorta()), antes);
}

void TstMaquina::ajudaSoDesteProduto()
{
    BancoTeste banco;
    // A row for another product, which must not appear in the grid.
    banco.executa("INSERT INTO AJUDA (ID, LINHA, PRODUTO, TOPICO, HISTORICO) VALUES (90, 1, 'OUTRO', "
                  "'Topico alheio', 'texto de outro produto')");
    banco.executa("INSERT INTO AJUDA (ID, LINHA, PRODUTO, TOPICO, HISTORICO) VALUES (91, 1, 'QUORVEL', "
                  "'Etiquetas', 'Texto longo das etiquetas')");
    // Counts the preloaded rows for this product plus the one inserted above.
    const int nossos = banco.conta("AJUDA", "PRODUTO = 'QUORVEL'");
    QVERIFY(nossos >= 2);
    TFormAjuda f;
    f.show();
    QCOMPARE(f.windowTitle(), QString("Ajuda do Sistema"));
    QAbstractItemModel* m = f.DBGrid1->model();
    QCOMPARE(m->rowCount(), nossos);
    QCOMPARE(m->columnCount(), 1);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Topico"));
    QStringList topicos;
    for (int r = 0; r < m->rowCount(); ++r)
        topicos.append(m->index(r, 0).data().toString());
    QVERIFY(!topicos.contains("Topico alheio"));
    QCOMPARE(topicos.last(), QString("Etiquetas")); // na ordem da tabela
    // On opening, the memo shows HISTORICO of this product's row with the lowest ID.
    QCOMPARE(f.DBMemo1->toPlainText(),
             banco.valor("SELECT HISTORICO FROM AJUDA WHERE PRODUTO = 'QUORVEL' ORDER BY ID ROWS 1").toString());
    QVERIFY(f.DBMemo1->isReadOnly());
    // Escolher outro tópico mostra o seu texto.
    f.DBGrid1->selectRow(m->rowCount() - 1);
    QCOMPARE(f.DBMemo1->toPlainText(), QString("Texto longo das etiquetas"));
    f.BitBtn1->click();
    QVERIFY(!f.isVisible());
    // Closing the form also closes the help dataset.
    QVERIFY(!f.TabAjuda->ativo());
}

QUORVEL_TESTE(TstMaquina)
#include "tst_maquina.moc"
