// As etiquetas de folha (TFormEtiqueta / TFormEtiqBar) e a página de códigos digitados
// (TFormEtiqForm / TFormEtiqBar3): linhas, repetições, textos, papel e os símbolos lidos pelo zbarimg.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Leitura.h"
#include "Testes.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitEtiqForm.h"
#include "labels/UnitEtiqueta.h"
#include "reports/Lancador.h"
#include "shell/Instalacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using relatorio::Documento;
using relatorio::Px;

namespace {

void gravaLayout(const QStringList& linhas)
{
    QDir().mkpath(instalacao::PastaQuorvel());
    arquivo::GravaLinhas(instalacao::ArquivoEtiqueta1(), linhas);
}

// Itens de um nome, na ordem das páginas.
QList<relatorio::Item> itens(const Documento& d, const QString& nome)
{
    QList<relatorio::Item> r;
    for (const auto& p : d.paginas)
        for (const auto& it : p.itens)
            if (it.nome == nome)
                r.append(it);
    return r;
}

QStringList repete(const QString& s, int n)
{
    return QStringList(n, s);
}

} // namespace

class TstEtiquetas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        sessao::EmpresaNome = "FERRAGENS BOA VISTA DO NORTE LTDA";
        m_banco = std::make_unique<BancoTeste>();
        ProdutosEtiqueta(*m_banco);
        m_banco->executa("UPDATE EMPRESA SET EMPRESA = 'LOJA CENTRAL DE FERRAGENS E UTILIDADES'");
        m_tabela = std::make_unique<TTabela>();
    }
    void cleanup()
    {
        m_tabela.reset();
        m_banco.reset();
    }

    void folhaAbreComOsPadroes();
    void folhaLinhasPorEscolha_data();
    void folhaLinhasPorEscolha();
    void folhaSemPrecoEEmpresaCortada();
    void folhaLinhasPorPaginaNoPapel_data();
    void folhaLinhasPorPaginaNoPapel();
    void folhaSimbolosSeLeem_data();
    void folhaSimbolosSeLeem();
    void folhaFonteNuncaTocaAsBarras_data();
    void folhaFonteNuncaTocaAsBarras();
    void folhaPosicoesDoArquivo_data();
    void folhaPosicoesDoArquivo();
    void folhaBotoesAbremAjusteEPagina();
    void paginaSoComALinha3();
    void paginaCodigosNaoAchados();
    void paginaSimbolosSeLeem_data();
    void paginaSimbolosSeLeem();

private:
    Documento confirma(TFormEtiqueta& f, const QString& nome = {})
    {
        return Previa(
            *m_i, [&] { f.BitBtn2->click(); }, nome);
    }
    InteracaoTeste* m_i = nullptr;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TTabela> m_tabela;
};

void TstEtiquetas::folhaAbreComOsPadroes()
{
    TFormEtiqueta f;
    QCOMPARE(f.windowTitle(), QString("Etiquetas Codigo de Barra"));
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QCOMPARE(f.Edit2->text(), QString("ABC-12"));
    QCOMPARE(f.Edit3->text(), sessao::EmpresaNome);
    QCOMPARE(f.ComboBox1->count(), 16);
    QCOMPARE(f.ComboBox1->itemText(0), QString("01 de cada"));
    QCOMPARE(f.ComboBox1->itemText(1), QString("04 de cada"));
    QCOMPARE(f.ComboBox1->itemText(15), QString("60 de cada"));
    QCOMPARE(f.ComboBox1->currentIndex(), 0);
    QCOMPARE(f.RadioGroup1->title(), QString("| Etiqueta por linha |"));
    QCOMPARE(f.RadioGroup1->itemIndex(), 3);
    QCOMPARE(f.RadioGroup1->botao(3)->text(), QString("4 p/linha"));
    QCOMPARE(f.RadioGroup2->title(), QString("| Tipo de Papel |"));
    QCOMPARE(f.RadioGroup2->itemIndex(), 0);
    QCOMPARE(f.RadioGroup2->botao(1)->text(), QString("Folha A4"));
    QCOMPARE(f.CheckBox1->text(), QString("Não imprimir com o preço de venda /Marca"));
    QCOMPARE(f.BitBtn3->text(), QString("Ajustar Etiqueta na folha"));
    QCOMPARE(f.BitBtn6->text(), QString("Formatar Pagina"));
    // Enter: primeiro código, último, Confirmar; sair de uma caixa normaliza o código.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.Edit1->setFocus();
    f.Edit1->setText("12");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Edit2);
    QCOMPARE(f.Edit1->text(), QString("000012"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
}

void TstEtiquetas::folhaLinhasPorEscolha_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<int>("porLinha");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QList<QStringList>>("posicoes"); // os códigos impressos em cada posição, linha a linha

    const QString p12 = "000012 12,50", p100 = "000100 100,00", pErr = "4006381333932 3,00",
                  pCafe = "7891234567895 0,50", pLivro = "9780201379624 0,00", pAbc = "ABC-12 3,99";
    QTest::newRow("01 de cada, 4 p/linha: o último se repete")
        << 0 << 4 << "ABC-12" << QList<QStringList>{{p12, pLivro}, {p100, pAbc}, {pErr, pAbc}, {pCafe, pAbc}};
    QTest::newRow("01 de cada, 2 p/linha, três produtos")
        << 0 << 2 << "4006381333932" << QList<QStringList>{{p12, pErr}, {p100, pErr}, {}, {}};
    QTest::newRow("01 de cada, 1 p/linha") << 0 << 1 << "000100" << QList<QStringList>{{p12, p100}, {}, {}, {}};
    QTest::newRow("04 de cada, 4 p/linha")
        << 1 << 4 << "000100" << QList<QStringList>{{p12, p100}, {p12, p100}, {p12, p100}, {p12, p100}};
    QTest::newRow("08 de cada, 2 p/linha: duas linhas por produto")
        << 2 << 2 << "000012" << QList<QStringList>{{p12, p12}, {p12, p12}, {}, {}};
    QTest::newRow("60 de cada: quinze linhas")
        << 15 << 4 << "000012"
        << QList<QStringList>{repete(p12, 15), repete(p12, 15), repete(p12, 15), repete(p12, 15)};
}

void TstEtiquetas::folhaLinhasPorEscolha()
{
    QFETCH(int, opcao);
    QFETCH(int, porLinha);
    QFETCH(QString, ate);
    QFETCH(QList<QStringList>, posicoes);
    TFormEtiqueta f;
    f.ComboBox1->setCurrentIndex(opcao);
    f.RadioGroup1->setItemIndex(porLinha - 1);
    f.Edit2->setText(ate);
    const Documento d = confirma(f);
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const int linhas = int(posicoes.at(0).size());
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        QCOMPARE(d.textosDe("CodigoPreco" + n), posicoes.at(k - 1));
        // A empresa sai em toda posição de toda linha; o código de barras só nas posições impressas.
        QCOMPARE(d.textosDe("Empresa" + n), repete("FERRAGENS BOA VISTA ", linhas));
        QCOMPARE(itens(d, "Barras" + n).size(), posicoes.at(k - 1).size());
    }
    QCOMPARE(d.textosDe("Nome1").first(), QString("PARAFUSO SEXTAVADO INOX 3"));
    QVERIFY(!f.isVisible() && f.result() == QDialog::Accepted);
}

void TstEtiquetas::folhaSemPrecoEEmpresaCortada()
{
    TFormEtiqueta f;
    f.CheckBox1->setChecked(true);
    f.Edit2->setText("000100");
    f.Edit3->setText("ABC");
    const Documento d = confirma(f);
    QCOMPARE(d.textosDe("CodigoPreco1"), QStringList{"000012 "});
    QCOMPARE(d.textosDe("CodigoPreco2"), QStringList{"000100 "});
    QCOMPARE(d.textosDe("Empresa3"), QStringList{"ABC"});
}

void TstEtiquetas::folhaLinhasPorPaginaNoPapel_data()
{
    QTest::addColumn<int>("papel");
    QTest::addColumn<QList<int>>("linhasPorPagina");
    // Banda de 71 pixels (18,8 mm), margens de 7 mm em cima e embaixo.
    QTest::newRow("Carta") << 0 << QList<int>{14, 1};
    QTest::newRow("A4") << 1 << QList<int>{15};
}

void TstEtiquetas::folhaLinhasPorPaginaNoPapel()
{
    QFETCH(int, papel);
    QFETCH(QList<int>, linhasPorPagina);
    TFormEtiqueta f;
    f.ComboBox1->setCurrentIndex(15);
    f.Edit2->setText("000012");
    f.RadioGroup2->setItemIndex(papel);
    const Documento d = confirma(f, papel ? "folha-a4" : "folha-carta");
    QCOMPARE(d.papel.id(), papel ? QPageSize::A4 : QPageSize::Letter);
    QCOMPARE(d.contagem(), linhasPorPagina.size());
    for (int p = 0; p < d.contagem(); ++p) {
        int n = 0;
        for (const auto& it : d.paginas.at(p).itens)
            n += it.nome == "CodigoPreco1";
        QCOMPARE(n, linhasPorPagina.at(p));
    }
    // Margem de cima de 7 mm e esquerda de 10 mm: a primeira empresa em 10 + 8 px, 7 mm + 7 px.
    const auto e = itens(d, "Empresa1").first();
    QCOMPARE(e.ret.left(), 10 + Px(8));
    QCOMPARE(e.ret.top(), 7 + Px(7));
}

void TstEtiquetas::folhaSimbolosSeLeem_data()
{
    QTest::addColumn<bool>("doDialogo");
    QTest::addColumn<QStringList>("edicoes"); // "linha=valor" digitados no diálogo de ajuste
    QTest::addColumn<bool>("a4");
    QTest::newRow("padrões do relatório, Carta") << false << QStringList() << false;
    QTest::newRow("padrões do diálogo, Carta") << true << QStringList() << false;
    QTest::newRow("padrões do diálogo, A4") << true << QStringList() << true;
    QTest::newRow("fonte dos caracteres 12") << true << QStringList{"7=12"} << false;
    QTest::newRow("esquerdas 8, 168, 328, 488") << true << QStringList{"1=8", "2=168", "3=328", "4=488"} << true;
}

void TstEtiquetas::folhaSimbolosSeLeem()
{
    QFETCH(bool, doDialogo);
    QFETCH(QStringList, edicoes);
    QFETCH(bool, a4);
    ProdutosParidades(*m_banco);
    ProdutosDeTodosOsTamanhos(*m_banco);
    if (doDialogo) {
        TFormAjuEti1 ajuste; // "Confirmar" grava os padrões do diálogo, com o que se digitou
        for (const QString& e : std::as_const(edicoes))
            ajuste.caixa(e.section('=', 0, 0).toInt())->setText(e.section('=', 1));
        ajuste.BitBtn1->click();
    }
    TFormEtiqueta f;
    f.RadioGroup2->setItemIndex(a4 ? 1 : 0);
    const Documento d = confirma(f, QString("folha-%1").arg(QTest::currentDataTag()));
    QCOMPARE(d.contagem(), 1);
    // Quatorze linhas de quatro, na ordem dos códigos; um EAN-13 com o verificador errado sai em Code 39.
    QStringList esperado;
    for (const QString& c : TodosOsCodigos(true))
        esperado.append(LidoDaEtiqueta(c, "CODE-39"));
    QCOMPARE(esperado.size(), 56);
    // A página impressa a 300 pontos por polegada: cada símbolo se lê no seu lugar, ao lado dos vizinhos, pelos
    // dois leitores, e nada se lê que não esteja na página.
    QString contagem;
    const QStringList faltas = FaltasDeLeitura(LeImpresso(d, 300), {esperado}, contagem);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(contagem));
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    QCOMPARE(TextosSobreBarras(d, 0).join(" / "), QString());
    QCOMPARE(FaltasDeSilencio(d, 0, esperado).join(" / "), QString());
}

void TstEtiquetas::folhaFonteNuncaTocaAsBarras_data()
{
    QTest::addColumn<int>("fonte");
    QTest::addColumn<bool>("inteiros"); // os textos saem inteiros (sem corte)
    for (int f : {1, 12, 18})
        QTest::newRow(qPrintable(QString("fonte %1").arg(f))) << f << true;
    // Daqui para cima as três linhas não cabem com as barras na banda de 69 pixels.
    for (int f : {24, 48, 72})
        QTest::newRow(qPrintable(QString("fonte %1").arg(f))) << f << false;
}

void TstEtiquetas::folhaFonteNuncaTocaAsBarras()
{
    QFETCH(int, fonte);
    QFETCH(bool, inteiros);
    {
        TFormAjuEti1 ajuste; // os padrões do diálogo, com a fonte dos caracteres digitada
        ajuste.caixa(7)->setText(QString::number(fonte));
        ajuste.BitBtn1->click();
    }
    TFormEtiqueta f;
    f.ComboBox1->setCurrentIndex(4); // "16 de cada": quatro linhas do mesmo produto
    f.Edit2->setText("000012");
    const Documento d = confirma(f, QString("folha-fonte-%1").arg(fonte));
    QCOMPARE(d.contagem(), 1);
    // Nenhum texto, da linha ou das vizinhas, descendentes incluídos, cai nas barras.
    QCOMPARE(TextosSobreBarras(d, 0).join(" / "), QString());
    // As barras ficam na sua banda (de 69 pixels, a partir da margem de 7 mm), com ao menos 10 pixels de altura.
    const auto barras = itens(d, "Barras1");
    QCOMPARE(barras.size(), 4);
    for (int r = 0; r < barras.size(); ++r) {
        QVERIFY2(barras.at(r).ret.top() >= 7 + r * Px(69) - 1e-9, qPrintable(QString::number(r)));
        QVERIFY2(barras.at(r).ret.bottom() <= 7 + (r + 1) * Px(69) + 1e-9, qPrintable(QString::number(r)));
        QVERIFY(barras.at(r).ret.height() >= Px(10) - 1e-9);
    }
    // Até onde as linhas cabem, os textos saem inteiros, com a altura da linha da fonte; o código sempre sai.
    for (const char* n : {"Empresa1", "Nome1", "CodigoPreco1"}) {
        const auto t = itens(d, n);
        QCOMPARE(t.size(), 4);
        if (inteiros)
            QCOMPARE(t.first().ret.height(), relatorio::AlturaLinha(t.first().fonte));
    }
    QCOMPARE(d.textosDe("CodigoPreco1").first(), QString("000012 12,50"));
}

void TstEtiquetas::folhaPosicoesDoArquivo_data()
{
    QTest::addColumn<QStringList>("arquivo");
    QTest::addColumn<double>("altura");           // pixels
    QTest::addColumn<QList<double>>("esquerdas"); // pixels
    QTest::addColumn<double>("topo");             // mm
    QTest::addColumn<double>("fonte");
    QTest::newRow("sem arquivo") << QStringList() << 71.0 << QList<double>{8, 184, 360, 536} << 7.0 << 7.0;
    QTest::newRow("valores do arquivo") << QStringList{"80", "20", "200", "380", "560", "12", "30", "9"} << 80.0
                                        << QList<double>{20, 200, 380, 560} << 12.0 << 9.0;
    QTest::newRow("seis linhas: reservas das fontes")
        << QStringList{"69", "10", "180", "360", "536", "7"} << 69.0 << QList<double>{10, 180, 360, 536} << 7.0 << 6.0;
    QTest::newRow("letra numa linha: a reserva dela") << QStringList{"6x9", "10", "1B0", "360", "536", "7", "20", "6"}
                                                      << 64.0 << QList<double>{10, 213, 360, 536} << 7.0 << 6.0;
    QTest::newRow("fora da página: dentro dela")
        << QStringList{"0", "-40", "9000", "360", "536", "9999", "20", "500"} << 1.0
        << QList<double>{0, (215.9 - 20) / Px(1), 360, 536} << 279.4 - 7 - 1 << 72.0;
}

void TstEtiquetas::folhaPosicoesDoArquivo()
{
    QFETCH(QStringList, arquivo);
    QFETCH(double, altura);
    QFETCH(QList<double>, esquerdas);
    QFETCH(double, topo);
    QFETCH(double, fonte);
    if (!arquivo.isEmpty())
        gravaLayout(arquivo);
    TFormEtiqueta f;
    f.Edit2->setText("000012");
    f.ComboBox1->setCurrentIndex(2); // duas linhas do mesmo produto
    const Documento d = confirma(f);
    const double desenho[] = {8, 184, 360, 536};
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        const auto e = itens(d, "Empresa" + n);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e.first().ret.left(), 10 + Px(esquerdas.at(k - 1)));
        QCOMPARE(e.first().fonte.pontos, fonte);
        QCOMPARE(itens(d, "Nome" + n).first().ret.left(), 10 + Px(esquerdas.at(k - 1)));
        // As barras ficam no lugar do desenho, no primeiro ponto da impressora a partir dele; numa banda mais
        // baixa que as barras mais baixas que se leem, não há barras.
        const auto barras = itens(d, "Barras" + n);
        if (altura < 10) {
            QCOMPARE(barras.size(), 0);
            continue;
        }
        QCOMPARE(barras.size(), 2);
        QCOMPARE(barras.first().ret.left(), NoPontoSeguinte(10 + Px(desenho[k - 1]), 300));
    }
    const auto e1 = itens(d, "Empresa1");
    QCOMPARE(e1.first().ret.top(), topo + Px(7));
    if (e1.at(1).ret.top() > e1.at(0).ret.top()) // na mesma página: a distância é a altura da banda
        QCOMPARE(e1.at(1).ret.top() - e1.at(0).ret.top(), Px(altura));
    else
        QCOMPARE(d.contagem(), 2);
}

void TstEtiquetas::folhaBotoesAbremAjusteEPagina()
{
    TFormEtiqueta f;
    f.BitBtn3->click();
    f.BitBtn6->click();
    QCOMPARE(m_i->formularios(), (QStringList{"FormAjuEti1", "FormEtiqForm"}));
    f.BitBtn1->click();
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QVERIFY(m_i->formularios().size() == 2);
}

void TstEtiquetas::paginaSoComALinha3()
{
    TFormEtiqForm f;
    QCOMPARE(f.windowTitle(), QString(".: Imprmir Pagina :."));
    QCOMPARE(f.Edits.size(), 15);
    QCOMPARE(f.Edits.at(2)->accessibleName(), QString("Linha 03"));
    f.Edits.at(2)->setText(" 12 ");
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn1->click(); }, "pagina");
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QCOMPARE(d.papel.id(), QPageSize::A4);
    QCOMPARE(d.contagem(), 1);
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        QCOMPARE(d.textosDe("Codigo" + n), QStringList{"Cod:000012"});
        QCOMPARE(d.textosDe("Preco" + n), QStringList{"R$:       12,50"});
        QCOMPARE(d.textosDe("Nome" + n), QStringList{"PARAFUSO SEXTAVADO INOX 3"});
        QCOMPARE(d.textosDe("Empresa" + n), QStringList{"LOJA CENTRAL DE FERRAGENS"});
    }
    // A terceira de quinze bandas de 71 pixels, a partir da margem de 7 mm.
    QCOMPARE(itens(d, "Codigo1").first().ret.top(), 7 + Px(2 * 71 + 18));
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstEtiquetas::paginaCodigosNaoAchados()
{
    TFormEtiqForm f;
    f.Edits.at(0)->setText("7891234567895");
    f.Edits.at(1)->setText("NAOEXISTE");
    f.Edits.at(2)->setText("ABC-12");
    const Documento d = Previa(*m_i, [&] { f.BitBtn1->click(); });
    QCOMPARE(d.textosDe("Codigo2"), (QStringList{"Cod:7891234567895", "Cod:ABC-12"}));
    QCOMPARE(d.textosDe("Preco1"), (QStringList{"R$:        0,50", "R$:        3,99"}));
    QCOMPARE(itens(d, "Codigo3").at(1).ret.top() - itens(d, "Codigo3").at(0).ret.top(), Px(2 * 71));

    TFormEtiqForm vazia;
    const Documento v = Previa(*m_i, [&] { vazia.BitBtn1->click(); });
    QCOMPARE(v.contagem(), 1);
    QVERIFY(v.paginas.at(0).itens.isEmpty());
}

void TstEtiquetas::paginaSimbolosSeLeem_data()
{
    QTest::addColumn<bool>("doDialogo");
    QTest::addColumn<QStringList>("edicoes");
    QTest::newRow("padrões do relatório") << false << QStringList();
    QTest::newRow("padrões do diálogo") << true << QStringList();
    QTest::newRow("esquerdas 8, 168, 328, 488") << true << QStringList{"1=8", "2=168", "3=328", "4=488"};
}

void TstEtiquetas::paginaSimbolosSeLeem()
{
    QFETCH(bool, doDialogo);
    QFETCH(QStringList, edicoes);
    ProdutosParidades(*m_banco);
    ProdutosDeTodosOsTamanhos(*m_banco);
    // 000100 (digitado "100"), um código de cada tamanho de 1 a 14 menos o de 6, e um EAN-13.
    QStringList codigos = UmCodigoDeCadaTamanho();
    codigos.removeIf([](const QString& c) { return c.size() == 6; });
    codigos.prepend("000100");
    codigos.append("7891234567895");
    QCOMPARE(codigos.size(), 15);
    if (doDialogo) {
        TFormAjuEti1 ajuste;
        for (const QString& e : std::as_const(edicoes))
            ajuste.caixa(e.section('=', 0, 0).toInt())->setText(e.section('=', 1));
        ajuste.BitBtn1->click();
    }
    TFormEtiqForm f;
    for (int i = 0; i < 15; ++i)
        f.Edits.at(i)->setText(codigos.at(i));
    f.Edits.at(0)->setText("100"); // acha 000100
    const Documento d = Previa(
        *m_i, [&] { f.BitBtn1->click(); }, QString("pagina-%1").arg(QTest::currentDataTag()));
    QCOMPARE(d.contagem(), 1);
    // Quinze linhas de quatro símbolos iguais, uma logo abaixo da outra; sempre o Code 39 do código.
    QStringList esperado;
    for (const QString& c : std::as_const(codigos))
        esperado += repete("CODE-39:" + c, 4);
    QString contagem;
    const QStringList faltas = FaltasDeLeitura(LeImpresso(d, 300), {esperado}, contagem);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(contagem));
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    // As barras ficam na sua banda: nenhum texto, da linha ou da de baixo, passa sobre elas.
    QCOMPARE(TextosSobreBarras(d, 0).join(" / "), QString());
    QCOMPARE(FaltasDeSilencio(d, 0, esperado).join(" / "), QString());
}

QUORVEL_TESTE(TstEtiquetas)
#include "tst_etiquetas.moc"
