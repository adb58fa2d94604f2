// Relatório de log do sistema (TFormLogs / TFormLogQui).
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitLogs.h"
#include "common/Sessao.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "report/preview/VisualizarImpressao.h"
#include "session/UnitLogON.h"

#include <QPushButton>
#include <QtTest>

using relatorio::Documento;

class TstLogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    // Clears the fixed clock so later tests get the real current time.
    void cleanup() { db::FixaAgora({}); }

    void maisNovoPrimeiroComAEmpresa_data();
    void maisNovoPrimeiroComAEmpresa();
    void logVazioImprimeSoOTitulo();
    void erroDoBancoMostraEReabilita();

private:
    // Clica em "&Confirmar" e devolve o documento da prévia (e quantas prévias abriram).
    Documento confirma(TFormLogs& f, int* previas = nullptr, bool* botaoDesabilitado = nullptr)
    {
        Documento doc;
        int n = 0;
        // Handles the preview dialog. It copies its document, counts how often it opens, and
        // records whether Button2 was disabled while the report was open; it returns 1 as the
        // dialog result.
        m_i->roteiros["VisualizarImpressao"] = [&](QDialog& d) {
            doc = static_cast<relatorio::VisualizarImpressao&>(d).documento();
            ++n;
            if (botaoDesabilitado)
                *botaoDesabilitado = !f.Button2->isEnabled();
            return 1;
        };
        // Button2 is Confirm. The click runs the report synchronously, so doc and n are filled in
        // before the function returns.
        f.Button2->click();
        if (previas)
            *previas = n;
        // When no preview opened, a default-constructed Documento is returned.
        return doc;
    }

    InteracaoTeste* m_i = nullptr;
};

void TstLogs::maisNovoPrimeiroComAEmpresa_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("linha");
    QTest::newRow("com empresa") << "EMPRESA TESTE LTDA" << "Empresa.:EMPRESA TESTE LTDA";
    // An empty company name still prints the label "Empresa.:".
    QTest::newRow("sem empresa") << "" << "Empresa.:";
}

void TstLogs::maisNovoPrimeiroComAEmpresa()
{
    QFETCH(QString, empresa);
    QFETCH(QString, linha);
    BancoTeste banco;
    // Removes any preloaded log rows so only the three rows below appear.
    banco.executa("DELETE FROM LOGS");
    // The fixed clock sets the time GravaLog stores; 2026-03-01 08:00:05 is printed as "01/03/26
    // 08:00:05".
    db::FixaAgora(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 5)));
    GravaLog("Entrou no sistema", "TARQUEN");
    db::FixaAgora(QDateTime(QDate(2026, 3, 2), QTime(17, 30, 0)));
    GravaLog("Alterou produto 000001", "MARIA");
    // Uma linha gravada como texto livre sai exatamente como está.
    banco.executa("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (GEN_ID(LOGS, 1), '  texto qualquer', "
                  "'Entrou no sistema', 'JOSE')");
    sessao::EmpresaNome = empresa;
    // The clock at print time becomes the timestamp in the report header.
    db::FixaAgora(QDateTime(QDate(2026, 3, 3), QTime(9, 15, 0)));

    TFormLogs f;
    QCOMPARE(f.windowTitle(), QString(":: Relatorio de Log do Sistema"));
    bool desabilitado = false;
    const Documento doc = confirma(f, nullptr, &desabilitado);
    QVERIFY(desabilitado);
    QVERIFY(f.Button2->isEnabled());
    // The log query is closed again once the report is done.
    QVERIFY(!f.QLOGS->ativo());
    QCOMPARE(doc.papel.id(), QPageSize::A4);
    // Rows come out in reverse insertion order, so the free-text row inserted last comes first and
    // is printed verbatim.
    QCOMPARE(doc.textosDe("QRDBText1"), (QStringList{"  texto qualquer", "02/03/26 17:30:00", "01/03/26 08:00:05"}));
    QCOMPARE(doc.textosDe("QRDBText2"), (QStringList{"JOSE", "MARIA", "TARQUEN"}));
    // The first six texts on page 0: title, company line, print timestamp and the three column
    // headings.
    QCOMPARE(doc.textos(0).mid(0, 6), (QStringList{"Relatório de Controle de Acesso do Sistema", linha,
                                                   "03/03/26 09:15:00", "Data/Hora", "Usuario", "Historico"}));
}

void TstLogs::logVazioImprimeSoOTitulo()
{
    BancoTeste banco;
    banco.executa("DELETE FROM LOGS");
    sessao::EmpresaNome = "EMPRESA TESTE LTDA";
    TFormLogs f;
    int previas = 0;
    const Documento doc = confirma(f, &previas);
    QCOMPARE(previas, 1);
    // An empty log still gives one page holding only the six header texts.
    QCOMPARE(doc.contagem(), 1);
    QCOMPARE(doc.textos(0).size(), 6);
    QCOMPARE(doc.textos(0).at(1), QString("Empresa.:EMPRESA TESTE LTDA"));
    // O título só na primeira página: com muitas linhas, a segunda começa direto nas linhas.
    for (int n = 0; n < 80; ++n)
        GravaLog(QString("linha %1").arg(n), "TARQUEN");
    const Documento longo = confirma(f);
    // 80 rows spill onto a second page, and its first item is a row's date field.
    QCOMPARE(longo.contagem(), 2);
    QCOMPARE(longo.paginas.at(1).itens.first().nome, QString("QRDBText1"));
    QVERIFY(!longo.textos(1).contains("Data/Hora"));
    const QStringList historicos = longo.textosDe("QRDBText3");
    QCOMPARE(historicos.size(), 80);
    // Newest first again: the last row written (79) heads the list.
    QCOMPARE(historicos.first(), QString("linha 79"));
    QCOMPARE(historicos.last(), QString("linha 0"));
}

void TstLogs::erroDoBancoMostraEReabilita()
{
    BancoTeste banco;
    TFormLogs f;
    // The table is dropped after the form is built, so only Confirm hits the error. No preview
    // opens, one error is shown and the button is enabled again.
    banco.executa("DROP TABLE LOGS");
    int previas = 0;
    confirma(f, &previas);
    QCOMPARE(previas, 0);
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY(f.Button2->isEnabled());
}

QUORVEL_TESTE(TstLogs)
#include "tst_logs.moc"
