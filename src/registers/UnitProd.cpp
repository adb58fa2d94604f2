/*
 * Runs the product register screen. The constructor lays out label and box pairs bound to columns
 * of TabProd, a grid of every code and name (GridProduto), a hidden supplier grid (TabForne) and
 * the side buttons, then loads the first product. The code box drives the whole screen: leaving it
 * normalizes the code, reopens TabProd on that single product, and offers to create it when it is
 * missing. MostraProduto then refreshes the average cost, margin, supplier list, photo and
 * balance. Confirm writes the log line and the pending edit in one transaction and then asks for
 * initial stock when needed.
 */
#include "UnitProd.h"

#include "BuscaComum.h"
#include "NormalizaCodigo.h"
#include "Produto.h"
#include "UnitEstIni.h"
#include "UnitLcProd.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "db/Otimista.h"
#include "db/Transacao.h"
#include "session/UnitLogON.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {
// Multi-line labels and tooltips are built by joining their lines with '\n'.
QString linhas(const QStringList& l) { return l.join(QLatin1Char('\n')); }

// Foco depois que o tratamento da saída do campo termina (mudar o foco dentro dele embaralha a troca).
void FocoDepois(QWidget* w)
{
    // A zero-delay timer runs after the current event has been handled; because w is the context
    // object, the call is dropped if w is destroyed first.
    QTimer::singleShot(0, w, [w] { ui::Foco(w); });
}
} // namespace

TFormProd::TFormProd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProd"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));
    setFixedSize(925, 610);
    // Set once per screen and handed to every initial-stock dialog opened from it.
    DataEstoqueInicial = db::Agora();

    QFont negrito = font();
    negrito.setBold(true);
    // Plain labels default to 20 pixels high; the caller sets a taller height for two-line text.
    auto rotulo = [this](const QString& texto, int x, int y, int w, int h = 20) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto* titulo = rotulo(QStringLiteral("| Cadastro de Produtos |"), 8, 8, 220);
    titulo->setObjectName(QStringLiteral("Label1"));
    titulo->setFont(negrito);
    auto* ajuda = rotulo(linhas({QStringLiteral("Coloque o mouse, sobre as celulas"), QStringLiteral("e receberá ajuda")}),
                         260, 2, 260, 36);
    ajuda->setObjectName(QStringLiteral("Label2"));
    Label3 = rotulo(QString(), 650, 8, 265);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(negrito);
    Label3->setStyleSheet(QStringLiteral("color: #800000;"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    TabProd = new db::Dataset(this);
    TabProd->setObjectName(QStringLiteral("TabProd"));
    // The table name is set here, but abreProduto replaces the query with a one-row select before
    // each use.
    TabProd->defineTabela(QStringLiteral("PRODUTOS"));

    // Colunas A e B: rótulo e caixa lado a lado.
    const int xa = 8, xca = 92, xb = 352, xcb = 450;
    // The label sits 2 pixels below its box and reaches to 4 pixels before it. Example: Codigo at
    // x=8 with the box at 92 gives a label 80 wide, and a text that contains '\n' gets a label 32
    // high.
    auto caixa = [&](const char* nome, const QString& texto, int x, int xc, int y, int w, const QString& coluna,
                     bool maiusculas, bool virgula = false) {
        // The same label text, with line breaks turned into spaces, becomes the accessible name,
        // which defineLegenda later reuses as the column caption.
        auto* l = rotulo(texto, x, y + 2, xc - x - 4, texto.contains(QLatin1Char('\n')) ? 32 : 20);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setGeometry(xc, y, w, 24);
        l->setBuddy(e);
        ui::NomeAcessivel(e, QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (maiusculas)
            ui::CaixaAlta(e);
        if (virgula)
            ui::VirgulaDecimal(e);
        if (!coluna.isEmpty())
            ui::LigaCampo(e, TabProd, coluna);
        return e;
    };
    // Read-only values use a 120-wide label, right-aligned, beside their caption.
    auto valor = [&](const char* nome, const QString& texto, int x, int xc, int y) {
        rotulo(texto, x, y + 2, xc - x - 4);
        auto* l = ui::Valor(this, nome, texto, xc, y, 120);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // The code box has no bound column: Edit1Exit reads and rewrites it by hand, and its caption
    // is still registered for CODIGO so messages about that column can name it.
    Edit1 = caixa("Edit1", QStringLiteral("Codigo"), xa, xca, 44, 130, {}, true);
    ui::LimitaCaracteres(Edit1, 14);
    TabProd->defineLegenda(QStringLiteral("CODIGO"), Edit1->accessibleName());
    DBEdit15 = caixa("DBEdit15", QStringLiteral("Referencia"), xb, xcb, 44, 180, QStringLiteral("REFERENCIA"), true);

    rotulo(QStringLiteral("Grupo/Familia"), xa, 74, 84)->setObjectName(QStringLiteral("Label4"));
    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->setGeometry(xca, 72, 250, 24);
    ui::NomeAcessivel(DBComboBox1, QStringLiteral("Grupo/Familia"));
    // O grupo escolhido guarda só os seis primeiros caracteres (o código) em CLASSE.
    ui::LigaCampo(DBComboBox1, TabProd, QStringLiteral("CLASSE"));
    DBEdit4 = caixa("DBEdit4", QStringLiteral("Unidade"), xb, xcb, 72, 40, QStringLiteral("UNIDADE"), true, true);

    DBEdit2 = caixa("DBEdit2", QStringLiteral("Produto"), xa, xca, 100, 538, QStringLiteral("NOME"), true);
    DBEdit7 = caixa("DBEdit7", QStringLiteral("Descrição"), xa, xca, 128, 538, QStringLiteral("EXTENDIDA"), false);
    DBEdit3 = caixa("DBEdit3", QStringLiteral("Obs"), xa, xca, 156, 538, QStringLiteral("MEMO"), true);
    DBEdit1 = caixa("DBEdit1", QStringLiteral("Cor"), xa, xca, 184, 130, QStringLiteral("COR"), true);
    DBEdit10 = caixa("DBEdit10", QStringLiteral("NCM"), xb, xcb, 184, 130, QStringLiteral("NCM"), false);
    DBEdit11 = caixa("DBEdit11", QStringLiteral("Est.Min"), xa, xca, 212, 130, QStringLiteral("MINIMO"), false);

    rotulo(QStringLiteral("Fornecedor"), xb, 214, 94)->setObjectName(QStringLiteral("Label5"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(xcb, 212, 160, 24);
    ui::NomeAcessivel(ComboBox2, QStringLiteral("Fornecedor"));
    // O fornecedor escolhido vai para FORNECEDOR sem caixa ligada: a lista o nomeia nas frases.
    TabProd->defineLegenda(QStringLiteral("FORNECEDOR"), ComboBox2->accessibleName());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setGeometry(xcb + 162, 212, 24, 24);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    ui::NomeAcessivel(SpeedButton1, QStringLiteral("Escolher fornecedor"));

    DBEdit5 = caixa("DBEdit5", QStringLiteral("Est.Max"), xa, xca, 240, 130, QStringLiteral("MAXIMO"), false);
    DBEdit12 = caixa("DBEdit12", QStringLiteral("ICMS I/Fiscal"), xb, xcb, 240, 80, QStringLiteral("IMPFISCAL"), true);
    DBEdit14 = caixa("DBEdit14", QStringLiteral("Localização"), xa, xca, 268, 80, QStringLiteral("LOCACAO"), true);
    DBEdit17 = caixa("DBEdit17", QStringLiteral("Serie"), xb, xcb, 268, 130, QStringLiteral("COR"), true);
    DBEdit6 = caixa("DBEdit6", QStringLiteral("Aliq IPI %"), xa, xca, 296, 80, QStringLiteral("IPI"), false);
    DBEdit16 = caixa("DBEdit16", QStringLiteral("Marca"), xb, xcb, 296, 180, QStringLiteral("GARANTIA"), true);
    DBEdit19 = caixa("DBEdit19", QStringLiteral("Validade\nProduto"), xa, xca, 324, 90, QStringLiteral("VALIDADE"), true);
    DBEdit18 = caixa("DBEdit18", QStringLiteral("Num/Tamanho"), xb, xcb, 324, 80, QStringLiteral("NUMERO"), true);
    DBEdit9 = caixa("DBEdit9", QStringLiteral("Custo"), xa, xca, 360, 130, QStringLiteral("CUSTO"), false, true);
    DBEdit8 = caixa("DBEdit8", QStringLiteral("Venda"), xb, xcb, 360, 130, QStringLiteral("VALOR"), true, true);
    Label15 = valor("Label15", QStringLiteral("Custo Medio"), xa, xca, 388);
    Label29 = valor("Label29", QStringLiteral("Margem"), xb, xcb, 388);
    Label29->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label14 = valor("Label14", QStringLiteral("Estoque ->"), xa, xca, 414);
    Label14->setFont(negrito);

    Edit1->setToolTip(linhas({QStringLiteral("Digitar o codigo do produto e teclar ENTER"),
                              QStringLiteral("para CADASTRAR novo produto utilize a tecla novo"),
                              QStringLiteral("o sistema criará seguencialmente o proximo codigo"),
                              QStringLiteral("se não sabe o codigo do produto pode-se usar o botão"),
                              QStringLiteral("\"Localizar\", a busca será feira atraves do nome do produto"),
                              QStringLiteral("ou parte do nome")}));
    DBEdit11->setToolTip(linhas({QStringLiteral("Informar a quantidade minima que"),
                                 QStringLiteral("deve haver no estoque deste produto"),
                                 QStringLiteral("informação necessaria para que o sistema "),
                                 QStringLiteral("possa atraves de relatorio solicitar reposição")}));
    DBEdit14->setToolTip(linhas({QStringLiteral("Informe aqui a localização"), QStringLiteral("do produto no seu estoque"),
                                 QStringLiteral("Ex:  A-001  (Estante A Prateleira 001)")}));
    DBEdit2->setToolTip(QStringLiteral("Nome do produto \"tente abreviar para que caiba no espaço (40 Caracteres)"));
    DBEdit4->setToolTip(QStringLiteral("Informar a Unidade \"EX: PC, KG, MT UN....\""));
    DBEdit12->setToolTip(QStringLiteral("informar aliquota do ICMS para venda \"EX: 1700  = 17%"));
    DBEdit9->setToolTip(QStringLiteral("Custo do produto, \"só usar a virgula para separar centavos\""));
    DBEdit8->setToolTip(QStringLiteral("Valor de venda do produto, \"só usar a virgula para separar centavos\""));

    auto botao = [this](const char* nome, const QString& texto, int x, int y, int w, int h) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setGeometry(x, y, w, h);
        ui::NomeAcessivel(b, QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return b;
    };
    BitBtn6 = botao("BitBtn6", QStringLiteral("Novo numeração\n&Automatico"), 650, 44, 265, 44);
    BitBtn1 = botao("BitBtn1", QStringLiteral("&Novo"), 650, 94, 265, 32);
    BitBtn7 = botao("BitBtn7", QStringLiteral("Copiar/Clonar Reg"), 650, 132, 265, 32);
    // The clone button is enabled only after Edit1Exit has just created a product; focusing the
    // code box, Confirm, Delete and the name search all disable it again.
    BitBtn7->setEnabled(false);
    BitBtn7->setToolTip(linhas({QStringLiteral("Esse comando é utilizado para clonar"),
                                QStringLiteral("os dados de outro registro"),
                                QStringLiteral("evitando a necessidade de redigita-lo")}));
    BitBtn2 = botao("BitBtn2", QStringLiteral("&Loc p/Nome"), 650, 170, 265, 32);
    BitBtn3 = botao("BitBtn3", QStringLiteral("&Excluir"), 650, 208, 265, 32);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(645, 248, 270, 200);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background-color: rgb(166, 202, 240); }"));
    auto* legenda = new QLabel(QStringLiteral("Foto do Produto"), Panel1);
    legenda->setObjectName(QStringLiteral("LabelFoto"));
    legenda->setGeometry(1, 1, 268, 198);
    legenda->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 268, 198);
    Image1->setAlignment(Qt::AlignCenter);
    BitBtn8 = botao("BitBtn8", QStringLiteral("Cad/Alt &Foto"), 650, 454, 265, 32);

    GridProduto = new db::Dataset(this);
    GridProduto->setObjectName(QStringLiteral("GridProduto"));
    GridProduto->defineSql(QStringLiteral("select Codigo,nome from produtos order by codigo"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 444, 420, 158);
    ui::NomeAcessivel(DBGrid1);
    ui::LigaGrade(DBGrid1, GridProduto,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), {}, 65), ui::ColunaGrade(QStringLiteral("NOME"), {}, 300)});
    BitBtn4 = botao("BitBtn4", QStringLiteral("&Retornar"), 440, 570, 120, 32);
    BitBtn5 = botao("BitBtn5", QStringLiteral("&Confirme/Atualizar"), 650, 562, 265, 40);
    BitBtn5->setToolTip(QStringLiteral("Confirme a alteração, cadastro"));

    // Escolha do fornecedor: grade sobre a tela, só com o nome.
    TabForne = new db::Dataset(this);
    TabForne->setObjectName(QStringLiteral("TabForne"));
    TabForne->defineSql(QStringLiteral("SELECT * FROM FORNECEDOR"));
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGeometry(370, 245, 249, 145);
    ui::NomeAcessivel(DBGrid2, QStringLiteral("Fornecedores"));
    ui::LigaGrade(DBGrid2, TabForne, {ui::ColunaGrade(QStringLiteral("NOME"), {}, 220)});
    DBGrid2->hide();

    // Enter moves through this list in order, and the loop below sets Tab order by linking each
    // widget to the next one, ending at Confirm.
    const QList<QWidget*> ordem = {Edit1,    DBEdit15, DBComboBox1, DBEdit2,  DBEdit7,  DBEdit1,  DBEdit10,
                                   DBEdit4,  DBEdit11, DBEdit5,     DBEdit12, DBEdit6,  DBEdit14, DBEdit17,
                                   DBEdit16, DBEdit19, DBEdit18,    DBEdit9,  DBEdit8,  DBEdit3,  BitBtn5};
    ui::OrdemEnter(ordem);
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem.at(i), ordem.at(i + 1));
    IgnoraEsc(this);

    // Botões que trocam o código da caixa não disparam a procura do que estava digitado.
    ui::AoSair(Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, {BitBtn4, BitBtn1, BitBtn6, BitBtn2});
    // Each time the code box gets focus, the count is refreshed, cloning is disabled and the
    // supplier list is reloaded.
    ui::AoEntrar(Edit1, [this] { Protegido([this] { Edit1Enter(); }); });
    // Every button handler runs through Protegido, through a pointer to a member function, so all
    // handlers share the same wrapping.
    auto liga = [this](QAbstractButton* b, void (TFormProd::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this, [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    liga(BitBtn1, &TFormProd::BitBtn1Click);
    liga(BitBtn6, &TFormProd::BitBtn6Click);
    liga(BitBtn5, &TFormProd::BitBtn5Click);
    liga(BitBtn3, &TFormProd::BitBtn3Click);
    liga(BitBtn2, &TFormProd::BitBtn2Click);
    liga(BitBtn7, &TFormProd::BitBtn7Click);
    liga(BitBtn8, &TFormProd::BitBtn8Click);
    liga(SpeedButton1, &TFormProd::SpeedButton1Click);
    // Return closes directly without Protegido; done() then closes the datasets.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    // A double click or a typed character in the product grid loads that row's product through the
    // same path as typing its code.
    AoDuploClique(DBGrid1, [this] { Protegido([this] { DBGrid1Escolhe(); }); });
    AoEvento(DBGrid1, TeclaDeCaractere, [this] { Protegido([this] { DBGrid1Escolhe(); }); });
    // Clique, duplo clique ou tecla na grade de fornecedores leva a "Unidade"; ao perder o foco, escolhe.
    connect(DBGrid2, &QTableView::clicked, DBEdit4, [this] { ui::Foco(DBEdit4); });
    AoDuploClique(DBGrid2, [this] { ui::Foco(DBEdit4); });
    AoEvento(DBGrid2, TeclaDeCaractere, [this] { ui::Foco(DBEdit4); });
    // Leaving the supplier grid is what records the choice; the focus moves above only trigger
    // that exit.
    ui::AoSair(DBGrid2, [this] { Protegido([this] { DBGrid2Exit(); }); });

    // GridProduto is ordered by code, so the screen opens on the lowest code; with an empty table
    // the code is empty and abreProduto finds no row.
    Protegido([this] {
        preencheGrupos();
        GridProduto->abre();
        const QString primeiro = GridProduto->vazio() ? QString() : GridProduto->valor(QStringLiteral("CODIGO")).toString();
        Edit1->setText(primeiro);
        abreProduto(primeiro);
        mostraContagem();
        MostraProduto();
    });
    ui::Foco(Edit1);
}

// Each time the screen is shown, the balance is recomputed and Edit1Enter runs, as if the code box
// had just received focus.
void TFormProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Protegido([this] {
        mostraSaldo();
        Edit1Enter();
    });
    ui::Foco(Edit1);
}

void TFormProd::done(int r)
{
    // Fecha os dados: o que não foi confirmado se perde.
    TabProd->fecha();
    GridProduto->fecha();
    TabForne->fecha();
    DBGrid2->hide();
    QDialog::done(r);
}

// Rebuilt from TIPOS on each call; each item is the code formatted with the "000000" mask, a space
// and the name.
void TFormProd::preencheGrupos()
{
    DBComboBox1->clear();
    QSqlQuery q = db::Executa(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS"));
    while (db::ProximaLinha(q))
        DBComboBox1->addItem(FormataFigura(QStringLiteral("000000"), q.value(0).toDouble()) + QLatin1Char(' ') +
                             q.value(1).toString());
}

// The code goes in as a parameter; temProduto then tells whether any row matched.
void TFormProd::abreProduto(const QString& codigo)
{
    TabProd->fecha();
    TabProd->defineSql(QStringLiteral("Select * from produtos where codigo = ?"), {codigo});
    TabProd->abre();
}

// A closed dataset, or one with no current row (recNo 0), counts as having no product.
bool TFormProd::temProduto() const { return TabProd->ativo() && TabProd->recNo() > 0; }

QString TFormProd::codigoMostrado() const
{
    return temProduto() ? TabProd->valor(QStringLiteral("CODIGO")).toString() : QString();
}

// Without a product the code box is cleared, the average shows zero, the margin shows "0.0%" and
// the supplier list is emptied.
void TFormProd::MostraProduto()
{
    Edit1->setText(codigoMostrado().trimmed());
    const QVariant medio = temProduto() ? TabProd->valor(QStringLiteral("MEDIO")) : QVariant();
    Label15->setText(AlinhaDir(QStringLiteral("##0.00"), 12, medio.toDouble()));
    Label29->setText(temProduto() ? cadastro::Margem(TabProd->valor(QStringLiteral("VALOR")),
                                                     TabProd->valor(QStringLiteral("CUSTO")))
                                  : QStringLiteral("0.0%"));
    mostraFornecedores();
    mostraFoto();
    mostraSaldo();
}

void TFormProd::limpaValores()
{
    Label15->clear();
    Label29->clear();
    Label14->clear();
    ComboBox2->clear();
    Image1->clear();
}

void TFormProd::mostraSaldo()
{
    // The code box is rewritten in normalized form, but the balance is computed for the code of
    // the loaded row, not for the text in the box.
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    Label14->setText(FormataFigura(QStringLiteral("0.0##"), SaldoProduto(codigoMostrado())));
}

void TFormProd::mostraContagem()
{
    try {
        // If the count query fails, the label keeps its previous text.
        const int n = db::ValorUnico(QStringLiteral("select count(*) as treg from produtos")).toInt();
        Label3->setText(QStringLiteral("Prod Cadastrado.:") + AlinhaDir(QStringLiteral("#000"), 7, n).trimmed());
    } catch (const db::Erro&) {
        // o rótulo fica como estava
    }
}

void TFormProd::mostraFornecedores()
{
    ComboBox2->clear();
    if (!temProduto())
        return;
    try {
        // Lists every supplier linked to this product in FORNEPROD; the first is selected, or none
        // (-1) when there are no rows.
        QSqlQuery q = db::Executa(QStringLiteral("SELECT NOME FROM FORNEPROD WHERE PROD = ?"), {codigoMostrado()});
        while (db::ProximaLinha(q))
            ComboBox2->addItem(q.value(0).toString());
        ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    } catch (const db::Erro&) {
        // a lista fica como ficou
    }
}

void TFormProd::mostraFoto()
{
    Image1->clear();
    // An empty name means the code cannot name a photo file, the same case that BitBtn8Click
    // reports.
    const QString arquivo = cadastro::ArquivoFoto(codigoMostrado().trimmed());
    if (arquivo.isEmpty())
        return;
    QImageReader leitor(arquivo);
    QImage foto = leitor.read();
    if (foto.isNull())
        return; // sem foto ou ilegível: o painel fica vazio, sem mensagem
    // Centrada; a maior que a área é reduzida mantendo a proporção.
    if (foto.width() > Image1->width() || foto.height() > Image1->height())
        foto = foto.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(QPixmap::fromImage(foto));
}

void TFormProd::Edit1Enter()
{
    mostraContagem();
    BitBtn7->setEnabled(false);
    mostraFornecedores();
}

void TFormProd::Edit1Exit()
{
    const QString digitado = Edit1->text().trimmed();
    // Leaving the code box empty closes the whole screen.
    if (digitado.isEmpty()) {
        reject();
        return;
    }
    const QString codigo = NormalizaCodigo(digitado);
    Edit1->setText(codigo);
    // Reset before every lookup; only a successful creation sets "S", which BitBtn5Click reads to
    // open the initial-stock dialog.
    NovoProduto = QStringLiteral("N");
    abreProduto(codigo);
    if (!temProduto()) {
        limpaValores(); // os valores do produto anterior não ficam na tela durante a pergunta
        if (interacao().pergunta(QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"),
                                 Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Sim) == Botao::Sim) {
            try {
                db::TraduzRecusas(TabProd->legendas(), [&] { cadastro::CriaProduto(codigo); },
                                  {{QStringLiteral("CODIGO"), codigo}});
                NovoProduto = QStringLiteral("S");
                BitBtn7->setEnabled(true);
                // Focus moves only after the exit handling finishes, through FocoDepois, because
                // this runs inside the code box's exit handler.
                FocoDepois(DBEdit15);
            } catch (const db::ErroBanco& e) {
                interacao().erro(e.texto());
            } catch (const db::Erro& e) {
                // Outra estação criou o mesmo código: mostra o produto como está no banco.
                interacao().aviso(e.texto(), QStringLiteral("Aviso"), Icone::Aviso);
            }
            // Reopened in every outcome (created, refused, or created by another station) so the
            // screen shows the row as the database holds it.
            abreProduto(codigo);
        } else {
            // Answering No sends the cursor back to the code box once the exit has finished.
            FocoDepois(Edit1);
        }
    }
    MostraProduto();
}

// Only clears the box; the new code is handled when the box is left. Because this button is
// excluded from the exit handler, the old text is not looked up on the click.
void TFormProd::BitBtn1Click()
{
    Label15->clear();
    Edit1->clear();
    ui::Foco(Edit1);
}

// Proposes the next code without creating anything; the product is created only when the box is
// left and the user answers Yes.
void TFormProd::BitBtn6Click()
{
    Label15->clear();
    Edit1->clear();
    Edit1->setText(cadastro::ProximoCodigo());
    mostraSaldo();
    // Depois de mostrado com seis dígitos: o código proposto fica selecionado.
    ui::Foco(Edit1);
}

// The dialog gets the code through the session and runs modally; the reopen afterwards lets the
// caller see ESTGERAL as the dialog left it.
void TFormProd::estoqueInicial()
{
    const QString codigo = codigoMostrado();
    sessao::CodigoSelecionado = codigo.trimmed();
    TFormEstIni tela(DataEstoqueInicial, this);
    interacao().executa(tela);
    abreProduto(codigo);
}

void TFormProd::BitBtn5Click()
{
    BitBtn7->setEnabled(false);
    if (!temProduto()) {
        // Sem produto na tela não há o que gravar (nem produto sem código).
        ui::Foco(Edit1);
        return;
    }
    const QString codigo = codigoMostrado();
    try {
        // A linha do log e o produto vão juntos, ou nenhum dos dois. Com a linha do produto num lançamento de outra
        // estação, tudo vai de novo: só as colunas mudadas na tela são gravadas, e a edição recusada continua
        // na memória para a próxima tentativa.
        db::Transacao::Executa([&](db::Transacao&) {
            GravaLog(QStringLiteral("Alt/Cad Produto ") + DBEdit2->text(), sessao::OperadorLogado);
            // Saved inside the transaction, so a refusal here also undoes the log line written
            // just above.
            TabProd->grava();
        });
    } catch (const db::Erro& e) {
        // Gravou na memória mas não no banco, ou outra estação mudou o produto: mostra o banco.
        if (!TabProd->emEdicao()) {
            abreProduto(codigo);
            MostraProduto();
        }
        MostraErro(e);
        return;
    }
    // Read before the reset below. Example: a new product whose first initial-stock dialog saves
    // nothing still has ESTGERAL null, so the dialog opens a second time.
    const bool novo = NovoProduto == QLatin1String("S");
    if (novo)
        estoqueInicial();
    // Produto que nunca teve estoque inicial (ou cujo diálogo não gravou nada) é perguntado de novo.
    if (temProduto() && TabProd->nulo(QStringLiteral("ESTGERAL")))
        estoqueInicial();
    NovoProduto = QStringLiteral("N");
    // Reopened so a newly created code appears in the product grid.
    GridProduto->reabre();
    mostraSaldo();
    // O cursor vai ao código depois de ele ser mostrado com seis dígitos, que tiraria a seleção.
    if (!novo)
        ui::Foco(Edit1);
}

void TFormProd::BitBtn3Click()
{
    BitBtn7->setEnabled(false);
    // No is the default answer, so pressing Enter on the question keeps the product.
    if (temProduto() &&
        interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                             Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao) == Botao::Sim) {
        const QString codigo = codigoMostrado();
        // The id and code are read before cancel drops the pending edit, and the product is then
        // deleted by id and code.
        const int id = TabProd->inteiro(QStringLiteral("ID"));
        TabProd->cancela();
        cadastro::ExcluiProduto(id, codigo);
        // Reopening by the same code shows whether the row is still in the database; MostraProduto
        // then clears or refreshes the screen.
        abreProduto(codigo);
    }
    MostraProduto();
}

void TFormProd::BitBtn2Click()
{
    BitBtn7->setEnabled(false);
    // The product is closed while the search runs, because the search also closes and then reopens
    // the shared product table.
    TabProd->fecha();
    {
        // The search lives in its own block, so it is gone before its chosen code is read from the
        // session.
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    // The search stores an empty code when it had no current row, so in that case no product is
    // loaded.
    abreProduto(sessao::CodigoSelecionado);
    MostraProduto();
}

void TFormProd::BitBtn7Click()
{
    const QString origem =
        interacao().entrada(QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), {})
            .value_or(QString())
            .trimmed();
    // An empty or cancelled answer, or a screen with no product, changes nothing; in every case
    // the cursor ends on Referencia.
    if (!origem.isEmpty() && temProduto()) {
        try {
            // O que já foi digitado vai para a linha antes da cópia, que então prevalece.
            TabProd->edita();
            Q_EMIT TabProd->vaiGravar();
            cadastro::ClonaProduto(*TabProd, origem);
        } catch (const db::RegistroMudou& e) {
            // Nada da cópia foi gravado: o produto como outra estação o deixou.
            MostraProduto();
            MostraErro(e);
        } catch (const db::Erro&) {
            // a cópia para onde parou, sem mensagem
        }
    }
    ui::Foco(DBEdit15);
}

void TFormProd::BitBtn8Click()
{
    if (!temProduto())
        return;
    const QString codigo = codigoMostrado().trimmed();
    // The file name is checked before the file dialog opens, so an unusable code never asks for a
    // file.
    if (cadastro::ArquivoFoto(codigo).isEmpty()) {
        interacao().aviso(QStringLiteral("O código \"") + codigo +
                              QStringLiteral("\" não pode dar nome ao arquivo da foto.\r"
                                             "Use um código sem '/', '\\' ou '..' para ter foto."),
                          QStringLiteral("Aviso"), Icone::Aviso);
        return;
    }
    const QString figura = interacao().abreArquivo(this, QStringLiteral("Abrir"),
                                                   QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg)"));
    if (figura.isEmpty())
        return;
    try {
        // The photo is redrawn afterwards, whether the save worked or not.
        cadastro::GravaFoto(codigo, figura);
    } catch (const db::Erro& e) {
        interacao().aviso(e.texto(), QStringLiteral("Aviso"), Icone::Aviso);
    }
    mostraFoto();
}

// The supplier grid opens above the form with the focus on it; the choice is recorded only when it
// loses focus, in DBGrid2Exit.
void TFormProd::SpeedButton1Click()
{
    TabForne->reabre();
    DBGrid2->show();
    DBGrid2->raise();
    DBGrid2->setFocus(Qt::OtherFocusReason);
}

void TFormProd::DBGrid2Exit()
{
    DBGrid2->hide();
    // A choice needs an open grid, a current row and a non-null CODIGO; otherwise the grid just
    // hides and the list reloads.
    const bool escolheu = TabForne->ativo() && TabForne->recNo() > 0 && !TabForne->nulo(QStringLiteral("CODIGO"));
    if (escolheu && temProduto()) {
        const int fornecedor = TabForne->inteiro(QStringLiteral("CODIGO"));
        try {
            TabProd->edita();
            TabProd->defineValor(QStringLiteral("FORNECEDOR"), fornecedor); // gravado no próximo Confirme
        } catch (const db::Erro&) {
        }
        // The link is recorded even when putting the row into edit fails, because that failure is
        // swallowed above.
        cadastro::LigaFornecedor(codigoMostrado().trimmed(), fornecedor, TabForne->texto(QStringLiteral("NOME")));
    }
    TabForne->fecha();
    mostraFornecedores();
}

// Puts the grid's code into the box and runs the enter and exit handlers directly, so lookup, the
// creation question and the refresh work exactly as if the code had been typed; the cursor then
// goes to Cor.
void TFormProd::DBGrid1Escolhe()
{
    if (!GridProduto->ativo() || GridProduto->recNo() == 0)
        return;
    Edit1Enter();
    Edit1->setText(GridProduto->valor(QStringLiteral("CODIGO")).toString());
    Edit1Exit();
    ui::Foco(DBEdit1);
}
