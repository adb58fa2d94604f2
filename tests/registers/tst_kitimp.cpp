// Lista dos kits e relatórios dos kits: a ficha técnica com quantidades, totais e custo da composição, o
// relatório de todos os kits com os seus componentes, e a tela que escolhe o kit atual.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "registers/UnitImpKits.h"
#include "registers/UnitImpPratoQui.h"
#include "registers/UnitKit.h"
#include "registers/UnitVerKits.h"
#include "report/export/Exportacao.h"
#include "report/layout/Composicao.h"
#include "report/preview/VisualizarImpressao.h"
#include "session/UnitLogON.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using relatorio::Documento;
using relatorio::Formato;

namespace {

// Inserts one PRODUTOS row with an id from GeraNovoId("PRODUTO", ...).
void produto(const BancoTeste& b, const QString& codigo, const QString& nome, double custo)
{
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO) VALUES (?, ?, ?, ?)",
              {GeraNovoId("PRODUTO", b.banco()), codigo, nome, custo});
}

// Unlike in tst_kit, the kit value is a parameter and each KITPROD row is named "L" followed by
// its product code.
void kit(const BancoTeste& b, const QString& codigo, const QString& nome, double valor,
         const QList<QPair<QString, double>>& linhas)
{
    b.executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (?, ?, ?)", {codigo, nome, valor});
    for (const auto& [p, q] : linhas)
        b.executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT, NOME) VALUES (?, ?, ?, ?)", {codigo, p, q, "L" + p});
}

// Trims each text so that comparisons ignore the padding of right-aligned numeric labels.
QStringList aparados(const QStringList& l)
{
    QStringList r;
    for (const QString& t : l)
        r.append(t.trimmed());
    return r;
}

} // namespace

class TstKitImp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from the same data. K1 costs 2 × 1,5 + 0,5 × 10 = 8,00 with VALOT 40, K2
    // has no rows, and K3's one row points to a product that is absent. Ordered by name, the kits
    // run ABACO, MEIO, ZEBRA, which differs from code order K1, K2, K3.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        m_banco = std::make_unique<BancoTeste>();
        m_tabela = std::make_unique<TTabela>();
        m_banco->executa("UPDATE EMPRESA SET EMPRESA = 'LOJA TESTE', CIDADE = 'RECIFE', ESTADO = 'PE', CNPJ = '123'");
        produto(*m_banco, "000001", "MARTELO", 1.5);
        produto(*m_banco, "000002", "ALICATE", 10);
        kit(*m_banco, "K1", "ZEBRA", 40, {{"000001", 2}, {"000002", 0.5}});
        kit(*m_banco, "K2", "ABACO", 12.5, {});
        kit(*m_banco, "K3", "MEIO", 0, {{"000099", 3}}); // produto que já não existe
    }
    void cleanup()
    {
        m_form.reset();
        m_tabela.reset();
        m_banco.reset();
    }

    void fichaTecnica_data();
    void fichaTecnica();
    void fichaDuasVezesDaOMesmo();
    void relatorioDosKits();
    void verKitsEscolheOAtual();

private:
    TFormKit& abre()
    {
        m_form = std::make_unique<TFormKit>();
        m_form->show();
        [[maybe_unused]] const bool exposta = QTest::qWaitForWindowExposed(m_form.get());
        return *m_form;
    }
    // Roda o comando do menu com a prévia roteirizada; devolve o documento que ela mostrou.
    Documento previa(QAction* comando)
    {
        Documento doc;
        // Scripts the dialog named "VisualizarImpressao": when the command opens the preview, the
        // script copies its document into doc by reference and returns 0 as the dialog result, so
        // nothing waits for a user.
        m_i->roteiros["VisualizarImpressao"] = [&doc](QDialog& d) {
            doc = static_cast<relatorio::VisualizarImpressao&>(d).documento();
            return 0;
        };
        comando->trigger();
        return doc;
    }

    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
    std::unique_ptr<TFormKit> m_form;
};

void TstKitImp::fichaTecnica_data()
{
    QTest::addColumn<QString>("kit");
    QTest::addColumn<QStringList>("quantidades");
    QTest::addColumn<QStringList>("custos");
    QTest::addColumn<QStringList>("totais");
    QTest::addColumn<QString>("geral");
    QTest::addColumn<QString>("custoTotal");
    // For K1, quantities print with eight decimals, unit costs are 1,50 and 10,00, line totals
    // 3,00 and 5,00, the general total is 8,00, and QRLabel17 shows VALOT as 40,00.
    QTest::newRow("duas linhas") << "K1 / ZEBRA" << QStringList{"2,00000000", "0,50000000"}
                                 << QStringList{"1,50", "10,00"} << QStringList{"3,00", "5,00"} << "8,00"
                                 << "40,00";
    QTest::newRow("sem linhas") << "K2 / ABACO" << QStringList{} << QStringList{} << QStringList{} << "0,00"
                                << "12,50";
    // For a missing product, the quantity 3 still prints while its cost and total are 0,00.
    QTest::newRow("produto que não existe")
        << "K3 / MEIO" << QStringList{"3,00000000"} << QStringList{"0,00"} << QStringList{"0,00"} << "0,00"
        << "0,00";
}

void TstKitImp::fichaTecnica()
{
    QFETCH(QString, kit);
    TFormKit& f = abre();
    // Advances with SpeedButton3 until the current code matches the part of the row's label before
    // " / ".
    while (f.DBText1->text() != kit.section(" / ", 0, 0))
        f.SpeedButton3->click();
    const Documento doc = previa(f.ImprimirComposicao1);
    QCOMPARE(doc.contagem(), 1);
    // The technical sheet uses Letter paper and offers these four export formats in this order.
    QCOMPARE(doc.papel.id(), QPageSize::Letter);
    QCOMPARE(doc.exportacoes, (QList<Formato>{Formato::Texto, Formato::Pdf, Formato::Planilha, Formato::Rtf}));
    QCOMPARE(doc.textosDe("QRLabel1"), QStringList{"FICHA TÉCNICA"});
    QCOMPARE(doc.textosDe("Empresa"), QStringList{"LOJA TESTE"});
    QCOMPARE(doc.textosDe("RotEstado"), QStringList{"ESTADO"});
    QCOMPARE(doc.textosDe("QRLabel8"), QStringList{kit});
    QCOMPARE(doc.textosDe("QRLabel12"), QStringList{"TOTAL GERAL"});
    // Quantidades com oito decimais (largura 13), custo e total com duas (largura 12).
    for (const QString& q : doc.textosDe("QRLabel9"))
        QCOMPARE(q.size(), 13);
    QTEST(aparados(doc.textosDe("QRLabel9")), "quantidades");
    QTEST(aparados(doc.textosDe("QRLabel10")), "custos");
    QTEST(aparados(doc.textosDe("QRLabel11")), "totais");
    QFETCH(QString, geral);
    QCOMPARE(aparados(doc.textosDe("QRLabel13")), QStringList{geral});
    // QRLabel13 and QRLabel15 both carry the general total.
    QCOMPARE(aparados(doc.textosDe("QRLabel15")), QStringList{geral});
    QTEST(doc.textosDe("QRLabel17").value(0).trimmed(), "custoTotal");
    // A empresa é fechada com o relatório.
    QVERIFY(!m_tabela->TabEmpresa->ativo());
}

void TstKitImp::fichaDuasVezesDaOMesmo()
{
    TFormKit& f = abre();
    while (f.DBText1->text() != "K1")
        f.SpeedButton3->click();
    // Builds the sheet form directly over the shared tables and composes its report twice. The
    // equal texts show that totals do not carry over between compositions; the total stays 8,00
    // rather than doubling.
    TFormImpPratoQui ficha(*m_tabela);
    const Documento primeira = relatorio::Compoe(ficha.QuickRep1);
    const Documento segunda = relatorio::Compoe(ficha.QuickRep1);
    QCOMPARE(aparados(primeira.textosDe("QRLabel13")), QStringList{"8,00"});
    QCOMPARE(relatorio::TextoDoDocumento(segunda), relatorio::TextoDoDocumento(primeira));
}

void TstKitImp::relatorioDosKits()
{
    TFormKit& f = abre();
    // Opening shows K1, first in code order; one click moves to K2.
    f.SpeedButton3->click(); // K2
    const Documento doc = previa(f.RelatoriosdosKits1);
    // This report uses A4 and a different set and order of formats than the technical sheet.
    QCOMPARE(doc.papel.id(), QPageSize::A4);
    QCOMPARE(doc.exportacoes, (QList<Formato>{Formato::Planilha, Formato::Rtf, Formato::Texto}));
    QCOMPARE(doc.textosDe("QRLabel1"), QStringList{"RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"});
    QCOMPARE(doc.textosDe("Estado"), QStringList{"PE"});
    QVERIFY(doc.textosDe("RotEstado").isEmpty());
    QVERIFY(doc.textosDe("QRSysData1").isEmpty()); // sem data
    // Um detalhe por kit, na ordem dos nomes, também o kit sem linhas; sob cada um, as suas linhas.
    QCOMPARE(doc.textosDe("QRDBText2"), (QStringList{"ABACO", "MEIO", "ZEBRA"}));
    // VALOT keeps the field's default formatting ("12,5", "0", "40") with no fixed decimals.
    QCOMPARE(doc.textosDe("QRDBText3"), (QStringList{"12,5", "0", "40"}));
    // Components follow their kits in name order: none for ABACO, 000099 for MEIO, then 000001 and
    // 000002 for ZEBRA.
    QCOMPARE(doc.textosDe("QRDBText4"), (QStringList{"000099", "000001", "000002"}));
    QCOMPARE(doc.textosDe("QRDBText6"), (QStringList{"3", "2", "0,5"}));
    // A tela segue o seu kit, com os componentes dele, e passa a navegar na ordem dos nomes.
    QCOMPARE(f.DBText1->text(), QString("K2"));
    QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    // After the report, SpeedButton1 lands on ABACO and the next kit is MEIO. MEIO's single row
    // refers to a missing product, so its cost is 0,00.
    f.SpeedButton1->click();
    QCOMPARE(f.DBEdit1->text(), QString("ABACO"));
    f.SpeedButton3->click();
    QCOMPARE(f.DBEdit1->text(), QString("MEIO"));
    QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f.Label8->text().trimmed(), QString("0,00"));
}

void TstKitImp::verKitsEscolheOAtual()
{
    TFormKit& f = abre();
    m_i->roteiros["FormVerKits"] = [](QDialog& d) {
        auto& v = static_cast<TFormVerKits&>(d);
        // The QCOMPARE calls are wrapped in lambdas invoked at once, because QCOMPARE returns on
        // failure and this script must return an int.
        [&] { QCOMPARE(v.windowTitle(), QString(".: Ver Kits / Composições:.")); }();
        QStringList titulos;
        for (int i = 0; i < v.DBGrid1->model()->columnCount(); ++i)
            titulos.append(v.DBGrid1->model()->headerData(i, Qt::Horizontal).toString());
        [&] { QCOMPARE(titulos, (QStringList{"Codigo", "Nome", "Valor"})); }();
        v.DBGrid1->setFocus();
        // Row 2 is K3; after the key closes the dialog, the form shows K3 with its one component.
        v.DBGrid1->selectRow(2);
        QTest::keyClick(v.DBGrid1, Qt::Key_A); // qualquer tecla de caractere fecha
        // Returns the result the dialog set when the key closed it.
        return d.result();
    };
    f.VisualizarArquivos1->trigger();
    QCOMPARE(m_i->formularios(), QStringList{"FormVerKits"});
    QCOMPARE(f.DBText1->text(), QString("K3"));
    QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
}

QUORVEL_TESTE(TstKitImp)
#include "tst_kitimp.moc"
