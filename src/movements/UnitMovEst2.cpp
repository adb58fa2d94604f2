/*
 * One dialog posts a single stock movement for a product or, when the code starts with a slash,
 * for a kit. Focus enter and exit handlers, each run through Protegido, look codes up and show or
 * hide the controls for the chosen type (1 entry, 0 exit). BitBtn1Click hands the field texts to
 * lancamento::Lanca and reacts to the Situacao it returns. QProd and TabForProd are requeried for
 * each code by abrePorCodigo, TabGenero fills the cost-center list, and done closes all three
 * once. Two buttons open the multi-item entry and exit screens modally.
 */
#include "UnitMovEst2.h"

#include "Lancamento.h"
#include "UnitNFEntrada.h"
#include "UnitNFSaida.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "data/Estoque.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "registers/BuscaComum.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitLcProd.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace {

// Text the stock boxes show when there is no balance; Edit1Enter puts it back in Label13.
const QString kSemSaldo = QStringLiteral("0.0");
// Hint that Label11 shows until MaskEdit2Exit swaps it for Entrada or Saida; Edit1Exit restores
// it.
const QString kTiposMovimento = QStringLiteral("(0) Saida / (1) Entrada");

// Quadro com título e valor (Estoque Atual, Estoque Lote, Localização).
QLabel* quadro(QWidget* pai, const char* nomeTitulo, const QString& titulo, const char* nomeValor, const QString& valor,
               int x, int y)
{
    // The title label is 110 px wide at (x, y); the value box sits 18 px below it, 110 by 30,
    // sunken, bold and two points larger. The value label is returned so callers can change its
    // text.
    ui::Rotulo(pai, nomeTitulo, titulo, x, y, 110)->setAlignment(Qt::AlignCenter);
    auto* v = new QLabel(valor, pai);
    v->setObjectName(QString::fromLatin1(nomeValor));
    v->setGeometry(x, y + 18, 110, 30);
    v->setAlignment(Qt::AlignCenter);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    QFont f = v->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    v->setFont(f);
    ui::NomeAcessivel(v, titulo);
    return v;
}

bool ehNumero(const QString& t)
{
    // EhNumero answers with the text S for a number.
    return EhNumero(t) == QLatin1String("S");
}

// Código inteiro de um campo já numérico; nulo quando não é inteiro (não há linha com ele).
QVariant codigoInteiro(const QString& t)
{
    // Only whole values within int range pass: 12 gives 12, while 12.5 and 3000000000 give null,
    // so callers skip the query and treat the code as not found.
    const db::NumeroLido n = db::LeValor(t);
    if (!n.valido() || n.valor != std::floor(n.valor) || std::fabs(n.valor) > 2147483647.0)
        return {};
    return int(n.valor);
}

// Abre a consulta das linhas do código; um código mais longo que a coluna não está nela (fica fechada).
void abrePorCodigo(db::Dataset* d, const QString& tabela, const QString& coluna, const QString& codigo,
                   const QString& ordem = {})
{
    // Closing first means the rows of an earlier code cannot survive a query that is then left
    // closed; callers test the result with temLinha.
    d->fecha();
    d->defineSql(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + coluna +
                     QStringLiteral(" = ?") + ordem,
                 {codigo});
    if (lancamento::CabeNaColuna(codigo, tabela, coluna))
        d->abre();
}

bool temLinha(const db::Dataset* d)
{
    // A closed dataset counts as having no row, so a code too long for its column ends up as not
    // found.
    return d->ativo() && !d->vazio();
}

} // namespace

TFormMovEst2::TFormMovEst2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMovEst2"));
    setWindowTitle(QStringLiteral(".: Movimenta Estoque :."));
    setFixedSize(600, 420);
    IgnoraEsc(this); // só Retornar e o botão de fechar da janela fecham a tela

    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label1", QStringLiteral("Produto"), 10, 10), 10, 28, 150);
    ui::CaixaAlta(Edit1);
    SpeedButton1 = ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Produto"), 164, 27, 28, 26);
    Label2 = new QLabel(QStringLiteral("Nome do Produto"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(200, 28, 390, 24);
    QFont negrito = Label2->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 1);
    Label2->setFont(negrito);
    ui::NomeAcessivel(Label2, QStringLiteral("Nome do Produto"));

    MaskEdit1 = ui::Caixa(this, "MaskEdit1", ui::Rotulo(this, "Label3", QStringLiteral("Data"), 10, 62), 10, 80, 80);
    ui::MascaraData(MaskEdit1);
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label4", QStringLiteral("Historico"), 98, 62), 98, 80, 262);
    ui::CaixaAlta(Edit2);
    ui::LimitaCaracteres(Edit2, 30); // a largura de ESTFIC.HISTORICO
    MaskEdit2 = ui::Caixa(this, "MaskEdit2", ui::Rotulo(this, "Label10", QStringLiteral("Cod Movimento"), 368, 62, 100),
                          368, 80, 34);
    // One optional digit, so the text is either empty or a single digit 0 to 9; MaskEdit2Exit
    // accepts only 0 and 1.
    MaskEdit2->setInputMask(QStringLiteral("0;_"));
    Label11 = new QLabel(kTiposMovimento, this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(408, 84, 180, 16);

    Edit3 = ui::Caixa(this, "Edit3", ui::Rotulo(this, "Label6", QStringLiteral("Quantidade"), 10, 114), 10, 132, 100);
    Edit4 = ui::Caixa(this, "Edit4", ui::Rotulo(this, "Label7", QStringLiteral("Custo"), 118, 114), 118, 132, 100);
    ui::VirgulaDecimal(Edit3);
    ui::VirgulaDecimal(Edit4);
    Edit6 = ui::Caixa(this, "Edit6", ui::Rotulo(this, "Label8", QStringLiteral("Fornecedor"), 226, 114), 226, 132, 80);
    SpeedButton2 = ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Fornecedor"), 310, 131, 28, 26);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(346, 132, 244, 24);
    ui::NomeAcessivel(ComboBox2, QStringLiteral("Fornecedores"));

    Edit7 =
        ui::Caixa(this, "Edit7", ui::Rotulo(this, "Label9", QStringLiteral("Centro de Custo"), 10, 166), 10, 184, 60);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Kept 31 px wide, barely more than the arrow; ComboBox1Enter widens it to 240 and
    // ComboBox1Exit narrows it back.
    ComboBox1->setGeometry(74, 184, 31, 24);
    ui::NomeAcessivel(ComboBox1, QStringLiteral("Centro de Custo"));
    Label16 = new QLabel(this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setGeometry(112, 188, 300, 16);

    Edit5 = ui::Caixa(this, "Edit5", ui::Rotulo(this, "Label14", QStringLiteral("Cliente"), 10, 218), 10, 236, 80);
    SpeedButton3 = ui::BotaoFigura(this, "SpeedButton3", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Cliente"), 94, 235, 28, 26);
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setGeometry(130, 240, 300, 16);

    // O lote fica oculto: o movimento vai sempre sem lote.
    Label21 = ui::Rotulo(this, "Label21", QStringLiteral("Lote"), 440, 218, 60);
    Edit8 = ui::Caixa(this, "Edit8", Label21, 440, 236, 80);
    Label21->hide();
    Edit8->hide();

    Label13 = quadro(this, "Label12", QStringLiteral("Estoque Atual"), "Label13", kSemSaldo, 10, 280);
    Label20 = quadro(this, "Label19", QStringLiteral("Estoque Lote"), "Label20", kSemSaldo, 130, 280);
    Label5 = quadro(this, "Label17", QStringLiteral("Localização"), "Label5", {}, 250, 280);

    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Confirme"), 10, 374, 100, 32);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Nao Confirmar"), 116, 374, 110, 32);
    BitBtn4 = ui::Botao(this, "BitBtn4", QString(), 232, 374, 130, 32);
    BitBtn5 = ui::Botao(this, "BitBtn5", QString(), 368, 374, 120, 32);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Retornar"), 494, 374, 96, 32);

    setTabOrder(Edit1, MaskEdit1);
    setTabOrder(MaskEdit1, Edit2);
    setTabOrder(Edit2, MaskEdit2);
    setTabOrder(MaskEdit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit6);
    setTabOrder(Edit6, ComboBox1);
    setTabOrder(ComboBox1, Edit7);
    setTabOrder(Edit7, Edit5);
    setTabOrder(Edit5, BitBtn1);

    // Enter: a ordem dos campos; da quantidade vai ao custo, ou na saída à escolha do centro de custo.
    ui::EnterVaiPara(Edit1, MaskEdit1);
    // Enter on Retornar is routed to the date field.
    ui::EnterVaiPara(BitBtn2, MaskEdit1);
    ui::OrdemEnter({MaskEdit1, Edit2, MaskEdit2, Edit3});
    ui::AoEnter(Edit3, [this] {
        // Any type other than 0 goes to the cost, the empty type included; for an exit (type 0)
        // the cost is disabled, so focus goes to the cost-center list instead.
        QWidget* alvo = MaskEdit2->text() != QLatin1String("0") ? static_cast<QWidget*>(Edit4) : ComboBox1;
        alvo->setFocus(Qt::TabFocusReason);
    });
    ui::OrdemEnter({Edit4, Edit6, BitBtn1});
    ui::OrdemEnter({ComboBox1, Edit7, Edit5, BitBtn1});

    // Retornar e Nao Confirmar sempre funcionam, mesmo saindo de um campo que seria recusado.
    const QList<QWidget*> saidas{BitBtn2, BitBtn3};
    // Handlers are passed as member pointers so one wrapper serves every field; saidas is handed
    // to ui::AoSair for the two buttons that must keep working.
    auto aoSair = [this, saidas](QWidget* campo, void (TFormMovEst2::*tratamento)()) {
        ui::AoSair(
            campo, [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); }, saidas);
    };
    auto aoEntrar = [this](QWidget* campo, void (TFormMovEst2::*tratamento)()) {
        ui::AoEntrar(campo, [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    aoEntrar(Edit1, &TFormMovEst2::Edit1Enter);
    aoSair(Edit1, &TFormMovEst2::Edit1Exit);
    aoSair(MaskEdit2, &TFormMovEst2::MaskEdit2Exit);
    aoEntrar(Edit6, &TFormMovEst2::Edit6Enter);
    aoSair(Edit6, &TFormMovEst2::Edit6Exit);
    aoEntrar(ComboBox1, &TFormMovEst2::ComboBox1Enter);
    // O estreitamento da escolha vale para toda saída, também para Retornar.
    ui::AoSair(ComboBox1, [this] { Protegido([this] { ComboBox1Exit(); }); });
    aoSair(Edit7, &TFormMovEst2::Edit7Exit);
    aoEntrar(Edit5, &TFormMovEst2::Edit5Enter);
    aoSair(Edit5, &TFormMovEst2::Edit5Exit);

    auto clique = [this](QAbstractButton* b, void (TFormMovEst2::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    clique(SpeedButton1, &TFormMovEst2::SpeedButton1Click);
    clique(SpeedButton2, &TFormMovEst2::SpeedButton2Click);
    clique(SpeedButton3, &TFormMovEst2::SpeedButton3Click);
    clique(BitBtn1, &TFormMovEst2::BitBtn1Click);
    clique(BitBtn2, &TFormMovEst2::BitBtn2Click);
    clique(BitBtn3, &TFormMovEst2::BitBtn3Click);
    clique(BitBtn4, &TFormMovEst2::BitBtn4Click);
    clique(BitBtn5, &TFormMovEst2::BitBtn5Click);

    // All three datasets are children of the dialog; QProd and TabForProd get their SQL for each
    // code from abrePorCodigo, and TabGenero reads table GENERO.
    QProd = new db::Dataset(this);
    QProd->setObjectName(QStringLiteral("QProd"));
    TabGenero = new db::Dataset(this);
    TabGenero->setObjectName(QStringLiteral("TabGenero"));
    TabGenero->defineTabela(QStringLiteral("GENERO"));
    TabForProd = new db::Dataset(this);
    TabForProd->setObjectName(QStringLiteral("TabForProd"));

    // FormCreate must come after the datasets are created because it opens TabGenero; Edit1Enter
    // then hides the type-specific controls before anything is typed.
    Protegido([this] { FormCreate(); });
    // O campo do código começa com o foco, como se acabasse de entrar nele.
    ui::Foco(Edit1);
    Protegido([this] { Edit1Enter(); });
}

void TFormMovEst2::FormCreate()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    // The cost center starts at 0, the same value Edit7Exit falls back to.
    Edit7->setText(QStringLiteral("0"));
    MaskEdit1->setText(DataCurta(db::Hoje()));
    MaskEdit2->clear();
    TabGenero->abre();
    TabGenero->primeiro();
    ComboBox1->clear();
    // Each GENERO row becomes the code right-aligned in 10 characters, a dash and the name. Code 7
    // named X gives nine spaces, then 7 - X, and ComboBox1Exit reads the code back from those
    // first 10 characters.
    for (int i = 0; i < TabGenero->contagem(); ++i)
        ComboBox1->addItem(
            AlinhaDir(QStringLiteral("#0"), 10, TabGenero->valorNaVista(i, QStringLiteral("CODIGO")).toDouble()) +
            QStringLiteral(" - ") + TabGenero->valorNaVista(i, QStringLiteral("GENERO")).toString());
    // The first entry is selected, or none when GENERO is empty.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    BitBtn4->setText(QStringLiteral("Entrada Varios Itens"));
    BitBtn5->setText(QStringLiteral("Saida Varios Itens"));
    ui::NomeAcessivel(BitBtn4, BitBtn4->text());
    ui::NomeAcessivel(BitBtn5, BitBtn5->text());
    // Index 0 is the header item Fornecedores; listaFornecedores rebuilds the list the same way,
    // and Edit1Exit selects the header again.
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("Fornecedores"));
}

// Runs on each entry into the product code. It clears the labels and fields of the previous
// product and hides the type-specific controls until MaskEdit2Exit picks a type again. It also
// re-enables the type and cost fields.
void TFormMovEst2::Edit1Enter()
{
    Label5->clear();
    Label15->clear();
    Label16->clear();
    Edit6->clear();
    Edit5->clear();
    SpeedButton2->hide();
    SpeedButton3->hide();
    Edit7->hide();
    ComboBox1->hide();
    Edit6->hide();
    Label13->setText(kSemSaldo);
    MaskEdit2->setEnabled(true);
    Edit4->setEnabled(true);
}

// On every exit the lot is normalized and the type, history, quantity and cost are cleared; the
// lookup below then refills the cost. The normalized code is written back so the field shows
// exactly what is looked up.
void TFormMovEst2::Edit1Exit()
{
    NormalizaLote();
    Label11->setText(kTiposMovimento);
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    MaskEdit2->clear();
    const QString codigo = NormalizaCodigoAntesDeAparar(Edit1->text());
    Edit1->setText(codigo);
    // A leading slash marks a kit, and kits skip the supplier list.
    if (codigo.startsWith(QLatin1Char('/')))
        mostraKit(codigo);
    else {
        mostraProduto(codigo);
        listaFornecedores(codigo);
    }
    ComboBox2->setCurrentIndex(0);
}

// Opens the shared kit tables only if they are closed, then looks the kit up with CodigoKit and
// 16. When it is not found, the usual message shows and focus returns to the code. When found, it
// shows the name marked [KIT] and VALOT as the cost, and clears the supplier; the stock boxes stay
// as Edit1Enter left them.
void TFormMovEst2::mostraKit(const QString& codigo)
{
    TTabela* t = TTabela::instancia();
    if (!t->TabkitMaster->ativo())
        t->TabkitMaster->abre();
    if (!t->TabKitProd->ativo())
        t->TabKitProd->abre();
    if (!t->TabkitMaster->localiza(QStringLiteral("CODIGO"), lancamento::CodigoKit(codigo, 16))) {
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
        return;
    }
    Label2->setText(QStringLiteral("[KIT] ") + t->TabkitMaster->texto(QStringLiteral("NOME")));
    // Four decimals, padded to 12 by AlinhaDir and trimmed again, so VALOT 12.5 shows as 12.5000
    // in the project's number format.
    Edit4->setText(AlinhaDir(QStringLiteral("0.0000"), 12, t->TabkitMaster->real(QStringLiteral("VALOT"))).trimmed());
    Edit6->clear();
}

void TFormMovEst2::mostraProduto(const QString& codigo)
{
    // The query is opened before the empty test so QProd never keeps the rows of an earlier code.
    abrePorCodigo(QProd, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), codigo);
    // An empty code is not an error: focus jumps to Retornar with no message.
    if (codigo.isEmpty()) {
        BitBtn2->setFocus();
        return;
    }
    if (!temLinha(QProd)) {
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
        return;
    }
    Label2->setText(QProd->texto(QStringLiteral("NOME")));
    Edit4->setText(AlinhaDir(QStringLiteral("0.0000"), 12, QProd->real(QStringLiteral("CUSTO"))).trimmed());
    Edit6->setText(QProd->texto(QStringLiteral("FORNECEDOR")));
    // Stock comes from SaldoProduto and is shown with at most one decimal.
    Label13->setText(FormataFigura(QStringLiteral("0.#"), SaldoProduto(codigo)));
    Label5->setText(QProd->texto(QStringLiteral("LOCACAO")));
}

void TFormMovEst2::listaFornecedores(const QString& codigo)
{
    // The product's suppliers in FORNEPROD, in ID order, follow the header item.
    abrePorCodigo(TabForProd, QStringLiteral("FORNEPROD"), QStringLiteral("PROD"), codigo,
                  QStringLiteral(" ORDER BY ID"));
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("Fornecedores"));
    for (int i = 0; i < TabForProd->contagem(); ++i)
        ComboBox2->addItem(TabForProd->valorNaVista(i, QStringLiteral("NOME")).toString());
}

// Type 1 (entry) lets the cost be typed and shows the supplier. Type 0 (exit) disables the cost
// and adds the cost center. Any other text, including empty, sends focus back, so the field can
// only be left toward the two exit buttons.
void TFormMovEst2::MaskEdit2Exit()
{
    const QString tipo = MaskEdit2->text();
    if (tipo == QLatin1String("1")) {
        Label11->setText(QStringLiteral("Entrada"));
        Edit4->setEnabled(true);
        Edit6->show();
        SpeedButton2->show();
        Edit7->hide();
        ComboBox1->hide();
    } else if (tipo == QLatin1String("0")) {
        Label11->setText(QStringLiteral("Saida"));
        Edit4->setEnabled(false); // a saída fica com o custo mostrado
        Edit7->show();
        ComboBox1->show();
        Edit6->show();
        SpeedButton2->show();
    } else {
        ui::Foco(MaskEdit2);
    }
}

void TFormMovEst2::Edit6Enter()
{
    SpeedButton2->show();
}

// Non-numeric text becomes 0, which passes only if a supplier with code 0 exists. An unknown code
// gets a message, is replaced by the product's default supplier (empty when QProd is closed) and
// takes the focus again.
void TFormMovEst2::Edit6Exit()
{
    if (!ehNumero(Edit6->text()))
        Edit6->setText(QStringLiteral("0"));
    const QVariant codigo = codigoInteiro(Edit6->text());
    if (!codigo.isNull() &&
        !db::ValorUnico(QStringLiteral("SELECT FIRST 1 ID FROM FORNECEDOR WHERE CODIGO = ?"), {codigo}).isNull())
        return;
    interacao().mensagem(QStringLiteral("        Fornecedor não Localizado          "));
    Edit6->setText(QProd->ativo() ? QProd->texto(QStringLiteral("FORNECEDOR")) : QString());
    ui::Foco(Edit6);
}

void TFormMovEst2::ComboBox1Enter()
{
    ComboBox1->resize(240, ComboBox1->height());
}

void TFormMovEst2::ComboBox1Exit()
{
    ComboBox1->resize(31, ComboBox1->height());
    // Keeps only the code part of the entry: the item for code 7 yields 7, which Edit7Exit then
    // checks.
    Edit7->setText(ComboBox1->currentText().left(10).trimmed());
}

// Non-numeric, non-integer and unknown codes all end up as 0; a known code puts its GENERO name in
// Label16.
void TFormMovEst2::Edit7Exit()
{
    if (!ehNumero(Edit7->text()))
        Edit7->setText(QStringLiteral("0"));
    const QVariant codigo = codigoInteiro(Edit7->text());
    const QVariant nome =
        codigo.isNull()
            ? QVariant()
            : db::ValorUnico(QStringLiteral("SELECT FIRST 1 GENERO FROM GENERO WHERE CODIGO = ?"), {codigo});
    if (nome.isNull())
        Edit7->setText(QStringLiteral("0"));
    else
        Label16->setText(nome.toString());
}

void TFormMovEst2::Edit5Enter()
{
    SpeedButton3->show();
}

void TFormMovEst2::Edit5Exit()
{
    // Non-integer text becomes 0 and the method stops; 0 means no client and is not looked up. An
    // unknown code shows a message and opens the client search, whose choice replaces the field.
    bool ok = false;
    const int codigo = db::LeInteiro(Edit5->text().trimmed(), &ok);
    if (!ok)
        Edit5->setText(QStringLiteral("0"));
    if (!ok || codigo == 0)
        return;
    const QVariant nome =
        db::ValorUnico(QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ?"), {codigo});
    if (!nome.isNull()) {
        Label15->setText(nome.toString());
        return;
    }
    interacao().mensagem(QStringLiteral("        Cliente não Localizado          "));
    SpeedButton3Click();
}

// QProd is closed before the search and requeried with the chosen code; an empty or unknown choice
// clears the code field. Focus goes back to the code so its exit handler fills in the rest when
// the field is left.
void TFormMovEst2::SpeedButton1Click()
{
    QProd->fecha();
    {
        // The search is a scoped local, so it is destroyed before its choice is read from
        // sessao::CodigoSelecionado.
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    abrePorCodigo(QProd, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), sessao::CodigoSelecionado);
    const bool achou = temLinha(QProd);
    Edit1->setText(achou ? QProd->texto(QStringLiteral("CODIGO")) : QString());
    if (achou)
        Label2->setText(QProd->texto(QStringLiteral("NOME")));
    ui::Foco(Edit1);
}

void TFormMovEst2::SpeedButton2Click()
{
    {
        TFormBuscaFor busca(this);
        interacao().executa(busca);
    }
    // The chosen code is written as given; Edit6Exit checks it when focus leaves.
    Edit6->setText(sessao::CodigoSelecionado);
    ui::Foco(Edit6);
}

void TFormMovEst2::SpeedButton3Click()
{
    {
        TFormBusca busca(this);
        interacao().executa(busca);
    }
    // Checked by Edit5Exit when focus leaves.
    Edit5->setText(sessao::CodigoSelecionado);
    ui::Foco(Edit5);
}

void TFormMovEst2::BitBtn1Click()
{
    // Vazia ou inválida a data vale hoje; pela metade ("01/02/6_") é recusada, em vez de valer por 2006.
    if (ui::RecusaDataIncompleta({MaskEdit1}))
        return;
    // Every field is passed as text; the parsing and the checks behind each Situacao happen in
    // lancamento::Lanca.
    lancamento::Movimento m;
    m.codigo = Edit1->text();
    m.data = MaskEdit1->text();
    m.historico = Edit2->text();
    m.tipo = MaskEdit2->text();
    m.quantidade = Edit3->text();
    m.custo = Edit4->text();
    m.fornecedor = Edit6->text();
    m.centroCusto = Edit7->text();
    m.cliente = Edit5->text();
    m.lote = Edit8->text();
    // The stock and product name shown on screen travel with the movement.
    m.saldoMostrado = Label13->text();
    m.nomeProduto = Label2->text();
    m.usuario = sessao::OperadorLogado;
    const lancamento::Resultado r = lancamento::Lanca(m);
    switch (r.situacao) {
    case lancamento::Situacao::ValorInvalido:
        // Focus goes to the field Lanca reports: the cost for Custo, the quantity otherwise.
        ui::RecusaNumero(r.campo == lancamento::Campo::Custo ? Edit4 : Edit3);
        return;
    case lancamento::Situacao::SaidaSuperior:
        interacao().mensagem(lancamento::TextoSaidaSuperior());
        ui::Foco(Edit1);
        return;
    case lancamento::Situacao::NaoLocalizado:
        // The date Lanca settled on is written back here, as on success.
        MaskEdit1->setText(r.data);
        interacao().mensagem(lancamento::TextoProdutoNaoLocalizado());
        ui::Foco(Edit1);
        return;
    case lancamento::Situacao::Lancado:
        break;
    }
    // After posting, the code, quantity and cost are cleared while the date, history and type are
    // left; Edit1Exit clears the history and type again when the next code is left. Any
    // minimum-stock warning is shown before the fields clear.
    MaskEdit1->setText(r.data);
    SpeedButton2->hide();
    if (!r.avisoMinimo.isEmpty())
        interacao().mensagem(r.avisoMinimo);
    Edit1->clear();
    Edit3->clear();
    Edit4->clear();
    ui::Foco(Edit1);
    reabreTabelas();
    // r.conferido adds the kGravadaNaQueda message after the tables are reopened.
    if (r.conferido)
        interacao().mensagem(QString::fromUtf8(db::kGravadaNaQueda));
}

// Reopens GENERO if something closed it and rewinds it; ComboBox1 is not rebuilt.
void TFormMovEst2::reabreTabelas()
{
    if (!TabGenero->ativo())
        TabGenero->abre();
    TabGenero->primeiro();
}

void TFormMovEst2::BitBtn2Click()
{
    close();
}

// Clears the typed values, date included; Edit1Enter resets the labels and the shown controls when
// focus reaches the code.
void TFormMovEst2::BitBtn3Click()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    MaskEdit1->clear();
    MaskEdit2->clear();
    ui::Foco(Edit1);
}

void TFormMovEst2::BitBtn4Click()
{
    {
        TFormNFEntrada f(this);
        interacao().executa(f);
    }
    reabreTabelas();
}

void TFormMovEst2::BitBtn5Click()
{
    {
        TFormNFSaida f(this);
        interacao().executa(f);
    }
    reabreTabelas();
}

void TFormMovEst2::done(int r)
{
    // m_fechado makes the datasets close only on the first call, however many times done runs.
    if (!m_fechado) {
        m_fechado = true;
        QProd->fecha();
        TabGenero->fecha();
        TabForProd->fecha();
    }
    QDialog::done(r);
}
