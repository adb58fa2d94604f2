/*
 * Dialog that asks for a period, a client and a value kind, fills TabCenCusto through
 * MontaBalCliente and previews it as a TFormBalCliQui report. The constructor builds the widgets,
 * opens CLIENTES to fill the combo and opens EMPRESA. BitBtn2Click checks the dates, rebuilds the
 * table and passes the value title, the client text and the period to the report by label name.
 * done closes both datasets.
 */
#include "UnitBalCli.h"

#include "Balancetes.h"
#include "Lancador.h"
#include "UnitBalCliQui.h"
#include "db/Conversao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormBalCli::TFormBalCli(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBalCli"));
    setWindowTitle(QStringLiteral("Balancete por Cliente (Saida)"));
    setFixedSize(470, 310);

    lancador::CamposPeriodo(this, MaskEdit1, MaskEdit2, 8, 8);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(8, 76, 454, 24);
    lancador::RotuloDe(this, QStringLiteral("Label3"), QStringLiteral("Clientes"), {8, 58, 200, 18}, ComboBox1);

    RadioGroup1 = new lancador::RadioGroup(
        QStringLiteral("RadioGroup1"), QStringLiteral("| Selecione |"),
        {QStringLiteral("Valor Custo"), QStringLiteral("Valor Venda"), QStringLiteral("Valor C Medio")}, this);
    RadioGroup1->setGeometry(8, 108, 170, 88);
    // BitBtn2Click casts the checked index to ValorUsado, so these options must keep that enum's
    // order.
    RadioGroup1->setItemIndex(int(ValorUsado::Custo));

    ProgressBar1 = lancador::GrupoProgresso(this, {8, 200, 454, 54});
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), {8, 264, 130, 34},
                                lancador::DicaImprimir());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), {332, 264, 130, 34},
                                QStringLiteral("Retornar ao menu principal"));

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    TabCliente = new db::Dataset(this);
    TabCliente->defineTabela(QStringLiteral("CLIENTES"));
    // Clients are sorted by CODIGO and then ID, so the combo lists them in code order.
    TabCliente->defineSql(QStringLiteral("SELECT ID, CODIGO, NOME FROM CLIENTES ORDER BY CODIGO, ID"));
    TabCenCusto = new db::TabelaMemoria(this);
    DeclaraBalCliente(*TabCenCusto);

    ui::OrdemEnter({MaskEdit1, MaskEdit2, ComboBox1, BitBtn2});
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TabCliente->abre();
        lancador::PreencheCombo(ComboBox1, QString(), *TabCliente, QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                QStringLiteral("000000"), QStringLiteral("  -  "), 20);
        TabEmpresa->abre();
    });
}

void TFormBalCli::BitBtn2Click()
{
    const auto inicio = lancador::LeCampoData(MaskEdit1);
    const auto fim = lancador::LeCampoData(MaskEdit2);
    // The table is emptied before the date check, so a rejected date leaves no rows from an
    // earlier run.
    TabCenCusto->recria();
    // Sem mensagem própria para a data errada; a data pela metade tem a comum.
    if (!inicio || !fim) {
        ui::RecusaDataIncompleta({MaskEdit1, MaskEdit2});
        return;
    }
    lancador::BotaoOcupado ocupado(BitBtn2);
    bool ok = false;
    // There is no separate test for "000000" here. Any code that parses becomes a client filter,
    // and only text that does not parse means all clients.
    const int cliente = db::LeInteiro(lancador::CodigoEscolhido(ComboBox1, 6), &ok);
    // An index of -1 (nothing checked) becomes 0, Custo.
    const auto valor = ValorUsado(std::max(0, RadioGroup1->itemIndex()));
    lancador::SoltaLinhasAoFim solta(*TabCenCusto);
    MontaBalCliente(*TabCenCusto, *inicio, *fim, ok ? std::optional<int>(cliente) : std::nullopt, valor);

    TFormBalCliQui rel(*TabCenCusto, lancador::DadosEmpresa::De(*TabEmpresa));
    // The titles are indexed by ValorUsado, so their order must follow the radio options.
    const QString titulos[] = {QStringLiteral("CUSTO"), QStringLiteral("VALOR"), QStringLiteral("MEDIO")};
    rel.QuickRep1.defineTexto(TFormBalCliQui::QRLabelValor, titulos[int(valor)]);
    rel.QuickRep1.defineTexto(TFormBalCliQui::QRLabelCliente, ComboBox1->currentText());
    // The period is built from the raw field texts, not from the parsed dates.
    rel.QuickRep1.defineTexto(TFormBalCliQui::QRLabelPeriodo, QStringLiteral("Periodo de ") + MaskEdit1->text() +
                                                                  QStringLiteral(" a ") + MaskEdit2->text());
    relatorio::Visualiza(rel.QuickRep1);
}

// Closes both datasets on accept, reject or Escape before the base class closes the dialog.
void TFormBalCli::done(int r)
{
    TabEmpresa->fecha();
    TabCliente->fecha();
    QDialog::done(r);
}
