/*
 * Supplier register built on the shared code screen. It has twelve bound boxes over Fornecedor, a
 * read-only operator field, and a typed code that finds, creates or clears a record. Edit1Exit
 * drives navigation. SpeedButton1Click proposes the next code after the highest existing one,
 * BitBtn2Click saves the current row again, and after a delete the code display is refreshed.
 */
#include "Unitforne.h"

#include "UnitBuscaFor.h"
#include "common/UnitBiblioteca.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormForne::TFormForne(QWidget* parent)
    : TelaCadastroCodigo({.objeto = QStringLiteral("FormForne"),
                          .titulo = QStringLiteral(".:  Cadastro de Fornecedor  :."),
                          .sql = QStringLiteral("Select * from Fornecedor\norder by codigo"),
                          .confirma = QStringLiteral("Confirme"),
                          .registro = &cadastro::Fornecedores(),
                          .caixas = {{"DBEdit1", QStringLiteral("NOME"), QStringLiteral("Fornecedor")},
                                     {"DBEdit2", QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {"DBEdit3", QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {"DBEdit4", QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {"DBEdit5", QStringLiteral("CEP"), QStringLiteral("CEP")},
                                     {"DBEdit6", QStringLiteral("CNPJ"), QStringLiteral("CNPJ/CPF")},
                                     {"DBEdit7", QStringLiteral("ESTADUAL"), QStringLiteral("I Estadual/Identidade")},
                                     {"DBEdit8", QStringLiteral("FONE"), QStringLiteral("Telefone")},
                                     {"DBEdit9", QStringLiteral("FAX"), QStringLiteral("Fax")},
                                     {"DBEdit10", QStringLiteral("EMAIL"), QStringLiteral("Email"), true},
                                     {"DBEdit11", QStringLiteral("PAGINA"), QStringLiteral("homepage"), true},
                                     {"DBEdit12", QStringLiteral("CONTATO"), QStringLiteral("Contato")}},
                          .quadro = QStringLiteral("Faturamento"),
                          .busca = [](QWidget* pai) { return std::unique_ptr<QDialog>(new TFormBuscaFor(pai)); }},
                         parent),
      TabForne(m_tabela)
{
    TabForne->setObjectName(QStringLiteral("TabForne"));
    // Each box is fetched by the object name given in the caixas list, so these names must match
    // those entries.
    DBEdit1 = caixa("DBEdit1");
    DBEdit2 = caixa("DBEdit2");
    DBEdit3 = caixa("DBEdit3");
    DBEdit4 = caixa("DBEdit4");
    DBEdit5 = caixa("DBEdit5");
    DBEdit6 = caixa("DBEdit6");
    DBEdit7 = caixa("DBEdit7");
    DBEdit8 = caixa("DBEdit8");
    DBEdit9 = caixa("DBEdit9");
    DBEdit10 = caixa("DBEdit10");
    DBEdit11 = caixa("DBEdit11");
    DBEdit12 = caixa("DBEdit12");

    // Ao lado do alto do quadro: quem fez a última alteração (nenhuma parte do sistema grava OPERADOR).
    const QRect quadro = areaCaixas();
    auto* rotulo = ui::Rotulo(this, "Label14", QStringLiteral("Ultima Alteração feita por"), 330, 48, 200);
    DBEdit13 = ui::Caixa(this, "DBEdit13", rotulo, 330, quadro.top() - 36, quadro.right() - 330);
    // Read-only and outside the focus chain, so the value can only be viewed.
    DBEdit13->setReadOnly(true);
    DBEdit13->setFocusPolicy(Qt::NoFocus);
    ui::LigaCampo(DBEdit13, m_tabela, QStringLiteral("OPERADOR"));

    ui::EnterVaiPara(Edit1, DBEdit1);

    // The table opens sorted and the code is shown before focus goes to the code box.
    Protegido([this] { FormCreate(); });
    ui::Foco(Edit1);
}

void TFormForne::FormCreate()
{
    // The table is opened before mostraCodigo, so the display reflects it.
    abreOrdenado();
    mostraCodigo();
}

void TFormForne::Edit1Exit()
{
    // Só um inteiro de 32 bits diferente de 0 é código: o resto vira "0" e nenhuma linha começa.
    const std::optional<int> n = cadastro::CodigoInteiro(Edit1->text());
    // For example, "abc" or "0" becomes "0" and focus stays in the code box, while "12" with an
    // existing row moves focus to the name.
    if (!n || *n == 0) {
        Edit1->setText(QStringLiteral("0"));
        FocoAoTerminar(Edit1);
    } else if (localizaCodigo(*n)) {
        FocoAoTerminar(DBEdit1);
    } else if (interacao().pergunta(QStringLiteral("Fornecedor Nao Cadastrado"), QStringLiteral("Cadastra?"),
                                    Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao) == Botao::Sim) {
        criaCodigo(*n);
        // Edit mode starts only if creating the code left a current row (recNo above zero).
        if (m_tabela->recNo() > 0)
            m_tabela->edita();
        FocoAoTerminar(DBEdit1);
    } else {
        // On No, the code is cleared and focus returns to the code box.
        limpaCodigo();
        FocoAoTerminar(Edit1);
    }
    // This runs after every branch, so the shown code follows the outcome.
    mostraCodigo();
}

void TFormForne::SpeedButton1Click()
{
    limpaCodigo();
    abreOrdenado();
    // The query orders by codigo, so the last row holds the highest code. An empty table has recNo
    // 0, which gives maior 0.
    m_tabela->ultimo();
    const qint64 maior = m_tabela->recNo() > 0 ? m_tabela->valor(QStringLiteral("CODIGO")).toLongLong() : 0;
    // For example, a highest code of 41 gives 42 under the six-digit pattern, and an empty table
    // gives 1.
    Edit1->setText(FormataFigura(QStringLiteral("000000"), double(maior + 1)));
    // The code is only proposed here. Leaving Edit1 then finds no row and asks whether to register
    // it.
    ui::Foco(Edit1);
}

void TFormForne::BitBtn2Click()
{
    // With an open table and a current row, edita followed by grava saves that row again.
    if (m_tabela->ativo() && m_tabela->recNo() > 0) {
        m_tabela->edita();
        m_tabela->grava();
    }
}

void TFormForne::aposExcluir(bool)
{
    // The flag is ignored, and the code display is refreshed either way.
    mostraCodigo();
}
