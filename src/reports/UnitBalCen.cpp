/*
 * Dialog that asks for a period, a cost center and a value kind, fills the in-memory table
 * TabCenCusto through MontaBalCentro and previews it as a TFormBalCenQui report. The constructor
 * builds the widgets and opens EMPRESA and GENERO, the latter to fill the combo. BitBtn2Click
 * reopens TIPOS, rebuilds the table and hands it, TIPOS and the company data to the report. done
 * closes all three datasets. TabCenCusto is recreated on every click, so each report reads only
 * the rows of its own run.
 */
#include "UnitBalCen.h"

#include "Balancetes.h"
#include "Lancador.h"
#include "UnitBalCenQui.h"
#include "db/Conversao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormBalCen::TFormBalCen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBalCen"));
    setWindowTitle(QStringLiteral("Relatorio por Centro de Custo (Saida)"));
    setFixedSize(470, 310);

    // CamposPeriodo creates both date fields and fills MaskEdit1 and MaskEdit2, so it must run
    // before anything below that uses those pointers, such as OrdemEnter.
    lancador::CamposPeriodo(this, MaskEdit1, MaskEdit2, 8, 8);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The combo is editable so a code can be typed, but NoInsert keeps typed text out of the list;
    // BitBtn2Click reads only the leading 6-character code.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(8, 76, 454, 24);
    lancador::RotuloDe(this, QStringLiteral("Label3"), QStringLiteral("Centro de Custo"), {8, 58, 200, 18}, ComboBox1);

    RadioGroup4 = new lancador::RadioGroup(
        QStringLiteral("RadioGroup4"), QStringLiteral("| Usar valores |"),
        {QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda"), QStringLiteral("Cusro medio")}, this);
    RadioGroup4->setGeometry(8, 108, 170, 88);
    // BitBtn2Click casts the checked index straight to ValorUsado, so these three options must
    // stay in that enum's order.
    RadioGroup4->setItemIndex(int(ValorUsado::Custo));

    ProgressBar1 = lancador::GrupoProgresso(this, {8, 200, 454, 54});
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), {8, 264, 130, 34},
                                lancador::DicaImprimir());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), {332, 264, 130, 34},
                                QStringLiteral("Retornar ao menu principal"));

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    TabGenero = new db::Dataset(this);
    TabGenero->defineTabela(QStringLiteral("GENERO"));
    TabTipos = new db::Dataset(this);
    TabTipos->defineTabela(QStringLiteral("TIPOS"));
    TabCenCusto = new db::TabelaMemoria(this);
    DeclaraBalCentro(*TabCenCusto);

    ui::OrdemEnter({MaskEdit1, MaskEdit2, ComboBox1, BitBtn2});
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TabEmpresa->abre();
        TabGenero->abre();
        lancador::PreencheCombo(ComboBox1, QString(), *TabGenero, QStringLiteral("CODIGO"), QStringLiteral("GENERO"),
                                QStringLiteral("000000"), QStringLiteral("  -  "));
    });
}

void TFormBalCen::BitBtn2Click()
{
    // TIPOS is reread on each run so the group names printed in the report match the table as it
    // is now.
    TabTipos->reabre();
    // The table is emptied before the dates are checked, so a rejected date leaves no rows from an
    // earlier run.
    TabCenCusto->recria();
    const auto inicio = lancador::LeCampoData(MaskEdit1);
    const auto fim = lancador::LeCampoData(MaskEdit2);
    // Sem mensagem própria para a data errada; a data pela metade tem a comum.
    if (!inicio || !fim) {
        ui::RecusaDataIncompleta({MaskEdit1, MaskEdit2});
        return;
    }
    // The button stays busy until this method returns, which includes the whole preview.
    lancador::BotaoOcupado ocupado(BitBtn2);
    ProgressBar1->setValue(0);
    // "000000" escolhe todos os centros; um texto que não é número também.
    const QString escolha = lancador::CodigoEscolhido(ComboBox1, 6).trimmed();
    bool ok = false;
    const int centro = db::LeInteiro(escolha, &ok);
    const bool todos = escolha == QStringLiteral("000000") || !ok;
    // std::max turns an index of -1 (nothing checked) into 0, Custo.
    const auto valor = ValorUsado(std::max(0, RadioGroup4->itemIndex()));
    lancador::SoltaLinhasAoFim solta(*TabCenCusto);
    MontaBalCentro(*TabCenCusto, *inicio, *fim, todos ? std::nullopt : std::optional<int>(centro), valor,
                   [this](qint64 n, qint64 total) { lancador::AvancaProgresso(ProgressBar1, n, total); });

    TFormBalCenQui rel(*TabCenCusto, *TabTipos, lancador::DadosEmpresa::De(*TabEmpresa), ComboBox1->currentText());
    const QString periodo =
        QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text();
    rel.QuickRep1.defineTexto(TFormBalCenQui::QRLabelPeriodo1, periodo);
    rel.QuickRep1.defineTexto(TFormBalCenQui::QRLabelPeriodo2, periodo);
    const QString titulos[] = {QStringLiteral("Custo"), QStringLiteral("Venda"), QStringLiteral("Medio")};
    // The titles are indexed by the same ValorUsado value, so their order must follow the radio
    // options.
    rel.QuickRep1.defineTexto(TFormBalCenQui::QRLabelValor, titulos[int(valor)]);
    relatorio::Visualiza(rel.QuickRep1);
}

// Closes the datasets on any way out (accept, reject or Escape) before the base class finishes
// closing the dialog.
void TFormBalCen::done(int r)
{
    TabTipos->fecha();
    TabEmpresa->fecha();
    TabGenero->fecha();
    QDialog::done(r);
}
