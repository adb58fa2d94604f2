/*
 * Dialog that asks for a date range and loads compras::ResumoDePedidos into the in-memory table
 * TabFiltro. It then previews the table with TFormImpRelPed, together with the company data and a
 * caption naming the period.
 */
#include "UnitRelPedComp.h"

#include "Compras.h"
#include "UnitImpRelPed.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormRelPedComp::TFormRelPedComp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRelPedComp"));
    setWindowTitle(QStringLiteral(": RESUMO DE PEDIDO DE COMPRA :"));
    setFixedSize(330, 130);

    QLabel* periodo = ui::Rotulo(this, "Label1", QStringLiteral("Periodo"), 10, 12, 80);
    MaskEdit1 = lancador::CampoData(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(10, 30, 90, 24);
    periodo->setBuddy(MaskEdit1);
    ui::NomeAcessivel(MaskEdit1, periodo->text());
    QLabel* a = ui::Rotulo(this, "Label2", QStringLiteral("a"), 110, 34, 14);
    MaskEdit2 = lancador::CampoData(this, QStringLiteral("MaskEdit2"));
    MaskEdit2->setGeometry(126, 30, 90, 24);
    a->setBuddy(MaskEdit2);
    ui::NomeAcessivel(MaskEdit2, a->text());
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Imprimir"), 10, 84, 110, 32);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Retornar"), 210, 84, 110, 32);
    BitBtn1->setToolTip(lancador::DicaImprimir());

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->setObjectName(QStringLiteral("TabEmpresa"));
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    // The column order Data, Fornecedor, Valor, Prazo, Vencimento must match the order of values
    // passed to acrescenta in BitBtn1Click.
    TabFiltro = new db::TabelaMemoria(this);
    TabFiltro->setObjectName(QStringLiteral("TabFiltro"));
    TabFiltro->campo(QStringLiteral("Data"), db::Tipo::Data)
        .campo(QStringLiteral("Fornecedor"), db::Tipo::Texto, 30)
        .campo(QStringLiteral("Valor"), db::Tipo::Real)
        .campo(QStringLiteral("Prazo"), db::Tipo::Texto, 10)
        .campo(QStringLiteral("Vencimento"), db::Tipo::Data);

    ui::OrdemEnter({MaskEdit1, MaskEdit2, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    // Retornar closes directly, without Protegido.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    BitBtn1->setFocus();
}

void TFormRelPedComp::BitBtn1Click()
{
    // Scoped guard that stays alive for the whole click, including the preview.
    lancador::BotaoOcupado ocupado(BitBtn1);
    TabEmpresa->reabre();
    // The table is rebuilt before the dates are checked, so an earlier result is discarded even
    // when the dates are bad.
    TabFiltro->recria();
    const auto de = lancador::LeCampoData(MaskEdit1);
    const auto ate = lancador::LeCampoData(MaskEdit2);
    // If either date fails to parse, the user is warned and no report is produced.
    if (!de || !ate) {
        interacao().mensagem(QStringLiteral(" Preencha a data corretamente   "));
        return;
    }
    for (const compras::LinhaResumo& l : compras::ResumoDePedidos(*de, *ate))
        TabFiltro->acrescenta({l.data.isValid() ? QVariant(l.data) : QVariant(), l.fornecedor, l.valor, l.prazo,
                               l.vencimento.isValid() ? QVariant(l.vencimento) : QVariant()});
    TabFiltro->primeiro();
    TFormImpRelPed rel(*TabFiltro, lancador::DadosEmpresa::De(*TabEmpresa),
                       QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text());
    relatorio::Visualiza(rel.QuickRep1);
}
