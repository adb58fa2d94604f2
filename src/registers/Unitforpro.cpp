/*
 * A dialog that lists every FORNEPROD row in a grid, sorted by product and then supplier, with one
 * button to delete the current row and one to close. The constructor builds the dataset and
 * widgets, and opens and sorts the table inside Protegido. It places the widgets through arruma,
 * which resizeEvent calls again on every resize. Deleting goes through cadastro::ExcluiRegistro,
 * then reloads and re-sorts the table. Every way of closing passes through done, which closes the
 * dataset.
 */
#include "Unitforpro.h"

#include "BuscaComum.h"
#include "Cadastros.h"
#include "ui/Edicao.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QPushButton>
#include <QTableView>

TFormforpro::TFormforpro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formforpro"));
    setWindowTitle(QStringLiteral("Formforpro"));
    resize(720, 440);

    TabForProd = new db::Dataset(this);
    TabForProd->setObjectName(QStringLiteral("TabForProd"));
    TabForProd->defineTabela(QStringLiteral("FORNEPROD"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::NomeAcessivel(DBGrid1);
    ui::LigaGrade(DBGrid1, TabForProd,
                  {ui::ColunaGrade(QStringLiteral("DATA"), {}, 70), ui::ColunaGrade(QStringLiteral("FORNE"), {}, 60),
                   ui::ColunaGrade(QStringLiteral("PROD"), {}, 250), ui::ColunaGrade(QStringLiteral("NOME"), {}, 250)});
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("&Excluir"), 0, 0, 100, 30);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("&Retornar"), 0, 0, 100, 30);
    arruma();
    // BitBtn1Click runs inside Protegido, like the opening step in the constructor, so an error
    // while deleting does not escape the Qt slot.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TabForProd->abre();
        TabForProd->defineOrdem({QStringLiteral("PROD"), QStringLiteral("FORNE")});
        TabForProd->primeiro();
    });
}

void TFormforpro::BitBtn1Click()
{
    if (interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                             Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao) != Botao::Sim)
        return;
    // Lista vazia: nada a excluir.
    if (!TabForProd->ativo() || TabForProd->recNo() == 0)
        return;
    // The row number is saved before reabre. After reloading and re-sorting, std::min clamps it to
    // the new count. Deleting row 5 of 5 lands on row 4, while deleting row 2 of 5 stays on row 2,
    // which is now the following record.
    const int posicao = TabForProd->recNo();
    cadastro::ExcluiRegistro(cadastro::Vinculos(), TabForProd->valor(QStringLiteral("ID")));
    TabForProd->reabre();
    TabForProd->defineOrdem({QStringLiteral("PROD"), QStringLiteral("FORNE")});
    TabForProd->vaiPara(std::min(posicao, TabForProd->contagem()));
}

void TFormforpro::arruma()
{
    // A grade ocupa a janela; os botões ficam embaixo, à direita.
    DBGrid1->setGeometry(0, 0, width(), height() - 44);
    BitBtn2->move(width() - 108, height() - 37);
    BitBtn1->move(width() - 216, height() - 37);
}

void TFormforpro::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    arruma();
}

void TFormforpro::done(int r)
{
    // done handles accept, reject and the Retornar button alike, so the dataset is closed however
    // the dialog ends.
    TabForProd->fecha();
    QDialog::done(r);
}
