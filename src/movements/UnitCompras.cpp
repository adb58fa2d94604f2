/*
 * Runs the purchase order screen: TabCompras holds the order headers, TabItens the items of one
 * order, TabForne the suppliers and TabEmpresa the company row. The header boxes are bound to the
 * current TabCompras row, while SelecionaItens re-queries the items for the order number kept in
 * m_numero. Row changes in TabCompras only refresh the supplier name and the enabled state, so
 * every handler that moves to another order calls SelecionaItens itself. Item names and units come
 * from the m_produtos cache that carregaNomes fills, and Totaliza refreshes the three total labels
 * after anything that changes the items.
 */
#include "UnitCompras.h"

#include "Compras.h"
#include "UnitAltItens.h"
#include "UnitCompraQui.h"
#include "UnitInsItens.h"
#include "UnitRelPedComp.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "registers/BuscaComum.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitVerPedComp.h"
#include "report/preview/VisualizarImpressao.h"
#include "session/UnitLogON.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kExcluir = QStringLiteral("Deseja Excluir Este Registro ?");

// A null value shows as empty text instead of 0.00.
QString doisDecimais(const QVariant& v)
{
    return v.isNull() ? QString() : FormataFigura(QStringLiteral("0.00"), v.toDouble());
}

// Builds a caption at (x, y) and a bold, sunken value label 16 px below it, which starts with the
// text for a zero total.
QLabel* valorTotal(QWidget* pai, const char* nome, const QString& titulo, int x, int y)
{
    ui::Rotulo(pai, (QByteArray(nome) + "Titulo").constData(), titulo, x, y, 100);
    auto* v = new QLabel(compras::TextoTotal(0), pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setGeometry(x, y + 16, 110, 22);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    ui::RotuloDeValor(v, titulo);
    return v;
}

} // namespace

TFormCompras::TFormCompras(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCompras"));
    setWindowTitle(QStringLiteral(".: Controle de Compras :."));
    setFixedSize(680, 560);
    IgnoraEsc(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setGeometry(0, 0, width(), 24);
    QMenu* sair = MainMenu1->addMenu(QStringLiteral("&1-Sair do Sistema"));
    SairdoControle1 = sair->addAction(QStringLiteral("&A-Sair do Controle de Compras"));
    SairdoControle1->setObjectName(QStringLiteral("SairdoControle1"));
    QMenu* relatorios = MainMenu1->addMenu(QStringLiteral("&2-Relatórios"));
    ResumoPedido1 = relatorios->addAction(QStringLiteral("&A-RESUMO DE PEDIDO DE COMPRA"));
    ResumoPedido1->setObjectName(QStringLiteral("ResumoPedido1"));

    BitBtn7 = ui::Botao(this, "BitBtn7", QStringLiteral("&A-Novo Pedido"), 8, 32, 140, 30);
    BitBtn8 = ui::Botao(this, "BitBtn8", QStringLiteral("&B-Ver Pedidos"), 156, 32, 140, 30);
    BitBtn9 = ui::Botao(this, "BitBtn9", QStringLiteral("&C-Excluir Pedido"), 304, 32, 140, 30);

    auto* dados = new QGroupBox(QStringLiteral("| Dados do Pedido |"), this);
    dados->setObjectName(QStringLiteral("GroupBox1"));
    dados->setGeometry(8, 70, 664, 150);
    DBEdit5 = ui::Caixa(dados, "DBEdit5", ui::Rotulo(dados, "Label1", QStringLiteral("Pedido"), 10, 22), 10, 40, 80);
    // DBEdit5 shows the order's CODIGO and stays disabled, since mostraPedido never enables it.
    // semPedido reads it to tell whether an order is current.
    DBEdit5->setEnabled(false);
    DBEdit1 =
        ui::Caixa(dados, "DBEdit1", ui::Rotulo(dados, "Label2", QStringLiteral("Data pedido"), 98, 22), 98, 40, 80);
    DBEdit3 = ui::Caixa(dados, "DBEdit3", ui::Rotulo(dados, "Label3", QStringLiteral("Data para entrega"), 186, 22),
                        186, 40, 80);
    ui::MascaraData(DBEdit1);
    ui::MascaraData(DBEdit3);
    DBEdit4 = ui::Caixa(dados, "DBEdit4", ui::Rotulo(dados, "Label4", QStringLiteral("Prazo"), 316, 22), 316, 40, 140);
    DBEdit2 =
        ui::Caixa(dados, "DBEdit2", ui::Rotulo(dados, "Label5", QStringLiteral("Fornecedor"), 10, 72), 10, 90, 80);
    SpeedButton1 = ui::BotaoFigura(dados, "SpeedButton1", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Fornecedor"), 94, 89, 28, 26);
    DBText1 = new QLabel(dados);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(128, 92, 300, 20);
    ui::RotuloDeValor(DBText1, QStringLiteral("Nome do fornecedor"));
    DBEdit6 = ui::Caixa(dados, "DBEdit6", ui::Rotulo(dados, "Label6", QStringLiteral("Observação"), 10, 118, 80), 90,
                        116, 440);
    BitBtn6 = ui::Botao(dados, "BitBtn6", QStringLiteral("&D-Confirme"), 540, 112, 114, 30);
    for (QLineEdit* e : {DBEdit1, DBEdit3, DBEdit4, DBEdit2, DBEdit6})
        ui::CaixaAlta(e);

    auto* itens = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), this);
    itens->setObjectName(QStringLiteral("GroupBox2"));
    itens->setGeometry(8, 226, 664, 326);
    BitBtn1 = ui::Botao(itens, "BitBtn1", QStringLiteral("&E-Inserir"), 10, 22, 110, 30);
    BitBtn2 = ui::Botao(itens, "BitBtn2", QStringLiteral("&F-Alterar"), 126, 22, 110, 30);
    BitBtn3 = ui::Botao(itens, "BitBtn3", QStringLiteral("&G-Excluir"), 242, 22, 110, 30);
    DBGrid1 = new QTableView(itens);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 58, 644, 196);
    ui::NomeAcessivel(DBGrid1, QStringLiteral("Itens do Pedido"));
    Label11 = valorTotal(itens, "Label11", QStringLiteral("Pedido"), 10, 260);
    Label15 = valorTotal(itens, "Label15", QStringLiteral("IPI"), 130, 260);
    Label16 = valorTotal(itens, "Label16", QStringLiteral("Total"), 250, 260);
    BitBtn5 = ui::Botao(itens, "BitBtn5", QStringLiteral("&P-Imprimir"), 544, 284, 110, 30);

    TabForne = new db::Dataset(this);
    TabForne->setObjectName(QStringLiteral("TabForne"));
    TabForne->defineTabela(QStringLiteral("FORNECEDOR"));
    TabForne->defineSql(QStringLiteral("SELECT * FROM FORNECEDOR ORDER BY CODIGO"));
    TabEmpresa = new db::Dataset(this);
    TabEmpresa->setObjectName(QStringLiteral("TabEmpresa"));
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());

    TabCompras = new db::Dataset(this);
    TabCompras->setObjectName(QStringLiteral("TabCompras"));
    TabCompras->defineTabela(QStringLiteral("COMPRAS"));
    TabCompras->defineSql(QStringLiteral("SELECT * FROM COMPRAS ORDER BY ID"));
    // The supplier name is looked up in TabForne by FORNE and cut to 30 characters. A null FORNE
    // or a closed TabForne gives null, which is why TabForne is opened before TabCompras.
    TabCompras->adicionaCalculado(QStringLiteral("NomeForne"), db::Tipo::Texto, [this](const db::Linha& l) {
        const QVariant forne = l[QStringLiteral("FORNE")];
        if (forne.isNull() || !TabForne->ativo())
            return QVariant();
        return QVariant(
            db::Corta(TabForne->procura(QStringLiteral("CODIGO"), forne, QStringLiteral("NOME")).toString(), 30));
    });

    TabItens = new db::Dataset(this);
    TabItens->setObjectName(QStringLiteral("TabItens"));
    TabItens->defineTabela(QStringLiteral("COMPPED"));
    // Each inserted item gets an ID from GeraNovoId with the PedCompras key.
    TabItens->aposInserir = [this] { GeraNovoId(*TabItens, QStringLiteral("PedCompras")); };
    // Um item gravado de novo depois de uma queda na confirmação sairia duas vezes no pedido.
    TabItens->defineConferencia(QStringLiteral("os itens do pedido em \"Ver Pedidos\""));
    // The line total is computed per row as QUANT × CUSTO, for example 3 × 2.50 = 7.50.
    TabItens->adicionaCalculado(QStringLiteral("Total"), db::Tipo::Real, [](const db::Linha& l) {
        return QVariant(l[QStringLiteral("QUANT")].toDouble() * l[QStringLiteral("CUSTO")].toDouble());
    });
    // Nome and Unid are looked up in m_produtos by CODIGO. A code that is not in the cache gives
    // an empty pair, so both show blank until carregaNomes runs.
    TabItens->adicionaCalculado(QStringLiteral("Nome"), db::Tipo::Texto, [this](const db::Linha& l) {
        return QVariant(db::Corta(m_produtos.value(l.texto(QStringLiteral("CODIGO"))).first, 40));
    });
    TabItens->adicionaCalculado(QStringLiteral("Unid"), db::Tipo::Texto, [this](const db::Linha& l) {
        return QVariant(m_produtos.value(l.texto(QStringLiteral("CODIGO"))).second);
    });
    ui::LigaGrade(
        DBGrid1, TabItens,
        {ui::ColunaGrade(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 90),
         ui::ColunaGrade(QStringLiteral("Nome"), QStringLiteral("Nome"), 200),
         ui::ColunaGrade(QStringLiteral("Unid"), QStringLiteral("Unid"), 36),
         ui::ColunaGrade(QStringLiteral("QUANT"), QStringLiteral("Quant"), 60, {}, Qt::AlignRight | Qt::AlignVCenter),
         ui::ColunaGrade(QStringLiteral("CUSTO"), QStringLiteral("Custo"), 70, doisDecimais,
                         Qt::AlignRight | Qt::AlignVCenter),
         ui::ColunaGrade(QStringLiteral("IPI"), QStringLiteral("IPI"), 40, {}, Qt::AlignRight | Qt::AlignVCenter),
         ui::ColunaGrade(QStringLiteral("ICM"), QStringLiteral("ICM"), 40, {}, Qt::AlignRight | Qt::AlignVCenter),
         ui::ColunaGrade(QStringLiteral("Total"), QStringLiteral("Total"), 80, doisDecimais,
                         Qt::AlignRight | Qt::AlignVCenter)});

    ui::LigaCampo(DBEdit5, TabCompras, QStringLiteral("CODIGO"));
    ui::LigaCampo(DBEdit1, TabCompras, QStringLiteral("DATA"));
    ui::LigaCampo(DBEdit3, TabCompras, QStringLiteral("ENTREGA"));
    ui::LigaCampo(DBEdit4, TabCompras, QStringLiteral("PRAZO"));
    ui::LigaCampo(DBEdit2, TabCompras, QStringLiteral("FORNE"));
    ui::LigaCampo(DBEdit6, TabCompras, QStringLiteral("OBS"));
    // Both signals only refresh the supplier name and the enabled boxes; the items are not
    // reloaded here.
    connect(TabCompras, &db::Registros::linhaMudou, this, [this] { mostraPedido(); });
    connect(TabCompras, &db::Registros::dadosMudaram, this, [this] { mostraPedido(); });

    ui::OrdemEnter({DBEdit1, DBEdit3, DBEdit4, DBEdit2, DBEdit6, BitBtn6});
    // Leaving the supplier box checks the code in DBEdit2Exit, wrapped in Protegido, and the three
    // top buttons are passed to ui::AoSair as its list.
    ui::AoSair(DBEdit2, [this] { Protegido([this] { DBEdit2Exit(); }); }, {BitBtn7, BitBtn8, BitBtn9});

    // Connects each button to a member handler through a member pointer, always wrapped in
    // Protegido.
    auto clique = [this](QAbstractButton* b, void (TFormCompras::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    clique(BitBtn7, &TFormCompras::BitBtn7Click);
    clique(BitBtn8, &TFormCompras::BitBtn8Click);
    clique(BitBtn9, &TFormCompras::BitBtn9Click);
    clique(BitBtn6, &TFormCompras::BitBtn6Click);
    clique(BitBtn1, &TFormCompras::BitBtn1Click);
    clique(BitBtn2, &TFormCompras::BitBtn2Click);
    clique(BitBtn3, &TFormCompras::BitBtn3Click);
    clique(BitBtn5, &TFormCompras::BitBtn5Click);
    clique(SpeedButton1, &TFormCompras::SpeedButton1Click);
    connect(SairdoControle1, &QAction::triggered, this, &QDialog::close);
    connect(ResumoPedido1, &QAction::triggered, this, [this] { Protegido([this] { ResumoPedido1Click(); }); });

    // The order of steps matters: suppliers first for NomeForne, then the orders on their first
    // row, then that order's items.
    Protegido([this] {
        TabForne->abre();
        TabCompras->abre();
        TabCompras->primeiro();
        SelecionaItens();
        TabEmpresa->abre();
    });
    // Called after the opening block so the boxes reflect whatever state the datasets ended up in.
    mostraPedido();
}

bool TFormCompras::semPedido() const
{
    return DBEdit5->text().trimmed().isEmpty();
}

void TFormCompras::mostraPedido()
{
    // The boxes are enabled only when there is a current order row; with none, the supplier name
    // is cleared.
    const bool tem = TabCompras->ativo() && !TabCompras->vazio();
    DBText1->setText(tem ? TabCompras->texto(QStringLiteral("NomeForne")) : QString());
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit4),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit6)})
        w->setEnabled(tem);
}

void TFormCompras::carregaNomes()
{
    // Clearing first drops the products of the previous order.
    m_produtos.clear();
    // Os nomes dos produtos do pedido numa consulta só.
    QSqlQuery q = db::Executa(QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE FROM PRODUTOS P WHERE P.CODIGO IN "
                                             "(SELECT I.CODIGO FROM COMPPED I WHERE I.CODPED = ?)"),
                              {m_numero});
    // Each product code maps to its name and unit. The query uses m_numero, so SelecionaItens must
    // set it first.
    while (db::ProximaLinha(q))
        m_produtos.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    // Signals the item rows as changed so Nome and Unid are read again from the new cache.
    if (TabItens->ativo())
        Q_EMIT TabItens->dadosMudaram();
}

void TFormCompras::SelecionaItens()
{
    // With no current order, m_numero is 0 and the items query runs with CODPED = 0.
    m_numero = TabCompras->ativo() && !TabCompras->vazio() ? TabCompras->inteiro(QStringLiteral("CODIGO")) : 0;
    // Closes the dataset before replacing its SQL and parameter, then reopens it, reloads the
    // names and recomputes the totals, in that order.
    TabItens->fecha();
    TabItens->defineSql(QStringLiteral("SELECT * FROM COMPPED WHERE CODPED = ? ORDER BY ID"), {m_numero});
    TabItens->abre();
    carregaNomes();
    Totaliza();
}

void TFormCompras::Totaliza()
{
    const compras::Totais t = compras::TotaisDosItens(*TabItens);
    Label11->setText(compras::TextoTotal(t.pedido));
    Label15->setText(compras::TextoTotal(t.ipi));
    Label16->setText(compras::TextoTotal(t.total));
}

void TFormCompras::BitBtn7Click()
{
    const Botao b =
        interacao().pergunta(QStringLiteral("Cadastrar um novo pedido de Compras ?"), QStringLiteral("Cadastrar"),
                             Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao);
    if (b == Botao::Sim) {
        // O que estava pendente no pedido anterior é gravado antes.
        TabCompras->grava();
        // NovoPedido gives the new row's ID and a conferido flag. The headers are reopened and
        // that ID is located before its items are loaded.
        const compras::PedidoNovo novo = compras::NovoPedido();
        TabCompras->reabre();
        TabCompras->localiza(QStringLiteral("ID"), novo.id);
        SelecionaItens();
        ui::Foco(DBEdit1);
        if (novo.conferido)
            interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
    }
    // Runs even when the user answers Não.
    Totaliza();
}

void TFormCompras::BitBtn8Click()
{
    // TabCompras stays closed while the order search runs, and the search dialog is destroyed in
    // its own scope before TabCompras is reopened.
    TabCompras->fecha();
    {
        TFormVerPedComp busca(this);
        interacao().executa(busca);
    }
    TabForne->reabre();
    TabCompras->abre();
    bool ok = false;
    // The search leaves its choice in sessao::CodigoSelecionado. Non-numeric text leaves
    // TabCompras on whatever row abre chose.
    const int codigo = db::LeInteiro(sessao::CodigoSelecionado, &ok);
    if (ok)
        TabCompras->localiza(QStringLiteral("CODIGO"), codigo);
    // Loads the items of whichever order ended up current.
    SelecionaItens();
}

void TFormCompras::BitBtn9Click()
{
    if (semPedido())
        return;
    const Botao b = interacao().pergunta(QStringLiteral("Deseja excluir este pedido?"), QStringLiteral("Excluir"),
                                         Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao);
    bool conferido = false;
    if (b == Botao::Sim) {
        const int posicao = TabCompras->recNo();
        // The header edit is cancelled before the order is deleted by its ID and CODIGO.
        TabCompras->cancela();
        conferido = compras::ExcluiPedido(TabCompras->valor(QStringLiteral("ID")),
                                          TabCompras->inteiro(QStringLiteral("CODIGO")));
        // The old position is clamped to the new count; for example, deleting row 5 of 5 moves to
        // min(5, 4) = 4.
        TabCompras->reabre();
        // O vizinho passa a ser o pedido atual.
        if (!TabCompras->vazio())
            TabCompras->vaiPara(std::min(posicao, TabCompras->contagem()));
    }
    // Runs on both answers, and the db::kGravadaNaQueda message is shown only after the items are
    // refreshed.
    SelecionaItens();
    if (conferido)
        interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
}

void TFormCompras::BitBtn6Click()
{
    if (semPedido())
        return;
    // Saves the header and moves focus to the insert button.
    TabCompras->grava();
    BitBtn1->setFocus();
}

// Each item dialog gets TabItens and the current order number. Once its scope ends, the names are
// reloaded, because new items may refer to products not yet in m_produtos.
template <class Tela> void TFormCompras::abreItem()
{
    if (semPedido())
        return;
    {
        Tela f(TabItens, m_numero, this);
        interacao().executa(f);
    }
    carregaNomes();
    Totaliza();
}

void TFormCompras::BitBtn1Click()
{
    abreItem<TFormInsItens>();
}

void TFormCompras::BitBtn2Click()
{
    abreItem<TFormAltItens>();
}

void TFormCompras::BitBtn3Click()
{
    if (semPedido())
        return;
    const Botao b = interacao().pergunta(kExcluir, QStringLiteral("Excluir"), Icone::Pergunta, {Botao::Sim, Botao::Nao},
                                         Botao::Nao);
    // Deletes only the current item row, and only after Sim; the totals are recomputed in every
    // case.
    if (b == Botao::Sim && TabItens->ativo() && !TabItens->vazio())
        TabItens->exclui();
    Totaliza();
}

void TFormCompras::BitBtn5Click()
{
    if (semPedido())
        return;
    // TabEmpresa is reopened so the report reads the company row as it is now.
    TabEmpresa->reabre();
    DadosPedido d;
    d.empresa = CamposDaLinha(*TabEmpresa, ColunasEmpresa());
    // O cabeçalho sai como está na tela, gravado ou não.
    d.pedido = DBEdit5->text();
    d.data = DBEdit1->text();
    d.entrega = DBEdit3->text();
    d.prazo = DBEdit4->text();
    d.obs = DBEdit6->text();
    bool ok = false;
    // The supplier block is filled only when the box holds a number found in TabForne; otherwise
    // it prints blank. localiza also moves TabForne's current row.
    const int forne = db::LeInteiro(DBEdit2->text().trimmed(), &ok);
    if (ok && TabForne->localiza(QStringLiteral("CODIGO"), forne))
        d.fornecedor =
            CamposDaLinha(*TabForne, {QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
                                      QStringLiteral("ESTADO"), QStringLiteral("CNPJ"), QStringLiteral("ESTADUAL")});
    // The totals are printed from the labels as Totaliza last set them.
    d.subtotal = Label11->text();
    d.ipi = Label15->text();
    d.total = Label16->text();
    // rel lives only for the Visualiza call, and TabItens outlives it.
    TFormCompraQui rel(*TabItens, d);
    relatorio::Visualiza(rel.QuickRep1);
}

void TFormCompras::DBEdit2Exit()
{
    if (semPedido())
        return;
    bool ok = false;
    // A non-numeric or unknown code shows the not-found message and puts focus back in the box; a
    // code that is found shows its name cut to 30 characters.
    const int codigo = db::LeInteiro(DBEdit2->text().trimmed(), &ok);
    if (ok && TabForne->localiza(QStringLiteral("CODIGO"), codigo)) {
        DBText1->setText(db::Corta(TabForne->texto(QStringLiteral("NOME")), 30));
        return;
    }
    interacao().mensagem(compras::TextoFornecedorNaoLocalizado());
    ui::Foco(DBEdit2);
}

void TFormCompras::SpeedButton1Click()
{
    // TabForne stays closed while the supplier search runs and is reopened after the dialog is
    // destroyed.
    TabForne->fecha();
    {
        TFormBuscaFor busca(this);
        interacao().executa(busca);
    }
    TabForne->abre();
    // Without a current order or any supplier, nothing is assigned.
    if (semPedido() || TabForne->vazio())
        return;
    bool ok = false;
    const int codigo = db::LeInteiro(sessao::CodigoSelecionado, &ok);
    // An unparsable or unknown selection falls back to the first supplier.
    if (!ok || !TabForne->localiza(QStringLiteral("CODIGO"), codigo))
        TabForne->primeiro();
    // The new FORNE is not saved here; it stays pending until BitBtn6Click or BitBtn7Click calls
    // grava.
    TabCompras->edita();
    TabCompras->defineValor(QStringLiteral("FORNE"), TabForne->valor(QStringLiteral("CODIGO")));
    DBText1->setText(db::Corta(TabForne->texto(QStringLiteral("NOME")), 30));
}

void TFormCompras::ResumoPedido1Click()
{
    TFormRelPedComp f(this);
    interacao().executa(f);
}

void TFormCompras::done(int r)
{
    // m_fechado makes the datasets close only once if done runs again.
    if (!m_fechado) {
        m_fechado = true;
        TabCompras->fecha();
        TabItens->fecha();
        TabForne->fecha();
        TabEmpresa->fecha();
    }
    QDialog::done(r);
}
