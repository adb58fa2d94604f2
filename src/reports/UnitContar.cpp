/*
 * Lets the user pick a class, a balance filter and an order. It then fills an in-memory table with
 * each product and its stock balance from the start of the balances up to today, and shows the
 * result as the counting sheet. DeclaraContar defines the table once, in the constructor. Each
 * print click runs MontaContar to rebuild the rows and then hands them to TFormConQui. The
 * datasets are created with the dialog and closed in done.
 */
#include "UnitContar.h"

#include "Formularios.h"
#include "Lancador.h"
#include "Saldos.h"
#include "UnitConQui.h"
#include "db/Conversao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

// MontaContar appends values by position, so any field added or moved here must be matched in the
// same place there.
void DeclaraContar(db::TabelaMemoria& t)
{
    using db::Tipo;
    t.campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("REFERENCIA"), Tipo::Texto, 14)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 35)
        .campo(QStringLiteral("COR"), Tipo::Texto, 15)
        .campo(QStringLiteral("NUMERO"), Tipo::Texto, 5)
        .campo(QStringLiteral("ESTOQUE"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("CLASSE"), Tipo::Texto, 10)
        .campo(QStringLiteral("MINIMO"), Tipo::Real)
        .campo(QStringLiteral("INDEX"), Tipo::Texto, 40)
        .campo(QStringLiteral("LOCACAO"), Tipo::Texto, 7)
        .campo(QStringLiteral("UNIDADE"), Tipo::Texto, 3)
        .campo(QStringLiteral("FORNECEDOR"), Tipo::Inteiro);
}

void MontaContar(db::TabelaMemoria& t, db::Dataset& qProd, const std::optional<QString>& grupo, OrdemContar ordem,
                 bool somenteComSaldo)
{
    // The table is emptied and unsorted first; the INDEX order is applied only once all rows are
    // in.
    t.defineOrdem({});
    t.recria();
    qProd.fecha();
    qProd.defineSql(QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, COR, CUSTO, CLASSE, MINIMO, LOCACAO, UNIDADE, "
                                   "FORNECEDOR FROM PRODUTOS"));
    qProd.abre();
    // De 01/01/2001 até hoje: o saldo anterior ao período é zero.
    saldos::JuntaProdutos(
        saldos::MovimentoPeriodo(saldos::InicioSaldos, db::Hoje()), qProd,
        [&](const saldos::Movimento&, int p, double saldo) {
            auto campo = [&](const char* nome) { return qProd.valorCru(p, QString::fromLatin1(nome)); };
            const QString classe = campo("CLASSE").toString();
            // A chosen class that differs from the row's class drops the product. With the balance
            // filter on, a balance that rounds to 0.000 is dropped too: 0.0004 goes, while 0.0006
            // stays because it rounds to 0.001.
            if ((grupo && *grupo != classe) || (somenteComSaldo && db::ArredondaMilesimos(saldo) == 0))
                return;
            const QString codigo = campo("CODIGO").toString();
            // INDEX starts with the class so that rows of one class stay together for the report's
            // class groups; the name or the code follows. For example, class TINTAS with code 0042
            // gives TINTAS0042. The key is cut to 40 characters to fit the field.
            const QString chave = classe + (ordem == OrdemContar::Alfabetica ? campo("NOME").toString() : codigo);
            // NUMERO stays empty, and ESTOQUE gets the balance unrounded.
            t.acrescenta({codigo, campo("REFERENCIA"), campo("NOME"), campo("COR"), QVariant(), saldo, campo("CUSTO"),
                          classe, campo("MINIMO"), db::Corta(chave, 40), campo("LOCACAO"), campo("UNIDADE"),
                          campo("FORNECEDOR")});
        });
    t.defineOrdem({QStringLiteral("INDEX")});
    t.primeiro();
}

TFormContar::TFormContar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormContar"));
    setWindowTitle(QStringLiteral("Listagem para Contar Estoque"));
    setFixedSize(420, 290);

    ComboBox1 = formularios::ComboGrupo(this, QRect(8, 28, 404, 24), QStringLiteral("Grupo/Familia"));
    RadioGroup4 = new lancador::RadioGroup(QStringLiteral("RadioGroup4"), QStringLiteral("| Filtros |"),
                                           {QStringLiteral("Somente com saldos"), QStringLiteral("Todos")}, this);
    RadioGroup4->setGeometry(8, 62, 196, 66);
    RadioGroup4->setItemIndex(1);
    RadioGroup1 = new lancador::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("| Ordem de Impressao |"),
                                           {QStringLiteral("Codigo"), QStringLiteral("Alfabetica")}, this);
    RadioGroup1->setGeometry(216, 62, 196, 66);
    RadioGroup1->setItemIndex(0);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 138, 404, 54));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 236, 130, 34));
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(282, 236, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));

    QProd = new db::Dataset(this);
    TabTipos = formularios::TabTipos(this);
    TabEmpresa = formularios::TabEmpresa(this);
    rela = new db::TabelaMemoria(this);
    DeclaraContar(*rela);

    ui::OrdemEnter({ComboBox1, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    formularios::AbreEmpresaEGrupos(TabEmpresa, TabTipos, ComboBox1);
}

void TFormContar::BitBtn2Click()
{
    lancador::BotaoOcupado ocupado(BitBtn2);
    ProgressBar1->setValue(0);
    // itemIndex can be -1 when nothing is selected, and max maps that to Codigo. Filter index 0 is
    // Somente com saldos.
    MontaContar(*rela, *QProd, formularios::GrupoEscolhido(ComboBox1),
                OrdemContar(std::max(0, RadioGroup1->itemIndex())), RadioGroup4->itemIndex() == 0);
    // MontaContar reports no progress, so the bar only jumps from 0 to 100.
    ProgressBar1->setValue(100);
    TFormConQui rel(*rela, lancador::DadosEmpresa::De(*TabEmpresa));
    relatorio::Visualiza(rel.QuickRep1);
    // accept ends the dialog through done, which closes the datasets.
    accept();
}

void TFormContar::done(int r)
{
    QProd->fecha();
    TabTipos->fecha();
    TabEmpresa->fecha();
    rela->fecha();
    QDialog::done(r);
}
