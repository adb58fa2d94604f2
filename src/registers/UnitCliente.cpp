/*
 * Client registration screen built on the code-registration base. The constructor passes the
 * Clientes query, eight column-bound boxes and a TFormBusca factory to the base, then fetches the
 * boxes by name and adds a bold label with the client count. Leaving the code box accepts only a
 * 32-bit integer, then either finds that client or, after a Yes, creates it. Confirma saves the
 * current row and refreshes the count.
 */
#include "UnitCliente.h"

#include "UnitBusca.h"
#include "common/UnitBiblioteca.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormCliente::TFormCliente(QWidget* parent)
    : TelaCadastroCodigo({.objeto = QStringLiteral("FormCliente"),
                          .titulo = QStringLiteral(".:  Cadastro de Cliente  :."),
                          .sql = QStringLiteral("Select * from Clientes\norder by codigo"),
                          .confirma = QStringLiteral("Confirma / Alterar"),
                          .registro = &cadastro::Clientes(),
                          .caixas = {{"DBEdit1", QStringLiteral("NOME"), QStringLiteral("Cliente")},
                                     {"DBEdit2", QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {"DBEdit3", QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {"DBEdit4", QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {"DBEdit5", QStringLiteral("CEP"), QStringLiteral("CEP")},
                                     {"DBEdit6", QStringLiteral("CNPJ"), QStringLiteral("CPF")},
                                     {"DBEdit7", QStringLiteral("ESTADUAL"), QStringLiteral("Identitade")},
                                     {"DBEdit16", QStringLiteral("FAX"), QStringLiteral("Fone")}},
                          .quadro = {},
                          .busca = [](QWidget* pai) { return std::unique_ptr<QDialog>(new TFormBusca(pai)); }},
                         parent),
      TabCliente(m_tabela)
{
    TabCliente->setObjectName(QStringLiteral("TabCliente"));
    // The base created these boxes from the .caixas list, and caixa() looks them up by object
    // name, so each name here must match an entry in that list.
    DBEdit1 = caixa("DBEdit1");
    DBEdit2 = caixa("DBEdit2");
    DBEdit3 = caixa("DBEdit3");
    DBEdit4 = caixa("DBEdit4");
    DBEdit5 = caixa("DBEdit5");
    DBEdit6 = caixa("DBEdit6");
    DBEdit7 = caixa("DBEdit7");
    DBEdit16 = caixa("DBEdit16");

    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(240, 68, 300, 20);
    QFont negrito = Label7->font();
    negrito.setBold(true);
    Label7->setFont(negrito);
    // The label starts with empty text; mostraContagem fills it once FormCreate has opened the
    // table.
    ui::RotuloDeValor(Label7, QString());

    Edit1->setToolTip(QStringLiteral("Digite o Codigo  e tecle ENTER, para cadastrar cliente tecle en NOVO"));
    SpeedButton1->setToolTip(QStringLiteral("Click aqui para inserir novo cliente"));
    SpeedButton3->setToolTip(QStringLiteral("Click aqui para deletar o cliente"));
    SpeedButton4->setToolTip(QStringLiteral("Localiza cliente pelo Nome"));
    BitBtn2->setToolTip(QStringLiteral("Confirma "));
    // Enter no código leva a "Procura", e a saída do código faz a procura.
    ui::EnterVaiPara(Edit1, BitBtn1);

    // FormCreate runs through Protegido only after every widget exists, because it writes to
    // Label7 and to the code display.
    Protegido([this] { FormCreate(); });
    ui::Foco(Edit1);
}

void TFormCliente::FormCreate()
{
    abreOrdenado();
    mostraCodigo();
    mostraContagem();
}

void TFormCliente::mostraContagem()
{
    // O rótulo mostra o número, e é o que a tecnologia assistiva lê.
    Label7->setText(QStringLiteral("Quant Clientes.: ") + QString::number(m_tabela->contagem()));
}

void TFormCliente::Edit1Exit()
{
    // The lookup by code needs CODIGO as the current order, so the order is set again before every
    // lookup.
    m_tabela->defineOrdem({QStringLiteral("CODIGO")});
    const QString texto = Edit1->text();
    // When EhNumero answers "N", the screen closes with reject() and no error message is shown.
    if (EhNumero(texto) == QLatin1String("N")) {
        reject();
        return;
    }
    // Só um inteiro de 32 bits é código: "2,5" e "1e3" são recusados antes de qualquer linha começar.
    const std::optional<int> n = cadastro::CodigoInteiro(texto);
    if (!n) {
        interacao().erro(QStringLiteral("'") + texto.trimmed() + QStringLiteral("' não é um valor inteiro válido"));
        Edit1->selectAll();
        FocoAoTerminar(Edit1);
        return;
    }
    // Found: the client becomes current, its code is shown, and focus moves to the name box once
    // the exit handling has finished.
    if (localizaCodigo(*n)) {
        mostraCodigo();
        FocoAoTerminar(DBEdit1);
        return;
    }
    // No is the default button, so pressing Enter on this question clears the code instead of
    // creating a client.
    if (interacao().pergunta(QStringLiteral("Cliente Nao Cadastrado"), QStringLiteral("Cadastra?"), Icone::Pergunta,
                             {Botao::Sim, Botao::Nao}, Botao::Nao) != Botao::Sim) {
        limpaCodigo();
        FocoAoTerminar(Edit1);
        return;
    }
    // The new client gets the same integer that was checked above, so a code like "2,5" can never
    // reach this point.
    criaCodigo(*n);
    mostraCodigo();
    FocoAoTerminar(DBEdit1);
}

void TFormCliente::SpeedButton1Click()
{
    limpaCodigo();
    abreOrdenado();
    ui::Foco(Edit1);
}

void TFormCliente::BitBtn2Click()
{
    // The count is refreshed whether grava succeeds or throws. On failure the exception still goes
    // up to the caller after the refresh.
    try {
        m_tabela->grava();
    } catch (...) {
        mostraContagem();
        throw;
    }
    mostraContagem();
}

// Runs only after a real deletion; with excluiu false, focus stays where it is.
void TFormCliente::aposExcluir(bool excluiu)
{
    if (!excluiu)
        return;
    // O foco que a conferência do código pediu para o nome fica para trás.
    ui::Foco(Edit1);
    // Focus is also queued to the code box so that it stays there after pending focus requests
    // have run.
    FocoAoTerminar(Edit1);
}
