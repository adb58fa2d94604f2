/*
 * Dialog for the inventory report. It takes a date, an optional group and a price basis, records
 * the balances for that date through saldos::GravaInventario, and queries the products with a
 * non-zero ESTGERAL, limited to one CLASSE when a group is chosen. It then previews TFormInvQui
 * over them. The progress bar marks the two steps at 1/3 and 2/3, and the dialog closes with
 * accept after the preview.
 */
#include "UnitInve.h"

#include "Formularios.h"
#include "Lancador.h"
#include "Saldos.h"
#include "UnitInvQui.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormInve::TFormInve(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInve"));
    setWindowTitle(QStringLiteral("Relatorio - Inventario"));
    setFixedSize(420, 330);

    MaskEdit2 = lancador::CampoData(this, QStringLiteral("MaskEdit2"));
    MaskEdit2->setGeometry(8, 28, 90, 24);
    lancador::RotuloDe(this, QStringLiteral("Label2"), QStringLiteral("Data do Inventario"), QRect(8, 8, 200, 18),
                        MaskEdit2);
    ComboBox1 = formularios::ComboGrupo(this, QRect(8, 80, 404, 24), QStringLiteral("Centro de Custo"));
    RadioGroup1 = new lancador::RadioGroup(
        QStringLiteral("RadioGroup1"), QStringLiteral("RadioGroup1"),
        {QStringLiteral("Cusro Medio"), QStringLiteral("Custo Real"), QStringLiteral("Venda")}, this);
    RadioGroup1->setGeometry(8, 114, 200, 88);
    // Radio positions map straight onto the Preco enum, so index 1, Custo Real, is Preco::Custo.
    RadioGroup1->setItemIndex(1);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 210, 404, 54));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 280, 130, 34));
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(282, 280, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));

    TabTipos = formularios::TabTipos(this);
    TabEmpresa = formularios::TabEmpresa(this);
    QProd = new db::Dataset(this);

    ui::OrdemEnter({MaskEdit2, ComboBox1, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    formularios::AbreEmpresaEGrupos(TabEmpresa, TabTipos, ComboBox1);
}

void TFormInve::BitBtn2Click()
{
    const std::optional<QDate> data = lancador::LeCampoData(MaskEdit2);
    // Without a valid date nothing is written and the dialog stays open.
    if (!data) {
        interacao().mensagem(QStringLiteral("   Informar a data      "));
        return;
    }
    lancador::BotaoOcupado ocupado(BitBtn2);
    ProgressBar1->setValue(0);
    // Todo produto recebe o saldo na data, mesmo com um grupo escolhido; só a listagem é do grupo.
    saldos::GravaInventario(*data);
    lancador::AvancaProgresso(ProgressBar1, 1, 3);

    const std::optional<QString> grupo = formularios::GrupoEscolhido(ComboBox1);
    QProd->fecha();
    QProd->defineOrdem({});
    // The class code is bound as a parameter only when a group was chosen. The ordering is cleared
    // while the SQL is replaced and set to CLASSE then NOME only after opening; the group footer
    // needs the rows of each CLASSE to be together.
    QProd->defineSql(QStringLiteral("SELECT * FROM PRODUTOS WHERE ESTGERAL <> 0") +
                         (grupo ? QStringLiteral(" AND CLASSE = ?") : QString()),
                     grupo ? QVariantList{*grupo} : QVariantList{});
    QProd->abre();
    QProd->defineOrdem({QStringLiteral("CLASSE"), QStringLiteral("NOME")});
    // primeiro() puts the cursor on the first row so the report starts from the top.
    QProd->primeiro();
    lancador::AvancaProgresso(ProgressBar1, 2, 3);

    // The date goes to the header as typed, and an index of -1 becomes 0, Preco::Medio.
    TFormInvQui rel(*QProd, lancador::DadosEmpresa::De(*TabEmpresa), MaskEdit2->text(),
                    TFormInvQui::Preco(std::max(0, RadioGroup1->itemIndex())));
    relatorio::Visualiza(rel.QuickRep1);
    accept();
}

void TFormInve::done(int r)
{
    TabTipos->fecha();
    TabEmpresa->fecha();
    QProd->fecha();
    QDialog::done(r);
}
