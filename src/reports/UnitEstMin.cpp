/*
 * Lists each product's overall stock balance with its minimum and cost, by class. MontaEstMin runs
 * on each print click: it rereads the product columns, joins them with the total of all movement
 * and fills the in-memory table declared once in the constructor. TFormMinQui then prints that
 * table. The date field is checked but does not change the list.
 */
#include "UnitEstMin.h"

#include "Formularios.h"
#include "Lancador.h"
#include "Saldos.h"
#include "UnitMinQui.h"
#include "db/Conversao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

// MontaEstMin appends values by position, so the field order here and there must match.
void DeclaraEstMin(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("CLASSE"), Tipo::Texto, 14)
        .campo(QStringLiteral("codigo"), Tipo::Texto, 14)
        .campo(QStringLiteral("nome"), Tipo::Texto, 35)
        .campo(QStringLiteral("unidade"), Tipo::Texto, 2)
        .campo(QStringLiteral("estgeral"), Tipo::Real)
        .campo(QStringLiteral("minimo"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real);
}

void MontaEstMin(db::TabelaMemoria& t, db::Dataset& qProd)
{
    // The table is emptied and unsorted first; the CLASSE order is set once all rows are in, so
    // the report receives the rows of each class together.
    t.defineOrdem({});
    t.recria();
    qProd.fecha();
    qProd.defineSql(QStringLiteral("SELECT CODIGO, CLASSE, NOME, UNIDADE, MINIMO, CUSTO FROM PRODUTOS"));
    qProd.abre();
    // MovimentoTotal takes movement with no date bounds. The callback receives the product's row p
    // in qProd and its balance.
    saldos::JuntaProdutos(saldos::MovimentoTotal(), qProd, [&](const saldos::Movimento&, int p, double saldo) {
        auto campo = [&](const char* nome) { return qProd.valorCru(p, QString::fromLatin1(nome)); };
        // O saldo sai com todas as casas do número: arredondado uma vez, em milésimos.
        t.acrescenta({campo("CLASSE"), campo("CODIGO"), campo("NOME"), campo("UNIDADE"), db::ArredondaMilesimos(saldo),
                      campo("MINIMO"), campo("CUSTO")});
    });
    t.defineOrdem({QStringLiteral("CLASSE")});
    t.primeiro();
}

TFormEstMin::TFormEstMin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEstMin"));
    setWindowTitle(QStringLiteral("Listagem de Estoque Minimo"));
    setFixedSize(400, 200);

    MaskEdit1 = lancador::CampoData(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(8, 28, 90, 24);
    lancador::RotuloDe(this, QStringLiteral("Label1"), QStringLiteral("Data"), QRect(8, 8, 100, 18), MaskEdit1);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 64, 384, 54));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 140, 130, 34));
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(262, 140, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));

    QProd = new db::Dataset(this);
    TabEmpresa = formularios::TabEmpresa(this);
    TabProd = new db::TabelaMemoria(this);
    DeclaraEstMin(*TabProd);

    ui::OrdemEnter({MaskEdit1, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    // Only the company table is opened with the dialog; MontaEstMin opens the product query on
    // each click.
    Protegido([this] { TabEmpresa->abre(); });
}

void TFormEstMin::BitBtn2Click()
{
    // A listagem não usa a data, mas nenhuma caixa de data aceita o ano pela metade.
    if (ui::RecusaDataIncompleta({MaskEdit1}))
        return;
    lancador::BotaoOcupado ocupado(BitBtn2);
    ProgressBar1->setValue(0);
    MontaEstMin(*TabProd, *QProd);
    // No progress is reported while the table is built, so the bar goes straight from 0 to 100.
    ProgressBar1->setValue(100);
    TFormMinQui rel(*TabProd, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
    accept();
}

void TFormEstMin::done(int r)
{
    // All three datasets are closed whenever the dialog ends, by accept or by reject.
    QProd->fecha();
    TabEmpresa->fecha();
    TabProd->fecha();
    QDialog::done(r);
}
