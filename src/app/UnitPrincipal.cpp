/*
 * Main window of the program. The constructor builds the menu and picture buttons from the command
 * tables, connects each to executa and leaves most commands disabled. Inicia must be called once
 * after construction: it updates the schema, loads the logo and printer settings and runs the
 * login dialog. It then re-enables commands and installs the F2/F3 key filter. executa handles
 * Sair, Backup and Logo itself and sends every other target through PassaPortao to its opener.
 * closeEvent and EncerraPorSinal can write the exit log line for a logged user, and clearing
 * m_logado keeps it from being written twice.
 */
#include "UnitPrincipal.h"

#include "Portao.h"
#include "UnSenha.h"
#include "admin/UnitCalender.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "session/Encerramento.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"
#include "shell/Programas.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Filtros do diálogo do logotipo: bitmaps, ícones, metarquivos e JPEG, só com os tipos que o programa
// consegue abrir (um tipo sem leitor não é oferecido).
QString FiltroLogo()
{
    // Builds the file-dialog filter string. If the readers report only bmp, jpg and jpeg, the
    // result is 'Imagens (*.bmp *.jpg *.jpeg);;Bitmaps (*.bmp);;Imagens JPEG (*.jpg *.jpeg)'; a
    // type with no readable extension is left out.
    const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
    const std::pair<QString, QStringList> tipos[] = {
        {QStringLiteral("Bitmaps"), {QStringLiteral("bmp")}},
        {QStringLiteral("Ícones"), {QStringLiteral("ico")}},
        {QStringLiteral("Metarquivos"), {QStringLiteral("emf"), QStringLiteral("wmf")}},
        {QStringLiteral("Imagens JPEG"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}}};
    QStringList filtros, todos;
    for (const auto& [nome, extensoes] : tipos) {
        QStringList padroes;
        // supportedImageFormats returns format names in lower case, so the lower-case extensions
        // are compared as bytes.
        for (const QString& e : extensoes)
            if (legiveis.contains(e.toLatin1()))
                padroes.append(QStringLiteral("*.") + e);
        if (padroes.isEmpty())
            continue;
        filtros.append(nome + QStringLiteral(" (") + padroes.join(QLatin1Char(' ')) + QLatin1Char(')'));
        todos.append(padroes);
    }
    // The combined entry goes first; with no readable type at all it becomes 'Imagens ()'.
    filtros.prepend(QStringLiteral("Imagens (") + todos.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return filtros.join(QStringLiteral(";;"));
}

// Logotipo que acompanha o tamanho da área da janela, centrado e com as proporções mantidas.
class AreaLogo : public QLabel
{
public:
    using QLabel::QLabel;
    // The unscaled image is kept so every resize scales from the source and quality does not
    // degrade.
    QPixmap original;
    void mostra()
    {
        // For example, a 400×200 image in a 300×300 label becomes 300×150, centred by the label's
        // alignment; a null image clears the label.
        if (original.isNull())
            clear();
        else
            setPixmap(original.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        mostra();
    }
};

// F2 e F3 em qualquer janela do programa; a tecla segue para a janela que tem o foco.
class TeclasGlobais : public QObject
{
public:
    explicit TeclasGlobais(QObject* dono) : QObject(dono) {}
    // Installed on the application, so it sees key presses for every object; it always returns
    // false, so the key still reaches its own receiver.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeat and Alt combinations are skipped, so holding F2 opens one calculator.
        if (k->isAutoRepeat() || (k->modifiers() & Qt::AltModifier))
            return false;
        // Cada tecla chega uma vez por janela; só a primeira entrega conta.
        if (static_cast<QWidget*>(o) != QApplication::focusWidget() && QApplication::focusWidget())
            return false;
        if (k->key() == Qt::Key_F2) {
            programas::IniciaCalculadora();
        } else if (k->key() == Qt::Key_F3 && sessao::CalendarioAberto != QLatin1String("S")) {
            // CalendarioAberto blocks a second calendar: F3 pressed inside the modal calendar
            // reaches this filter again while executa is still running.
            sessao::CalendarioAberto = QStringLiteral("S");
            TFormCalender calendario;
            interacao().executa(calendario);
            sessao::CalendarioAberto.clear();
        }
        return false;
    }
};

// Draws a 96×96 rounded tile with the text centred and wrapped; texts over 8 characters use
// 12-pixel type, so 'Movimento' (9 characters) is drawn smaller than 'Produtos' (8).
QPixmap figura(const QString& texto, const QColor& cor)
{
    QPixmap p(96, 96);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(cor.darker(140));
    g.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(texto.size() > 8 ? 12 : 15);
    g.setFont(f);
    g.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter | Qt::TextWordWrap, texto);
    return p;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(":: Quorvel 16-013 ::"));
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
    // Copied once; alvoConstruido and executa use this copy.
    m_abridores = AbridoresDeTelas();

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaCliente"));
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, Qt::white);
    area->setPalette(pal);
    setCentralWidget(area);
    auto* logo = new AreaLogo(area);
    Image1 = logo;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // An ignored size policy and a 1×1 minimum let the layout shrink the label below its pixmap;
    // otherwise the scaled image would keep the window from getting smaller.
    Image1->setMinimumSize(1, 1);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* leiaute = new QVBoxLayout(area);
    leiaute->setContentsMargins(0, 0, 0, 0);
    leiaute->addWidget(Image1);

    // Menus and buttons must exist before habilitaComandos at the end of the constructor, which
    // walks m_acoes and botoes.
    criaMenu();
    criaBotoes();

    Panel1 = new QFrame(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setGeometry(0, 64, 233, 137);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(2, 2, 229, 133);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont miuda = Memo1->font();
    miuda.setPointSize(7);
    Memo1->setFont(miuda);
    Memo1->setPlainText(QStringList{QStringLiteral("O formato da data em seu computador"),
                                    QStringLiteral("precisa ser corrigido."),
                                    QStringLiteral("O formato correto é DD/MM/AA, "),
                                    QStringLiteral("os passos para resolver esse problema "),
                                    QStringLiteral("são os seguintes:"),
                                    QStringLiteral("Iniciar , Configurações , Painel de Controle"),
                                    QStringLiteral("selecionar \"opções regionais e de idioma\""),
                                    QStringLiteral("selecionar pesonalizado.. Data.. e selecionar"),
                                    QStringLiteral("o formato DD/MM/AA.")}
                            .join(QLatin1Char('\n')));
    // Shown only by Inicia, when the station's short date fails FormatoDataCorreto.
    Panel1->hide();

    Label2 = new QLabel(QStringLiteral("OPERADOR"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    Label2->setFont(f);
    statusBar()->setAutoFillBackground(true);
    QPalette dica = statusBar()->palette();
    dica.setColor(QPalette::Window, dica.color(QPalette::ToolTipBase));
    statusBar()->setPalette(dica);
    statusBar()->addWidget(Label2, 1);
    statusBar()->setSizeGripEnabled(false);
    // No one is logged in yet, so only TFormSetupRede and Sair start enabled.
    habilitaComandos();
}

TForm1::~TForm1() = default;

// Menus are keyed by title, so items with the same title go into one menu in list order. Object
// names end with the action's index, so the second item becomes Menu_TFormAltLan_1, keeping
// repeated targets such as Sair distinct.
void TForm1::criaMenu()
{
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& i : ItensDoMenu()) {
        QMenu*& menu = menus[i.menu];
        if (!menu)
            menu = menuBar()->addMenu(i.menu);
        if (i.separadorAntes)
            menu->addSeparator();
        QAction* a = menu->addAction(i.item);
        a->setObjectName(QStringLiteral("Menu_") + i.alvo + QLatin1Char('_') + QString::number(m_acoes.size()));
        if (i.separadorDepois)
            menu->addSeparator();
        // Copies for the lambda, which outlives the loop's temporary list.
        const QString alvo = i.alvo;
        const Portao portao = i.portao;
        const int bit = i.bit;
        connect(a, &QAction::triggered, this, [this, alvo, portao, bit] { executa(alvo, portao, bit); });
        // Each action stays paired with its target for habilitaComandos and acao.
        m_acoes.append({a, alvo});
    }
}

void TForm1::criaBotoes()
{
    // Labels and colours are matched by index with BotoesDeFigura, so this list needs an entry for
    // each button; both hold seven.
    const QList<QPair<QString, QColor>> figuras{
        {QStringLiteral("Produtos"), QColor(0x2e, 0x7d, 0x32)},   {QStringLiteral("Movimento"), QColor(0x15, 0x65, 0xc0)},
        {QStringLiteral("Kits"), QColor(0x6a, 0x1b, 0x9a)},       {QStringLiteral("Compras"), QColor(0xef, 0x6c, 0x00)},
        {QStringLiteral("Estoque"), QColor(0x00, 0x83, 0x8f)},    {QStringLiteral("Ficha"), QColor(0x45, 0x5a, 0x64)},
        {QStringLiteral("Sair"), QColor(0xc6, 0x28, 0x28)}};
    const QList<BotaoFigura> lista = BotoesDeFigura();
    for (int i = 0; i < lista.size(); ++i) {
        const BotaoFigura& b = lista.at(i);
        auto* botao = new QToolButton(centralWidget());
        botao->setObjectName(b.nome);
        // Buttons sit in one row 104 pixels apart: the seventh (i = 6) starts at x = 8 + 624 =
        // 632.
        botao->setGeometry(8 + 104 * i, 8, 103, 106);
        botao->setIcon(QIcon(figura(figuras.at(i).first, figuras.at(i).second)));
        botao->setIconSize(QSize(96, 96));
        botao->setAutoRaise(true);
        botao->setCursor(Qt::PointingHandCursor);
        botao->setToolTip(figuras.at(i).first);
        ui::NomeAcessivel(botao, figuras.at(i).first);
        const QString alvo = b.alvo;
        const Portao portao = b.portao;
        const int bit = b.bit;
        connect(botao, &QToolButton::clicked, this, [this, alvo, portao, bit] { executa(alvo, portao, bit); });
        botoes.append(botao);
    }
}

bool TForm1::alvoConstruido(const QString& alvo) const
{
    // Sair, Logo and Backup are handled inside executa and need no opener.
    return m_abridores.contains(alvo) || alvo == QLatin1String("Sair") || alvo == QLatin1String("Logo") ||
           alvo == QLatin1String("Backup");
}

// Recomputes every action and button; it runs from the constructor with no user and again after
// login.
void TForm1::habilitaComandos()
{
    // Sem usuário logado só funcionam a configuração da rede e sair do programa.
    auto habilitado = [this](const QString& alvo) {
        if (!alvoConstruido(alvo))
            return false;
        return m_logado || alvo == QLatin1String("TFormSetupRede") || alvo == QLatin1String("Sair");
    };
    for (const auto& [acao, alvo] : std::as_const(m_acoes))
        acao->setEnabled(habilitado(alvo));
    const QList<BotaoFigura> lista = BotoesDeFigura();
    // Indexing lista by button position relies on criaBotoes having built botoes from the same
    // list in the same order.
    for (int i = 0; i < botoes.size(); ++i)
        botoes.at(i)->setEnabled(habilitado(lista.at(i).alvo));
}

// Compares with the text exactly as stored, including the & marker and trailing blanks, as in
// '&D-Relatório de Saida p/Centro de Custo  '; returns the first match or nullptr.
QAction* TForm1::acao(const QString& texto) const
{
    for (const auto& [a, alvo] : m_acoes)
        if (a->text() == texto)
            return a;
    return nullptr;
}

// Accepts only an 8-character date with separators at positions 2 and 5: '25/12/24' passes, while
// '25/12/2024' (10 characters) fails.
bool TForm1::FormatoDataCorreto(const QString& hojeCurto)
{
    const QString t = hojeCurto.trimmed();
    return t.size() == 8 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/');
}

QString TForm1::TextoOperador(const QString& operador)
{
    return QStringLiteral("Operador: ") + operador + QStringLiteral(" *  ") +
           QStringLiteral("para ajuda, coloque o mouse sobre o objeto") +
           QStringLiteral(" /  F2-Calculadora  F3-Calendario");
}

void TForm1::carregaLogo(const QString& arquivo)
{
    auto* logo = static_cast<AreaLogo*>(Image1);
    logo->original = QPixmap(arquivo);
    logo->mostra();
}

void TForm1::Inicia()
{
    // 1. Atualização do banco; sem banco, a janela abre sem usuário.
    if (!db::Conexao().isOpen()) {
        // Shows the error TLOGON kept for the failed connection, or a generic one. Returning here
        // skips the login, so the window opens with only network setup and exit enabled.
        const TLOGON* logon = TLOGON::instancia();
        interacao().erro(logon && !logon->erroConexao().isEmpty() ? logon->erroConexao()
                                                                   : QStringLiteral("Banco de dados não conectado"));
        return;
    }
    try {
        esquema::Atualiza(db::Conexao());
        // Índices criados com as tabelas vazias e nunca recalculados enganam o otimizador depois do uso real.
        esquema::RecalculaEstatisticasNuncaCalculadas(db::Conexao());
    } catch (const db::Erro& e) {
        // A failed update is shown but does not stop the start; the login still follows.
        interacao().erro(e.texto());
    }
    // 2 e 3. Título do programa e data curta dd/mm/aa: fixos desde o início.
    // 4. Logotipo: qualquer erro deixa a janela sem logotipo.
    carregaLogo(arquivo::Linha(arquivo::LeLinhas(instalacao::ArquivoTempLogo()), 0));
    // 5. Formato da data da estação.
    QString hoje = db::TextoData(db::Hoje());
    // The check uses the station's separator, so a separator of '-' turns '25/12/24' into
    // '25-12-24', which fails and shows the date panel.
    hoje.replace(QLatin1Char('/'), sessao::SeparadorData);
    if (!FormatoDataCorreto(hoje)) {
        Panel1->show();
        Panel1->raise();
    }
    // 6. Impressora.
    const auto impressora = arquivo::LeLinhas(instalacao::ArquivoTrqSetup());
    // The first line holds the printer port or name, the second the printer type.
    sessao::PortaImpressora = arquivo::Linha(impressora, 0);
    sessao::TipoImpressora = arquivo::Linha(impressora, 1);
    // 7. Entrada do usuário; depois de um sinal de fim (durante a atualização, por exemplo), ela não aparece.
    if (encerramento::SinalRecebido())
        return;
    {
        TFormProtecao protecao;
        interacao().executa(protecao);
        // OperadorLogado stays empty when no one entered, which ends the program below.
        sessao::OperadorLogado = sessao::UsuarioLogado;
        sessao::MasterConfirmado = sessao::MasterLogado;
    }
    // 8. Linha do operador.
    Label2->setText(TextoOperador(sessao::OperadorLogado));
    // 9. Sem usuário, o programa termina.
    if (sessao::OperadorLogado.isEmpty()) {
        sessao::EncerraPrograma();
        return;
    }
    // Commands open to everyone only once LogonOK is S.
    m_logado = sessao::LogonOK == QLatin1String("S");
    habilitaComandos();
    // 10. F2 e F3 em todas as janelas.
    instalaTeclas();
}

void TForm1::instalaTeclas()
{
    // Keeps the filter from being installed twice if Inicia runs again.
    if (m_teclas)
        return;
    m_teclas = new TeclasGlobais(this);
    qApp->installEventFilter(m_teclas);
}

void TForm1::executa(const QString& alvo, Portao portao, int bit)
{
    if (!alvoConstruido(alvo))
        return;
    if (alvo == QLatin1String("Sair")) {
        // close goes through closeEvent, which shows the backup reminder and writes the exit line.
        close();
        return;
    }
    if (alvo == QLatin1String("Backup")) {
        interacao().mensagem(QStringLiteral("**     Utilize o Aplicativo instalado          /\r"
                                            "**     junto com o programa\r"
                                            "**     para fazer o Backup e restauração\r"
                                            "**     da base de dados"));
        return;
    }
    if (alvo == QLatin1String("Logo")) {
        LogoClick();
        return;
    }
    // A gate that refuses shows its own message and opens nothing; the opener runs only after the
    // gate passes.
    Protegido([&] {
        if (PassaPortao(portao, bit))
            m_abridores.value(alvo)();
    });
}

void TForm1::LogoClick()
{
    // The image is loaded before it is saved, so only a path that opened is written to the logo
    // file that Inicia reads on the next start.
    const QString arquivo = interacao().abreArquivo(this, QStringLiteral("Logo da Empresa"), FiltroLogo());
    if (arquivo.isEmpty())
        return;
    const QPixmap p(arquivo);
    if (p.isNull()) {
        interacao().erro(QStringLiteral("Não foi possível abrir a figura ") + arquivo);
        return;
    }
    static_cast<AreaLogo*>(Image1)->original = p;
    static_cast<AreaLogo*>(Image1)->mostra();
    Protegido([&] { arquivo::GravaLinhas(instalacao::ArquivoTempLogo(), {arquivo}); });
}

void TForm1::EncerraPorSinal()
{
    // Um sinal durante a entrada chega antes de m_logado: vale quem já entrou.
    const bool entrou = m_logado || (sessao::LogonOK == QLatin1String("S") && !sessao::UsuarioLogado.isEmpty());
    // The exit line is written only if no end had been requested before this call; EncerraPrograma
    // below then requests it.
    if (entrou && !sessao::EncerramentoPedido())
        Protegido([] { GravaLog(QStringLiteral("Saiu do sistema nessa data e hora "), sessao::UsuarioLogado); });
    // Clearing m_logado keeps a later closeEvent from writing a second exit line.
    m_logado = false;
    sessao::EncerraPrograma();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // Skipped once an end has been requested, by a signal or by a failed or cancelled login, so
    // those paths show no reminder.
    if (!sessao::EncerramentoPedido()) {
        interacao().mensagem(QStringLiteral("** Faça backup do sistema regularmente **\r"
                                            "** Utilize o aplicativo instalado junto com o programa  **"));
        // A linha de saída é de quem entrou; sem usuário não há o que registrar.
        if (m_logado)
            Protegido([] { GravaLog(QStringLiteral("Saiu do sistema nessa data e hora "), sessao::UsuarioLogado); });
    }
    if (m_teclas) {
        // The filter was installed on qApp and must be removed from it explicitly.
        qApp->removeEventFilter(m_teclas);
    }
    // The close is always accepted.
    e->accept();
}
