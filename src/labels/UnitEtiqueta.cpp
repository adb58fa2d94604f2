/*
 * A dialog that prints sheet barcode labels for a range of product codes. The constructor lays out
 * fixed-position widgets, points TabProd at the shared product table from TTabela, declares the
 * in-memory Table1 through DeclaraEtiquetas, and prefills the code range from AbrePorCodigo.
 * Confirm reopens the products, collects the range with ProdutosDaFaixa, fills Table1 through
 * MontaEtiquetas and previews a TFormEtiqBar built over it. The adjust and page-format buttons
 * each run their own modal dialog. done clears the product filter and closes both tables.
 */
#include "UnitEtiqueta.h"

#include "Etiquetas.h"
#include "UnitAjuEti1.h"
#include "UnitEtiqBar.h"
#include "UnitEtiqForm.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "registers/NormalizaCodigo.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormEtiqueta::TFormEtiqueta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEtiqueta"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra"));
    setFixedSize(470, 400);

    QLabel* rotCodigo = ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 16, 16, 50);
    Edit1 = ui::Caixa(this, "Edit1", rotCodigo, 70, 12, 130);
    QLabel* rotA = ui::Rotulo(this, "Label2", QStringLiteral("a"), 210, 16, 14);
    Edit2 = ui::Caixa(this, "Edit2", rotA, 226, 12, 130);
    ui::NomeAcessivel(Edit1, QStringLiteral("Codigo"));
    ui::NomeAcessivel(Edit2, QStringLiteral("a"));

    CheckBox1 = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 46, 400, 22);
    ui::NomeAcessivel(CheckBox1, CheckBox1->text());

    QLabel* rotOpcao = ui::Rotulo(this, "Label3", QStringLiteral("Opção de impressão"), 16, 78, 200);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(16, 96, 160, 24);
    // The item texts are padded to two digits: k=0 gives "01 de cada", k=1 "04 de cada" and k=15
    // "60 de cada". Only the item's index (0 to 15) reaches MontaEtiquetas, not the number shown.
    for (int k = 0; k < 16; ++k)
        ComboBox1->addItem(QStringLiteral("%1 de cada").arg(k == 0 ? 1 : 4 * k, 2, 10, QLatin1Char('0')));
    ComboBox1->setCurrentIndex(0);
    rotOpcao->setBuddy(ComboBox1);
    ui::NomeAcessivel(ComboBox1, rotOpcao->text());

    RadioGroup1 = new lancador::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("| Etiqueta por linha |"),
                                           {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"),
                                            QStringLiteral("3 p/linha"), QStringLiteral("4 p/linha")},
                                           this, 4);
    RadioGroup1->setGeometry(16, 130, 438, 50);

    QLabel* rotEmpresa = ui::Rotulo(this, "Label4", QStringLiteral("| Empresa |"), 16, 190, 200);
    Edit3 = ui::Caixa(this, "Edit3", rotEmpresa, 16, 208, 300);
    ui::LimitaCaracteres(Edit3, 60);
    ui::CaixaAlta(Edit3);

    RadioGroup2 = new lancador::RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("| Tipo de Papel |"),
                                           {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")}, this);
    RadioGroup2->setGeometry(16, 242, 160, 70);
    // Index 0 is Letter. At Confirm, only index 1 (A4) is passed as true to the report.
    RadioGroup2->setItemIndex(0);
    ui::Rotulo(this, "Label5", QStringLiteral("Modelo da Etiqueta"), 196, 256, 250);
    ui::Rotulo(this, "Label6", QStringLiteral("16,93 x 44,45 mm  pimaco 6089"), 196, 276, 250);

    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"), 16, 324, 210, 28);
    BitBtn6 = ui::Botao(this, "BitBtn6", QStringLiteral("Formatar Pagina"), 244, 324, 210, 28);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Retornar"), 16, 360, 210, 30);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Confirmar"), 244, 360, 210, 30);
    // With auto-default off, focusing one of these buttons does not make it the dialog's default,
    // so Enter is not sent to it through QDialog's default-button handling.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn6})
        b->setAutoDefault(false);

    TTabela* t = TTabela::instancia();
    TabProd = t->TabProd;
    Table1 = new db::TabelaMemoria(this);
    DeclaraEtiquetas(*Table1);

    ui::OrdemEnter({Edit1, Edit2, BitBtn2});
    for (QLineEdit* e : {Edit1, Edit2})
        ui::AoSair(e, [e] { e->setText(NormalizaCodigo(e->text())); }, {BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        TFormAjuEti1 ajuste(this);
        interacao().executa(ajuste);
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        TFormEtiqForm pagina(this);
        interacao().executa(pagina);
    });

    // The company name is set before the range prefill. If the prefill is aborted inside
    // Protegido, the name is already in place.
    Edit3->setText(sessao::EmpresaNome);
    Protegido([this] {
        const auto [primeiro, ultimo] = AbrePorCodigo(*TabProd);
        Edit1->setText(primeiro);
        Edit2->setText(ultimo);
    });
    // Index 3 is "4 p/linha", so four labels per line is the starting choice.
    RadioGroup1->setItemIndex(3);
}

void TFormEtiqueta::BitBtn2Click()
{
    lancador::BotaoOcupado ocupado(BitBtn2);
    // Os produtos como estão agora.
    TabProd->reabre();
    const QList<ProdutoEtiqueta> produtos =
        ProdutosDaFaixa(*TabProd, NormalizaCodigo(Edit1->text()), NormalizaCodigo(Edit2->text()));
    const int porLinha = std::max(0, RadioGroup1->itemIndex()) + 1;
    MontaEtiquetas(*Table1, produtos, std::max(0, ComboBox1->currentIndex()), porLinha, CheckBox1->isChecked());
    {
        // The report form lives only in this block, so it is destroyed before the filter is
        // cleared and the dialog is accepted. The company text is cut to 20 characters.
        TFormEtiqBar rel(*Table1, RadioGroup2->itemIndex() == 1, porLinha - 1, db::Corta(Edit3->text(), 20));
        relatorio::Visualiza(rel.QuickRep1);
    }
    TabProd->limpaFiltro();
    accept();
}

// done runs on both accept and reject (Retornar is wired to reject), so every way out clears the
// filter and closes both tables.
void TFormEtiqueta::done(int r)
{
    TabProd->limpaFiltro();
    TabProd->fecha();
    Table1->fecha();
    QDialog::done(r);
}
