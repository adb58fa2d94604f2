/*
 * Dialog for the products-by-expiry report. The user types a date, and Imprimir first records the
 * stock for that date through saldos::GravaEstoqueValidade. It then selects the products with
 * nonzero stock whose VALIDADE lies between saldos::InicioSaldos and that date, ordered by class.
 * Finally it shows or prints TFormDatValidQ, advancing the progress bar in two steps.
 */
#include "UnitdatValid.h"

#include "Formularios.h"
#include "Lancador.h"
#include "Saldos.h"
#include "UnitDatValidQ.h"
#include "db/Conversao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormDatValid::TFormDatValid(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDatValid"));
    setWindowTitle(QStringLiteral("Relatório de Produto por data de validade"));
    setFixedSize(400, 210);

    MaskEdit1 = lancador::CampoData(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(8, 28, 90, 24);
    lancador::RotuloDe(this, QStringLiteral("Label1"), QStringLiteral("Data para verificação"), QRect(8, 8, 200, 18),
                        MaskEdit1);
    RadioGroup1 = lancador::GrupoOpcao(this);
    RadioGroup1->setGeometry(220, 8, 172, 66);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 96, 384, 20), QString());
    BitBtn1 = lancador::BotaoDe(this, QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"), QRect(8, 150, 130, 34));
    BitBtn2 =
        lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), QRect(262, 150, 130, 34));

    QProd = new db::Dataset(this);
    TabEmpresa = formularios::TabEmpresa(this);

    ui::OrdemEnter({MaskEdit1, BitBtn1});
    formularios::LigaBotoes(this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    // The date field starts with today's date.
    MaskEdit1->setText(db::TextoData(db::Hoje()));
    // Only TabEmpresa is opened here. QProd is filled later, in BitBtn1Click.
    Protegido([this] { TabEmpresa->abre(); });
}

void TFormDatValid::BitBtn1Click()
{
    const std::optional<QDate> data = lancador::LeCampoData(MaskEdit1);
    // Sem mensagem própria para a data errada; a data pela metade tem a comum.
    if (!data) {
        ui::RecusaDataIncompleta({MaskEdit1});
        return;
    }
    lancador::BotaoOcupado ocupado(BitBtn1);
    ProgressBar1->setValue(0);
    // Runs before the query below reads PRODUTOS.
    saldos::GravaEstoqueValidade(*data);
    // Step 1 of 2.
    lancador::AvancaProgresso(ProgressBar1, 1, 2);
    QProd->fecha();
    // BETWEEN includes both ends, so a product that expires exactly on the typed date is listed.
    // Products with zero stock are left out.
    QProd->defineSql(QStringLiteral("SELECT CODIGO, ESTOQUE, CONTROLE, UNIDADE, NOME, SAIDA, ENTRADA, COR, NUMERO, "
                                    "CUSTO, CLASSE, FORNECEDOR, VALOR, VALIDADE FROM PRODUTOS "
                                    "WHERE ESTOQUE <> 0 AND VALIDADE BETWEEN ? AND ? ORDER BY CLASSE"),
                     {saldos::InicioSaldos, *data});
    QProd->abre();
    lancador::AvancaProgresso(ProgressBar1, 2, 2);
    TFormDatValidQ rel(*QProd, lancador::DadosEmpresa::De(*TabEmpresa));
    // Prints directly when the option chosen is OpcaoImpressora, and otherwise shows the report on
    // screen.
    lancador::MostraOuImprime(rel.QuickRep1, RadioGroup1->itemIndex() == lancador::OpcaoImpressora);
    accept();
}

// Closes QProd and TabEmpresa however the dialog ends.
void TFormDatValid::done(int r)
{
    QProd->fecha();
    TabEmpresa->fecha();
    QDialog::done(r);
}
