// Cada arquivo que o programa grava, num disco cheio de verdade, por cima de um mais velho com o mesmo nome:
// a tela diz que não há espaço, não diz que gravou, e o arquivo velho fica byte a byte. Com espaço, a mesma tela
// grava; o tamanho do arquivo novo decide o espaço deixado livre (quase cabe: falta a última página do disco).
#include "Abertos.h"
#include "BancoTeste.h"
#include "DiscoPequeno.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "admin/UnitPorta.h"
#include "admin/UnitSetupImp.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "memtable/TabelaMemoria.h"
#include "registers/UnitProd.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/UnitExpExcel.h"
#include "session/UnitSetuprede.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>

namespace {

struct Ambiente
{
    InteracaoTeste& i;
    const BancoTeste& banco;
    const Abertos& abertos;
    bool grande;
};

// Uma gravação pela sua tela: o arquivo que ela grava e o que o usuário faz; 'grava' diz se a tela deu a
// gravação como feita (a mensagem de sucesso, a tela fechada como confirmada, o arquivo aberto, nenhum aviso).
struct Caso
{
    const char* nome;
    bool temGrande;
    std::function<QString()> alvo;
    std::function<bool(Ambiente&)> grava;
};

// Uma linha de configuração grande (mais que o buffer de 16 KiB do Qt) ou pequena.
QString valor(const Ambiente& c, const QString& pequeno)
{
    return c.grande ? QString(20000, QLatin1Char('9')) : pequeno;
}

// Uma tela de configuração: a primeira caixa recebe o valor e "Confirmar" grava; gravou quando a tela fecha
// confirmada.
template <class Tela> bool confirmaTela(Ambiente& c, const QString& pequeno)
{
    Tela f;
    QLineEdit* caixa = nullptr;
    if constexpr (requires { f.Edit1; })
        caixa = f.Edit1;
    else
        caixa = f.caixa(0);
    caixa->setText(valor(c, pequeno));
    f.BitBtn1->click();
    return f.result() == QDialog::Accepted;
}

const QString kSucessoRede = QStringLiteral("** IP do Servidor Gravado com sucesso...\r"
                                            "** O sistema precisa ser reiniciado para reconhecer o novo IP");

std::unique_ptr<db::TabelaMemoria> linhas(int n)
{
    auto t = std::make_unique<db::TabelaMemoria>();
    t->campo("NOME", db::Tipo::Texto, 40).campo("VALOR", db::Tipo::Real);
    t->recria();
    for (int i = 0; i < n; ++i)
        t->acrescenta({QStringLiteral("PRODUTO %1 DE TESTE").arg(i), 1.5 * i});
    return t;
}

relatorio::Definicao definicao(const db::Registros* dados)
{
    using namespace relatorio;
    Definicao d;
    d.nome = "Produtos";
    d.dados = dados;
    d.cabecalhoPagina = Banda(10, {Rotulo("Cab", 0, 0, "RELACAO DE PRODUTOS")});
    d.detalhe = Banda(5, {CampoDado("Nome", 0, 0, "NOME"),
                          Calculado(
                              "Valor", 80, 0, [](const Contexto& c) { return db::TextoReal(c.real("VALOR")); }, {},
                              Alinhamento::Direita, 40)});
    d.exportacoes = {Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Planilha, Formato::Html};
    return d;
}

QString relatorioEm(const char* extensao)
{
    return instalacao::PastaTarquen() + QStringLiteral("/relatorio.") + QLatin1String(extensao);
}

// Salva (ou imprime em arquivo) pela prévia; a prévia só avisa quando falha.
bool pelaPrevia(Ambiente& c, const QString& arquivo, bool imprime)
{
    const auto t = linhas(c.grande ? 1500 : 4);
    c.i.arquivos = {arquivo};
    c.i.escolheNaImpressora = [arquivo](QPrinter& p) { p.setOutputFileName(arquivo); };
    const auto semArquivo = qScopeGuard([] { relatorio::ImpressoraAtual().setOutputFileName({}); });
    c.i.roteiros["VisualizarImpressao"] = [imprime](QDialog& d) {
        auto& v = static_cast<relatorio::VisualizarImpressao&>(d);
        (imprime ? v.BotaoImprime : v.BotaoSalva)->click();
        v.BotaoFecha->click();
        return d.result();
    };
    relatorio::Visualiza(definicao(t.get()));
    return c.i.textos().isEmpty();
}

// Figura para a foto: lisa fica pequena no JPEG; ruído, grande.
QString figura(const Ambiente& c)
{
    QImage img(268, 198, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    if (c.grande) {
        QRandomGenerator gerador(7);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, gerador.generate() | 0xFF000000);
    }
    const QString caminho = c.banco.pasta() + (c.grande ? "/ruido.png" : "/lisa.png");
    img.save(caminho);
    return caminho;
}

const QList<Caso>& casos()
{
    static const QList<Caso> lista = {
        {"SetupRede.Ini", true, [] { return instalacao::ArquivoSetupRede(); },
         [](Ambiente& c) {
             TFormSetupRede f;
             f.Edit1->setText(valor(c, "192.168.0.20"));
             f.BitBtn2->click();
             return c.i.textos().contains(kSucessoRede) || sessao::EncerramentoPedido();
         }},
        {"TRQSETUP.INI", true, [] { return instalacao::ArquivoTrqSetup(); },
         [](Ambiente& c) { return confirmaTela<TFormSetupImp>(c, "LPT2"); }},
        {"PORTA.INI", true, [] { return instalacao::ArquivoPorta(); },
         [](Ambiente& c) { return confirmaTela<TFormPorta>(c, "COM3"); }},
        {"etiqueta1.INI", true, [] { return instalacao::ArquivoEtiqueta1(); },
         [](Ambiente& c) { return confirmaTela<TFormAjuEti1>(c, "12"); }},
        {"etiqueta2.INI", true, [] { return instalacao::ArquivoEtiqueta2(); },
         [](Ambiente& c) { return confirmaTela<TFormAjuEti2>(c, "7"); }},
        // O caminho de uma figura não passa de uns poucos KiB.
        {"templogo.ini", false, [] { return instalacao::ArquivoTempLogo(); },
         [](Ambiente& c) {
             TForm1 f;
             c.i.arquivos = {figura(c)};
             f.LogoClick();
             return c.i.textos().isEmpty();
         }},
        // O nome leva os segundos da hora: a hora fica parada.
        {"ImpProduto.csv", true,
         [] {
             db::FixaAgora(QDateTime(QDate(2026, 2, 28), QTime(14, 3, 27)));
             return instalacao::PastaTarquen() + "/ImpProduto27.csv";
         },
         [](Ambiente& c) {
             c.banco.executa("DELETE FROM PRODUTOS");
             for (int n = 1; n <= (c.grande ? 800 : 3); ++n)
                 c.banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO) VALUES (?, ?, ?, ?)",
                                 {n, QString::asprintf("%06d", n), QStringLiteral("PRODUTO %1").arg(n), 2.5 * n});
             TFormExpExcel f;
             f.BitBtn1->click();
             return !c.abertos.arquivos.isEmpty();
         }},
        {"relatório PDF", true, [] { return relatorioEm("pdf"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("pdf"), false); }},
        {"relatório TXT", true, [] { return relatorioEm("txt"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("txt"), false); }},
        {"relatório RTF", true, [] { return relatorioEm("rtf"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("rtf"), false); }},
        {"relatório XLSX", true, [] { return relatorioEm("xlsx"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("xlsx"), false); }},
        {"relatório HTML", true, [] { return relatorioEm("html"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("html"), false); }},
        {"impressão em PDF", true, [] { return relatorioEm("impresso.pdf"); },
         [](Ambiente& c) { return pelaPrevia(c, relatorioEm("impresso.pdf"), true); }},
        {"foto do produto", true, [] { return instalacao::PastaImagens() + "/000012.jpg"; },
         [](Ambiente& c) {
             c.banco.executa("DELETE FROM PRODUTOS");
             c.banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1012, '000012', 'DOZE')");
             TFormProd f;
             f.show();
             c.i.arquivos = {figura(c)};
             f.BitBtn8->click();
             return c.i.textos().isEmpty();
         }},
    };
    return lista;
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

QStringList conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstArquivos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    void cleanup() { db::FixaAgora({}); }

    void discoCheioGuardaOArquivoAnterior_data();
    void discoCheioGuardaOArquivoAnterior();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstArquivos::discoCheioGuardaOArquivoAnterior_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("grande");
    for (int i = 0; i < casos().size(); ++i) {
        QTest::addRow("%s, pequeno", casos().at(i).nome) << i << false;
        if (casos().at(i).temGrande)
            QTest::addRow("%s, grande", casos().at(i).nome) << i << true;
    }
}

void TstArquivos::discoCheioGuardaOArquivoAnterior()
{
    QFETCH(int, caso);
    QFETCH(bool, grande);
    const Caso& k = casos().at(caso);
    BancoTeste banco;
    TTabela tabela;
    DiscoPequeno disco(banco.pasta() + "/pequeno", "2m");
    if (!disco.montado())
        QSKIP(qPrintable(disco.motivo()));
    // O banco fica fora do disco pequeno; os arquivos da instalação, nele.
    const QByteArray tarquen = qgetenv("TARQUEN_DIR");
    qputenv("TARQUEN_DIR", disco.pasta().toUtf8());
    const auto volta = qScopeGuard([&] { qputenv("TARQUEN_DIR", tarquen); });
    QVERIFY(QDir().mkpath(instalacao::PastaImagens()));
    const QString alvo = k.alvo();
    Abertos abertos;
    Ambiente c{*m_i, banco, abertos, grande};

    QVERIFY2(k.grava(c), qPrintable(m_i->textos().join(" / ")));
    const qint64 novo = QFileInfo(alvo).size();
    QVERIFY2(grande ? novo > 16 * 1024 : novo > 0 && novo < 16 * 1024, qPrintable(QString::number(novo)));

    QByteArray velho = "conteúdo anterior\r\n";
    for (int n = 0; n < 300; ++n)
        velho += QByteArray::number(n) + ' ';
    {
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(velho), velho.size());
    }
    QVERIFY(disco.enche((novo - 1) / DiscoPequeno::kPagina * DiscoPequeno::kPagina));
    const QStringList antes = conteudo(QFileInfo(alvo).absolutePath());
    m_i->limpa();
    abertos.arquivos.clear();
    sessao::Reinicia();

    QVERIFY(!k.grava(c));
    QCOMPARE(m_i->textos(), QStringList{QString::fromUtf8(db::kDiscoCheioArquivo).arg(alvo)});
    QCOMPARE(le(alvo), velho);
    QCOMPARE(conteudo(QFileInfo(alvo).absolutePath()), antes); // nenhum temporário largado
}

QUORVEL_TESTE(TstArquivos)
#include "tst_arquivos.moc"
