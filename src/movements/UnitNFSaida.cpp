/*
 * Builds the multi-item exit screen on TelaVariosItens with true. Its header holds document, order
 * number, date, history, a cost centre (typed code plus dropdown) and a client, with print and
 * post buttons. The constructor fills the dropdown from GENERO, and leaving the dropdown copies
 * the chosen code into Edit9. Edit9Exit checks that code against GENERO and shows the name in
 * Label16, while Edit6Exit checks the client against CLIENTES, shows the name in Label4 and warns
 * when it is missing. BitBtn5Click fills TextosSaida for the printed sheet, and BitBtn3Click sends
 * a Documento marked saida to processa.
 */
#include "UnitNFSaida.h"

#include "Lancamento.h"
#include "UnitCompraQui.h"
#include "UnitEntsaiQui2.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"
#include "registers/UnitBusca.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

namespace {

// Nome do código na tabela (cliente ou centro de custo); nulo quando o código não existe.
QVariant nomeDoCodigo(const QString& sql, const QString& texto)
{
    // Returns a null QVariant without querying when the trimmed text is not an integer. Otherwise
    // it returns the ValorUnico result, which the callers treat as null when no row matches.
    bool ok = false;
    const int codigo = db::LeInteiro(texto.trimmed(), &ok);
    return ok ? db::ValorUnico(sql, {codigo}) : QVariant();
}

// Shared by Edit6Exit and BitBtn5Click.
const QString kNomeCliente = QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ?");
// Shared by Edit9Exit.
const QString kNomeCentro = QStringLiteral("SELECT FIRST 1 GENERO FROM GENERO WHERE CODIGO = ?");

} // namespace

TFormNFSaida::TFormNFSaida(QWidget* parent) : TelaVariosItens(true, parent)
{
    setObjectName(QStringLiteral("FormNFSaida"));
    setWindowTitle(QStringLiteral(".: Saida de Diversos Itens :."));
    Label1->setText(QStringLiteral("| Saida de Mercadoria l |"));

    Edit7 = ui::Caixa(this, "Edit7", ui::Rotulo(this, "Label8", QStringLiteral("Documento"), 10, 44), 10, 62, 110);
    Edit8 =
        ui::Caixa(this, "Edit8", ui::Rotulo(this, "Label17", QStringLiteral("Pedido Numero"), 128, 44), 128, 62, 90);
    MaskEdit1 = ui::Caixa(this, "MaskEdit1", ui::Rotulo(this, "Label9", QStringLiteral("Data"), 226, 44), 226, 62, 80);
    ui::MascaraData(MaskEdit1);
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label12", QStringLiteral("Histórico"), 314, 44), 314, 62, 300);
    Edit9 =
        ui::Caixa(this, "Edit9", ui::Rotulo(this, "Label13", QStringLiteral("Centro de Custo"), 10, 96), 10, 114, 70);
    // Kept 31 px wide so only the arrow shows beside Edit9; ComboBox1Enter widens it to 210 and
    // ComboBox1Exit shrinks it back.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(84, 114, 31, 24);
    ComboBox1->setToolTip(QStringLiteral("Escolha um Centro de Custo"));
    ui::NomeAcessivel(ComboBox1, QStringLiteral("Centro de Custo"));
    Label16 = new QLabel(QStringLiteral("+"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setGeometry(122, 118, 200, 18);
    ui::RotuloDeValor(Label16, QStringLiteral("Nome do centro de custo"));
    Edit6 = ui::Caixa(this, "Edit6", ui::Rotulo(this, "Label18", QStringLiteral("Cliente"), 330, 96), 330, 114, 80);
    SpeedButton2 = ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Cliente"), 414, 113, 28, 26);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(450, 118, 240, 18);
    ui::RotuloDeValor(Label4, QStringLiteral("Nome do cliente"));
    for (QLineEdit* e : {Edit7, Edit2, Edit9, Edit6})
        ui::CaixaAlta(e);
    BitBtn5 = ui::Botao(this, "BitBtn5", QStringLiteral("&Imprimir"), 128, 462, 110, 30);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("&Processar Saida"), 10, 518, 160, 32);

    ui::OrdemEnter({Edit7, MaskEdit1, Edit2, Edit9, Edit6, Edit1, Edit3, Edit5, Edit4, BitBtn1});
    // Enter in the dropdown sends focus to Edit9.
    ui::EnterVaiPara(ComboBox1, Edit9);
    const QList<QWidget*> saidas{BitBtn2};
    ui::AoEntrar(ComboBox1, [this] { Protegido([this] { ComboBox1Enter(); }); });
    ui::AoSair(ComboBox1, [this] { Protegido([this] { ComboBox1Exit(); }); });
    ui::AoSair(
        Edit9, [this] { Protegido([this] { Edit9Exit(); }); }, saidas);
    ui::AoSair(
        Edit6, [this] { Protegido([this] { Edit6Exit(); }); }, saidas);
    auto clique = [this](QAbstractButton* b, void (TFormNFSaida::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    clique(SpeedButton2, &TFormNFSaida::SpeedButton2Click);
    clique(BitBtn5, &TFormNFSaida::BitBtn5Click);
    clique(BitBtn3, &TFormNFSaida::BitBtn3Click);

    // "0" is also the value that Edit9Exit and BitBtn3Click fall back to.
    Edit9->setText(QStringLiteral("0"));
    // Each entry is the code formatted by AlinhaDir with "#0" and width 10, then " - " and the
    // name. ComboBox1Exit relies on this layout when it cuts the first 10 characters. The first
    // entry is selected when the list is not empty.
    Protegido([this] {
        QSqlQuery q = db::Executa(QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY ID"));
        while (db::ProximaLinha(q))
            ComboBox1->addItem(AlinhaDir(QStringLiteral("#0"), 10, q.value(0).toDouble()) + QStringLiteral(" - ") +
                               q.value(1).toString());
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    });
    ui::Foco(Edit7);
}

double TFormNFSaida::saldoMostrado(const QString& codigo) const
{
    // This screen shows SaldoProduto, whereas the entry screen uses the balance since 2001.
    return SaldoProduto(codigo);
}

void TFormNFSaida::ComboBox1Enter()
{
    ComboBox1->resize(210, ComboBox1->height());
}

void TFormNFSaida::ComboBox1Exit()
{
    ComboBox1->resize(31, ComboBox1->height());
    // For an entry "         7 - VENDAS", the first 10 characters trimmed give "7".
    Edit9->setText(ComboBox1->currentText().left(10).trimmed());
}

void TFormNFSaida::Edit9Exit()
{
    // When EhNumero reports "N", the text becomes "0" before the lookup.
    if (EhNumero(Edit9->text()) == QLatin1String("N"))
        Edit9->setText(QStringLiteral("0"));
    const QVariant nome = nomeDoCodigo(kNomeCentro, Edit9->text());
    if (nome.isNull()) {
        // Código que não existe: nem o código nem o nome de outro centro ficam na tela.
        Edit9->setText(QStringLiteral("0"));
        Label16->clear();
        return;
    }
    Label16->setText(nome.toString());
}

void TFormNFSaida::Edit6Exit()
{
    // A null result makes Label4 empty, because a null QVariant converts to an empty string; the
    // user is then warned and focus returns to Edit6.
    const QVariant nome = nomeDoCodigo(kNomeCliente, Edit6->text());
    Label4->setText(nome.toString());
    if (!nome.isNull())
        return;
    interacao().mensagem(QStringLiteral("        Cliente não Localizado          "));
    ui::Foco(Edit6);
}

void TFormNFSaida::SpeedButton2Click()
{
    {
        TFormBusca busca(this);
        interacao().executa(busca);
    }
    Edit6->setText(sessao::CodigoSelecionado);
    ui::Foco(Edit6);
}

// The date line uses today and the current time, not MaskEdit1. The cost-centre line takes
// whatever Label16 shows. The client line and the second signature are set only when the client
// code is found.
void TFormNFSaida::BitBtn5Click()
{
    TextosSaida t;
    t.centroCusto = QStringLiteral("C CUSTO: ") + Edit9->text().trimmed() + QLatin1Char(' ') + Label16->text();
    t.observacao =
        Edit2->text() + QStringLiteral("  Doc:") + Edit7->text() + QStringLiteral(" Pedido:") + Edit8->text();
    t.data = QStringLiteral("DATA:") + DataCurta(db::Hoje()) + QStringLiteral(" Hora:") +
             db::Agora().time().toString(QStringLiteral("HH:mm:ss"));
    const QVariant cliente = nomeDoCodigo(kNomeCliente, Edit6->text());
    if (!cliente.isNull()) {
        t.cliente = QStringLiteral("CLIENTE: ") + Edit6->text().trimmed() + QLatin1Char(' ') + cliente.toString();
        t.assinatura2 = cliente.toString();
    }
    TabEmpresa->reabre();
    TFormEntSaiqui2 folha(*TabPedido, CamposDaLinha(*TabEmpresa, ColunasEmpresa()),
                          QStringLiteral("ORDEM DE SAIDA DE MERCADORIA"), QStringLiteral("Saida"), t);
    relatorio::Visualiza(folha.QuickRep1);
}

// Repeats the "0" fallback because Edit9Exit may not have run. Unlike the entry screen, the order
// number goes in d.pedido.
void TFormNFSaida::BitBtn3Click()
{
    documento::Documento d;
    d.saida = true;
    if (EhNumero(Edit9->text()) == QLatin1String("N"))
        Edit9->setText(QStringLiteral("0"));
    d.centroCusto = InteiroOuZero(Edit9);
    d.cliente = InteiroOuZero(Edit6);
    d.numero = Edit7->text();
    d.observacao = Edit2->text();
    d.pedido = InteiroOuZero(Edit8);
    processa(d, MaskEdit1, {Edit2, Edit6, Edit7, MaskEdit1});
}
