/*
 * Edits one row of the purchase screen's items dataset: product code, quantity, cost and ICMS and
 * IPI rates for the current order. The product box is normalized and looked up when focus leaves
 * it, or filled from the product search. Leaving any numeric box turns text that is not a number
 * into "0". Confirm checks the product again, rejects out-of-range numbers, then writes the row
 * and closes. A database error cancels the pending write and keeps the dialog open with what was
 * typed.
 */
#include "ItemPedido.h"

#include "Compras.h"
#include "Lancamento.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "registers/BuscaComum.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitLcProd.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Número de uma caixa do item: texto que não é número vale 0 (a caixa já mostra "0").
double numero(const QLineEdit* e)
{
    return db::LeValor(e->text()).valor;
}

} // namespace

TelaItemPedido::TelaItemPedido(bool inclusao, db::Dataset* itens, int pedido, QWidget* parent)
    : QDialog(parent), m_itens(itens), m_pedido(pedido), m_inclusao(inclusao)
{
    // The layout uses absolute pixel positions, so the fixed size keeps every widget inside the
    // window.
    setFixedSize(440, 250);
    IgnoraEsc(this);

    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label2", QStringLiteral("Produto"), 10, 10), 10, 28, 130);
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    ui::CaixaAlta(Edit1);
    ui::LimitaCaracteres(Edit1, 14);
    SpeedButton1 = ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Produto"), 144, 27, 28, 26);
    Label4 = new QLabel(QStringLiteral("Nome do Produto"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(180, 30, 250, 20);
    QFont negrito = Label4->font();
    negrito.setBold(true);
    Label4->setFont(negrito);
    ui::RotuloDeValor(Label4, QStringLiteral("Nome do Produto"));
    Label1 = new QLabel(QStringLiteral("Unidade"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(180, 54, 250, 18);
    // The unit label only matters in inclusion mode, because only mostraProduto fills it and only
    // when m_inclusao is set.
    Label1->setVisible(inclusao);
    ui::RotuloDeValor(Label1, QStringLiteral("Unidade"));

    Edit3 = ui::Caixa(this, "Edit3", ui::Rotulo(this, "Label3", QStringLiteral("Quantidade"), 10, 78), 10, 96, 90);
    Edit3->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label5", QStringLiteral("Custo"), 108, 78), 108, 96, 90);
    ui::VirgulaDecimal(Edit2);
    Edit4 = ui::Caixa(this, "Edit4", ui::Rotulo(this, "Label6", QStringLiteral("Aliq ICMS"), 206, 78), 206, 96, 70);
    Edit5 = ui::Caixa(this, "Edit5", ui::Rotulo(this, "Label7", QStringLiteral("Aliq IPI"), 284, 78), 284, 96, 70);

    auto* obs = new QGroupBox(QStringLiteral("| Observação |"), this);
    obs->setObjectName(QStringLiteral("GroupBox1"));
    obs->setGeometry(10, 132, 200, 64);
    ui::Rotulo(obs, "Label11", QStringLiteral("Custo Anterior"), 10, 22, 90);
    Label12 = new QLabel(obs);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setGeometry(100, 20, 90, 20);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::RotuloDeValor(Label12, QStringLiteral("Custo Anterior"));

    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Confirmar"), 230, 206, 96, 30);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Retornar"), 334, 206, 96, 30);

    ui::OrdemEnter({Edit1, Edit3, Edit2, Edit4, Edit5, BitBtn1});
    const QList<QWidget*> saidas{BitBtn2};
    ui::AoSair(
        Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, saidas);
    // Out-of-range numbers are left as typed, so BitBtn1Click can refuse them and point at the
    // box.
    for (QLineEdit* e : {Edit3, Edit2, Edit4, Edit5})
        ui::AoSair(e, [e] {
            if (db::LeValor(e->text()).situacao == db::Numero::NaoNumero)
                e->setText(QStringLiteral("0"));
        });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Protegido([this] { SpeedButton1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    // The previous-cost label starts empty until a product is shown.
    Label12->clear();
}

void TelaItemPedido::mostraProduto(const QString& codigo, const QString& nome, const QString& unidade, double custo)
{
    Label12->setText(AlinhaDir(QStringLiteral("0.00"), 12, custo));
    Edit1->setText(codigo);
    Label4->setText(nome);
    // In inclusion mode, choosing a product also resets the cost box to the product's current
    // cost, overwriting anything typed.
    if (m_inclusao) {
        // Na alteração o custo do item fica, mesmo trocando o produto.
        Edit2->setText(db::TextoReal(custo));
        Label1->setText(QStringLiteral("Unidade.:") + unidade);
    }
}

// The search dialog lives in its own scope, so it has closed before sessao::CodigoSelecionado is
// read. Unlike Edit1Exit, this path fills only previous cost, code and name, not the cost box or
// the unit label. When the code is not found, nothing changes.
void TelaItemPedido::SpeedButton1Click()
{
    {
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    if (const auto p = compras::LocalizaProduto(sessao::CodigoSelecionado)) {
        Label12->setText(AlinhaDir(QStringLiteral("0.00"), 12, p->custo));
        Edit1->setText(p->codigo);
        Label4->setText(p->nome);
    }
    ui::Foco(Edit1);
}

void TelaItemPedido::Edit1Exit()
{
    // The normalized code is written back, so the box shows exactly what is looked up and later
    // stored.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    const auto p = compras::LocalizaProduto(codigo);
    if (!p) {
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
        return;
    }
    mostraProduto(p->codigo, p->nome, p->unidade, p->custo);
}

void TelaItemPedido::BitBtn1Click()
{
    // O item só é gravado com um produto que existe.
    const QString codigo = NormalizaCodigo(Edit1->text());
    // The product is checked again here, even if the exit check already passed, because the box
    // may have been edited or filled by the search.
    if (!compras::LocalizaProduto(codigo)) {
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
        return;
    }
    // Número fora da faixa é recusado na caixa; texto que não é número vale 0.
    for (QLineEdit* e : {Edit3, Edit2, Edit4, Edit5}) {
        const db::NumeroLido n = db::LeValor(e->text());
        // Only out-of-range values stop the write. Text that is not a number passes here and is
        // stored as 0 through numero.
        if (n.situacao != db::Numero::NaoNumero && !n.valido()) {
            ui::RecusaNumero(e);
            return;
        }
    }
    try {
        // In alteration mode with no rows, the item is inserted instead of edited, so the dialog
        // still saves.
        if (m_inclusao || m_itens->vazio())
            m_itens->insere();
        else
            m_itens->edita();
        // CODPED is written on edits as well as inserts, so the row always carries the order
        // number given to the dialog.
        m_itens->defineValor(QStringLiteral("CODPED"), m_pedido);
        m_itens->defineValor(QStringLiteral("CODIGO"), codigo);
        m_itens->defineValor(QStringLiteral("QUANT"), numero(Edit3));
        m_itens->defineValor(QStringLiteral("CUSTO"), numero(Edit2));
        m_itens->defineValor(QStringLiteral("ICM"), compras::AliquotaInteira(numero(Edit4)));
        m_itens->defineValor(QStringLiteral("IPI"), compras::AliquotaInteira(numero(Edit5)));
        m_itens->grava();
        // The write was confirmed after the connection dropped. The user is told, and the dialog
        // still closes as a success.
        if (m_itens->gravacaoConferida())
            interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
    } catch (const db::ConfirmacaoPerdida& e) {
        // Não é erro de preenchimento: a conexão caiu na confirmação; o que foi digitado fica para tentar de novo.
        m_itens->cancela();
        interacao().erro(e.texto());
        ui::Foco(Edit1);
        return;
    } catch (const db::Erro& e) {
        // Cancelling drops the pending insert or edit, so the dataset leaves edit mode before the
        // user tries again.
        m_itens->cancela();
        // A causa vai depois da mensagem: o disco cheio ou a conexão perdida não se resolvem preenchendo de novo.
        interacao().mensagem(QStringLiteral("|        Erro no preenchimento....         |\n") + e.texto());
        ui::Foco(Edit1);
        return;
    }
    // The dialog closes only after the row is written.
    close();
}
