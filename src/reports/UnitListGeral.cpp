/*
 * Dialog that picks a product group and a print order, then previews the general product listing.
 * The constructor opens the company and group tables and fills the group combo. Imprimir reloads
 * QProd with the chosen filter and order, builds TFormLGeral over QProd and TabTipos, previews it
 * and accepts. done closes the three datasets however the dialog ends.
 */
#include "UnitListGeral.h"

#include "Formularios.h"
#include "Lancador.h"
#include "UnitLGeral.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

void AbreListagemGeral(db::Dataset& q, const std::optional<QString>& grupo, bool alfabetica)
{
    q.fecha();
    // Clears the sort left from an earlier run before the query is replaced.
    q.defineOrdem({});
    // The group is bound as a parameter only when one was chosen. With none, the query has no
    // WHERE and no parameters, so every product is loaded.
    q.defineSql(QStringLiteral("SELECT CODIGO, NOME, ESTOQUE, CUSTO, CLASSE, FORNECEDOR, VALOR, IMPFISCAL, UNIDADE "
                               "FROM PRODUTOS") +
                    (grupo ? QStringLiteral(" WHERE CLASSE = ?") : QString()),
                grupo ? QVariantList{*grupo} : QVariantList{});
    q.abre();
    // A ordem de texto do programa (acentos com a sua letra), a mesma das outras listagens.
    q.defineOrdem({QStringLiteral("CLASSE"), alfabetica ? QStringLiteral("NOME") : QStringLiteral("CODIGO")});
    // Leaves the cursor on the first row before the report reads the dataset.
    q.primeiro();
}

TFormListGeral::TFormListGeral(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormListGeral"));
    setWindowTitle(QStringLiteral("Listagem Geral dos Produtos"));
    setFixedSize(420, 270);
    ComboBox1 = formularios::ComboGrupo(this, QRect(8, 28, 404, 24), QStringLiteral("Grupo / Família"));
    RadioGroup1 = new lancador::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("| Ordem de Impressao |"),
                                           {QStringLiteral("Codigo"), QStringLiteral("Alfabetica")}, this);
    RadioGroup1->setGeometry(8, 62, 200, 66);
    RadioGroup1->setItemIndex(0);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 138, 404, 54));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 212, 130, 34),
                                 lancador::DicaImprimir());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(282, 212, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));
    QProd = new db::Dataset(this);
    TabTipos = formularios::TabTipos(this);
    TabEmpresa = formularios::TabEmpresa(this);
    // Enter moves from the combo to the Imprimir button.
    ui::OrdemEnter({ComboBox1, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    formularios::AbreEmpresaEGrupos(TabEmpresa, TabTipos, ComboBox1);
}

void TFormListGeral::BitBtn2Click()
{
    // The button stays marked busy until this method returns.
    lancador::BotaoOcupado ocupado(BitBtn2);
    // Radio index 1 is Alfabetica. Index 0, set in the constructor, orders by code.
    AbreListagemGeral(*QProd, formularios::GrupoEscolhido(ComboBox1), RadioGroup1->itemIndex() == 1);
    // rel and its definition live only in this scope. They are previewed while QProd and TabTipos
    // are still open, and those are closed later in done.
    TFormLGeral rel(*QProd, *TabTipos, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
    // accept calls done, which closes the datasets.
    accept();
}

// Every way the dialog ends (accept, reject or Esc) passes through here, so the datasets are
// closed before the base class finishes.
void TFormListGeral::done(int r)
{
    QProd->fecha();
    TabTipos->fecha();
    TabEmpresa->fecha();
    QDialog::done(r);
}
