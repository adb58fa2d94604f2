/*
 * Builds the invoice-entry screen on top of TelaVariosItens, whose constructor gets false here and
 * true in the exit screen. It adds header fields for invoice number, date, note and supplier, and
 * buttons to import a purchase order, browse orders, print the entry sheet and post the list. Each
 * button and the supplier exit check runs inside Protegido. produtoAchado stores the found
 * product's supplier, and Edit6Exit puts it back when the typed supplier does not exist.
 * BitBtn3Click packs the header into a documento::Documento and passes it to the inherited
 * processa.
 */
#include "UnitNFEntrada.h"

#include "Compras.h"
#include "Lancamento.h"
#include "UnitCompraQui.h"
#include "UnitEntSaiQui.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitVerPedComp.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Returns false without querying when the trimmed text does not parse as an integer. Otherwise it
// is true only if some FORNECEDOR row has that CODIGO.
bool fornecedorExiste(const QString& texto)
{
    bool ok = false;
    const int codigo = db::LeInteiro(texto.trimmed(), &ok);
    return ok &&
           !db::ValorUnico(QStringLiteral("SELECT FIRST 1 ID FROM FORNECEDOR WHERE CODIGO = ?"), {codigo}).isNull();
}

} // namespace

TFormNFEntrada::TFormNFEntrada(QWidget* parent) : TelaVariosItens(false, parent)
{
    setObjectName(QStringLiteral("FormNFEntrada"));
    setWindowTitle(QStringLiteral(".: Entrada N. Fiscais :."));
    Label1->setText(QStringLiteral("| Entrada de Nota Fiscal |"));

    Edit7 = ui::Caixa(this, "Edit7", ui::Rotulo(this, "Label8", QStringLiteral("Nota Fiscal N."), 10, 44), 10, 62, 110);
    MaskEdit1 = ui::Caixa(this, "MaskEdit1", ui::Rotulo(this, "Label9", QStringLiteral("Data"), 128, 44), 128, 62, 80);
    ui::MascaraData(MaskEdit1);
    MaskEdit1->setToolTip(QStringLiteral("Data da movimentação"));
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label12", QStringLiteral("Pedido/Obs"), 216, 44), 216, 62, 280);
    Edit2->setToolTip(QStringLiteral("Historico da movimentação"));
    Edit6 = ui::Caixa(this, "Edit6", ui::Rotulo(this, "Label13", QStringLiteral("Fornecedor"), 504, 44), 504, 62, 80);
    SpeedButton2 = ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Fornecedor"), 588, 61, 28, 26);
    for (QLineEdit* e : {Edit7, Edit2, Edit6})
        ui::CaixaAlta(e);

    Edit8 = ui::Caixa(this, "Edit8", ui::Rotulo(this, "Label16", QStringLiteral("Pedido Numero"), 10, 96), 10, 114, 80);
    BitBtn5 = ui::Botao(this, "BitBtn5", QStringLiteral("Importar Pedido"), 98, 110, 130, 30);
    BitBtn6 = ui::Botao(this, "BitBtn6", QStringLiteral("Ver Pedidos"), 236, 110, 110, 30);
    BitBtn7 = ui::Botao(this, "BitBtn7", QStringLiteral("Imprimir Saida"), 128, 462, 130, 30);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("&Processar entrada"), 10, 518, 160, 32);

    // Enter moves through the header fields, then through the inherited item fields Edit1, Edit3,
    // Edit5 and Edit4, and ends on BitBtn1.
    ui::OrdemEnter({Edit7, MaskEdit1, Edit2, Edit6, Edit1, Edit3, Edit5, Edit4, BitBtn1});
    ui::AoSair(Edit6, [this] { Protegido([this] { Edit6Exit(); }); }, {BitBtn2});
    // Connects a button to a member-function pointer and wraps the call in Protegido, so every
    // handler connected below gets the same wrapping.
    auto clique = [this](QAbstractButton* b, void (TFormNFEntrada::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    clique(SpeedButton2, &TFormNFEntrada::SpeedButton2Click);
    clique(BitBtn5, &TFormNFEntrada::BitBtn5Click);
    clique(BitBtn6, &TFormNFEntrada::BitBtn6Click);
    clique(BitBtn7, &TFormNFEntrada::BitBtn7Click);
    clique(BitBtn3, &TFormNFEntrada::BitBtn3Click);
    ui::Foco(Edit7);
}

// The balance comes from lancamento::SaldoDesde2001 up to today; the exit screen uses SaldoProduto
// instead.
double TFormNFEntrada::saldoMostrado(const QString& codigo) const
{
    return lancamento::SaldoDesde2001(codigo, db::Hoje());
}

// Stores the supplier of the last product found, converted by db::TextoPadrao, for Edit6Exit to
// restore.
void TFormNFEntrada::produtoAchado(const QVariantMap& produto)
{
    m_fornecedorDoProduto = db::TextoPadrao(produto.value(QStringLiteral("FORNECEDOR")));
}

// When the supplier is not found, the user is warned, the product's supplier replaces the typed
// text and focus returns to Edit6.
void TFormNFEntrada::Edit6Exit()
{
    if (fornecedorExiste(Edit6->text()))
        return;
    interacao().mensagem(compras::TextoFornecedorNaoLocalizado());
    Edit6->setText(m_fornecedorDoProduto);
    ui::Foco(Edit6);
}

// The search dialog sits in its own block so it is destroyed before sessao::CodigoSelecionado is
// copied into Edit6.
void TFormNFEntrada::SpeedButton2Click()
{
    {
        TFormBuscaFor busca(this);
        interacao().executa(busca);
    }
    Edit6->setText(sessao::CodigoSelecionado);
    ui::Foco(Edit6);
}

void TFormNFEntrada::BitBtn5Click()
{
    const int numero = InteiroOuZero(Edit8);
    // Nothing is filled when ImportaPedido returns no order. For example, if order 12 has three
    // items and one is left out, two rows are added and the message lists the skipped code with
    // its reason, followed by "Os outros itens foram importados."
    if (const auto pedido = compras::ImportaPedido(numero)) {
        Edit6->setText(QString::number(pedido->fornecedor));
        Edit2->setText(QStringLiteral("Pedido n.") + QString::number(numero));
        for (const compras::ItemImportado& i : pedido->itens)
            acrescenta(i.codigo, i.nome, i.quantidade, i.custo, {});
        Totaliza();
        if (!pedido->deixados.isEmpty()) {
            QStringList texto{QStringLiteral("Itens do pedido ") + QString::number(numero) +
                              QStringLiteral(" que não foram importados:")};
            for (const compras::ItemDeixado& d : pedido->deixados)
                texto.append(d.codigo + d.motivo);
            texto.append(pedido->itens.isEmpty() ? QStringLiteral("Nenhum item do pedido foi importado.")
                                                 : QStringLiteral("Os outros itens foram importados."));
            interacao().mensagem(texto.join(QLatin1Char('\n')));
        }
    }
    // Totals are recomputed whether or not an order was imported, and focus returns to the invoice
    // number.
    Totaliza();
    ui::Foco(Edit7);
}

// A selected code that parses and exists in COMPRAS is used. Any other selection falls back to the
// first order by ID, and an empty COMPRAS table clears Edit8.
void TFormNFEntrada::BitBtn6Click()
{
    {
        TFormVerPedComp busca(this);
        interacao().executa(busca);
    }
    bool ok = false;
    const int codigo = db::LeInteiro(sessao::CodigoSelecionado, &ok);
    QVariant achado;
    if (ok)
        achado = db::ValorUnico(QStringLiteral("SELECT FIRST 1 CODIGO FROM COMPRAS WHERE CODIGO = ?"), {codigo});
    if (achado.isNull())
        achado = db::ValorUnico(QStringLiteral("SELECT FIRST 1 CODIGO FROM COMPRAS ORDER BY ID"));
    Edit8->setText(achado.isNull() ? QString() : achado.toString());
}

// TabEmpresa is reopened so the sheet prints the current company row alongside the TabPedido
// items.
void TFormNFEntrada::BitBtn7Click()
{
    TabEmpresa->reabre();
    TFormEntSaiQui folha(*TabPedido, CamposDaLinha(*TabEmpresa, ColunasEmpresa()),
                         QStringLiteral("ORDEM DE ENTRADA DE MERCADORIA"), QStringLiteral("Entrada"));
    relatorio::Visualiza(folha.QuickRep1);
}

// The header is passed to processa together with the date field and the fields Edit2, Edit6, Edit7
// and MaskEdit1.
void TFormNFEntrada::BitBtn3Click()
{
    documento::Documento d;
    d.fornecedor = InteiroOuZero(Edit6);
    d.numero = Edit7->text();
    d.observacao = Edit2->text();
    if (processa(d, MaskEdit1, {Edit2, Edit6, Edit7, MaskEdit1}))
        InteiroOuZero(Edit8);
}
