/*
 * Confirmation dialog for restricted operations: another user types a name and password. On a
 * match the dialog stores that user's MASTER and CODVEND values in sessao::MasterConfirmado and
 * sessao::AcessoConfirmado, which PassaPortao tests once the dialog returns. Unlike the login
 * dialog, it can be cancelled or closed freely and counts no attempts; done closes the user table
 * however the dialog ends.
 */
#include "UnitAcessos.h"

#include "common/Senha.h"
#include "common/Sessao.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormAcessos::TFormAcessos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAcessos"));
    setWindowTitle(QStringLiteral("Operação Restrita"));
    setFixedSize(336, 204);
    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::Box);
    quadro->setGeometry(8, 8, 320, 140);
    auto* titulo = new QLabel(QStringLiteral("Essa operação precisa de uma senha"), quadro);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(11);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: maroon;"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setGeometry(4, 10, 312, 24);
    auto* rNome = new QLabel(QStringLiteral("Nome:"), quadro);
    rNome->setGeometry(30, 56, 60, 20);
    Edit1 = new QLineEdit(quadro);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    Edit1->setGeometry(96, 54, 180, 22);
    ui::LimitaCaracteres(Edit1, 15);
    auto* rSenha = new QLabel(QStringLiteral("Senha:"), quadro);
    rSenha->setGeometry(30, 92, 60, 20);
    Edit2 = new QLineEdit(quadro);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFrame(false);
    Edit2->setGeometry(96, 90, 180, 22);
    ui::CaixaAlta(Edit1);
    ui::CaixaAlta(Edit2);
    ui::Senha(Edit2);
    ui::NomeAcessivel(Edit1, rNome->text());
    ui::NomeAcessivel(Edit2, rSenha->text());
    BitBtn2 = new QPushButton(QStringLiteral("Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(8, 160, 110, 32);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(218, 160, 110, 32);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    ui::NomeAcessivel(BitBtn2, BitBtn2->text());
    ui::OrdemEnter({Edit1, Edit2, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    // Cancela leaves the session values as the gate reset them, so the gate refuses.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    TabSenha = senha::AbreUsuarios(this);
    ui::Foco(Edit1);
}

void TFormAcessos::BitBtn1Click()
{
    // Success depends on the visitor's count: zero keeps the dialog open with focus back on the
    // name, and any positive count accepts; with several matches, the last row visited sets the
    // values.
    const bool achou = senha::VisitaQueConferem(*TabSenha, Edit1->text(), Edit2->text(), [this] {
        sessao::MasterConfirmado = TabSenha->texto(QStringLiteral("MASTER"));
        sessao::AcessoConfirmado = TabSenha->inteiro(QStringLiteral("CODVEND"));
    }) > 0;
    if (!achou) {
        interacao().mensagem(QStringLiteral("Usuário ou Senha -> Está Incorreta"));
        ui::Foco(Edit1);
        return;
    }
    accept();
}

void TFormAcessos::done(int r)
{
    // Runs on accept, reject and window close alike, so the table opened in the constructor is
    // closed once the dialog ends.
    TabSenha->fecha();
    QDialog::done(r);
}
