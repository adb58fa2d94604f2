/*
 * Login dialog and its first-access help. The constructor lays out widgets at fixed positions and
 * opens the user table. Confirmar runs BitBtn1Click, which checks the typed name and password
 * against the users and counts failures. On a match it fills the session values and turns a stored
 * plain-text password into a hash. The done, closeEvent and reject overrides keep the dialog open
 * until Confirmar or Sair sets m_fechando, and done closes the user table on the way out.
 */
#include "UnSenha.h"

#include "common/Senha.h"
#include "common/Sessao.h"
#include "db/Banco.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TFormProtecao::TFormProtecao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProtecao"));
    setWindowTitle(QStringLiteral(".: Quorvel :."));
    // Sem botões na barra de título: só "Sair" e "Confirmar" fecham a janela.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(402, 232);

    auto* nome = new QLabel(QStringLiteral("Quorvel"), this);
    nome->setObjectName(QStringLiteral("Label1"));
    QFont f = nome->font();
    f.setBold(true);
    f.setPointSize(20);
    nome->setFont(f);
    nome->setStyleSheet(QStringLiteral("color: white;"));
    nome->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nome->setGeometry(150, 8, 240, 34);
    auto* versao = new QLabel(QStringLiteral("Versão 16 V013"), this);
    versao->setObjectName(QStringLiteral("Label2"));
    f.setPointSize(10);
    versao->setFont(f);
    versao->setStyleSheet(QStringLiteral("color: white;"));
    versao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versao->setGeometry(150, 42, 240, 20);

    auto* rotuloNome = new QLabel(QStringLiteral("Usuário"), this);
    rotuloNome->setStyleSheet(QStringLiteral("color: white;"));
    rotuloNome->setGeometry(60, 92, 80, 16);
    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setFrame(false);
    QFont negrito = EditNome->font();
    negrito.setBold(true);
    EditNome->setFont(negrito);
    EditNome->setGeometry(140, 90, 180, 20);
    ui::LimitaCaracteres(EditNome, 15);
    auto* rotuloSenha = new QLabel(QStringLiteral("Senha"), this);
    rotuloSenha->setStyleSheet(QStringLiteral("color: white;"));
    rotuloSenha->setGeometry(60, 124, 80, 16);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setFrame(false);
    EditSenha->setGeometry(140, 122, 180, 20);
    ui::CaixaAlta(EditNome);
    ui::CaixaAlta(EditSenha);
    ui::Senha(EditSenha);
    ui::NomeAcessivel(EditNome, QStringLiteral("Usuário"));
    ui::NomeAcessivel(EditSenha, QStringLiteral("Senha"));

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    SpeedButton1->setIconSize(QSize(24, 24));
    SpeedButton1->setGeometry(10, 190, 34, 34);
    SpeedButton1->setToolTip(QStringLiteral("Ajuda ao Primeiro acesso."));
    // NoFocus keeps the help button out of keyboard focus and out of the tab order set below.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    ui::NomeAcessivel(SpeedButton1, QStringLiteral("Ajuda ao Primeiro acesso."));
    BitBtn2 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(200, 192, 90, 30);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(300, 192, 90, 30);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    ui::NomeAcessivel(BitBtn2, BitBtn2->text());
    setTabOrder(EditNome, EditSenha);
    setTabOrder(EditSenha, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::OrdemEnter({EditNome, EditSenha, BitBtn1});

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // The user table is opened with this dialog as its parent and stays open until done; it is
    // moved to the first row only when it opened.
    TabSenha = senha::AbreUsuarios(this);
    if (TabSenha->ativo())
        TabSenha->primeiro();
    ui::Foco(EditNome);
}

void TFormProtecao::BitBtn1Click()
{
    // The company name is read on every attempt, before the credentials are checked.
    const QVariant nomeEmpresa = db::ValorUnico(QStringLiteral("SELECT EMPRESA FROM EMPRESA"));
    sessao::EmpresaNome = nomeEmpresa.toString();
    // Reset to N so that only a matching row, inside the callback below, turns the attempt into a
    // success.
    sessao::LogonOK = QStringLiteral("N");
    const QString nome = EditNome->text(), digitada = EditSenha->text();
    bool fecha = false;
    // The callback may run for more than one matching row; each run overwrites the session fields,
    // so the last row visited is the one that stays logged in.
    senha::VisitaQueConferem(*TabSenha, nome, digitada, [&] {
        const QString guardada = TabSenha->texto(QStringLiteral("SENHA"));
        sessao::LogonOK = QStringLiteral("S");
        sessao::UsuarioLogado = TabSenha->texto(QStringLiteral("NOME"));
        sessao::MasterLogado = TabSenha->texto(QStringLiteral("MASTER"));
        sessao::AcessoUsuario = TabSenha->inteiro(QStringLiteral("CODVEND"));
        // The confirmed mask starts as the user's own; PassaPortao resets it before asking someone
        // else.
        sessao::AcessoConfirmado = sessao::AcessoUsuario;
        GravaLog(QStringLiteral("Entrou no sistema nessa data e hora "), sessao::UsuarioLogado);
        // Senha guardada como texto passa a ser guardada como hash.
        if (!senha::EhHash(guardada)) {
            try {
                const int largura = TabSenha->campo(QStringLiteral("SENHA")).largura;
                // Só sobre a senha conferida: a que outra estação trocou depois da leitura fica.
                db::Executa(QStringLiteral("UPDATE TARQUEN SET SENHA = ? WHERE ID = ? AND SENHA = ?"),
                            {senha::HashParaColuna(digitada, largura), TabSenha->valor(QStringLiteral("ID")),
                             TabSenha->valor(QStringLiteral("SENHA"))});
            } catch (const db::Erro&) {
                // um banco ainda não atualizado não tem espaço para o hash: a senha fica como estava
            }
        }
        // Only a match closes the dialog; a failure leaves it open for another try.
        fecha = true;
    });
    if (sessao::LogonOK == QLatin1String("N")) {
        ++sessao::TentativasLogin;
        interacao().mensagem(QStringLiteral("Usuário ou Senha -> Está Incorreta"));
        ui::Foco(EditNome);
    }
    // Checked after the increment: the attempt that raises the counter above 3, for example from 3
    // to 4, beeps, requests the end of the program and closes the dialog even though no one
    // entered.
    if (sessao::TentativasLogin > 3) {
        interacao().bipe();
        interacao().mensagem(QStringLiteral("Número de tentativas esgotadas."));
        sessao::EncerraPrograma();
        fecha = true;
    }
    // m_fechando must be set before accept, since done ignores any close without it.
    if (fecha) {
        m_fechando = true;
        accept();
    }
}

// Sair requests the end of the whole program, not just of this dialog; Inicia then finds no
// operator and stops.
void TFormProtecao::BitBtn2Click()
{
    sessao::EncerraPrograma();
    m_fechando = true;
    reject();
}

void TFormProtecao::SpeedButton1Click()
{
    TFormAjuAcesso ajuda(this);
    interacao().executa(ajuda);
}

// Every path that ends the dialog passes here. Without m_fechando the call is ignored and the
// dialog stays, and the user table is closed only on a real end.
void TFormProtecao::done(int r)
{
    if (!m_fechando)
        return;
    TabSenha->fecha();
    QDialog::done(r);
}

// Refuses window-manager close requests until a button has set m_fechando.
void TFormProtecao::closeEvent(QCloseEvent* e)
{
    if (!m_fechando) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape arrives here; it does nothing until m_fechando is set.
void TFormProtecao::reject()
{
    if (m_fechando)
        QDialog::reject();
}

// Refills the whole dialog with the gradient on every paint; the white label texts rely on this
// dark background.
void TFormProtecao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, width(), height());
    fundo.setColorAt(0, QColor(0x1f, 0x3a, 0x68));
    fundo.setColorAt(1, QColor(0x4a, 0x7a, 0xb8));
    p.fillRect(rect(), fundo);
}

// Lists the first-access credentials; the password line is read from the installation setting
// senha_inicial each time the dialog is built.
TFormAjuAcesso::TFormAjuAcesso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAjuAcesso"));
    setWindowTitle(QStringLiteral("Ajuda ao Primeiro acesso."));
    setFixedSize(491, 233);
    const QStringList linhas{QStringLiteral("Senha padrão"),
                             QStringLiteral("Nome  TARQUEN"),
                             QStringLiteral("Senha ") + instalacao::Configuracao(QStringLiteral("senha_inicial")),
                             QStringLiteral("Apos o primeiro acesso,  essa senha pode ser"),
                             QStringLiteral("trocada por outra, utilizando no memu, "),
                             QStringLiteral("Manutenção de Senha")};
    // Labels stack 28 pixels apart from y = 12: the sixth starts at 12 + 5 × 28 = 152 and ends at
    // 176, above the Fechar button at 192.
    int y = 12;
    for (int i = 0; i < linhas.size(); ++i) {
        auto* l = new QLabel(linhas.at(i), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        QFont f = l->font();
        f.setPointSize(11);
        // Only the heading line is bold.
        f.setBold(i == 0);
        l->setFont(f);
        l->setGeometry(20, y, 450, 24);
        y += 28;
    }
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(380, 192, 96, 30);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
