/*
 * Asks for a period and a supplier, builds the balance per supplier in an in-memory table and
 * shows it with TFormBalFor. The supplier and company tables belong to the shared TTabela
 * instance, so each use opens them only when they are closed. done closes the supplier table
 * again. The product query is prepared and opened once with the dialog, then reopened before each
 * report.
 */
#include "UnitEstFor.h"

#include "Balancetes.h"
#include "Lancador.h"
#include "PosicaoEstoque.h"
#include "UnitBalFor.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormEstFor::TFormEstFor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEstFor"));
    setWindowTitle(QStringLiteral("Estoque por Fornecedor"));
    setFixedSize(470, 330);

    auto* faixa = new QFrame(this);
    faixa->setObjectName(QStringLiteral("Panel1"));
    faixa->setFrameShape(QFrame::StyledPanel);
    faixa->setGeometry(0, 0, 470, 50);
    auto* marca =
        lancador::RotuloDe(faixa, QStringLiteral("Label4"), QStringLiteral("Tarquen Informática"), {12, 6, 300, 20});
    QFont negrito = marca->font();
    negrito.setBold(true);
    marca->setFont(negrito);
    lancador::RotuloDe(faixa, QStringLiteral("Label5"), QStringLiteral("Sistema Tarquen"), {12, 26, 300, 18});

    lancador::CamposPeriodo(this, MaskEdit1, MaskEdit2, 8, 60);
    MaskEdit3 = lancador::CampoData(this, QStringLiteral("MaskEdit3"));
    MaskEdit3->setVisible(false);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable so the user can type to search, but NoInsert keeps typed text out of the list.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(8, 128, 454, 24);
    lancador::RotuloDe(this, QStringLiteral("Label3"), QStringLiteral("Fornecedores"), {8, 110, 200, 18}, ComboBox1);

    ProgressBar1 = lancador::GrupoProgresso(this, {8, 164, 454, 54});
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), {8, 280, 130, 34},
                                lancador::DicaImprimir());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), {332, 280, 130, 34},
                                QStringLiteral("Retornar ao menu principal"));

    QProd = new db::Dataset(this);
    // O catálogo inteiro, relido a cada relatório só no que mudou.
    PreparaProdutos(*QProd);
    TabBalancete = new db::TabelaMemoria(this);
    DeclaraBalFornecedor(*TabBalancete);

    ui::OrdemEnter({MaskEdit1, MaskEdit2, ComboBox1, BitBtn2});
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TTabela& t = *TTabela::instancia();
        t.TabForne->reabre();
        QProd->abre();
        lancador::PreencheCombo(ComboBox1, QStringLiteral("00000 - Todos"), *t.TabForne, QStringLiteral("CODIGO"),
                                QStringLiteral("NOME"), QStringLiteral("00000"), QStringLiteral(" - "));
    });
}

void TFormEstFor::BitBtn2Click()
{
    // If a date field yields no date, the click stops here with a message, before anything is
    // built.
    const auto inicio = lancador::LeCampoData(MaskEdit1);
    if (!inicio) {
        interacao().mensagem(QStringLiteral("  Falta a a data inicial..   "));
        return;
    }
    const auto fim = lancador::LeCampoData(MaskEdit2);
    if (!fim) {
        interacao().mensagem(QStringLiteral("  Falta a a data final..   "));
        return;
    }
    {
        // The inner block releases BotaoOcupado before accept, so the button is restored first.
        lancador::BotaoOcupado ocupado(BitBtn2);
        ProgressBar1->setValue(0);
        // "00000" é todos; um texto que não é número também.
        bool ok = false;
        // The first five characters of the choice are read as a number, so 00123 - ... gives 123;
        // 0 is passed on to mean all suppliers.
        const int fornecedor = db::LeInteiro(lancador::CodigoEscolhido(ComboBox1, 5), &ok);
        MaskEdit3->setText(db::TextoData(inicio->addDays(-1)));
        TTabela& t = *TTabela::instancia();
        // done closes this shared table, so it can already be closed when a later dialog prints.
        if (!t.TabForne->ativo())
            t.TabForne->abre();
        QProd->reabre();
        MontaBalFornecedor(*TabBalancete, *QProd, *t.TabForne, *inicio, *fim, ok ? fornecedor : 0,
                           [this](qint64 n, qint64 total) { lancador::AvancaProgresso(ProgressBar1, n, total); });
        if (!t.TabEmpresa->ativo())
            t.TabEmpresa->abre();
        TFormBalFor bal(*TabBalancete, lancador::DadosEmpresa::De(*t.TabEmpresa));
        relatorio::Visualiza(bal.QuickRep1);
    }
    accept();
}

void TFormEstFor::done(int r)
{
    // Also closes the shared supplier table; the constructor reopens it the next time the dialog
    // is built.
    TTabela& t = *TTabela::instancia();
    t.TabForne->fecha();
    QProd->fecha();
    TabBalancete->fecha();
    QDialog::done(r);
}
