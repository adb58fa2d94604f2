// Os diálogos de ajuste das etiquetas e os seus arquivos (etiqueta1.INI e etiqueta2.INI): padrões, arquivo
// curto, gravação com CR LF e o uso do arquivo na impressão seguinte.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/ArquivoLinhas.h"
#include "labels/Etiquetas.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "labels/UnitEtiqBar.h"
#include "labels/UnitEtiqSimpQui.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the whole file as raw bytes so that comparisons catch every CR LF. If the file is missing
// or can't be opened, it returns the marker "(sem arquivo)" instead of an empty array, so a failed
// comparison shows why.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// Collects the text of each of the dialog's d.linhas() boxes, in order, so a test can check the
// whole screen state with one list comparison.
QStringList caixas(const AjusteEtiqueta& d)
{
    QStringList r;
    for (int i = 0; i < d.linhas(); ++i)
        r.append(d.caixa(i)->text());
    return r;
}

} // namespace

class TstAjuste : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. It points TARQUEN_DIR at a fresh temporary directory, and the install
    // paths then resolve under it, as the check in padroesGravadosComCrLf shows
    // ("<dir>/Quorvel/etiqueta1.INI"). Each test therefore starts without label files.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        // Replacing the pointer deletes the previous test's directory along with any files written
        // into it.
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("TARQUEN_DIR", m_dir->path().toUtf8());
    }

    void padroesGravadosComCrLf_data();
    void padroesGravadosComCrLf();
    void arquivoDeSeisLinhas();
    void restaurarERetornarNaoGravam();
    void brancosELetraComoDigitados();
    void arquivoNaoGravadoFicaAberto();

private:
    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// One row per dialog: the first writes its eight default lines, the second nine, each ending in CR
// LF.
void TstAjuste::padroesGravadosComCrLf_data()
{
    QTest::addColumn<bool>("primeiro");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QString>("primeiraLegenda"); // a caixa de cima é a do alinhamento do topo
    QTest::newRow("etiqueta1") << true << ".: Ajustar Etiqueta :."
                               << QByteArray("69\r\n10\r\n180\r\n360\r\n536\r\n7\r\n20\r\n6\r\n")
                               << "Alinhamento do top da Etiqueta (Vertical)";
    QTest::newRow("etiqueta2") << false << ".: Ajusta Etiqueta :."
                               << QByteArray("57\r\n4\r\n109\r\n213\r\n322\r\n428\r\n534\r\n640\r\n12\r\n")
                               << "Alinhamento do top da Etiqueta (Vertical)";
}

void TstAjuste::padroesGravadosComCrLf()
{
    QFETCH(bool, primeiro);
    QFETCH(QString, titulo);
    QFETCH(QByteArray, arquivo);
    QFETCH(QString, primeiraLegenda);
    // Held through the common AjusteEtiqueta type so that the same checks and button clicks run on
    // either dialog.
    std::unique_ptr<AjusteEtiqueta> d;
    if (primeiro)
        d = std::make_unique<TFormAjuEti1>();
    else
        d = std::make_unique<TFormAjuEti2>();
    QCOMPARE(d->windowTitle(), titulo);
    QCOMPARE(d->findChild<QLineEdit*>("Edit1")->accessibleName(), primeiraLegenda);
    QCOMPARE(d->findChild<QLabel*>("Label1")->text(), QString("Coordenadas informadas em Pixels"));
    QVERIFY(d->findChild<QLabel*>("Label1")->font().bold());
    QCOMPARE(d->findChild<QLabel*>("Label2")->text(), QString("Somente informar numeros inteiros"));
    if (!primeiro) {
        QVERIFY(d->findChild<QLabel*>("Label20")->text() == "Tarquen Informática");
        QVERIFY(d->findChild<QLabel*>("Label21")->text() == "Sistema Tarquen");
    }
    QCOMPARE(d->BitBtn3->text(), QString("Restaurar Padrão"));
    // Clicking BitBtn1 with the boxes untouched accepts the dialog and writes the defaults shown
    // in the row.
    d->BitBtn1->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    const QString caminho = primeiro ? instalacao::ArquivoEtiqueta1() : instalacao::ArquivoEtiqueta2();
    QCOMPARE(caminho, m_dir->path() + (primeiro ? "/Quorvel/etiqueta1.INI" : "/Quorvel/etiqueta2.INI"));
    QCOMPARE(conteudo(caminho), arquivo);
}

// Given a six-line file, the first dialog fills the missing seventh and eighth boxes with "16" and
// "7", not with the saved defaults "20" and "6".
void TstAjuste::arquivoDeSeisLinhas()
{
    QDir().mkpath(instalacao::PastaQuorvel());
    arquivo::GravaLinhas(instalacao::ArquivoEtiqueta1(), {"70", "9", "185", "361", "537", "8"});
    TFormAjuEti1 d;
    QCOMPARE(caixas(d), (QStringList{"70", "9", "185", "361", "537", "8", "16", "7"}));
    // O segundo diálogo mostra a linha que falta vazia.
    arquivo::GravaLinhas(instalacao::ArquivoEtiqueta2(), {"50", "", "100"});
    TFormAjuEti2 d2;
    QCOMPARE(caixas(d2), (QStringList{"50", "", "100", "", "", "", "", "", ""}));
}

// BitBtn3 only resets the boxes to Padroes(), and BitBtn2 rejects the dialog. Neither may touch
// the file, whose bytes are captured beforehand.
void TstAjuste::restaurarERetornarNaoGravam()
{
    QDir().mkpath(instalacao::PastaQuorvel());
    arquivo::GravaLinhas(instalacao::ArquivoEtiqueta1(), {"70", "9", "185", "361", "537", "8", "18", "9"});
    const QByteArray antes = conteudo(instalacao::ArquivoEtiqueta1());
    TFormAjuEti1 d;
    d.BitBtn3->click();
    QCOMPARE(caixas(d), TFormAjuEti1::Padroes());
    d.BitBtn2->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(conteudo(instalacao::ArquivoEtiqueta1()), antes);
}

// Saved text is trimmed (" 80 " becomes "80") but otherwise kept as typed, so "2OO" with letters
// reaches the file unchanged.
void TstAjuste::brancosELetraComoDigitados()
{
    {
        // Scoped so that the dialog is destroyed before the file is read back and the report is
        // built.
        TFormAjuEti1 d;
        d.caixa(0)->setText(" 80 ");
        d.caixa(2)->setText("2OO"); // letras O no lugar de zeros
        d.BitBtn1->click();
    }
    QCOMPARE(conteudo(instalacao::ArquivoEtiqueta1()), QByteArray("80\r\n10\r\n2OO\r\n360\r\n536\r\n7\r\n20\r\n6\r\n"));
    // A impressão seguinte usa a linha lida e a reserva da linha com letra.
    db::TabelaMemoria t;
    DeclaraEtiquetas(t);
    MontaEtiquetas(t, {{"000012", "A", 1.0}, {"000013", "B", 2.0}}, 2, 4, false);
    TFormEtiqBar rel(t, false, 3, "EMPRESA");
    // The report reads the saved file, and its first line, 80, becomes the detail band height.
    QCOMPARE(rel.QuickRep1.detalhe->altura, relatorio::Px(80));
    const double esperadas[] = {10, 213, 360, 536};
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(rel.QuickRep1.elemento("Empresa" + QString::number(k))->x, relatorio::Px(esperadas[k - 1]));

    // E o segundo diálogo para as pequenas.
    {
        TFormAjuEti2 d;
        d.caixa(0)->setText("60");
        d.caixa(8)->setText("9");
        d.BitBtn1->click();
    }
    TFormEtiqSimpQui peq(t, true);
    QCOMPARE(peq.QuickRep1.detalhe->altura, relatorio::Px(60));
    QCOMPARE(peq.QuickRep1.pagina.margemSuperior, 9.0);
}

// A plain file named Quorvel occupies the folder's path, so saving fails. Exactly one error is
// reported and the result stays 0, meaning the dialog was not accepted.
void TstAjuste::arquivoNaoGravadoFicaAberto()
{
    // A pasta da instalação é um arquivo: não se grava, o erro aparece e o diálogo fica aberto.
    QFile bloqueio(m_dir->path() + "/Quorvel");
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TFormAjuEti2 d;
    d.BitBtn1->click();
    QCOMPARE(m_i->erros().size(), 1);
    QCOMPARE(d.result(), 0);
}

QUORVEL_TESTE(TstAjuste)
#include "tst_ajuste.moc"
