/*
 * A register-by-code dialog: a Dataset on config.registro->tabela, a code box that is not bound,
 * one bound box per config.caixas entry, and a toolbar. Every button handler runs through trata,
 * which is Protegido plus showing the current code again when another station changed the row. A
 * handler first calls confereCodigoDigitado, which must confirm that a typed code became the
 * current line. FocoAoTerminar and FocoPedido put off focus changes until the running event
 * handler ends, and only the last request for a window takes effect. Closing by any path closes
 * the data and drops unconfirmed edits.
 */
#include "CadastroCodigo.h"

#include "BuscaComum.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Otimista.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// O foco pedido para depois do tratamento em curso; vale o último pedido da janela.
class FocoPedido : public QObject
{
public:
    using QObject::QObject;
    void aplica()
    {
        // The target is cleared before Foco, so a second aplica (the timer firing after
        // FocoPedidoAgora) does nothing, while a request made inside Foco is kept.
        const QPointer<QWidget> destino = alvo;
        alvo.clear();
        // The QPointer is null if the widget was destroyed after the request.
        if (destino)
            ui::Foco(destino);
    }
    QPointer<QWidget> alvo;
    bool agendado = false;
};

FocoPedido* pedidoDe(QWidget* janela)
{
    // Looks only at direct children; each window gets at most one FocoPedido, created on the first
    // request.
    for (QObject* o : janela->children())
        if (auto* p = dynamic_cast<FocoPedido*>(o))
            return p;
    return nullptr;
}

// O foco pedido vai agora, antes do que o botão faz depois da conferência (uma tela de busca, uma pergunta).
void FocoPedidoAgora(QWidget* janela)
{
    // With no request pending nothing happens; a timer already scheduled still fires later and
    // finds no target.
    if (FocoPedido* pedido = pedidoDe(janela))
        pedido->aplica();
}

} // namespace

void FocoAoTerminar(QWidget* w)
{
    // Vale o último pedido: uma conferência rodada por um botão pede o foco para o nome, e o botão, depois
    // dela, pode pedir outro.
    QWidget* janela = w->window();
    // A request for a widget in a dialog is stored on that dialog's top-level window.
    FocoPedido* pedido = pedidoDe(janela);
    if (!pedido)
        pedido = new FocoPedido(janela);
    pedido->alvo = w;
    // Already scheduled: only the target is replaced, so several requests in one handler give one
    // timer and the last target wins.
    if (pedido->agendado)
        return;
    pedido->agendado = true;
    // A zero-delay timer runs after control returns to the event loop; having pedido as context
    // cancels it if the window is destroyed first.
    QTimer::singleShot(0, pedido, [pedido] {
        pedido->agendado = false;
        pedido->aplica();
    });
}

TelaCadastroCodigo::TelaCadastroCodigo(const Config& config, QWidget* parent) : QDialog(parent), m_config(config)
{
    setObjectName(config.objeto);
    setWindowTitle(config.titulo);
    // The width is fixed at 600; the height follows from the number of boxes.
    const int largura = 600;

    m_tabela = new db::Dataset(this);
    m_tabela->defineTabela(config.registro->tabela);
    m_tabela->defineSql(config.sql);

    // The four navigation buttons, in this order, are passed to Navega as 0 (first), 1 (previous),
    // 2 (next) and 3 (last).
    SpeedButton11 =
        ui::BotaoFigura(this, "SpeedButton11", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"), 8, 8);
    SpeedButton10 =
        ui::BotaoFigura(this, "SpeedButton10", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), 38, 8);
    SpeedButton9 = ui::BotaoFigura(this, "SpeedButton9", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"), 68, 8);
    SpeedButton8 = ui::BotaoFigura(this, "SpeedButton8", QStyle::SP_MediaSkipForward, QStringLiteral("Último"), 98, 8);
    // These text buttons take no focus either, so clicking one leaves focus in the current field;
    // the handlers check the typed code themselves.
    auto botao = [this](const char* nome, const QString& texto, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setGeometry(x, 8, 80, 28);
        b->setFocusPolicy(Qt::NoFocus);
        ui::NomeAcessivel(b, texto);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Novo"), 140);
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Alterar"), 224);
    SpeedButton3 = botao("SpeedButton3", QStringLiteral("Excluir"), 308);
    SpeedButton4 = botao("SpeedButton4", QStringLiteral("Localizar"), 392);
    SpeedButton7 = botao("SpeedButton7", QStringLiteral("Retornar"), 476);

    // The label sits at y 48, above the box at y 66.
    Edit1 = ui::Caixa(this, "Edit1", ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 8, 48), 8, 66, 110);
    // A caixa do código não é ligada, mas é ela que nomeia o código nas recusas do banco.
    m_tabela->defineLegenda(QStringLiteral("CODIGO"), Edit1->accessibleName());
    // At most 11 characters can be typed in the code box.
    ui::LimitaCaracteres(Edit1, 11);
    ui::CaixaAlta(Edit1);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Procura"), 124, 64, 90);

    // As caixas ligadas, uma por linha: rótulo à esquerda, largura pela coluna.
    QWidget* dono = this;
    QPoint origem(8, 104);
    if (!config.quadro.isEmpty()) {
        auto* quadro = new QGroupBox(config.quadro, this);
        quadro->setObjectName(QStringLiteral("GroupBox1"));
        // The group height is 28 per box plus 32; for example 3 boxes give 116 pixels.
        quadro->setGeometry(8, 100, largura - 16, int(config.caixas.size()) * 28 + 32);
        dono = quadro;
        origem = QPoint(10, 24);
    }
    try {
        // Opened here only to read column widths; the dialog reopens the data later through
        // abreOrdenado.
        m_tabela->abre(); // as larguras das colunas limitam as caixas
    } catch (const db::Erro&) {
        // sem banco, a abertura da tela mostra o erro
    }
    int y = origem.y();
    for (const Caixa& c : config.caixas) {
        auto* rotulo = new QLabel(c.rotulo, dono);
        rotulo->setGeometry(origem.x(), y + 4, 150, 16);
        // Width is chars*9+12 clamped to 40..420: a width of 40 gives 372, 50 would give 462 and
        // becomes 420, and a missing column counts as 20 and gives 192.
        const int chars = m_tabela->temCampo(c.coluna) ? m_tabela->campo(c.coluna).largura : 20;
        auto* e = ui::Caixa(dono, c.nome, rotulo, origem.x() + 154, y, std::clamp(chars * 9 + 12, 40, 420));
        if (c.minusculas)
            ui::CaixaBaixa(e);
        else
            ui::CaixaAlta(e);
        ui::LigaCampo(e, m_tabela, c.coluna);
        m_caixas.append(e);
        y += 28;
    }
    // Without a group the area runs from y 100 to below the last box; with a group it is the
    // group's own rectangle.
    m_areaCaixas = dono == this ? QRect(8, 100, largura - 16, y - 100) : dono->geometry();
    const int fim = m_areaCaixas.bottom() + 10;
    // The confirm button is right-aligned: x = 600 - 168 = 432, 10 pixels below the box area.
    BitBtn2 = ui::Botao(this, "BitBtn2", config.confirma, largura - 168, fim, 160, 32);
    setFixedSize(largura, fim + 44);
    // Null when config.caixas is empty.
    m_primeira = m_caixas.value(0);

    // Enter and Tab both go through the bound boxes in order and end on the confirm button; the
    // code box tabs only to Procura.
    QList<QWidget*> ordem(m_caixas.begin(), m_caixas.end());
    ordem.append(BitBtn2);
    ui::OrdemEnter(ordem);
    setTabOrder(Edit1, BitBtn1);
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem.at(i), ordem.at(i + 1));
    IgnoraEsc(this);

    auto liga = [this](QAbstractButton* b, std::function<void()> tratamento) {
        connect(b, &QAbstractButton::clicked, this, [this, tratamento] { trata(tratamento); });
    };
    liga(SpeedButton1, [this] { SpeedButton1Click(); });
    liga(SpeedButton3, [this] { SpeedButton3Click(); });
    liga(SpeedButton4, [this] { SpeedButton4Click(); });
    liga(BitBtn2, [this] { BitBtn2Click(); });
    // Retornar skips trata and closes at once; done() still closes the data.
    connect(SpeedButton7, &QToolButton::clicked, this, &QDialog::reject);
    int i = 0;
    for (QToolButton* b : {SpeedButton11, SpeedButton10, SpeedButton9, SpeedButton8}) {
        // i is captured by value, so each button keeps its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { trata([this, i] { Navega(i); }); });
        ++i;
    }
    // Leaving the code box checks the code, with the same error handling as the buttons.
    ui::AoSair(Edit1, [this] { trata([this] { confereCodigo(); }); });
}

void TelaCadastroCodigo::trata(const std::function<void()>& tratamento)
{
    Protegido([&] {
        try {
            // The row is redisplayed before the error is passed on, so Protegido's warning appears
            // with the code box already matching the row.
            tratamento();
        } catch (const db::RegistroMudou&) {
            // Nada foi gravado e a linha está como outra estação a deixou (excluída, já é outra): o código dela.
            mostraCodigo();
            throw;
        }
    });
}

QLineEdit* TelaCadastroCodigo::caixa(const char* nome) const
{
    // Searches only the bound boxes by object name; null when there is none.
    for (QLineEdit* e : m_caixas)
        if (e->objectName() == QLatin1String(nome))
            return e;
    return nullptr;
}

void TelaCadastroCodigo::abreOrdenado()
{
    // O que foi digitado na linha atual vai para o banco antes de reler, como ao mudar de linha.
    m_tabela->grava();
    // grava runs first because reabre would otherwise lose the typing on the current line.
    m_tabela->reabre();
    // The order is applied after each reopen, so the current line after this is the lowest CODIGO.
    m_tabela->defineOrdem({QStringLiteral("CODIGO")});
    m_tabela->primeiro();
}

void TelaCadastroCodigo::mostraCodigo()
{
    const bool temLinha = m_tabela->ativo() && m_tabela->recNo() > 0;
    // With no line, the pattern is applied to 0.
    Edit1->setText(
        FormataFigura(QStringLiteral("000000"), temLinha ? m_tabela->valor(QStringLiteral("CODIGO")).toDouble() : 0));
}

void TelaCadastroCodigo::limpaCodigo()
{
    Edit1->clear();
    // Clearing by program must not count as a typed code at the next check.
    Edit1->setModified(false);
}

void TelaCadastroCodigo::confereCodigo()
{
    // The flag is cleared before and after Edit1Exit, so text it writes is not seen as typing by
    // the next confereCodigoDigitado.
    Edit1->setModified(false);
    Edit1Exit();
    Edit1->setModified(false);
}

bool TelaCadastroCodigo::confereCodigoDigitado()
{
    // A code box the user did not touch needs no check.
    if (!Edit1->isModified())
        return true;
    // Parsed before confereCodigo, which may rewrite the box.
    const std::optional<int> digitado = cadastro::CodigoInteiro(Edit1->text());
    confereCodigo();
    // The focus request is applied now, before whatever the caller shows next (a search, a
    // question) takes focus.
    FocoPedidoAgora(this);
    // True only when the typed code is now the current line: typed "12" with no record 12, or text
    // that is not a number, gives false and the caller stops.
    return digitado && m_tabela->ativo() && m_tabela->recNo() > 0 &&
           m_tabela->valor(QStringLiteral("CODIGO")).toLongLong() == *digitado;
}

bool TelaCadastroCodigo::localizaCodigo(qint64 codigo)
{
    return m_tabela->localiza(QStringLiteral("CODIGO"), codigo);
}

void TelaCadastroCodigo::criaCodigo(int codigo)
{
    // Edits pending on the current line are saved before the new code is created.
    m_tabela->grava();
    try {
        // Refusals are worded with the screen's legends; a database failure goes up to trata, and
        // any other db::Erro is only warned about.
        db::TraduzRecusas(m_tabela->legendas(), [&] { cadastro::CriaCodigo(*m_config.registro, codigo); });
    } catch (const db::ErroBanco&) {
        throw;
    } catch (const db::Erro& e) {
        interacao().aviso(e.texto(), QStringLiteral("Aviso"), Icone::Aviso);
    }
    // The data is reread even after a refused creation, then positioned on the code if it exists.
    abreOrdenado();
    localizaCodigo(codigo);
}

void TelaCadastroCodigo::Navega(int botao)
{
    if (!confereCodigoDigitado())
        return;
    // Runs only after the typed code, if any, has been confirmed as the current line.
    m_tabela->navega(botao);
    mostraCodigo();
}

void TelaCadastroCodigo::SpeedButton3Click()
{
    // Só a linha do código que a caixa mostra; sem essa linha no banco, nada acontece.
    if (!confereCodigoDigitado())
        return;
    const std::optional<int> n = cadastro::CodigoInteiro(Edit1->text());
    // A box that does not hold a number, or a code with no row in the database, gives a null id
    // and nothing is deleted.
    const QVariant id = n ? cadastro::IdDoCodigo(*m_config.registro, *n) : QVariant();
    if (!id.isNull()) {
        if (interacao().pergunta(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"),
                                 Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao) != Botao::Sim) {
            // Declining still calls aposExcluir, with false.
            aposExcluir(false);
            return;
        }
        // Unsaved edits are dropped, then the row is located so its position can be restored after
        // the reload.
        m_tabela->cancela();
        localizaCodigo(*n);
        const int posicao = m_tabela->recNo();
        cadastro::ExcluiRegistro(*m_config.registro, id);
        abreOrdenado();
        // Keeps the same position, clamped to the new count: deleting row 5 of 5 goes to 4, and
        // deleting the only row gives vaiPara(0).
        m_tabela->vaiPara(std::min(posicao, m_tabela->contagem()));
        mostraCodigo();
        aposExcluir(true);
        return;
    }
    aposExcluir(false);
}

void TelaCadastroCodigo::SpeedButton4Click()
{
    if (!confereCodigoDigitado())
        return;
    // Pending edits are saved and the data is closed while the search dialog is open.
    m_tabela->grava();
    m_tabela->fecha();
    {
        // The search is destroyed at the end of this block, after its FormClose has written
        // CodigoSelecionado.
        std::unique_ptr<QDialog> busca = m_config.busca(this);
        interacao().executa(*busca);
    }
    abreOrdenado();
    // An empty or non-numeric selection leaves the first row current.
    if (const std::optional<int> n = cadastro::CodigoInteiro(sessao::CodigoSelecionado))
        localizaCodigo(*n);
    mostraCodigo();
}

void TelaCadastroCodigo::done(int r)
{
    // Fechar descarta o que não foi confirmado.
    m_tabela->fecha();
    QDialog::done(r);
}
