/*
 * Dialog for the small labels over a code range. It opens the product table ordered by code and
 * fills the range boxes with the first and last codes. Confirmar normalises the range, builds five
 * products per row in the in-memory table with MontaSimples, and previews TFormEtiqSimpQui on
 * Letter or A4 paper. The adjustment button opens TFormAjuEti2 for etiqueta2.INI. Every close goes
 * through done, which clears the filter and closes both tables.
 */
#include "UnitEtiqsimples.h"

#include "Etiquetas.h"
#include "UnitAjuEti2.h"
#include "UnitEtiqSimpQui.h"
#include "data/UnitTabela.h"
#include "registers/NormalizaCodigo.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormEtiqsimples::TFormEtiqsimples(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEtiqsimples"));
    setWindowTitle(QStringLiteral(".: Etiquetas Simples"));
    setFixedSize(440, 270);

    QLabel* rotCodigo = ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 16, 46, 50);
    Edit1 = ui::Caixa(this, "Edit1", rotCodigo, 70, 42, 130);
    QLabel* rotA = ui::Rotulo(this, "Label2", QStringLiteral("a"), 210, 46, 14);
    Edit2 = ui::Caixa(this, "Edit2", rotA, 226, 42, 130);
    SpeedButton1 =
        ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_FileDialogContentsView, QStringLiteral("Localizar"), 70, 10);
    SpeedButton2 =
        ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_FileDialogContentsView, QStringLiteral("Localizar"), 226, 10);

    // Item 0 is Letter and item 1 is A4, so itemIndex() == 1 is what selects A4 when the report is
    // built.
    RadioGroup2 = new lancador::RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("| Tipo de Papel |"),
                                           {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")}, this);
    RadioGroup2->setGeometry(16, 80, 160, 70);
    RadioGroup2->setItemIndex(0);
    ui::Rotulo(this, "Label3", QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2"), 190, 104, 240);

    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"), 16, 164, 388, 28);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Retornar"), 16, 210, 180, 34);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Confirmar"), 224, 210, 180, 34);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    TabProd = TTabela::instancia()->TabProd;
    Table1 = new db::TabelaMemoria(this);
    DeclaraEtiquetas(*Table1);

    ui::OrdemEnter({Edit1, Edit2, BitBtn2});
    for (QLineEdit* e : {Edit1, Edit2})
        ui::AoSair(e, [e] { e->setText(NormalizaCodigo(e->text())); }, {BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    // The report reads etiqueta2.INI when it is created, so values saved here take effect on the
    // next Confirmar.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        TFormAjuEti2 ajuste(this);
        interacao().executa(ajuste);
    });

    Protegido([this] {
        // Starts with the whole table as the range, from its first code to its last.
        const auto [primeiro, ultimo] = AbrePorCodigo(*TabProd);
        Edit1->setText(primeiro);
        Edit2->setText(ultimo);
    });
}

void TFormEtiqsimples::BitBtn2Click()
{
    // Keeps BitBtn2 marked busy while the labels are built and previewed.
    lancador::BotaoOcupado ocupado(BitBtn2);
    TabProd->reabre();
    // ProdutosDaFaixa compares codes as text and leaves its filter and order on TabProd. The
    // filter is cleared afterwards and again in done.
    MontaSimples(*Table1, ProdutosDaFaixa(*TabProd, NormalizaCodigo(Edit1->text()), NormalizaCodigo(Edit2->text())));
    {
        TFormEtiqSimpQui rel(*Table1, RadioGroup2->itemIndex() == 1);
        relatorio::Visualiza(rel.QuickRep1);
    }
    TabProd->limpaFiltro();
    accept();
}

// accept, reject and closing the window all end here, so the filter is cleared and both tables
// closed whichever way the dialog closes.
void TFormEtiqsimples::done(int r)
{
    TabProd->limpaFiltro();
    TabProd->fecha();
    Table1->fecha();
    QDialog::done(r);
}
