/*
 * Dialog that takes a product code, optional supplier and client codes and a date period, fills
 * the in-memory ficha table through MontaFicha and previews it with TFormFicQui. Edit1Exit and
 * BitBtn1Click find the product through achaProduto, which replaces TabProd's query on every call,
 * so TabProd only holds the last product looked up. BitBtn2Click recreates TabFicha, checks both
 * dates, builds the rows and the opening balance, then looks the product up again for the report
 * title. done closes the three tables before the dialog ends.
 */
#include "UnitFicMov2.h"

#include "Balancetes.h"
#include "Lancador.h"
#include "UnitFicQui.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitLcProd.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Um campo de código opcional: o número, ou "0" (sem filtro) quando não é um número inteiro.
int codigoOpcional(QLineEdit* campo)
{
    // When the parse fails, the field is rewritten to "0" so the screen shows the value that was
    // actually used.
    bool ok = false;
    const int n = db::LeInteiro(campo->text().trimmed(), &ok);
    if (!ok) {
        campo->setText(QStringLiteral("0"));
        return 0;
    }
    return n;
}
} // namespace

TFormFicMov2::TFormFicMov2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFicMov2"));
    setWindowTitle(QStringLiteral("Ficha de Movimento"));
    setFixedSize(500, 300);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setGeometry(6, 6, 488, 288);

    auto campo = [painel](const char* nome, const QRect& onde, const char* dica) {
        auto* e = new QLineEdit(painel);
        e->setObjectName(QString::fromLatin1(nome));
        e->setGeometry(onde);
        if (dica)
            e->setToolTip(QString::fromUtf8(dica));
        return e;
    };
    // Edit1 accepts at most 14 characters.
    Edit1 = campo("Edit1", {10, 26, 130, 24}, "Codigo do Produto");
    ui::LimitaCaracteres(Edit1, 14);
    Edit2 = campo("Edit2", {150, 26, 326, 24}, "Nome do produto");
    lancador::RotuloDe(painel, QStringLiteral("Label1"), QStringLiteral("Codigo Produto"), {10, 8, 130, 18}, Edit1);
    lancador::RotuloDe(painel, QStringLiteral("Label2"), QStringLiteral("Nome"), {150, 8, 130, 18}, Edit2);
    BitBtn1 = lancador::BotaoDe(painel, QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"), {10, 56, 130, 28});

    Edit3 = campo("Edit3", {10, 110, 100, 24}, nullptr);
    Edit4 = campo("Edit4", {10, 158, 100, 24}, nullptr);
    lancador::RotuloDe(painel, QStringLiteral("Label3"), QStringLiteral("Fornecedor"), {10, 92, 130, 18}, Edit3);
    lancador::RotuloDe(painel, QStringLiteral("Label4"), QStringLiteral("Cliente"), {10, 140, 130, 18}, Edit4);
    // Labels 5 and 6 have no buddy; they only sit beside Edit3 and Edit4, and codigoOpcional
    // decides what a blank or non-numeric entry becomes.
    lancador::RotuloDe(painel, QStringLiteral("Label5"), QStringLiteral("Deixar em branco para não selecionar"),
                       {118, 112, 300, 18});
    lancador::RotuloDe(painel, QStringLiteral("Label6"), QStringLiteral("Deixar em branco para não selecionar"),
                       {118, 160, 300, 18});

    MaskEdit1 = lancador::CampoData(painel, QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(10, 206, 90, 24);
    MaskEdit2 = lancador::CampoData(painel, QStringLiteral("MaskEdit2"));
    MaskEdit2->setGeometry(124, 206, 90, 24);
    lancador::RotuloDe(painel, QStringLiteral("Label7"), QStringLiteral("Periodo"), {10, 188, 100, 18}, MaskEdit1);
    lancador::RotuloDe(painel, QStringLiteral("Label8"), QStringLiteral("a"), {108, 210, 12, 18});
    ui::NomeAcessivel(MaskEdit2, QStringLiteral("Periodo a"));
    for (QLineEdit* e : {MaskEdit1, MaskEdit2})
        e->setToolTip(QStringLiteral("Periodo para filtro de data"));

    BitBtn2 = lancador::BotaoDe(painel, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), {10, 244, 130, 34});
    BitBtn3 = lancador::BotaoDe(painel, QStringLiteral("BitBtn3"), QStringLiteral("&Sair"), {346, 244, 130, 34},
                                QStringLiteral("Retorna ao menu Principal"));
    // saldo is never shown; after each print it only holds the opening balance as text.
    saldo = new QLabel(this);
    saldo->setObjectName(QStringLiteral("saldo"));
    saldo->setVisible(false);

    // TabProd gets its SQL only in achaProduto, TabEmpresa is opened at the end of the
    // constructor, and TabFicha gets its columns from DeclaraFicha before anything fills it.
    TabProd = new db::Dataset(this);
    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    TabFicha = new db::TabelaMemoria(this);
    DeclaraFicha(*TabFicha);

    // Enter moves focus through the code, the two dates and then the print button; the supplier
    // and client fields are not in this chain.
    ui::OrdemEnter({Edit1, MaskEdit1, MaskEdit2, BitBtn2});
    ui::AoSair(Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, {BitBtn3, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    // The company row is read once here and is reused by every print through DadosEmpresa::De.
    Protegido([this] { TabEmpresa->abre(); });
}

namespace {
// O produto de código exato, lido agora.
bool achaProduto(db::Dataset* tab, const QString& codigo)
{
    // Closing first lets the new SQL and parameter replace the previous lookup; on a match the
    // dataset is left on that row, which callers read with texto().
    tab->fecha();
    tab->defineSql(QStringLiteral("SELECT ID, CODIGO, NOME FROM PRODUTOS WHERE CODIGO = ?"), {codigo});
    tab->abre();
    return !tab->vazio();
}
} // namespace

void TFormFicMov2::Edit1Exit()
{
    // The normalized code is written back before the lookup, so it is the same text that
    // BitBtn2Click later trims and passes to MontaFicha.
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    BitBtn2->setToolTip(lancador::DicaImprimir());
    // An empty code skips the lookup and leaves Edit2 as it was.
    if (Edit1->text().isEmpty())
        return;
    if (achaProduto(TabProd, Edit1->text())) {
        Edit2->setText(TabProd->texto(QStringLiteral("NOME")));
        return;
    }
    // On a miss Edit2 keeps the previous name, and focus returns to Edit1.
    interacao().mensagem(QStringLiteral("        Produto Nao Localizado          "));
    ui::Foco(Edit1);
}

void TFormFicMov2::BitBtn1Click()
{
    {
        // The search dialog lives in its own block, so it is destroyed before its choice, left in
        // sessao::CodigoSelecionado, is looked up.
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    // If that code is not found, both fields stay as they were; focus moves to the first date in
    // either case.
    if (achaProduto(TabProd, sessao::CodigoSelecionado)) {
        Edit1->setText(TabProd->texto(QStringLiteral("CODIGO")));
        Edit2->setText(TabProd->texto(QStringLiteral("NOME")));
    }
    ui::Foco(MaskEdit1);
}

void TFormFicMov2::BitBtn2Click()
{
    // The BotaoOcupado guard covers the whole method, including the early return on a bad date.
    lancador::BotaoOcupado ocupado(BitBtn2);
    // TabFicha is recreated before the dates are checked, so a rejected date leaves no rows from
    // the previous print.
    TabFicha->recria();
    saldos::FiltroFicha filtro;
    filtro.fornecedor = codigoOpcional(Edit3);
    filtro.cliente = codigoOpcional(Edit4);
    // A máscara pede dia, mês e ano; o texto do erro é o da conversão.
    auto le = [](const QLineEdit* campo) {
        const auto d = lancador::LeCampoData(campo);
        if (d)
            return *d;
        throw db::ErroConversao(db::TextoDataInvalida(ui::TextoDaMascara(campo)));
    };
    // Both dates are read before anything is built. The first invalid one stops the print, with
    // the conversion text appended to the message, and focus goes to the first date even when only
    // the second one was wrong.
    QDate inicio, fim;
    try {
        inicio = le(MaskEdit1);
        fim = le(MaskEdit2);
    } catch (const db::ErroConversao& e) {
        interacao().mensagem(QStringLiteral("Erro em uma das datas") + e.texto());
        ui::Foco(MaskEdit1);
        return;
    }
    // The code is trimmed, so surrounding spaces change neither the rows MontaFicha selects nor
    // the title lookup below.
    const QString codigo = Edit1->text().trimmed();
    lancador::SoltaLinhasAoFim solta(*TabFicha);
    // MontaFicha fills the rows and returns the balance before inicio; the report gets this value
    // unrounded and works out the running stock from it.
    const double abertura = MontaFicha(*TabFicha, codigo, inicio, fim, filtro);
    // A caixa mostra o número com todas as casas: arredondado uma vez, em milésimos; a ficha arredonda o seu.
    saldo->setText(db::TextoReal(db::ArredondaMilesimos(abertura)));

    // Um código sem produto: a ficha sai com as linhas do código e sem nome.
    const QString nome = achaProduto(TabProd, codigo) ? TabProd->texto(QStringLiteral("NOME")) : QString();
    // The title shows the dates as typed in the masks, not the parsed QDate values; abertura is
    // the same value shown in saldo before rounding.
    TFormFicQui ficha(*TabFicha, lancador::DadosEmpresa::De(*TabEmpresa), QStringLiteral("PRODUTO  : ") + nome,
                      QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" - ") + MaskEdit2->text(),
                      abertura);
    relatorio::Visualiza(ficha.QuickRep1);
}

void TFormFicMov2::done(int r)
{
    // The tables are closed before QDialog::done, so every path that ends the dialog, Sair
    // included, releases them.
    TabEmpresa->fecha();
    TabProd->fecha();
    TabFicha->fecha();
    QDialog::done(r);
}
