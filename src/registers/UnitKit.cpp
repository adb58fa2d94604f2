/*
 * Maintenance dialog for kits (cost compositions) over three shared TTabela datasets: kits in
 * TabkitMaster, their component lines in TabKitProd and products in TabProd. The name and value
 * boxes are bound to the current kit. Segue filters the grid's lines to that kit's code, and
 * CalculaCusto sums quantity times product cost into the Custo label. A hidden panel creates kits,
 * and the side boxes add components. Navigation, new kit, file view and reports first save any
 * pending header edit through gravaCabecalho. done() closes all three datasets once.
 */
#include "UnitKit.h"

#include "BuscaComum.h"
#include "NormalizaCodigo.h"
#include "UnitImpKits.h"
#include "UnitImpPratoQui.h"
#include "UnitLcProd.h"
#include "UnitVerKits.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "db/Otimista.h"
#include "db/Transacao.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <optional>

namespace {

// One question text, used both for deleting a kit and for deleting a component line.
const QString kExcluir = QStringLiteral("Deseja Excluir Este Registro ?");

// A figura decorativa do painel de novo kit: caixas empilhadas.
QPixmap figuraDoPainel()
{
    QPixmap p(120, 120);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cores[] = {QColor(70, 110, 170), QColor(90, 140, 90), QColor(190, 140, 60)};
    const QRect caixas[] = {QRect(10, 64, 50, 46), QRect(62, 64, 50, 46), QRect(36, 16, 50, 46)};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(cores[i]);
        g.setPen(QPen(cores[i].darker(150), 2));
        g.drawRoundedRect(caixas[i], 4, 4);
        g.drawLine(caixas[i].left() + 4, caixas[i].top() + 14, caixas[i].right() - 4, caixas[i].top() + 14);
    }
    return p;
}

} // namespace

// Both deletes run inside one db::Transacao. Lines are matched by CODIGO rather than by ID,
// because KITPROD stores the kit's code.
void ExcluiKit(const QVariant& id, const QString& codigo, const QSqlDatabase& banco)
{
    db::Transacao::Executa(
        [&](db::Transacao&) {
            db::Executa(banco, QStringLiteral("DELETE FROM KITMASTER WHERE ID = ?"), {id});
            db::Executa(banco, QStringLiteral("DELETE FROM KITPROD WHERE CODIGO = ?"), {codigo});
        },
        banco);
}

TFormKit::TFormKit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    setFixedSize(640, 384);
    IgnoraEsc(this); // só o menu e o botão de fechar da janela fecham a tela

    // All three datasets belong to the TTabela singleton, so their position, order and filter are
    // shared with other screens for as long as this dialog changes them.
    TTabela* t = TTabela::instancia();
    m_kits = t->TabkitMaster;
    m_linhas = t->TabKitProd;
    m_produtos = t->TabProd;

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setGeometry(0, 0, width(), 24);
    QMenu* manutencao = MainMenu1->addMenu(QStringLiteral("&1-Manutenção"));
    VisualizarArquivos1 = manutencao->addAction(QStringLiteral("&A-Visualizar Arquivos"));
    manutencao->addSeparator();
    SairdoKits1 = manutencao->addAction(QStringLiteral("&Z-Sair do Kits"));
    QMenu* relatorios = MainMenu1->addMenu(QStringLiteral("&2-Relatórios"));
    RelatoriosdosKits1 = relatorios->addAction(QStringLiteral("&A-Relatorios dos Kits"));
    ImprimirComposicao1 = relatorios->addAction(QStringLiteral("&B-Imprimir Composição"));
    QMenu* sair = MainMenu1->addMenu(QStringLiteral("&3-Sair"));
    SairdoKits2 = sair->addAction(QStringLiteral("&Z-Sair do Kits"));
    VisualizarArquivos1->setObjectName(QStringLiteral("VisualizarArquivos1"));
    SairdoKits1->setObjectName(QStringLiteral("SairdoKits1"));
    RelatoriosdosKits1->setObjectName(QStringLiteral("RelatoriosdosKits1"));
    ImprimirComposicao1->setObjectName(QStringLiteral("ImprimirComposicao1"));
    SairdoKits2->setObjectName(QStringLiteral("SairdoKits2"));

    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Novo Kit"), 8, 32, 90);
    SpeedButton1 =
        ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"), 112, 32);
    SpeedButton2 =
        ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), 142, 32);
    SpeedButton3 =
        ui::BotaoFigura(this, "SpeedButton3", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"), 172, 32);
    SpeedButton4 =
        ui::BotaoFigura(this, "SpeedButton4", QStyle::SP_MediaSkipForward, QStringLiteral("Último"), 202, 32);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Excluir"), 548, 32, 84);

    ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 8, 68);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(8, 86, 100, 22);
    DBText1->setFrameShape(QFrame::Panel);
    DBText1->setFrameShadow(QFrame::Sunken);
    ui::NomeAcessivel(DBText1, QStringLiteral("Codigo"));
    DBEdit1 = ui::Caixa(this, "DBEdit1", ui::Rotulo(this, "Label2", QStringLiteral("Nome"), 116, 68), 116, 86, 272, 22);
    DBEdit2 =
        ui::Caixa(this, "DBEdit2", ui::Rotulo(this, "Label3", QStringLiteral("Valor"), 396, 68), 396, 86, 100, 22);
    ui::CaixaAlta(DBEdit1);
    ui::VirgulaDecimal(DBEdit2);
    ui::LigaCampo(DBEdit1, m_kits, QStringLiteral("NOME"));
    ui::LigaCampo(DBEdit2, m_kits, QStringLiteral("VALOT"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 118, 380, 258);
    ui::NomeAcessivel(DBGrid1);
    ui::LigaGrade(DBGrid1, m_linhas,
                  {ui::ColunaGrade(QStringLiteral("CODPROD"), QStringLiteral("Cod Produto"), 84),
                   ui::ColunaGrade(QStringLiteral("NOME"), {}, 200), ui::ColunaGrade(QStringLiteral("QUANT"), {}, 70)});

    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label4", QStringLiteral("Cod Produto"), 400, 118), 400, 136, 150,
                      22);
    // The component code box accepts at most 14 characters.
    ui::LimitaCaracteres(Edit1, 14);
    SpeedButton5 = ui::BotaoFigura(this, "SpeedButton5", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localiza Produto"), 554, 133);
    Edit2 = ui::Caixa(this, "Edit2", ui::Rotulo(this, "Label5", QStringLiteral("Nome do Produto"), 400, 166), 400, 184,
                      232, 22);
    // The product name box is display only: localizaComponente fills it and it never takes focus.
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit3 =
        ui::Caixa(this, "Edit3", ui::Rotulo(this, "Label6", QStringLiteral("Quantidade"), 400, 214), 400, 232, 100, 22);
    ui::CaixaAlta(Edit1);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Novo Prod"), 400, 270, 74);
    BitBtn4 = ui::Botao(this, "BitBtn4", QStringLiteral("Excluir"), 479, 270, 74);
    BitBtn5 = ui::Botao(this, "BitBtn5", QStringLiteral("Confirma"), 558, 270, 74);
    ui::Rotulo(this, "Label7", QStringLiteral("Custo"), 400, 330, 40);
    Label8 = new QLabel(QStringLiteral("0,00"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(444, 324, 120, 26);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setFrameShape(QFrame::Panel);
    Label8->setFrameShadow(QFrame::Sunken);
    QFont negrito = Label8->font();
    negrito.setBold(true);
    Label8->setFont(negrito);
    ui::NomeAcessivel(Label8, QStringLiteral("Custo"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(96, 64, 448, 240);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    auto* titulo = ui::Rotulo(Panel1, "Label9", QStringLiteral("CADASTRO DE COMPOSOÇÃO"), 12, 10, 300);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    titulo->setFont(grande);
    titulo->setFixedHeight(22);
    ui::Rotulo(Panel1, "Label10", QStringLiteral("Digite o Codigo da  nova composição"), 12, 38, 300);
    Edit4 =
        ui::Caixa(Panel1, "Edit4", ui::Rotulo(Panel1, "Label11", QStringLiteral("Codigo"), 12, 66), 12, 84, 120, 22);
    Edit5 =
        ui::Caixa(Panel1, "Edit5", ui::Rotulo(Panel1, "Label12", QStringLiteral("Nome"), 12, 112), 12, 130, 280, 22);
    Edit6 =
        ui::Caixa(Panel1, "Edit6", ui::Rotulo(Panel1, "Label13", QStringLiteral("Valor"), 12, 158), 12, 176, 120, 22);
    ui::LimitaCaracteres(Edit4, 10);
    ui::LimitaCaracteres(Edit5, 30);
    for (QLineEdit* e : {Edit4, Edit5, Edit6})
        ui::CaixaAlta(e);
    ui::VirgulaDecimal(Edit6);
    BitBtn6 = ui::Botao(Panel1, "BitBtn6", QStringLiteral("Retornar"), 240, 200, 84);
    BitBtn7 = ui::Botao(Panel1, "BitBtn7", QStringLiteral("Confirmar"), 340, 200, 84);
    auto* imagem = new QLabel(Panel1);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setPixmap(figuraDoPainel());
    imagem->setGeometry(316, 60, 120, 120);
    // The panel starts hidden; BitBtn1Click shows it and raises it over the other widgets.
    Panel1->hide();

    ui::EnterVaiPara(DBEdit1, DBEdit2);
    ui::OrdemEnter({Edit1, Edit3, BitBtn5});
    ui::OrdemEnter({Edit4, Edit5, Edit6, BitBtn7});
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, BitBtn5);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, BitBtn7);

    // Every button and menu handler runs wrapped in Protegido. Several handlers below rethrow
    // after restoring the screen and depend on this wrapper.
    auto liga = [this](QAbstractButton* b, void (TFormKit::*tratamento)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    liga(BitBtn1, &TFormKit::BitBtn1Click);
    liga(BitBtn2, &TFormKit::BitBtn2Click);
    liga(SpeedButton5, &TFormKit::SpeedButton5Click);
    liga(BitBtn3, &TFormKit::BitBtn3Click);
    liga(BitBtn4, &TFormKit::BitBtn4Click);
    liga(BitBtn5, &TFormKit::BitBtn5Click);
    liga(BitBtn6, &TFormKit::BitBtn6Click);
    liga(BitBtn7, &TFormKit::BitBtn7Click);
    // i is each button's index, 0 to 3 for first, previous, next and last, and Navega passes it on
    // to m_kits->navega.
    int i = 0;
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        connect(b, &QToolButton::clicked, this, [this, i] { Protegido([this, i] { Navega(i); }); });
        ++i;
    }
    auto menu = [this](QAction* a, void (TFormKit::*tratamento)()) {
        connect(a, &QAction::triggered, this,
                [this, tratamento] { Protegido([this, tratamento] { (this->*tratamento)(); }); });
    };
    menu(VisualizarArquivos1, &TFormKit::VisualizarArquivos1Click);
    menu(RelatoriosdosKits1, &TFormKit::RelatoriosdosKits1Click);
    menu(ImprimirComposicao1, &TFormKit::ImprimirComposicao1Click);
    // Both exit items call accept, which ends in done() and its cleanup.
    connect(SairdoKits1, &QAction::triggered, this, &QDialog::accept);
    connect(SairdoKits2, &QAction::triggered, this, &QDialog::accept);
    ui::AoEntrar(Edit1, [this] { Edit1Enter(); });
    // Sair do código vazio para os outros comandos da tela não pede código.
    ui::AoSair(Edit1, [this] { Protegido([this] { Edit1Exit(); }); }, {DBGrid1, BitBtn1, BitBtn2, BitBtn3, BitBtn4});
    // The code display and the read-only state follow every data or row change of the kits
    // dataset, including changes made through the shared dataset.
    connect(m_kits, &db::Registros::dadosMudaram, this, &TFormKit::atualizaCabecalho);
    connect(m_kits, &db::Registros::linhaMudou, this, &TFormKit::atualizaCabecalho);
    // O código do kit e os componentes vêm de caixas não ligadas: os rótulos delas nomeiam os campos nas recusas
    // do banco.
    m_kits->defineLegenda(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    m_linhas->defineLegenda(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    m_linhas->defineLegenda(QStringLiteral("CODPROD"), Edit1->accessibleName());
    m_linhas->defineLegenda(QStringLiteral("NOME"), Edit2->accessibleName());
    m_linhas->defineLegenda(QStringLiteral("QUANT"), Edit3->accessibleName());

    Protegido([this] { FormShow(); });
}

void TFormKit::FormShow()
{
    // Order matters: products must be open before Segue, because CalculaCusto looks up costs in
    // m_produtos.
    Panel1->hide();
    limpaComponente();
    if (!m_produtos->ativo())
        m_produtos->abre();
    if (!m_kits->ativo())
        m_kits->abre();
    if (!m_linhas->ativo())
        m_linhas->abre();
    m_produtos->defineOrdem({QStringLiteral("CODIGO")});
    m_linhas->defineOrdem({QStringLiteral("CODIGO")});
    Segue();
    atualizaCabecalho();
    ui::Foco(DBEdit1);
}

void TFormKit::atualizaCabecalho()
{
    // A recNo() of 0 counts as having no current kit.
    const bool temKit = m_kits->ativo() && m_kits->recNo() > 0;
    DBText1->setText(temKit ? m_kits->texto(QStringLiteral("CODIGO")) : QString());
    // Sem kit não há cabeçalho para editar (editar criaria um kit sem código).
    DBEdit1->setReadOnly(!temKit);
    DBEdit2->setReadOnly(!temKit);
}

void TFormKit::Segue()
{
    // Without a kit the filter rejects every line, so the grid is empty and the cost shows 0.00.
    const bool temKit = m_kits->ativo() && m_kits->recNo() > 0;
    const QString kit = temKit ? m_kits->texto(QStringLiteral("CODIGO")) : QString();
    m_linhas->defineFiltro(
        [temKit, kit](const db::Linha& l) { return temKit && l.texto(QStringLiteral("CODIGO")) == kit; });
    CalculaCusto();
}

void TFormKit::CalculaCusto()
{
    // Linha cujo produto já não existe não soma nada.
    double custo = 0;
    // Only the filtered view is walked (contagem and valorNaVista), so only the current kit's
    // lines count. For example, 2 × cost 3.5 plus 1 × cost 10 shows 17.00.
    for (int i = 0; i < m_linhas->contagem(); ++i)
        custo += m_linhas->valorNaVista(i, QStringLiteral("QUANT")).toDouble() *
                 m_produtos
                     ->procura(QStringLiteral("CODIGO"), m_linhas->valorNaVista(i, QStringLiteral("CODPROD")),
                               QStringLiteral("CUSTO"))
                     .toDouble();
    Label8->setText(AlinhaDir(QStringLiteral("0.00"), 12, custo));
}

void TFormKit::gravaCabecalho()
{
    try {
        m_kits->grava();
    } catch (const db::RegistroMudou&) {
        // Nada foi gravado e o kit está como outra estação o deixou (ou, excluído, já é outro): a tela o segue.
        Segue();
        throw;
    }
}

void TFormKit::Navega(int botao)
{
    // The header is saved first; if RegistroMudou propagates, the move does not happen.
    gravaCabecalho();
    m_kits->navega(botao);
    Segue();
}

void TFormKit::BitBtn1Click()
{
    // A alteração pendente do cabeçalho vai para o banco antes do novo kit.
    gravaCabecalho();
    Edit4->clear();
    Edit5->clear();
    // The value box starts at 0, so an untouched field still reads as a valid number.
    Edit6->setText(QStringLiteral("0"));
    Panel1->show();
    Panel1->raise();
    ui::Foco(Edit4);
    // The kit being created has no lines yet, so the cost shows zero.
    Label8->setText(AlinhaDir(QStringLiteral("0.00"), 12, 0));
}

void TFormKit::BitBtn6Click()
{
    Panel1->hide();
}

void TFormKit::BitBtn7Click()
{
    const QString codigo = Edit4->text().trimmed();
    // With an empty code nothing happens and the panel stays open.
    if (codigo.isEmpty())
        return;
    // Duplicates are checked by code only. On a duplicate the panel closes without inserting
    // anything.
    const QVariant existe =
        db::ValorUnico(QStringLiteral("SELECT FIRST 1 ID FROM KITMASTER WHERE CODIGO = ?"), {codigo});
    if (!existe.isNull()) {
        interacao().mensagem(QStringLiteral("  Codigo ja em Uso....  "));
        Panel1->hide();
        return;
    }
    // Valor que não é número vale 0; fora da faixa é recusado e o painel fica aberto.
    db::NumeroLido valor = db::LeValor(Edit6->text());
    if (valor.situacao == db::Numero::NaoNumero) {
        Edit6->setText(QStringLiteral("0"));
        valor = db::VerificaValor(0);
    }
    if (!valor.valido()) {
        ui::RecusaNumero(Edit6);
        return;
    }
    // cancela in the catch removes the half-filled row, so the dataset does not keep a kit whose
    // save failed.
    m_kits->insere();
    try {
        m_kits->defineValor(QStringLiteral("CODIGO"), codigo);
        m_kits->defineValor(QStringLiteral("NOME"), Edit5->text());
        m_kits->defineValor(QStringLiteral("VALOT"), valor.valor);
        m_kits->grava();
    } catch (...) {
        // O painel fica aberto com o que foi digitado.
        m_kits->cancela();
        throw;
    }
    Panel1->hide();
    ui::Foco(DBEdit1);
    // Segue filters the lines and recalculates the cost for whichever kit is current after the
    // insert.
    Segue();
}

void TFormKit::BitBtn2Click()
{
    if (!m_kits->ativo() || m_kits->recNo() == 0)
        return;
    if (interacao().pergunta(kExcluir, QStringLiteral("Excluir"), Icone::Pergunta, {Botao::Sim, Botao::Nao},
                             Botao::Nao) != Botao::Sim)
        return;
    // An unsaved header edit is discarded rather than saved before the kit is deleted.
    m_kits->cancela();
    // Example: deleting kit 3 of 5 leaves 4 kits, and vaiPara(3) shows the one that was 4th.
    // Deleting kit 5 of 5 gives min(5, 4) = 4.
    const int posicao = m_kits->recNo();
    ExcluiKit(m_kits->valor(QStringLiteral("ID")), m_kits->texto(QStringLiteral("CODIGO")));
    // Both datasets are reopened because ExcluiKit deleted through direct SQL, not through these
    // datasets.
    m_kits->reabre();
    m_linhas->reabre();
    // Fica atual o kit que vinha depois do excluído (o anterior, quando era o último).
    m_kits->vaiPara(std::min(posicao, m_kits->contagem()));
    Segue();
}

void TFormKit::limpaComponente()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
}

void TFormKit::Edit1Enter()
{
    // Entering the code box clears the previous component, so a half-entered line never carries
    // over to the next one.
    limpaComponente();
}

bool TFormKit::localizaComponente()
{
    // The normalised code is written back into the box, so the box shows exactly what was
    // searched.
    const QString codigo = NormalizaCodigoAntesDeAparar(Edit1->text());
    Edit1->setText(codigo);
    if (!codigo.isEmpty() && m_produtos->localiza(QStringLiteral("CODIGO"), codigo)) {
        Edit2->setText(m_produtos->texto(QStringLiteral("NOME")));
        return true;
    }
    // Any failure, including an empty code, shows the message, puts focus back on the code box and
    // clears all three boxes.
    interacao().mensagem(QStringLiteral("         Produto não localizado          "));
    ui::Foco(Edit1);
    limpaComponente();
    return false;
}

void TFormKit::Edit1Exit()
{
    localizaComponente();
}

void TFormKit::SpeedButton5Click()
{
    // Products stay closed while the search dialog runs and are reopened afterwards. The dialog
    // reports its choice through sessao::CodigoSelecionado.
    m_produtos->fecha();
    {
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    if (!m_produtos->ativo())
        m_produtos->abre();
    // Busca sem escolha (lista vazia) não põe código nenhum na caixa.
    const bool achou = !sessao::CodigoSelecionado.isEmpty() &&
                       m_produtos->localiza(QStringLiteral("CODIGO"), sessao::CodigoSelecionado);
    // The box gets the CODIGO stored in the found row, not the session text.
    Edit1->setText(achou ? m_produtos->texto(QStringLiteral("CODIGO")) : QString());
    ui::Foco(Edit1);
}

void TFormKit::BitBtn3Click()
{
    ui::Foco(Edit1);
}

void TFormKit::BitBtn5Click()
{
    // Sem código ou sem kit, nada é acrescentado.
    if (Edit1->text().trimmed().isEmpty() || !m_kits->ativo() || m_kits->recNo() == 0) {
        CalculaCusto();
        limpaComponente();
        return;
    }
    // O código é conferido aqui de novo: o foco pode ter saído da caixa sem passar pela saída dela
    // (para a grade, por exemplo). Código desconhecido ou quantidade inválida: nada é gravado.
    if (!localizaComponente())
        return;
    // When no quantity comes back, the method returns without inserting anything.
    const std::optional<double> quantidade = ui::NumeroDaCaixa(Edit3, db::LeQuantidade);
    if (!quantidade)
        return;
    // The line stores the kit code, the product code and a copy of the product's name. m_produtos
    // still sits on the product that localizaComponente found.
    const QString kit = m_kits->texto(QStringLiteral("CODIGO"));
    m_linhas->insere();
    try {
        m_linhas->defineValor(QStringLiteral("CODIGO"), kit);
        m_linhas->defineValor(QStringLiteral("CODPROD"), m_produtos->texto(QStringLiteral("CODIGO")));
        m_linhas->defineValor(QStringLiteral("NOME"), m_produtos->texto(QStringLiteral("NOME")));
        m_linhas->defineValor(QStringLiteral("QUANT"), *quantidade);
        m_linhas->grava();
    } catch (...) {
        // The unsaved line is dropped, and the cost and boxes are reset before rethrowing so the
        // screen matches the data.
        m_linhas->cancela();
        CalculaCusto();
        limpaComponente();
        throw;
    }
    CalculaCusto();
    limpaComponente();
}

void TFormKit::BitBtn4Click()
{
    // The question is asked first. If there is no current line, a Yes only recalculates the cost.
    const Botao resposta = interacao().pergunta(kExcluir, QStringLiteral("Excluir"), Icone::Pergunta,
                                                {Botao::Sim, Botao::Nao}, Botao::Nao);
    if (resposta == Botao::Sim && m_linhas->ativo() && m_linhas->recNo() > 0) {
        try {
            m_linhas->exclui();
        } catch (...) {
            CalculaCusto();
            throw;
        }
    }
    CalculaCusto();
}

void TFormKit::VisualizarArquivos1Click()
{
    gravaCabecalho();
    {
        TFormVerKits tela(this);
        interacao().executa(tela);
    }
    // Segue brings the lines and cost back in line with whichever kit is current when the viewer
    // closes.
    Segue();
}

void TFormKit::RelatoriosdosKits1Click()
{
    gravaCabecalho();
    // A ordem por nome fica para o resto da execução.
    m_kits->defineOrdem({QStringLiteral("NOME")});
    // O relatório lê os componentes de todos os kits.
    m_linhas->limpaFiltro();
    try {
        TFormImpKits lista(*TTabela::instancia());
        relatorio::Visualiza(lista.QuickRep1);
    } catch (...) {
        // Whether the report succeeds or throws, Segue restores the per-kit filter that was
        // removed above.
        Segue();
        throw;
    }
    Segue();
}

void TFormKit::ImprimirComposicao1Click()
{
    gravaCabecalho();
    const bool temKit = m_kits->ativo() && m_kits->recNo() > 0;
    TFormImpPratoQui ficha(*TTabela::instancia());
    // The product caption is "code / name", taken from the kit code and the name box. Without a
    // kit it starts with " / ".
    ficha.QuickRep1.defineTexto(TFormImpPratoQui::QRLabelProduto,
                                (temKit ? m_kits->texto(QStringLiteral("CODIGO")) : QString()) + QStringLiteral(" / ") +
                                    DBEdit1->text());
    ficha.QuickRep1.defineTexto(
        TFormImpPratoQui::QRLabelCustoTotal,
        AlinhaDir(QStringLiteral("#,##0.00"), 12, temKit ? m_kits->real(QStringLiteral("VALOT")) : 0));
    relatorio::Visualiza(ficha.QuickRep1);
}

void TFormKit::done(int r)
{
    // m_fechado makes the dataset cleanup run only once, even if done() is reached again.
    if (!m_fechado) {
        m_fechado = true;
        // Quem usar estas tabelas depois as encontra fechadas e sem filtro (uma alteração pendente é descartada).
        m_produtos->fecha();
        m_kits->fecha();
        m_linhas->limpaFiltro();
        m_linhas->fecha();
    }
    QDialog::done(r);
}
