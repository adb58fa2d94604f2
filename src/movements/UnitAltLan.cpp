/*
 * Picks a product by code or by search, and requires the name and password of a user marked
 * MASTER. It then loads that product's ESTFIC lines, ordered by ID, into QFic and opens
 * TFormAltLan2 over that dataset. TabSenha and QFic are created with the dialog and both are
 * closed in done.
 */
#include "UnitAltLan.h"

#include "Compras.h"
#include "Lancamento.h"
#include "UnitAltLan2.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "db/Dataset.h"
#include "registers/BuscaComum.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitLcProd.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormAltLan::TFormAltLan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAltLan"));
    setWindowTitle(QStringLiteral("Altera Lançamento"));
    setFixedSize(470, 250);
    IgnoraEsc(this);

    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label1", QStringLiteral("Codigo Produto"), 10, 10), 10, 28, 130);
    ui::CaixaAlta(Edit1);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("&Localizar"), 148, 26, 100, 28);
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label2", QStringLiteral("Nome"), 10, 60), 10, 78, 450);
    Edit2->setReadOnly(true);
    // The name is display only. Without focus it is skipped when moving through the boxes.
    Edit2->setFocusPolicy(Qt::NoFocus);

    // O período existe na tela, mas fica sempre oculto.
    Label5 = ui::Rotulo(this, "Label5", QStringLiteral("Periodo"), 260, 10, 60);
    MaskEdit1 = ui::Caixa(this, "MaskEdit1", Label5, 260, 28, 70);
    MaskEdit2 = ui::Caixa(this, "MaskEdit2", Label5, 336, 28, 70);
    // Label5 is the buddy of both period boxes and is hidden with them, so the boxes are never
    // filled or read here.
    for (QWidget* w :
         {static_cast<QWidget*>(Label5), static_cast<QWidget*>(MaskEdit1), static_cast<QWidget*>(MaskEdit2)})
        w->hide();

    auto* master = new QFrame(this);
    master->setObjectName(QStringLiteral("Panel1"));
    master->setFrameShape(QFrame::Box);
    master->setGeometry(10, 112, 450, 84);
    auto* aviso1 = ui::Rotulo(master, "Label6", QStringLiteral("Essa operação, necessita de "), 236, 26, 210);
    auto* aviso2 = ui::Rotulo(master, "Label7", QStringLiteral("senha MASTER"), 236, 46, 210);
    QFont f = aviso2->font();
    f.setBold(true);
    aviso2->setFont(f);
    aviso1->setStyleSheet(QStringLiteral("color: maroon;"));
    aviso2->setStyleSheet(QStringLiteral("color: maroon;"));
    Edit3 = ui::Caixa(master, "Edit3", ui::Rotulo(master, "Label3", QStringLiteral("Nome"), 10, 20, 60), 70, 16, 150);
    Edit4 = ui::Caixa(master, "Edit4", ui::Rotulo(master, "Label4", QStringLiteral("Senha"), 10, 52, 60), 70, 48, 150);
    ui::CaixaAlta(Edit3);
    ui::CaixaAlta(Edit4);
    ui::Senha(Edit4);
    ui::LimitaCaracteres(Edit3, 15);

    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("&Confirma"), 10, 208, 110, 32);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("&Sair"), 350, 208, 110, 32);

    ui::OrdemEnter({Edit1, Edit3, Edit4, BitBtn2});
    ui::AoEntrar(Edit1, [this] { Protegido([this] { Edit1Enter(); }); });
    ui::AoSair(Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, {BitBtn3, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);

    QFic = new db::Dataset(this);
    QFic->setObjectName(QStringLiteral("QFic"));
    QFic->defineTabela(QStringLiteral("ESTFIC"));
    QFic->defineConferencia(QStringLiteral("as linhas do produto em \"Altera Lançamento\""));
    // The users table stays open for the dialog's lifetime, so each Confirm checks the credentials
    // without reopening it.
    TabSenha = senha::AbreUsuarios(this);
    Edit3->clear();
    Edit4->clear();
    ui::Foco(Edit1);
}

// Entering the product box clears the credentials, so a different product needs the name and
// password typed again.
void TFormAltLan::Edit1Enter()
{
    Edit3->clear();
    Edit4->clear();
}

void TFormAltLan::Edit1Exit()
{
    const QString codigo = NormalizaCodigoAntesDeAparar(Edit1->text());
    Edit1->setText(codigo);
    // An empty code skips the lookup and the "not found" message, so the user can leave the box
    // blank.
    if (codigo.isEmpty())
        return;
    if (const auto p = compras::LocalizaProduto(codigo)) {
        Edit2->setText(p->nome);
        return;
    }
    interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
    ui::Foco(Edit1);
}

void TFormAltLan::BitBtn1Click()
{
    {
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    // The selected code is written even when no product matches it. In that case the name box is
    // emptied.
    Edit1->setText(sessao::CodigoSelecionado);
    const auto p = compras::LocalizaProduto(sessao::CodigoSelecionado);
    Edit2->setText(p ? p->nome : QString());
}

void TFormAltLan::BitBtn2Click()
{
    // Só um usuário master confirma, qualquer que seja o usuário logado.
    bool master = false;
    // The callback runs for each user row that matches the name and password. One row with MASTER
    // equal to "S" is enough.
    senha::VisitaQueConferem(*TabSenha, Edit3->text(), Edit4->text(), [this, &master] {
        master = master || TabSenha->texto(QStringLiteral("MASTER")) == QLatin1String("S");
    });
    if (!master) {
        interacao().mensagem(QStringLiteral(" Usuario não Autorizado...."));
        return;
    }
    // As linhas do produto como estão agora no banco.
    QFic->fecha();
    QFic->defineSql(QStringLiteral("SELECT * FROM ESTFIC WHERE CODIGO = ? ORDER BY ID"), {Edit1->text()});
    // A code longer than ESTFIC.CODIGO leaves QFic closed. TFormAltLan2 still opens, but over a
    // closed dataset.
    if (lancamento::CabeNaColuna(Edit1->text(), QStringLiteral("ESTFIC"), QStringLiteral("CODIGO")))
        QFic->abre();
    TFormAltLan2 f(QFic, this);
    interacao().executa(f);
}

// done is used so that closing by any path releases both datasets before the dialog finishes.
void TFormAltLan::done(int r)
{
    TabSenha->fecha();
    QFic->fecha();
    QDialog::done(r);
}
