// Relatórios grandes: a memória das páginas compostas, a prévia que mostra a primeira página antes de compor as
// outras e a composição em etapas, que dá o mesmo documento que a de uma vez.
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Erros.h"
#include "memtable/TabelaMemoria.h"
#include "report/layout/Composicao.h"
#include "report/preview/VisualizarImpressao.h"
#include "report/render/Pintura.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <malloc.h>

using namespace relatorio;
using db::Tipo;

namespace {

std::unique_ptr<db::TabelaMemoria> linhas(int n)
{
    auto t = std::make_unique<db::TabelaMemoria>();
    t->campo("GRUPO", Tipo::Texto, 6).campo("CODIGO", Tipo::Texto, 6).campo("NOME", Tipo::Texto, 40);
    t->campo("VALOR", Tipo::Real);
    t->recria();
    for (int i = 0; i < n; ++i)
        t->acrescenta({QString("G%1").arg(i / 500), QString("%1").arg(i, 6, 10, QChar('0')),
                       QString("PRODUTO NUMERO %1").arg(i), i * 1.25});
    return t;
}

// Uma linha de detalhe como a da posição do estoque: oito textos e os totais do grupo; 'detalhes' conta as
// linhas compostas.
Definicao definicao(const db::Registros* dados, int* detalhes = nullptr)
{
    Definicao d;
    d.nome = "Grande";
    d.dados = dados;
    d.cabecalhoPagina = Banda(
        12, {Rotulo("Cab", 0, 0, "RELATORIO GRANDE", Fonte().tamanho(13).emNegrito()), NumeroPagina("Pag", 180, 0)});
    Grupo g;
    g.campo = "GRUPO";
    g.cabecalho = Banda(5, {CampoDado("Grupo", 0, 0, "GRUPO")});
    g.rodape = Banda(5, {Rotulo("Total", 150, 0, "", {}, Alinhamento::Direita, 40)});
    g.rodape->antesImprimir = [](Contexto& c) {
        c.define("Total", QString::number(c.var("total"), 'f', 2));
        c.var("total") = 0;
    };
    d.grupos.append(g);
    const Fonte f7 = Fonte().tamanho(7);
    d.detalhe = Banda(
        3.6, {CampoDado("Codigo", 0, 0, "CODIGO", f7, Alinhamento::Direita, 20),
              CampoDado("Grupo2", 22, 0, "GRUPO", f7, {}, 10), CampoDado("Nome", 34, 0, "NOME", f7, {}, 60),
              Calculado(
                  "Valor", 100, 0, [](const Contexto& c) { return c.texto("VALOR"); }, f7, Alinhamento::Direita, 20),
              Rotulo("Estoque", 125, 0, "", f7, Alinhamento::Direita, 18),
              Rotulo("Preco", 145, 0, "", f7, Alinhamento::Direita, 18),
              Rotulo("Linha", 165, 0, "", f7, Alinhamento::Direita, 20), LinhaH("Traco", 0, 3.5, 185)});
    d.detalhe->antesImprimir = [detalhes](Contexto& c) {
        if (detalhes)
            ++*detalhes;
        c.define("Estoque", QString::number(c.linha().posicao() % 97));
        c.define("Preco", QString::number(c.real("VALOR"), 'f', 2));
        c.define("Linha", QString::number(c.real("VALOR") * 3, 'f', 2));
        c.var("total") += c.real("VALOR");
    };
    return d;
}

// Os bytes em uso pelo alocador agora.
qint64 emUso()
{
    return qint64(mallinfo2().uordblks);
}

int itens(const Documento& doc)
{
    int n = 0;
    for (int p = 0; p < doc.contagem(); ++p)
        n += int(doc.paginas.at(p).itens.size());
    return n;
}

} // namespace

class TstPaginas : public QObject
{
    Q_OBJECT
private Q_SLOTS:

    void memoriaDasPaginasProporcionalAosItens();
    void composicaoEmEtapasDaOMesmoDocumento();
    void paginaMudadaNoLugarSoNaCopia();
    void previaMostraAPrimeiraPaginaAntesDeComporAsOutras_data();
    void previaMostraAPrimeiraPaginaAntesDeComporAsOutras();
    void erroNumaPaginaAdianteMostradoEAPreviaFecha_data();
    void erroNumaPaginaAdianteMostradoEAPreviaFecha();
};

// Um item guardado custa perto do seu texto, não uma cópia dos atributos do seu elemento; compor de novo, com o
// documento anterior solto, não deixa nada para trás.
void TstPaginas::memoriaDasPaginasProporcionalAosItens()
{
    auto t = linhas(6000);
    const Definicao def = definicao(t.get());
    const qint64 antes = emUso();
    qint64 porItem = 0;
    int paginas = 0;
    {
        const Documento doc = Compoe(def);
        const qint64 bytes = emUso() - antes;
        porItem = bytes / itens(doc);
        paginas = doc.contagem();
    }
    QVERIFY2(paginas > 80, qPrintable(QString::number(paginas)));
    QVERIFY2(porItem <= 48, qPrintable(QString("%1 bytes por item").arg(porItem)));
    const qint64 solto = emUso();
    for (int i = 0; i < 2; ++i)
        Compoe(def);
    QVERIFY2(emUso() - solto < 64 * 1024, qPrintable(QString::number(emUso() - solto)));
}

void TstPaginas::composicaoEmEtapasDaOMesmoDocumento()
{
    auto t = linhas(1200);
    const Definicao def = definicao(t.get());
    const Documento inteiro = Compoe(def, {QDateTime(QDate(2026, 3, 4), QTime(10, 0)), {}});
    Composicao etapas(def, {QDateTime(QDate(2026, 3, 4), QTime(10, 0)), {}});
    etapas.ate(0);
    QVERIFY(!etapas.terminada());
    QCOMPARE(etapas.prontas(), 1);
    etapas.ate(4);
    QCOMPARE(etapas.prontas(), 5);
    etapas.ate(10000); // além do fim: até o fim
    QVERIFY(etapas.terminada());
    const Documento& doc = etapas.documento();
    QCOMPARE(doc.contagem(), inteiro.contagem());
    for (int p = 0; p < doc.contagem(); ++p) {
        const PaginaDoc a = doc.paginas.at(p), b = inteiro.paginas.at(p);
        QCOMPARE(a.itens.size(), b.itens.size());
        for (int i = 0; i < a.itens.size(); ++i) {
            QCOMPARE(a.itens.at(i).nome, b.itens.at(i).nome);
            QCOMPARE(a.itens.at(i).texto, b.itens.at(i).texto);
            QCOMPARE(a.itens.at(i).ret, b.itens.at(i).ret);
        }
    }
    QCOMPARE(doc.textosDe("Total").size(), 3);
}

// Quem muda uma página (paginas[i]) muda só aquela cópia do documento; a pintura e os textos a veem mudada.
void TstPaginas::paginaMudadaNoLugarSoNaCopia()
{
    auto t = linhas(200);
    const Documento doc = Compoe(definicao(t.get()));
    Documento copia = doc;
    QList<Item>& itens = copia.paginas[1].itens;
    itens.removeIf([](const Item& it) { return it.nome != "Nome"; });
    itens.first().texto = "MUDADO";
    QCOMPARE(copia.textos(1).first(), QString("MUDADO"));
    const PaginaDoc original = doc.paginas.at(1);
    QCOMPARE(copia.textos(1).size(), std::count_if(original.itens.begin(), original.itens.end(),
                                                   [](const Item& it) { return it.nome == "Nome"; }));
    QVERIFY(doc.textos(1).first() != "MUDADO");
    QCOMPARE(copia.textos(0), doc.textos(0));
    QVERIFY(!ImagemDaPagina(copia, 1, 50).isNull());
}

// Aberta, a prévia só compôs a primeira página; as outras vêm sozinhas, pela fila de eventos, ou já quando o
// usuário pede a última; o documento é o inteiro.
void TstPaginas::previaMostraAPrimeiraPaginaAntesDeComporAsOutras_data()
{
    QTest::addColumn<bool>("esperaOFim");
    QTest::newRow("compõe sozinha") << true;
    QTest::newRow("a última pedida logo") << false;
}

void TstPaginas::previaMostraAPrimeiraPaginaAntesDeComporAsOutras()
{
    QFETCH(bool, esperaOFim);
    auto t = linhas(3000);
    int detalhes = 0;
    VisualizarImpressao v(definicao(t.get(), &detalhes));
    QVERIFY2(detalhes < 150, qPrintable(QString::number(detalhes)));
    QCOMPARE(v.RotuloPagina->text(), QString("Página 1 de 1 (compondo)"));
    QVERIFY(v.BotaoUltima->isEnabled());
    QVERIFY(v.BotaoProxima->isEnabled());
    if (esperaOFim)
        QTRY_VERIFY_WITH_TIMEOUT(!v.RotuloPagina->text().endsWith("(compondo)"), kEsperaMs);
    v.BotaoUltima->click();
    QCOMPARE(detalhes, 3000);
    const int total = v.documento().contagem();
    QVERIFY(total > 40);
    QCOMPARE(v.paginaAtual(), total - 1);
    QCOMPARE(v.RotuloPagina->text(), QString("Página %1 de %1").arg(total));
    QVERIFY(!v.BotaoUltima->isEnabled() && !v.BotaoProxima->isEnabled());
    QCOMPARE(v.documento().textos(total - 1), Compoe(definicao(t.get())).textos(total - 1));
}

void TstPaginas::erroNumaPaginaAdianteMostradoEAPreviaFecha_data()
{
    previaMostraAPrimeiraPaginaAntesDeComporAsOutras_data();
}

// O gancho de uma linha lá adiante falha: a prévia já aberta mostra o erro e fecha, componha ela sozinha ou peça o
// usuário a última página; o documento não fica pela metade.
void TstPaginas::erroNumaPaginaAdianteMostradoEAPreviaFecha()
{
    QFETCH(bool, esperaOFim);
    InteracaoTeste& i = InteracaoTeste::Instala();
    auto t = linhas(3000);
    Definicao def = definicao(t.get());
    def.detalhe->antesImprimir = [](Contexto& c) {
        if (c.linha().posicao() == 2500)
            throw db::Erro("Campo inexistente: ESTOQUE");
    };
    VisualizarImpressao v(def);
    v.show();
    if (esperaOFim)
        QTRY_VERIFY_WITH_TIMEOUT(!v.isVisible(), kEsperaMs);
    else
        v.BotaoUltima->click();
    QVERIFY(!v.isVisible());
    QCOMPARE(v.result(), int(QDialog::Rejected));
    QCOMPARE(i.erros(), QStringList{"Campo inexistente: ESTOQUE"});
    QVERIFY_THROWS_EXCEPTION(db::Erro, v.documento());
}

QUORVEL_TESTE(TstPaginas)
#include "tst_paginas.moc"
