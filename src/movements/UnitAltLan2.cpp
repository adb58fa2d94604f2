/*
 * Shows a product's movement rows, from the dataset the caller passes in, in a grid with a
 * four-button navigator and six edit boxes bound to the current row. The boxes start disabled.
 * "Alterar Lanc." records the row's current ENTRADA and SAIDA and enables the boxes, and
 * "Confirma" saves and disables them again. Entering the grid or clicking the navigator goes
 * through Navegando, which disables the boxes and cancels a pending edit, so moving away discards
 * an unconfirmed change. "Excluir" deletes the current row after a confirmation, and every handler
 * except "Retornar" runs inside Protegido.
 */
#include "UnitAltLan2.h"

#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Otimista.h"
#include "db/Transacao.h"
#include "registers/BuscaComum.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <optional>

namespace {

// Reads a box as a number; text that db::LeReal cannot parse, such as an empty box, counts as 0.
double numeroOuZero(const QString& texto)
{
    bool ok = false;
    const double x = db::LeReal(texto, &ok);
    return ok ? x : 0;
}

} // namespace

TFormAltLan2::TFormAltLan2(db::Dataset* qfic, QWidget* parent) : QDialog(parent), QFic(qfic)
{
    setObjectName(QStringLiteral("FormAltLan2"));
    setWindowTitle(QStringLiteral("Altera Lancamento"));
    setFixedSize(600, 420);
    IgnoraEsc(this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 584, 200);
    ui::NomeAcessivel(DBGrid1, QStringLiteral("Lançamentos"));
    // The grid and the boxes are both bound to QFic; ENTRADA and SAIDA are right-aligned in the
    // grid.
    ui::LigaGrade(DBGrid1, QFic,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), {}, 72), ui::ColunaGrade(QStringLiteral("DATA"), {}, 65),
                   ui::ColunaGrade(QStringLiteral("CCUSTO"), {}, 60),
                   ui::ColunaGrade(QStringLiteral("HISTORICO"), {}, 200),
                   ui::ColunaGrade(QStringLiteral("ENTRADA"), {}, 70, {}, Qt::AlignRight | Qt::AlignVCenter),
                   ui::ColunaGrade(QStringLiteral("SAIDA"), {}, 70, {}, Qt::AlignRight | Qt::AlignVCenter)});

    Primeiro = ui::BotaoFigura(this, "Primeiro", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"), 8, 214);
    Anterior = ui::BotaoFigura(this, "Anterior", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), 38, 214);
    Proximo = ui::BotaoFigura(this, "Proximo", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"), 68, 214);
    Ultimo = ui::BotaoFigura(this, "Ultimo", QStyle::SP_MediaSkipForward, QStringLiteral("Último"), 98, 214);

    DBEdit1 = ui::Caixa(this, "DBEdit1", ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 8, 250), 8, 268, 100);
    DBEdit2 = ui::Caixa(this, "DBEdit2", ui::Rotulo(this, "Label2", QStringLiteral("Data"), 116, 250), 116, 268, 80);
    DBEdit3 =
        ui::Caixa(this, "DBEdit3", ui::Rotulo(this, "Label3", QStringLiteral("Historico"), 204, 250), 204, 268, 240);
    DBEdit4 = ui::Caixa(this, "DBEdit4", ui::Rotulo(this, "Label4", QStringLiteral("Entrada"), 8, 300), 8, 318, 100);
    DBEdit5 = ui::Caixa(this, "DBEdit5", ui::Rotulo(this, "Label5", QStringLiteral("Saida"), 116, 300), 116, 318, 100);
    DBEdit6 =
        ui::Caixa(this, "DBEdit6", ui::Rotulo(this, "Label6", QStringLiteral("C. Custo"), 224, 300), 224, 318, 80);
    // DBEdit1 (CODIGO) is read-only, so the code cannot be typed over even while the boxes are
    // enabled.
    DBEdit1->setReadOnly(true);
    ui::MascaraData(DBEdit2);
    // The two lists pair by index: box i is bound to column i, so DBEdit6 gets CCUSTO. Reordering
    // one list needs the same change in the other.
    const QList<QLineEdit*> campos{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6};
    const QStringList colunas{QStringLiteral("CODIGO"),  QStringLiteral("DATA"),  QStringLiteral("HISTORICO"),
                              QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"), QStringLiteral("CCUSTO")};
    for (int i = 0; i < campos.size(); ++i) {
        ui::CaixaAlta(campos.at(i));
        ui::LigaCampo(campos.at(i), QFic, colunas.at(i));
    }

    BitBtn4 = ui::Botao(this, "BitBtn4", QStringLiteral("&Alterar Lanc."), 8, 374, 120, 32);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("&Confirma"), 136, 374, 110, 32);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("&Excluir"), 254, 374, 110, 32);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("&Retornar"), 482, 374, 110, 32);

    ui::OrdemEnter({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, BitBtn1});
    ui::AoEntrar(DBGrid1, [this] { Protegido([this] { Navegando(); }); });
    // Each navigator button first runs Navegando, then calls the given db::Registros step through
    // a member pointer, and only when QFic is open.
    auto navega = [this](QToolButton* b, void (db::Registros::*passo)()) {
        connect(b, &QToolButton::clicked, this, [this, passo] {
            Protegido([this, passo] {
                Navegando();
                if (QFic->ativo())
                    (QFic->*passo)();
            });
        });
    };
    navega(Primeiro, &db::Registros::primeiro);
    navega(Anterior, &db::Registros::anterior);
    navega(Proximo, &db::Registros::proximo);
    navega(Ultimo, &db::Registros::ultimo);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn4Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    // Retornar closes the dialog directly, without Protegido.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    // Starts in browse mode, with every box disabled.
    habilitaCampos(false);
}

void TFormAltLan2::habilitaCampos(bool sim)
{
    for (QLineEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        e->setEnabled(sim);
}

void TFormAltLan2::Navegando()
{
    habilitaCampos(false);
    // Cancels only when QFic is in edit mode, so plain browsing does not touch the dataset.
    if (QFic->emEdicao())
        QFic->cancela();
}

void TFormAltLan2::BitBtn4Click()
{
    // Without an open, non-empty dataset there is no row to change, and the boxes stay disabled.
    if (!QFic->ativo() || QFic->vazio())
        return;
    // The amounts from before the edit feed the zero check in BitBtn1Click.
    m_entradaAntiga = QFic->real(QStringLiteral("ENTRADA"));
    m_saidaAntiga = QFic->real(QStringLiteral("SAIDA"));
    habilitaCampos(true);
    ui::Foco(DBEdit1);
}

void TFormAltLan2::BitBtn1Click()
{
    // Both new amounts come from the boxes, not from the dataset.
    const double entrada = numeroOuZero(DBEdit4->text());
    const double saida = numeroOuZero(DBEdit5->text());
    // If the old and new amounts add up to 0 (for example a 0/0 row confirmed as 0/0), nothing is
    // saved and the boxes stay enabled.
    if (m_entradaAntiga + m_saidaAntiga + entrada + saida == 0) {
        interacao().mensagem(QStringLiteral("|   Alteração não Solicitada...    |"));
        return;
    }
    // Só as colunas mudadas, num UPDATE pelo ID, e só onde ainda têm o valor lido; sem mudança pendente nada é
    // gravado. Uma gravação recusada sobe daqui: as caixas ficam abertas, com a alteração pendente, para o usuário
    // corrigir. Quando outra estação mudou ou excluiu a linha, nada foi gravado e a linha está como o banco a tem.
    std::optional<db::RegistroMudou> mudou;
    // Only db::RegistroMudou is caught. It is held so that the boxes are closed and the old
    // amounts reset before it is handled.
    try {
        QFic->grava();
    } catch (const db::RegistroMudou& e) {
        mudou = e;
    }
    habilitaCampos(false);
    m_entradaAntiga = 0;
    m_saidaAntiga = 0;
    // A row deleted at another station reopens the list and shows a message. Any other
    // RegistroMudou is rethrown after the reset, with the boxes already disabled.
    if (mudou && mudou->excluido()) {
        // A lista volta a ser a do banco.
        QFic->reabre();
        interacao().mensagem(
            QStringLiteral("Este lançamento foi excluído em outra estação. A alteração não foi gravada."));
    } else if (mudou) {
        throw *mudou;
    } else if (QFic->gravacaoConferida()) {
        interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
    }
}

void TFormAltLan2::BitBtn2Click()
{
    // Não is the default answer.
    const Botao b = interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                                         Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao);
    // A delete needs Sim and a current row; otherwise nothing is deleted.
    if (b == Botao::Sim && QFic->ativo() && !QFic->vazio()) {
        // A pending edit is cancelled first so the delete starts from browse mode.
        if (QFic->emEdicao())
            QFic->cancela();
        // Um DELETE pelo ID: a linha sai inteira ou fica como estava.
        QFic->exclui();
        // Resetting the old amounts keeps a later confirm from using the deleted row's values.
        m_entradaAntiga = 0;
        m_saidaAntiga = 0;
        interacao().mensagem(QStringLiteral("|   Lancamento Excluido...    |"));
        if (QFic->gravacaoConferida())
            interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
    }
    // Runs on every path, including Não, so the boxes always end disabled.
    habilitaCampos(false);
}
