/*
 * Dialog for the sale price table. The combo picks one group or all of them. Imprimir reopens the
 * group table, loads the products ordered by class and name, previews TFormVenQui and accepts.
 * done closes the three datasets.
 */
#include "UnitVenda.h"

#include "Formularios.h"
#include "Lancador.h"
#include "UnitVenQui.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

void AbreTabelaVenda(db::Dataset& q, const std::optional<QString>& grupo)
{
    q.fecha();
    q.defineOrdem({});
    // With a group chosen, the class filter is bound as a parameter. With none, every product is
    // loaded.
    q.defineSql(QStringLiteral("SELECT CODIGO, NOME, UNIDADE, CONTROLE, ESTOQUE, CUSTO, CLASSE, FORNECEDOR, VALOR, "
                               "ENTRADA, SAIDA, REFERENCIA FROM PRODUTOS") +
                    (grupo ? QStringLiteral(" WHERE CLASSE = ?") : QString()),
                grupo ? QVariantList{*grupo} : QVariantList{});
    q.abre();
    // The order is set after opening. CLASSE first keeps each group contiguous, and NOME orders
    // the rows inside it. This dialog offers no order by code.
    q.defineOrdem({QStringLiteral("CLASSE"), QStringLiteral("NOME")});
    q.primeiro();
}

TFormVenda::TFormVenda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVenda"));
    setWindowTitle(QStringLiteral("Tabela de Venda"));
    setFixedSize(420, 200);
    ComboBox1 = formularios::ComboGrupo(this, QRect(8, 28, 404, 24), QStringLiteral("Centro de Custo"));
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 64, 404, 54));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 140, 130, 34));
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(282, 140, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));
    QProd = new db::Dataset(this);
    TabTipos = formularios::TabTipos(this);
    TabEmpresa = formularios::TabEmpresa(this);
    ui::OrdemEnter({ComboBox1, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    formularios::AbreEmpresaEGrupos(TabEmpresa, TabTipos, ComboBox1);
}

void TFormVenda::BitBtn2Click()
{
    lancador::BotaoOcupado ocupado(BitBtn2);
    // The group table is read again on each print, instead of reusing what the constructor loaded.
    TabTipos->reabre();
    AbreTabelaVenda(*QProd, formularios::GrupoEscolhido(ComboBox1));
    TFormVenQui rel(*QProd, *TabTipos, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
    // accept calls done, which closes QProd, TabTipos and TabEmpresa after the preview.
    accept();
}

// Runs on accept and on reject alike.
void TFormVenda::done(int r)
{
    QProd->fecha();
    TabTipos->fecha();
    TabEmpresa->fecha();
    QDialog::done(r);
}
