/*
 * Empties chosen groups of tables: each of five one-character boxes starts at "N", and on
 * "Confirmar" every box set to "S" asks its own question before limpeza::Esvazia runs for that
 * group. First the shared TTabela datasets are closed. Then the steps run in kPassos order and
 * stop at the first db::Erro, which re-enables the button so the user can try again. The index i
 * ties kPassos to the Edit2..Edit6 arrays in both the constructor and BitBtn3Click, and both loops
 * are hard-coded to 5 steps.
 */
#include "UnitLimpa.h"

#include "Limpeza.h"
#include "data/UnitTabela.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One group to empty: the widget name of its box, its label, the confirmation question and the
// limpeza stage it runs.
struct Passo
{
    const char* nome;
    const char* rotulo;
    const char* pergunta;
    limpeza::Etapa etapa;
};

// The order here must match Edit2..Edit6 in the caixas arrays, because box i is paired with step i
// by index alone.
const Passo kPassos[] = {
    {"Edit2", "Arquivo de Produtos", "Tem Certeza que deseja Excluir cadastro de Produtos ?", limpeza::Etapa::Produtos},
    {"Edit3", "Ficha de Movimento do estoque", "Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?",
     limpeza::Etapa::Movimento},
    {"Edit4", "Controle de Compras", "Tem Certeza que deseja Excluir Controle de Compras ?", limpeza::Etapa::Compras},
    {"Edit5", "Cadastro Clientes", "Tem Certeza que deseja Excluir Cadastros de Clientes ?", limpeza::Etapa::Clientes},
    {"Edit6", "Cadastro fornecedores", "Tem Certeza que deseja Excluir Cadastros de Fornecedores ?",
     limpeza::Etapa::Fornecedores},
};

const char* const kConcluido = "|       Processo Concluindo       |";

} // namespace

TFormLimpa::TFormLimpa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLimpa"));
    setWindowTitle(QStringLiteral(".: Inicializa os Arquivos"));
    setFixedSize(380, 290);

    Label1 = ui::Rotulo(this, "Label1", QStringLiteral("Marque  S para os arquivos que deseja zerar"), 20, 16, 340);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);

    QLineEdit** caixas[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    QList<QWidget*> ordem;
    for (int i = 0; i < 5; ++i) {
        const Passo& p = kPassos[i];
        // Rows are 34 apart, so the boxes sit at y = 52, 86, 120, 154 and 188; the buttons at y =
        // 234 sit below the last one.
        const int y = 52 + 34 * i;
        // Label1 is the title, so the step labels are named Label2 to Label6 (i + 2).
        const QByteArray nomeRotulo = "Label" + QByteArray::number(i + 2);
        QLabel* r = ui::Rotulo(this, nomeRotulo.constData(), QString::fromUtf8(p.rotulo), 40, y + 4, 240);
        QLineEdit* e = ui::Caixa(this, p.nome, r, 290, y, 28);
        // One uppercase character, so only "S" or "N" fit; the exit check below turns anything
        // else into "N".
        ui::LimitaCaracteres(e, 1);
        e->setAlignment(Qt::AlignCenter);
        e->setText(QStringLiteral("N"));
        ui::CaixaAlta(e);
        // Qualquer outra coisa deixada na caixa vale "N".
        ui::AoSair(e, [e] {
            const QString t = e->text().trimmed();
            if (t != QLatin1String("N") && t != QLatin1String("S"))
                e->setText(QStringLiteral("N"));
        });
        *caixas[i] = e;
        ordem.append(e);
    }
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Confirmar"), 40, 234, 130, 34);
    BitBtn4 = ui::Botao(this, "BitBtn4", QStringLiteral("Retornar"), 210, 234, 130, 34);
    // The Enter order ends at "Confirmar"; "Retornar" is reachable only by mouse or Tab.
    ordem.append(BitBtn3);
    ui::OrdemEnter(ordem);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ui::Foco(Edit2);
}

void TFormLimpa::BitBtn3Click()
{
    // Disabled for the whole run so a second click cannot start the steps again; it is turned back
    // on only on the error path, because success accepts the dialog.
    BitBtn3->setEnabled(false);
    // As tabelas compartilhadas não podem mostrar linhas que deixaram de existir.
    if (TTabela* t = TTabela::instancia())
        for (db::Dataset* d :
             {t->TabProd, t->TabEstFic, t->TabCliente, t->TabForne, t->TabCompras, t->TabPedComp, t->TabForProd})
            d->fecha();
    const QLineEdit* caixas[] = {Edit2, Edit3, Edit4, Edit5, Edit6};
    // Boxes not set to "S" and questions answered with anything but Sim are skipped, so the
    // "concluded" message appears even when nothing was emptied.
    for (int i = 0; i < 5; ++i) {
        if (caixas[i]->text() != QLatin1String("S"))
            continue;
        const Botao b = interacao().pergunta(QString::fromUtf8(kPassos[i].pergunta), QStringLiteral("Excluir"),
                                             Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao);
        if (b != Botao::Sim)
            continue;
        try {
            limpeza::Esvazia(kPassos[i].etapa);
        } catch (const db::Erro& e) {
            // A etapa que falhou ficou como estava; as seguintes não rodam e pode-se tentar de novo.
            interacao().erro(e.texto());
            BitBtn3->setEnabled(true);
            return;
        }
    }
    interacao().mensagem(QString::fromUtf8(kConcluido));
    accept();
}
