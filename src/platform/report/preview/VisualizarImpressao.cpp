/*
 * Shows a report as a modal preview that composes pages in the background and lets the user zoom,
 * page through, change the paper, print or export. The constructor builds the toolbar and a scroll
 * area whose QLabel holds one rendered page image, then calls recompoe. recompoe composes only up
 * to the shown page and starts a zero-interval timer, and compoeMais then adds pages in short time
 * slices until the composition ends. Actions that may compose pages run through comando, which
 * closes the dialog when the composition fails. Printing, saving and the last page call
 * documento() or termina(), so they wait for every page; the printer is one static QPrinter shared
 * by every preview and by ImprimeDireto.
 */
#include "VisualizarImpressao.h"

#include "db/Conversao.h"
#include "db/Erros.h"
#include "db/Registros.h"
#include "report/export/Exportacao.h"
#include "report/render/Pintura.h"
#include "ui/Interacao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace relatorio {

namespace {
// Creates a toolbar button and adds it to the bar. The accessible name drops the '&' mnemonic
// marker ("&Imprimir" becomes "Imprimir"), and autoDefault is off so Enter does not press the
// button that has focus.
QPushButton* botao(QWidget* pai, QHBoxLayout* barra, const char* nome, const QString& texto,
                   QStyle::StandardPixmap icone = QStyle::StandardPixmap(-1))
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAccessibleName(QString(texto).remove(QLatin1Char('&')));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    // The default argument -1 means no icon.
    if (int(icone) >= 0)
        b->setIcon(pai->style()->standardIcon(icone));
    barra->addWidget(b);
    return b;
}
} // namespace

VisualizarImpressao::VisualizarImpressao(Definicao definicao, Parametros parametros, QWidget* parent)
    : QDialog(parent), m_def(std::move(definicao)), m_par(std::move(parametros))
{
    setObjectName(QStringLiteral("VisualizarImpressao"));
    setWindowTitle(QStringLiteral("Visualizar Impressao"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    if (!m_par.agora.isValid())
        m_par.agora = db::Agora(); // a mesma hora em toda composição desta prévia
    // Copies the definition's initial zoom mode; only the Percentual mode also takes the
    // percentage from the definition.
    switch (m_def.pagina.zoom) {
    case Pagina::Zoom::LarguraPagina:
        m_modo = Modo::Largura;
        break;
    case Pagina::Zoom::PaginaInteira:
        m_modo = Modo::Inteira;
        break;
    case Pagina::Zoom::Percentual:
        m_modo = Modo::Percentual;
        m_percentual = m_def.pagina.zoomPercentual;
        break;
    }

    auto* barra = new QHBoxLayout;
    BotaoLargura = botao(this, barra, "BotaoLargura", QStringLiteral("Largura da página"));
    BotaoInteira = botao(this, barra, "BotaoInteira", QStringLiteral("Página inteira"));
    BotaoZoom100 = botao(this, barra, "BotaoZoom100", QStringLiteral("100%"));
    barra->addSpacing(12);
    BotaoPrimeira = botao(this, barra, "BotaoPrimeira", QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward);
    BotaoAnterior = botao(this, barra, "BotaoAnterior", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    RotuloPagina = new QLabel(this);
    RotuloPagina->setObjectName(QStringLiteral("RotuloPagina"));
    RotuloPagina->setMinimumWidth(120);
    RotuloPagina->setAlignment(Qt::AlignCenter);
    barra->addWidget(RotuloPagina);
    BotaoProxima = botao(this, barra, "BotaoProxima", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward);
    BotaoUltima = botao(this, barra, "BotaoUltima", QStringLiteral("Última"), QStyle::SP_MediaSkipForward);
    barra->addSpacing(12);
    BotaoConfigura = botao(this, barra, "BotaoConfigura", QStringLiteral("Configurar página"));
    BotaoImprime = botao(this, barra, "BotaoImprime", QStringLiteral("&Imprimir"));
    BotaoSalva = botao(this, barra, "BotaoSalva", QStringLiteral("&Salvar"), QStyle::SP_DialogSaveButton);
    barra->addStretch();
    BotaoFecha = botao(this, barra, "BotaoFecha", QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton);

    m_folha = new QLabel;
    m_folha->setObjectName(QStringLiteral("Folha"));
    m_folha->setAlignment(Qt::AlignCenter);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("AreaFolha"));
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setWidget(m_folha);
    m_area->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(barra);
    layout->addWidget(m_area, 1);

    // Moving backward stays within pages that are already composed. Próxima may compose a new page
    // and Última finishes the whole composition, so those two go through comando and can close the
    // preview if composition fails.
    connect(BotaoPrimeira, &QPushButton::clicked, this, [this] { vaiPara(0); });
    connect(BotaoAnterior, &QPushButton::clicked, this, [this] { vaiPara(m_pagina - 1); });
    connect(BotaoProxima, &QPushButton::clicked, this, [this] { comando([this] { vaiPara(m_pagina + 1); }); });
    connect(BotaoUltima, &QPushButton::clicked, this, [this] {
        comando([this] {
            m_composicao->termina();
            vaiPara(doc().contagem() - 1);
        });
    });
    connect(BotaoLargura, &QPushButton::clicked, this, [this] { larguraDaPagina(); });
    connect(BotaoInteira, &QPushButton::clicked, this, [this] { paginaInteira(); });
    connect(BotaoZoom100, &QPushButton::clicked, this, [this] { zoomPercentual(100); });
    connect(BotaoConfigura, &QPushButton::clicked, this, [this] { comando([this] { configuraPagina(); }); });
    connect(BotaoImprime, &QPushButton::clicked, this, [this] { comando([this] { imprime(); }); });
    connect(BotaoSalva, &QPushButton::clicked, this, [this] { comando([this] { salva(); }); });
    connect(BotaoFecha, &QPushButton::clicked, this, &QDialog::accept);
    // With no export formats declared, saving is impossible, so the button starts disabled.
    BotaoSalva->setEnabled(!m_def.exportacoes.isEmpty());
    // A single-shot timer with zero interval fires once the event queue is idle; compoeMais
    // restarts it while pages remain.
    m_compoe.setSingleShot(true);
    m_compoe.setInterval(0);
    connect(&m_compoe, &QTimer::timeout, this, [this] { compoeMais(); });

    // Sem gerenciador de janelas, maximizar não faz nada: a janela já nasce do tamanho da tela.
    if (const QScreen* tela = QApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // O zoom da largura segue o tamanho da área visível, que só se sabe depois de mostrada.
    m_area->viewport()->installEventFilter(this);
    // This first composition runs before the dialog is shown, when the viewport size is not final
    // yet; the resize event filter then recomputes the fit zoom.
    recompoe();
}

const Documento& VisualizarImpressao::documento() const
{
    m_composicao->termina();
    return doc();
}

int VisualizarImpressao::paginas() const
{
    return m_composicao->terminada() ? doc().contagem() : m_composicao->prontas();
}

void VisualizarImpressao::recompoe()
{
    // Só a página mostrada agora; as outras vêm depois, pela fila de eventos.
    m_compoe.stop();
    // The old composition is destroyed before the new one is built, so the two never hold pages at
    // the same time.
    m_composicao.reset();
    m_composicao = std::make_unique<Composicao>(m_def, m_par);
    // Composes through the current index so the same page stays in view after a paper change. If
    // the new paper yields fewer pages, the clamp moves back, e.g. index 6 with only 4 pages
    // becomes index 3; with no pages it becomes 0.
    m_composicao->ate(m_pagina);
    m_pagina = std::clamp(m_pagina, 0, std::max(0, paginas() - 1));
    ajustaZoom();
    if (!m_composicao->terminada())
        m_compoe.start();
}

void VisualizarImpressao::compoeMais()
{
    // Uns poucos centésimos de segundo de cada vez: a janela continua respondendo enquanto compõe.
    comando([this] {
        QElapsedTimer relogio;
        relogio.start();
        // Each ate(prontas()) asks for the next not-yet-ready page. The clock is checked only
        // between pages, so one slow page can push a slice past 30 ms.
        while (!m_composicao->terminada() && relogio.elapsed() < 30)
            m_composicao->ate(m_composicao->prontas());
        // Only the label and the button states change here; the page image stays the same.
        mostraContagem();
        if (!m_composicao->terminada())
            m_compoe.start();
    });
}

void VisualizarImpressao::comando(const std::function<void()>& acao)
{
    Protegido(acao);
    // Checked after every action, including ones that threw, so a failed composition stops the
    // timer and rejects the dialog.
    if (m_composicao->falhou()) {
        m_compoe.stop();
        reject();
    }
}

void VisualizarImpressao::ajustaZoom()
{
    // Uses the composed document's size once it is known, and otherwise the size the definition's
    // page gives.
    const QSizeF mmPagina = doc().tamanho.isValid() ? doc().tamanho : m_def.pagina.tamanho();
    // Fits into the viewport minus 24 pixels each way. Example: a 1000-pixel-wide viewport leaves
    // 976 pixels; a 210 mm page is about 8.27 in, so the width mode gives about 118 dpi.
    const QSize vista = m_area->viewport()->size() - QSize(24, 24);
    switch (m_modo) {
    case Modo::Largura:
        m_dpi = vista.width() / (mmPagina.width() / 25.4);
        break;
    case Modo::Inteira:
        // Whole-page mode takes the smaller of the width fit and the height fit, so both
        // dimensions fit.
        m_dpi = std::min(vista.width() / (mmPagina.width() / 25.4), vista.height() / (mmPagina.height() / 25.4));
        break;
    case Modo::Percentual:
        // Percentages are relative to 96 dpi: 150% gives 144 dpi.
        m_dpi = 96.0 * m_percentual / 100.0;
        break;
    }
    // The clamp keeps a tiny viewport or an extreme percentage between 10 and 600 dpi.
    m_dpi = std::clamp(m_dpi, 10.0, 600.0);
    mostra();
}

void VisualizarImpressao::mostraContagem()
{
    // Enquanto compõe, o total é o das páginas prontas, e as da frente ainda podem vir.
    const int n = paginas();
    const bool mais = !m_composicao->terminada();
    RotuloPagina->setText(n == 0  ? QStringLiteral("Nenhuma página")
                          : mais ? QStringLiteral("Página %1 de %2 (compondo)").arg(m_pagina + 1).arg(n)
                                 : QStringLiteral("Página %1 de %2").arg(m_pagina + 1).arg(n));
    BotaoPrimeira->setEnabled(m_pagina > 0);
    BotaoAnterior->setEnabled(m_pagina > 0);
    // While composing, forward stays enabled even on the last ready page, because more pages may
    // follow.
    BotaoProxima->setEnabled(m_pagina < n - 1 || mais);
    BotaoUltima->setEnabled(m_pagina < n - 1 || mais);
    BotaoImprime->setEnabled(n > 0);
}

void VisualizarImpressao::mostra()
{
    mostraContagem();
    // With no pages, the label is cleared and shrunk to 1×1 instead of rendering an image.
    if (paginas() == 0) {
        m_folha->setPixmap({});
        m_folha->resize(1, 1);
        return;
    }
    // Only the current page is rendered, at the current dpi.
    const QImage img = ImagemDaPagina(doc(), m_pagina, m_dpi);
    m_folha->setPixmap(QPixmap::fromImage(img));
    m_folha->resize(img.size());
}

void VisualizarImpressao::vaiPara(int pagina)
{
    // Composes through the requested page first, so forward moves can reach pages that were not
    // ready yet. Choosing the page already shown does nothing and keeps the scroll position.
    m_composicao->ate(pagina);
    if (paginas() == 0)
        return;
    const int nova = std::clamp(pagina, 0, paginas() - 1);
    if (nova == m_pagina)
        return;
    m_pagina = nova;
    mostra();
    // A new page always starts scrolled to the top.
    m_area->verticalScrollBar()->setValue(0);
}

void VisualizarImpressao::larguraDaPagina()
{
    m_modo = Modo::Largura;
    ajustaZoom();
}

void VisualizarImpressao::paginaInteira()
{
    m_modo = Modo::Inteira;
    ajustaZoom();
}

void VisualizarImpressao::zoomPercentual(int pct)
{
    m_modo = Modo::Percentual;
    m_percentual = pct;
    ajustaZoom();
}

// Compares the printer's paper size and orientation with the definition. It recomposes only when
// either one changed and returns false otherwise.
bool VisualizarImpressao::adotaPapel(const QPrinter& impressora)
{
    const QPageLayout layout = impressora.pageLayout();
    const bool paisagem = layout.orientation() == QPageLayout::Landscape;
    if (layout.pageSize().isEquivalentTo(m_def.pagina.papel) && paisagem == m_def.pagina.paisagem)
        return false;
    m_def.pagina.papel = layout.pageSize();
    m_def.pagina.paisagem = paisagem;
    recompoe();
    return true;
}

namespace {
// The printer dialogs start from the document's paper and orientation with zero margins.
void preparaImpressora(QPrinter& impressora, const Documento& doc)
{
    impressora.setPageLayout(QPageLayout(doc.papel, doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
    impressora.setDocName(doc.nome);
}

// Cada impressão começa em todas as páginas e uma cópia; o diálogo da impressora muda isso só para ela.
void todasAsPaginas(QPrinter& impressora)
{
    impressora.setPrintRange(QPrinter::AllPages);
    impressora.setPageRanges({});
    impressora.setCopyCount(1);
}
} // namespace

void VisualizarImpressao::configuraPagina()
{
    QPrinter& impressora = ImpressoraAtual();
    preparaImpressora(impressora, doc());
    // Only an accepted dialog can change the paper.
    if (interacao().configuraPagina(impressora, this))
        adotaPapel(impressora);
}

void VisualizarImpressao::imprime()
{
    QPrinter& impressora = ImpressoraAtual();
    preparaImpressora(impressora, doc());
    todasAsPaginas(impressora);
    // documento() finishes the composition so the dialog receives the real total page count.
    if (!interacao().configuraImpressora(impressora, this, documento().contagem()))
        return;
    // O intervalo e as cópias escolhidos valem só para esta impressão, dê ela certo ou não.
    struct Restaura
    {
        QPrinter& impressora;
        ~Restaura() { todasAsPaginas(impressora); }
    } restaura{impressora};
    // The printer dialog may have chosen another paper. adotaPapel then recomposes, and
    // documento() below composes the new layout fully before printing.
    adotaPapel(impressora);
    Imprime(documento(), impressora);
}

void VisualizarImpressao::salva()
{
    if (m_def.exportacoes.isEmpty())
        return;
    QStringList filtros;
    for (Formato f : m_def.exportacoes)
        filtros.append(FiltroDe(f));
    // The first declared format is the default filter.
    QString filtro = filtros.first();
    const QString base = doc().nome.isEmpty() ? QStringLiteral("relatorio") : doc().nome;
    // Sem extensão: o tipo escolhido no diálogo decide, a não ser que o usuário digite uma.
    const QString sugerido = QDir::home().filePath(base);
    QString arquivo = interacao().gravaArquivo(this, QStringLiteral("Salvar relatório"), filtros.join(QStringLiteral(";;")),
                                               sugerido, &filtro);
    if (arquivo.isEmpty())
        return;
    // An extension the user typed counts only if it is one of the declared formats. Otherwise the
    // selected filter decides, with index 0 if the filter is not found, and its extension is
    // appended: "vendas.txt" becomes "vendas.txt.<ext>".
    std::optional<Formato> formato = FormatoPeloNome(arquivo);
    if (!formato || !m_def.exportacoes.contains(*formato)) {
        // Sem extensão conhecida: vale o filtro escolhido, e o nome ganha a sua extensão.
        const int i = std::max<qsizetype>(0, filtros.indexOf(filtro));
        formato = m_def.exportacoes.at(i);
        arquivo += QLatin1Char('.') + ExtensaoDe(*formato);
    }
    Exporta(documento(), *formato, arquivo);
}

bool VisualizarImpressao::eventFilter(QObject* o, QEvent* e)
{
    // Only the fit modes follow the viewport size; a fixed percentage ignores resizes.
    if (o == m_area->viewport() && e->type() == QEvent::Resize && m_modo != Modo::Percentual)
        ajustaZoom();
    return QDialog::eventFilter(o, e);
}

void VisualizarImpressao::keyPressEvent(QKeyEvent* e)
{
    // PageDown and Ctrl+End may compose pages, so they go through comando. Home and End without
    // Ctrl, and every other key, go to QDialog's normal handling.
    switch (e->key()) {
    case Qt::Key_PageDown:
        comando([this] { vaiPara(m_pagina + 1); });
        return;
    case Qt::Key_PageUp:
        vaiPara(m_pagina - 1);
        return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) {
            vaiPara(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            comando([this] { vaiPara(documento().contagem() - 1); });
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

QPrinter& ImpressoraAtual()
{
    // A function-local static, created on first use, keeps the printer settings from one preview
    // to the next.
    static QPrinter impressora(QPrinter::HighResolution);
    return impressora;
}

void Visualiza(const Definicao& definicao, const Parametros& parametros)
{
    {
        VisualizarImpressao previa(definicao, parametros, QApplication::activeWindow());
        interacao().executa(previa);
    }
    // As páginas compostas já se foram: com o motor embutido, a memória solta delas volta ao sistema agora, e a
    // consulta grande do próximo relatório não soma o seu pico a ela.
    db::DevolveMemoriaSoltaAoSistema();
}

void ImprimeDireto(const Definicao& definicao, const Parametros& parametros)
{
    // Resets the range and copy count, then composes every page up front, since there is no
    // preview to compose them gradually.
    todasAsPaginas(ImpressoraAtual());
    Imprime(Compoe(definicao, parametros), ImpressoraAtual());
    db::DevolveMemoriaSoltaAoSistema();
}

} // namespace relatorio
