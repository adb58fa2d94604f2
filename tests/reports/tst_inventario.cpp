// Inventário (TFormInve) e validade (TFormDatValid): os saldos guardados que regravam e as suas listagens.
#include "Fixturas.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "reports/Lancador.h"
#include "reports/UnitInve.h"
#include "reports/UnitdatValid.h"

#include "db/Conversao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The column name is spliced into the SQL text while the code is bound as a parameter; the default
// reads ESTGERAL, and the validity tests pass ESTOQUE.
double estgeral(const BancoTeste& b, const char* codigo, const char* coluna = "ESTGERAL")
{
    return b
        .valor(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(coluna)),
               {QString::fromLatin1(codigo)})
        .toDouble();
}

// Uma recusa do banco ao gravar o produto 000005: a regravação tem de ser desfeita inteira.
void recusaProduto5(const BancoTeste& b)
{
    // The exception fires only when the row being updated has code 000005, so a rewrite fails
    // partway through. The tests then check that every row keeps its fixture value.
    b.executa("CREATE EXCEPTION RECUSA_TESTE 'recusado no teste'");
    b.executa("CREATE TRIGGER RECUSA_5 FOR PRODUTOS BEFORE UPDATE AS BEGIN "
              "IF (NEW.CODIGO = '000005') THEN EXCEPTION RECUSA_TESTE; END");
}
} // namespace

class TstInventario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // No clock is pinned here, so the validity date's default is compared against db::Hoje at
        // run time.
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }

    void abreComOsPadroes();
    void inventarioNaData_data();
    void inventarioNaData();
    void inventarioAntesDeTudoZeraTudo();
    void inventarioSemDataNaoGrava();
    void inventarioComErroDeixaTudoComoEstava();
    void validadeRegravaEListaAJanela();
    void validadeAntesDe2001NaoRegrava();
    void validadeImpressoraSemPrevia();
    void validadeComErroDeixaTudoComoEstava();

private:
    InteracaoTeste* m_i = nullptr;
};

// The labels are checked exactly as the forms show them, misspellings included, and the inventory
// date starts empty, so LeCampoData refuses it.
void TstInventario::abreComOsPadroes()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormInve f;
    QCOMPARE(f.windowTitle(), QString("Relatorio - Inventario"));
    QCOMPARE(f.ComboBox1->currentText(), QString("000000 - Todos"));
    QCOMPARE(f.ComboBox1->itemText(2), QString("000002 - ELETRICA"));
    QCOMPARE(f.RadioGroup1->title(), QString("RadioGroup1"));
    QCOMPARE(f.RadioGroup1->itemIndex(), 1);
    QCOMPARE(f.RadioGroup1->botao(0)->text(), QString("Cusro Medio"));
    QVERIFY(!lancador::LeCampoData(f.MaskEdit2));
    QCOMPARE(f.MaskEdit2->accessibleName(), QString("Data do Inventario"));
    QCOMPARE(f.BitBtn2->text(), QString("&Imprimir"));
    QCOMPARE(f.BitBtn3->text(), QString("&Retorna"));
    TFormDatValid v;
    QCOMPARE(v.windowTitle(), QString("Relatório de Produto por data de validade"));
    QCOMPARE(v.MaskEdit1->text(), db::TextoData(db::Hoje()));
    QCOMPARE(v.RadioGroup1->title(), QString("Opção"));
    QCOMPARE(v.RadioGroup1->itemIndex(), 1);
    QCOMPARE(v.BitBtn2->text(), QString("&Retornar"));
}

// preco picks the price radio option, and item picks the group combo entry (0 for all, 2 for group
// 000002). Products are listed group by group: 000001 alone in the first group, then 000005 and
// 000003. Zero-balance products 000002 and 000004 do not appear. Totals: custo real 12+3-20 = -5
// with groups 12 and -17; médio 15+3,5-30 = -11,5 with groups 15 and -26,5; venda on group 2 only,
// 4-40 = -36.
void TstInventario::inventarioNaData_data()
{
    QTest::addColumn<int>("preco");
    QTest::addColumn<int>("item"); // item do grupo
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("grupos");
    QTest::addColumn<QString>("geral");
    const QStringList todos{"000001", "000005", "000003"};
    QTest::newRow("custo real, todos") << 1 << 0 << "Custo" << todos << QStringList{"12,00", "3,00", "-20,00"}
                                       << QStringList{"12,00", "-17,00"} << "-5,00";
    QTest::newRow("médio, todos") << 0 << 0 << "C.Medio" << todos << QStringList{"15,00", "3,50", "-30,00"}
                                  << QStringList{"15,00", "-26,50"} << "-11,50";
    QTest::newRow("venda, grupo 2") << 2 << 2 << "Venda" << QStringList{"000005", "000003"}
                                    << QStringList{"4,00", "-40,00"} << QStringList{"-36,00"} << "-36,00";
}

void TstInventario::inventarioNaData()
{
    QFETCH(int, preco);
    QFETCH(int, item);
    QFETCH(QString, tipo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, grupos);
    QFETCH(QString, geral);
    BancoTeste banco;
    FixturaListagens(banco);
    TFormInve f;
    f.MaskEdit2->setText("28/02/26");
    f.RadioGroup1->setItemIndex(preco);
    f.ComboBox1->setCurrentIndex(item);
    // Executa clicks the button and captures the previews; vezes counts them and doc holds the
    // last document.
    const Previa p = Executa(*m_i, f.BitBtn2);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(p.vezes, 1);
    // Todo produto recebe o saldo de 01/01/2001 até a data, com ou sem grupo escolhido.
    QCOMPARE(estgeral(banco, "000001"), 6.0);
    QCOMPARE(estgeral(banco, "000002"), 0.0);
    QCOMPARE(estgeral(banco, "000003"), -2.0);
    QCOMPARE(estgeral(banco, "000004"), 0.0);
    QCOMPARE(estgeral(banco, "000005"), 1.0);
    const relatorio::Documento& d = p.doc;
    QCOMPARE(d.textosDe("Codigo"), codigos);
    QCOMPARE(d.textosDe("Valor"), valores);
    QCOMPARE(d.textosDe("ValorGrupo"), grupos);
    QCOMPARE(d.textosDe("ValorGeral"), QStringList{geral});
    QCOMPARE(d.textosDe("TipoPreco"), QStringList{tipo});
    QCOMPARE(d.textosDe("Titulo"), QStringList{"Quorvel - Inventário"});
    QCOMPARE(d.textosDe("RotData"), QStringList{"INVENTÁRIO :"});
    QCOMPARE(d.textosDe("Data"), QStringList{"28/02/26"});
    QCOMPARE(d.textosDe("Pagina"), QStringList{"0002"});
    QCOMPARE(d.textosDe("ColUnitario"), QStringList{"VL. UNITARIO"});
    // The negative balance of 000003 appears as a quantity with one decimal place.
    QVERIFY(d.textosDe("Quantidade").contains("-2,0"));
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstInventario::inventarioAntesDeTudoZeraTudo()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormInve f;
    // A date before 01/01/2001 leaves no movement in the window, so every ESTGERAL becomes 0 and
    // the listing holds only the zero grand total.
    f.MaskEdit2->setText("31/12/00");
    const Previa p = Executa(*m_i, f.BitBtn2);
    QCOMPARE(banco.conta("PRODUTOS", "ESTGERAL <> 0"), 0);
    QCOMPARE(p.doc.contagem(), 1);
    QVERIFY(p.doc.textosDe("Codigo").isEmpty());
    QCOMPARE(p.doc.textosDe("ValorGeral"), QStringList{"0,00"});
    QCOMPARE(p.doc.textosDe("RotTotalGeral"), QStringList{"TOTAL GERAL"});
}

void TstInventario::inventarioSemDataNaoGrava()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormInve f;
    const Previa p = Executa(*m_i, f.BitBtn2);
    QCOMPARE(p.vezes, 0);
    // Without a date the inventory shows its message and writes nothing: all five products keep
    // the fixture's ESTGERAL of 99.
    QCOMPARE(m_i->textos(), QStringList{"   Informar a data      "});
    QCOMPARE(banco.conta("PRODUTOS", "ESTGERAL = 99"), 5);
}

void TstInventario::inventarioComErroDeixaTudoComoEstava()
{
    BancoTeste banco;
    FixturaListagens(banco);
    recusaProduto5(banco);
    TFormInve f;
    f.MaskEdit2->setText("28/02/26");
    // The trigger's refusal undoes the whole rewrite: one error carries the exception text, no
    // preview appears, every ESTGERAL stays 99 and the button stays usable.
    const Previa p = Executa(*m_i, f.BitBtn2);
    QCOMPARE(p.vezes, 0);
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY(m_i->erros().at(0).contains("recusado no teste"));
    QCOMPARE(banco.conta("PRODUTOS", "ESTGERAL = 99"), 5);
    QVERIFY(f.BitBtn2->isEnabled());
}

void TstInventario::validadeRegravaEListaAJanela()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormDatValid f;
    f.MaskEdit1->setText("28/02/26");
    const Previa p = Executa(*m_i, f.BitBtn1);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    // Na janela de 01/01/2001 até a data: todas as linhas contam, de qualquer data.
    QCOMPARE(estgeral(banco, "000001", "ESTOQUE"), 111.0);
    QCOMPARE(estgeral(banco, "000002", "ESTOQUE"), 0.0);
    QCOMPARE(estgeral(banco, "000005", "ESTOQUE"), 1.0);
    // Fora da janela (validade antes de 2001, sem validade): como estava.
    QCOMPARE(estgeral(banco, "000003", "ESTOQUE"), 77.0);
    QCOMPARE(estgeral(banco, "000004", "ESTOQUE"), 77.0);
    QCOMPARE(p.doc.textosDe("Codigo"), (QStringList{"000001", "000005"}));
    // Stock is listed without decimals, unlike the inventory's quantities.
    QCOMPARE(p.doc.textosDe("Estoque"), (QStringList{"111", "1"}));
    QCOMPARE(p.doc.textosDe("Validade"), (QStringList{"31/12/25", "28/02/26"}));
    QCOMPARE(p.doc.textosDe("Grupo"), (QStringList{"000001", "000002"}));
    QCOMPARE(p.doc.textosDe("Titulo"), QStringList{"Quorvel - Relatório produtos com validade vencida"});
    QCOMPARE(p.doc.zoom, relatorio::Pagina::Zoom::Percentual);
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstInventario::validadeAntesDe2001NaoRegrava()
{
    BancoTeste banco;
    FixturaListagens(banco);
    TFormDatValid f;
    // A date before the window rewrites nothing (every ESTOQUE stays 77) and lists no product.
    f.MaskEdit1->setText("31/12/00");
    const Previa p = Executa(*m_i, f.BitBtn1);
    QCOMPARE(banco.conta("PRODUTOS", "ESTOQUE = 77"), 5);
    QVERIFY(p.doc.textosDe("Codigo").isEmpty());
    // Data inválida: nada acontece, sem mensagem.
    f.MaskEdit1->setText("31/02/26");
    const Previa nada = Executa(*m_i, f.BitBtn1);
    QCOMPARE(nada.vezes, 0);
    QVERIFY(m_i->textos().isEmpty());
}

void TstInventario::validadeImpressoraSemPrevia()
{
    BancoTeste banco;
    FixturaListagens(banco);
    QTemporaryDir dir;
    // The shared printer writes to a temporary PDF and is reset right after the run, so later
    // tests do not inherit the file name.
    relatorio::ImpressoraAtual().setOutputFileName(dir.filePath("validade.pdf"));
    TFormDatValid f;
    f.MaskEdit1->setText("28/02/26");
    f.RadioGroup1->setItemIndex(lancador::OpcaoImpressora);
    const Previa p = Executa(*m_i, f.BitBtn1);
    relatorio::ImpressoraAtual().setOutputFileName({});
    QCOMPARE(p.vezes, 0);
    // The printer option skips the preview entirely, and the non-empty PDF shows that the listing
    // was printed.
    QVERIFY(QFileInfo(dir.filePath("validade.pdf")).size() > 0);
}

void TstInventario::validadeComErroDeixaTudoComoEstava()
{
    BancoTeste banco;
    FixturaListagens(banco);
    recusaProduto5(banco);
    TFormDatValid f;
    f.MaskEdit1->setText("28/02/26");
    const Previa p = Executa(*m_i, f.BitBtn1);
    QCOMPARE(p.vezes, 0);
    QCOMPARE(m_i->erros().size(), 1);
    // The refusal undoes the validity rewrite as well: every ESTOQUE stays 77, with one error and
    // the button left usable.
    QCOMPARE(banco.conta("PRODUTOS", "ESTOQUE = 77"), 5);
    QVERIFY(f.BitBtn1->isEnabled());
}

QUORVEL_TESTE(TstInventario)
#include "tst_inventario.moc"
