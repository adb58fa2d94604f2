/*
 * Dialog shared by the multi-item entry and exit screens: a product code is typed or picked, and
 * leaving the product box looks it up, shows its name and the stock from the subclass's
 * saldoMostrado, and fills cost and sale from PRODUTOS. Confirme checks the boxes and appends a
 * row to the in-memory TabPedido, whose computed Tot column feeds the total label. A subclass
 * calls processa with a filled header and its date box; processa hands linhas() to
 * documento::Processa and, on success, empties the list and the boxes. The VENDA flag of EMPRESA
 * makes the cost box copy itself into the sale box, and done closes both tables once.
 */
#include "VariosItens.h"

#include "Compras.h"
#include "Lancamento.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "memtable/TabelaMemoria.h"
#include "registers/BuscaComum.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitLcProd.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <cmath>

namespace {

// A null value gives an empty cell instead of "0.00"; it formats the Custo and Total grid columns.
QString doisDecimais(const QVariant& v)
{
    return v.isNull() ? QString() : FormataFigura(QStringLiteral("0.00"), v.toDouble());
}

// Número de uma caixa que aceita texto que não é número como "0"; fora da faixa é recusado.
bool zeroOuNumero(QLineEdit* e)
{
    const db::NumeroLido n = db::LeValor(e->text());
    // Text that is not a number is replaced by "0" and accepted. A number out of range goes
    // through RecusaNumero and returns false, which stops BitBtn1Click before any row is added.
    if (n.situacao == db::Numero::NaoNumero) {
        e->setText(QStringLiteral("0"));
        return true;
    }
    if (n.valido())
        return true;
    ui::RecusaNumero(e);
    return false;
}

} // namespace

TelaVariosItens::TelaVariosItens(bool vendaInteira, QWidget* parent) : QDialog(parent), m_vendaInteira(vendaInteira)
{
    setFixedSize(700, 560);
    IgnoraEsc(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 6, 680, 24);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titulo = Label1->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 3);
    Label1->setFont(titulo);

    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label3", QStringLiteral("Produto"), 10, 150), 10, 168, 130);
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    // Fourteen characters, the same width as the Codigo field of TabPedido.
    ui::LimitaCaracteres(Edit1, 14);
    SpeedButton1 = ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Produto"), 144, 167, 28, 26);
    ui::Rotulo(this, "Label4n", QStringLiteral("Nome do Produto"), 180, 150, 200);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(180, 170, 330, 20);
    QFont negrito = Label2->font();
    negrito.setBold(true);
    Label2->setFont(negrito);
    ui::RotuloDeValor(Label2, QStringLiteral("Nome do Produto"));
    ui::Rotulo(this, "Label14", QStringLiteral("Estoque"), 520, 150, 160);
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setGeometry(520, 170, 170, 20);
    Label15->setFont(negrito);
    ui::RotuloDeValor(Label15, QStringLiteral("Estoque"));

    Edit3 = ui::Caixa(this, "Edit3", ui::Rotulo(this, "Label5", QStringLiteral("Quantidade"), 10, 200), 10, 218, 100);
    Edit3->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edit5 = ui::Caixa(this, "Edit5", ui::Rotulo(this, "Label6", QStringLiteral("Custo"), 118, 200), 118, 218, 100);
    Edit4 = ui::Caixa(this, "Edit4", ui::Rotulo(this, "Label7", QStringLiteral("Venda"), 226, 200), 226, 218, 100);
    ui::VirgulaDecimal(Edit5);
    ui::VirgulaDecimal(Edit4);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("&Confirme"), 340, 214, 110, 30);
    BitBtn1->setToolTip(QStringLiteral("Confirmar a movimentação"));
    for (QLineEdit* e : {Edit1, Edit3, Edit5, Edit4})
        ui::CaixaAlta(e);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 254, 680, 200);
    DBGrid1->setToolTip(QStringLiteral("Tabela visuliza os produtos vendidos"));
    ui::NomeAcessivel(DBGrid1, QStringLiteral("Itens"));
    BitBtn4 = ui::Botao(this, "BitBtn4", QStringLiteral("&Estornar"), 10, 462, 110, 30);
    ui::Rotulo(this, "Label10", QStringLiteral("Total Custo"), 520, 460, 80);
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(590, 458, 100, 22);
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label11->setFont(negrito);
    ui::RotuloDeValor(Label11, QStringLiteral("Total Custo"));
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("&Retornar"), 580, 518, 110, 32);
    BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));

    TabPedido = new db::TabelaMemoria(this);
    TabPedido->setObjectName(QStringLiteral("TabPedido"));
    // Vendedor holds the line's sale value (acrescenta writes venda there), integer when
    // vendaInteira is set. ID and Linha are never written in this file.
    TabPedido->campo(QStringLiteral("Codigo"), db::Tipo::Texto, 14)
        .campo(QStringLiteral("Nome"), db::Tipo::Texto, 40)
        .campo(QStringLiteral("Quantidade"), db::Tipo::Real)
        .campo(QStringLiteral("Valor"), db::Tipo::Real)
        .campo(QStringLiteral("Vendedor"), vendaInteira ? db::Tipo::Inteiro : db::Tipo::Real)
        .campo(QStringLiteral("ID"), db::Tipo::Inteiro)
        .campo(QStringLiteral("Linha"), db::Tipo::Inteiro);
    // Valor is the cost, so Tot is the cost total of the line: Quantidade 2.5 and Valor 4.00 give
    // 10.00.
    TabPedido->adicionaCalculado(QStringLiteral("Tot"), db::Tipo::Real, [](const db::Linha& l) {
        return QVariant(l[QStringLiteral("Quantidade")].toDouble() * l[QStringLiteral("Valor")].toDouble());
    });
    // Builds the table from the fields and the computed column declared above, so it must come
    // after them. processa calls it again to empty the list.
    TabPedido->recria();
    // Only five columns are shown; Vendedor, ID and Linha stay hidden.
    ui::LigaGrade(DBGrid1, TabPedido,
                  {ui::ColunaGrade(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 110),
                   ui::ColunaGrade(QStringLiteral("Nome"), QStringLiteral("Nome"), 300),
                   ui::ColunaGrade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 80, {},
                                   Qt::AlignRight | Qt::AlignVCenter),
                   ui::ColunaGrade(QStringLiteral("Valor"), QStringLiteral("Custo"), 80, doisDecimais,
                                   Qt::AlignRight | Qt::AlignVCenter),
                   ui::ColunaGrade(QStringLiteral("Tot"), QStringLiteral("Total"), 80, doisDecimais,
                                   Qt::AlignRight | Qt::AlignVCenter)});

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->setObjectName(QStringLiteral("TabEmpresa"));
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());

    const QList<QWidget*> saidas{BitBtn2};
    ui::AoEntrar(Edit1, [this] { Protegido([this] { Edit1Enter(); }); });
    ui::AoSair(
        Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, saidas);
    ui::AoSair(
        Edit5, [this] { Protegido([this] { Edit5Exit(); }); }, saidas);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Protegido([this] { SpeedButton1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn4Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

    // Opened inside Protegido so that a failure does not abort the constructor. vendaPeloCusto
    // then sees the table inactive and returns false.
    Protegido([this] { TabEmpresa->abre(); });
    Label11->setText(QStringLiteral("0,00"));
    Label2->clear();
    Label15->clear();
}

bool TelaVariosItens::vendaPeloCusto() const
{
    // True only when EMPRESA is open, has a row and its VENDA is non-zero.
    return TabEmpresa->ativo() && !TabEmpresa->vazio() && TabEmpresa->inteiro(QStringLiteral("VENDA")) != 0;
}

void TelaVariosItens::Edit1Enter()
{
    // Entering the product box clears everything tied to the previous product, so an old cost or
    // name cannot go out with a new code.
    Edit1->clear();
    Edit3->clear();
    Edit5->clear();
    Label2->clear();
    Label15->clear();
}

std::optional<compras::ProdutoItem> TelaVariosItens::produtoDaCaixa(const QString& codigo)
{
    // When the product is missing it shows the message and puts focus back on Edit1. The optional
    // is returned as it is either way.
    auto p = compras::LocalizaProduto(codigo);
    if (!p) {
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
    }
    return p;
}

void TelaVariosItens::Edit1Exit()
{
    // The normalized code is written back, so the box shows what was looked up. An empty code
    // returns without any message.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    if (codigo.isEmpty())
        return;
    const auto p = produtoDaCaixa(codigo);
    if (!p)
        return;
    Label2->setText(p->nome);
    Label15->setText(QStringLiteral("Estoque..: ") + FormataFigura(QStringLiteral("0.0"), saldoMostrado(p->codigo)));
    // Only the first matching row is read. If none comes back, the cost and sale boxes keep what
    // they had.
    QSqlQuery q = db::Executa(QStringLiteral("SELECT FIRST 1 CUSTO, VALOR, FORNECEDOR FROM PRODUTOS WHERE CODIGO = ?"),
                              {p->codigo});
    if (db::ProximaLinha(q)) {
        // AlinhaDir pads to 12 characters; trimmed leaves just the two-decimal text.
        Edit5->setText(AlinhaDir(QStringLiteral("0.00"), 12, q.value(0).toDouble()).trimmed());
        Edit4->setText(AlinhaDir(QStringLiteral("0.00"), 12, q.value(1).toDouble()).trimmed());
        // The supplier goes to produtoAchado, which does nothing unless a subclass overrides it.
        produtoAchado({{QStringLiteral("FORNECEDOR"), q.value(2)}});
    }
}

void TelaVariosItens::Edit5Exit()
{
    // Only with sale at cost: the cost read from Edit5 is written into Edit4 as text. An invalid
    // number shows a message and leaves the sale box alone.
    if (!vendaPeloCusto())
        return;
    const db::NumeroLido n = db::LeValor(Edit5->text());
    if (!n.valido()) {
        interacao().mensagem(db::TextoValorNumerico());
        return;
    }
    Edit4->setText(db::TextoReal(n.valor));
}

void TelaVariosItens::SpeedButton1Click()
{
    {
        // The inner scope destroys the search form before CodigoSelecionado is read.
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    // LocalizaProduto is called directly, so no message appears when nothing was chosen. Cost and
    // stock are not filled here.
    if (const auto p = compras::LocalizaProduto(sessao::CodigoSelecionado)) {
        Edit1->setText(p->codigo);
        Label2->setText(p->nome);
    }
    ui::Foco(Edit1);
}

void TelaVariosItens::acrescenta(const QString& codigo, const QString& nome, double quantidade, double custo,
                                 const QVariant& venda)
{
    QVariant v = venda;
    // With vendaInteira the sale is rounded half away from zero: 12.5 becomes 13 and 12.4 becomes
    // 12. A null sale stays null.
    if (m_vendaInteira && !v.isNull())
        v = int(std::lround(v.toDouble()));
    // Como um Append: a linha nova passa a ser a atual e a grade a mostra.
    TabPedido->insere();
    TabPedido->defineValor(QStringLiteral("Codigo"), codigo);
    TabPedido->defineValor(QStringLiteral("Nome"), nome);
    TabPedido->defineValor(QStringLiteral("Quantidade"), quantidade);
    TabPedido->defineValor(QStringLiteral("Valor"), custo);
    TabPedido->defineValor(QStringLiteral("Vendedor"), v);
    // Writes the row inserted above, which stays as the current row.
    TabPedido->grava();
}

void TelaVariosItens::BitBtn1Click()
{
    // Sale is checked before cost, and each non-number becomes "0". A sale out of range stops here
    // without checking the cost.
    if (!zeroOuNumero(Edit4) || !zeroOuNumero(Edit5))
        return;
    const QString codigo = NormalizaCodigo(Edit1->text());
    if (codigo.isEmpty()) {
        interacao().mensagem(documento::TextoErroPreenchimento());
        return;
    }
    // Uma linha só entra com um produto que existe.
    const auto p = produtoDaCaixa(codigo);
    if (!p)
        return;
    // A non-number quantity gets the fill-in error, while one out of range is refused in the box.
    // Both add nothing.
    const db::NumeroLido q = db::LeQuantidade(Edit3->text());
    if (q.situacao == db::Numero::NaoNumero) {
        interacao().mensagem(documento::TextoErroPreenchimento());
        return;
    }
    if (!q.valido()) {
        ui::RecusaNumero(Edit3);
        return;
    }
    // Code and name come from the lookup, not from the box or label. Cost and sale are read again
    // from the boxes, which were validated above.
    acrescenta(p->codigo, p->nome, q.valor, db::LeValor(Edit5->text()).valor, db::LeValor(Edit4->text()).valor);
    Totaliza();
    ui::Foco(Edit1);
}

void TelaVariosItens::BitBtn4Click()
{
    // The default answer is No. The current row is deleted only on Yes with a non-empty list, and
    // the total is recomputed either way.
    const Botao b = interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                                         Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao);
    if (b == Botao::Sim && !TabPedido->vazio())
        TabPedido->exclui();
    Totaliza();
}

void TelaVariosItens::Totaliza()
{
    double total = 0;
    // Sums Tot over every row in view: rows 2×4.00 and 1×1.50 give 9.50.
    for (int i = 0; i < TabPedido->contagem(); ++i)
        total += TabPedido->valorNaVista(i, QStringLiteral("Tot")).toDouble();
    Label11->setText(AlinhaDir(QStringLiteral("#0.00"), 12, total));
}

QList<documento::Linha> TelaVariosItens::linhas() const
{
    QList<documento::Linha> r;
    // Lines follow view order. The name is not copied, and venda is set only when Vendedor is not
    // null.
    for (int i = 0; i < TabPedido->contagem(); ++i) {
        documento::Linha l;
        l.codigo = TabPedido->valorNaVista(i, QStringLiteral("Codigo")).toString();
        l.quantidade = TabPedido->valorNaVista(i, QStringLiteral("Quantidade")).toDouble();
        l.custo = TabPedido->valorNaVista(i, QStringLiteral("Valor")).toDouble();
        const QVariant venda = TabPedido->valorNaVista(i, QStringLiteral("Vendedor"));
        if (!venda.isNull())
            l.venda = venda.toDouble();
        r.append(l);
    }
    return r;
}

int TelaVariosItens::InteiroOuZero(QLineEdit* e)
{
    bool ok = false;
    // The text is trimmed before reading. On failure the box gets "0" and the result is 0.
    const int n = db::LeInteiro(e->text().trimmed(), &ok);
    if (!ok)
        e->setText(QStringLiteral("0"));
    return ok ? n : 0;
}

bool TelaVariosItens::processa(documento::Documento& d, QLineEdit* data, const QList<QLineEdit*>& limpar)
{
    // Vazia ou inválida a data vale hoje; pela metade é recusada e nada é lançado.
    if (ui::RecusaDataIncompleta({data}))
        return false;
    bool ok = false;
    // A date that does not parse becomes today, and today is also written back into the box.
    d.data = db::LeData(data->text(), &ok);
    if (!ok) {
        d.data = db::Hoje();
        data->setText(db::TextoData(d.data));
    }
    d.linhas = linhas();
    // Um erro do banco sobe daqui sem nada gravado, e a lista fica na tela.
    const documento::Resultado r = documento::Processa(d);
    // recusada is zero-based and vaiPara is one-based, so recusada 0 moves to row 1. The list
    // stays for correction.
    if (r.recusada >= 0) {
        TabPedido->vaiPara(r.recusada + 1);
        interacao().mensagem(db::TextoValorNumerico());
        return false;
    }
    // After a successful run the list is recreated empty, the total zeroed, and the given boxes
    // and product boxes cleared. Edit4 and Label15 are left as they are.
    TabPedido->recria();
    Label11->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : limpar)
        e->clear();
    Edit1->clear();
    Edit3->clear();
    Edit5->clear();
    Label2->clear();
    if (r.conferido)
        interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
    return true;
}

void TelaVariosItens::done(int r)
{
    // m_fechado makes a second call to done skip closing the tables again.
    if (!m_fechado) {
        m_fechado = true;
        TabEmpresa->fecha();
        TabPedido->fecha();
    }
    QDialog::done(r);
}
