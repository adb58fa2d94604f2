/*
 * Maintains the users in the shared TabSenha dataset taken from TTabela. The name and MASTER are
 * bound fields; the password is not. The typed text is handed to usuarios::PreparaGravacao through
 * the antesGravar hook, which covers every path that saves. Seven check boxes map onto bits of
 * CODVEND, with box i as 1 << i. The dataset's rolou signal reloads them and clears the password
 * box whenever the current row changes, except while inserting. The constructor registers a
 * legend, a display function and the hook on the shared dataset; done and the destructor remove
 * the hook, and the destructor also drops the legends.
 */
#include "UnitManSen.h"

#include "Usuarios.h"
#include "common/UnitBiblioteca.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// The same string is used to register the CODVEND legend and to remove it in the destructor, so
// both calls name the same entry.
const QString kAcessos = QStringLiteral("Acessos");
}

TFormManSen::TFormManSen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormManSen"));
    setWindowTitle(QStringLiteral("Manutenção de Senha"));
    setFixedSize(560, 470);
    TabSenha = TTabela::instancia()->TabSenha;

    // Label at x = 12 and edit at x = 96, on one row; DBEdit1, DBEdit2 and DBEdit3 sit at y = 12,
    // 40 and 68.
    auto campo = [this](QLineEdit*& e, const char* nome, const char* rotulo, int y, int largura) {
        auto* r = new QLabel(QString::fromUtf8(rotulo), this);
        r->setGeometry(12, y + 2, 80, 20);
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setGeometry(96, y, largura, 22);
        ui::CaixaAlta(e);
        ui::NomeAcessivel(e, r->text());
    };
    campo(DBEdit1, "DBEdit1", "Nome", 12, 150);
    campo(DBEdit2, "DBEdit2", "Senha", 40, 150);
    campo(DBEdit3, "DBEdit3", "Tipo Master", 68, 24);
    ui::Senha(DBEdit2);
    ui::LimitaCaracteres(DBEdit2, 40);
    ui::LigaCampo(DBEdit1, TabSenha, QStringLiteral("NOME"));
    // A senha não é ligada (vira hash ao gravar), mas a caixa dela nomeia o campo nas recusas do banco.
    TabSenha->defineLegenda(QStringLiteral("SENHA"), DBEdit2->accessibleName());
    ui::LigaCampo(DBEdit3, TabSenha, QStringLiteral("MASTER"));
    // MASTER takes one character; the memo below lists "S" and "N" as its values.
    ui::LimitaCaracteres(DBEdit3, 1);

    const char* const rotulos[] = {"Acesso Cadastro de Produtos",     "Movimenta Estoque (Entrada/saida)",
                                   "Imprimir Balnço do Estoque",      "Imprimir Ficha do Estoque",
                                   "Cadastro Cli/fornec/Grupos..)",  "Cadastro de Kits",
                                   "Pedido de Compras"};
    // Box i stands for bit 1 << i: CheckBox1 is value 1, CheckBox3 is 4 and CheckBox7 is 64,
    // matching Mascara and CarregaCaixas.
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(rotulos[i]), this);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        c->setGeometry(290, 12 + 24 * i, 260, 22);
        ui::NomeAcessivel(c, c->text());
        caixas.append(c);
    }
    // Os direitos não têm caixa de texto: as frases os nomeiam "Acessos" e mostram os marcados pelos nomes.
    TabSenha->defineLegenda(QStringLiteral("CODVEND"), kAcessos);
    QStringList nomes;
    for (const QCheckBox* c : std::as_const(caixas))
        nomes.append(c->text());
    // Turns a stored CODVEND into the names of the boxes whose bit TemAcesso reports as "S",
    // joined by commas, or "nenhum" when there are none. It captures a copy of the labels, so it
    // does not depend on the boxes still existing.
    TabSenha->defineMostra(QStringLiteral("CODVEND"), [nomes](const QVariant& v) {
        QStringList marcados;
        for (int i = 0; i < nomes.size(); ++i)
            if (TemAcesso(v.toInt(), 1 << i) == QLatin1String("S"))
                marcados.append(nomes.at(i));
        return marcados.isEmpty() ? QStringLiteral("nenhum") : marcados.join(QStringLiteral(", "));
    });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(12, 104, 260, 170);
    auto* aviso = new QLabel(
        QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"), this);
    aviso->setObjectName(QStringLiteral("Label4"));
    aviso->setWordWrap(true);
    aviso->setGeometry(12, 278, 536, 34);

    BitBtn3 = new QPushButton(QStringLiteral("&Novo"), this);
    BitBtn5 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), this);
    // Four 120 by 30 buttons in a two-by-two block under the check boxes: Novo and Confirmar on
    // top, Excluir and Retornar below.
    const std::pair<QPushButton*, QPoint> lugares[] = {
        {BitBtn3, {290, 196}}, {BitBtn5, {420, 196}}, {BitBtn2, {290, 236}}, {BitBtn1, {420, 236}}};
    for (const auto& [b, lugar] : lugares) {
        b->setGeometry(QRect(lugar, QSize(120, 30)));
        ui::NomeAcessivel(b, b->text());
    }
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(12, 316, 536, 144);
    Memo1->setPlainText(
        QStringList{QStringLiteral("É Obrigatório deixar uma senha com o tipo MASTER, pois somente uma senha do "),
                    QStringLiteral("tipo MASTER é que é possivel cadastrar novas senhas e acessar determinadas areas "),
                    QStringLiteral("do sistema"), QStringLiteral("TIPOS DE SENHAS"),
                    QStringLiteral("  S - Master  (Acesso a todo o sistema"),
                    QStringLiteral("  N - Não master acesso ao sistema  com restruição a determidadas areas"),
                    QStringLiteral("AS SENHAS NÃO PODEM SER REPETIDAS")}
            .join(QLatin1Char('\n')));

    ui::OrdemEnter({DBEdit1, DBEdit2, DBEdit3});
    BitBtn3->installEventFilter(this);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn3Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn5Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    // A senha digitada vira hash quando a linha é gravada; a guardada nunca aparece.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] {
        if (TabSenha->ativo())
            TabSenha->edita();
    });
    // As regras valem em todo caminho que grava: "Confirmar", mudar de linha, "Novo".
    TabSenha->antesGravar = [this] { usuarios::PreparaGravacao(*TabSenha, DBEdit2->text()); };
    // As caixas e a senha acompanham a linha atual, por qualquer caminho que ela mude.
    connect(TabSenha, &db::Registros::rolou, this, [this] {
        // While inserting, the new row's cleared boxes and typed password are kept instead of
        // being overwritten from the dataset.
        if (TabSenha->estado() == db::Registros::Inserindo)
            return;
        DBEdit2->clear();
        CarregaCaixas();
    });

    // If opening fails, CarregaCaixas below sees an inactive dataset and unchecks every box.
    Protegido([this] {
        TabSenha->abre();
        TabSenha->primeiro();
    });
    ui::LigaGrade(DBGrid1, TabSenha,
                  {ui::ColunaGrade(QStringLiteral("NOME"), QStringLiteral("NOME"), 120),
                   ui::ColunaGrade(QStringLiteral("MASTER"), QStringLiteral("MASTER"), 50)});
    CarregaCaixas();
}

// Sums 1 << i for each true entry among the first seven, e.g. {true, false, true} gives 1 + 4 = 5;
// entries past the seventh are ignored and an empty list gives 0.
int TFormManSen::Mascara(const QList<bool>& marcadas)
{
    int m = 0;
    for (int i = 0; i < marcadas.size() && i < 7; ++i)
        if (marcadas.at(i))
            m += 1 << i;
    return m;
}

void TFormManSen::CarregaCaixas()
{
    // An inactive dataset counts as mask 0, so every box ends up unchecked.
    const int mascara = TabSenha->ativo() ? TabSenha->inteiro(QStringLiteral("CODVEND")) : 0;
    for (int i = 0; i < caixas.size(); ++i)
        caixas.at(i)->setChecked(TemAcesso(mascara, 1 << i) == QLatin1String("S"));
}

// The boxes and the password are cleared here because rolou skips reloading them while the new row
// is being inserted.
void TFormManSen::BitBtn3Click()
{
    TabSenha->insere();
    DBEdit2->clear();
    for (QCheckBox* c : std::as_const(caixas))
        c->setChecked(false);
    ui::Foco(DBEdit1);
}

// With no open dataset there is nothing to save, so it returns at once.
void TFormManSen::BitBtn5Click()
{
    if (!TabSenha->ativo())
        return;
    QList<bool> marcadas;
    for (QCheckBox* c : std::as_const(caixas))
        marcadas.append(c->isChecked());
    TabSenha->edita();
    // The ID is taken before saving so that, after reabre, the same row can be found again and
    // made current.
    const QVariant id = TabSenha->valor(QStringLiteral("ID"));
    TabSenha->defineValor(QStringLiteral("CODVEND"), Mascara(marcadas));
    TabSenha->grava();
    // A linha gravada continua a atual, como o banco a tem.
    TabSenha->reabre();
    TabSenha->localiza(QStringLiteral("ID"), id);
}

void TFormManSen::BitBtn2Click()
{
    // Nothing to delete, so only the boxes are refreshed.
    if (!TabSenha->ativo() || TabSenha->vazio()) {
        CarregaCaixas();
        return;
    }
    if (interacao().pergunta(QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"), Icone::Pergunta,
                             {Botao::Sim, Botao::Nao}, Botao::Nao) == Botao::Sim) {
        // Recusada ou não, as caixas voltam a mostrar a linha atual.
        Protegido([this] {
            // Runs before exclui, so if it throws, the row is not deleted.
            usuarios::ConfereExclusao(*TabSenha);
            TabSenha->exclui();
        });
    }
    CarregaCaixas();
}

// Returning false lets the key still reach the button after focus moves, so the filter only adds
// the move to the name field.
bool TFormManSen::eventFilter(QObject* o, QEvent* e)
{
    // Qualquer tecla com o foco em "Novo" leva ao nome.
    if (o == BitBtn3 && e->type() == QEvent::KeyPress) {
        ui::Foco(DBEdit1);
        return false;
    }
    return QDialog::eventFilter(o, e);
}

// TabSenha belongs to TTabela and outlives this dialog, so the hook and both legends registered in
// the constructor are removed from it here.
TFormManSen::~TFormManSen()
{
    TabSenha->antesGravar = nullptr;
    TabSenha->esqueceLegenda(QStringLiteral("SENHA"), DBEdit2->accessibleName());
    TabSenha->esqueceLegenda(QStringLiteral("CODVEND"), kAcessos);
}

// Clears the hook first, then cancels any pending edit or insert before closing, so a half-typed
// row is dropped on every way out.
void TFormManSen::done(int r)
{
    TabSenha->antesGravar = nullptr;
    TabSenha->cancela();
    TabSenha->fecha();
    QDialog::done(r);
}
