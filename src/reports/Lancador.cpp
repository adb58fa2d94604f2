/*
 * Helpers shared by the report launcher dialogs. RadioGroup lays exclusive radio buttons in
 * columns inside a titled box. PreencheCombo and CodigoEscolhido store and read back a formatted
 * code per item. The file also provides masked date fields and their parsing, percentage progress
 * updates, two scope guards, the company header band, and factories for labelled fields, buttons
 * and progress bars. BotaoOcupado disables a button for its lifetime, and SoltaLinhasAoFim empties
 * a table when it leaves scope. MostraOuImprime sends a finished definition to the printer or to
 * the preview.
 */
#include "Lancador.h"

#include "common/UnitBiblioteca.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Registros.h"
#include "memtable/TabelaMemoria.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace lancador {

RadioGroup::RadioGroup(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai, int colunas)
    : QGroupBox(titulo, pai), m_grupo(new QButtonGroup(this))
{
    setObjectName(nome);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setVerticalSpacing(2);
    // Items per column by ceiling division: 5 items in 2 columns give 3 per column, so items 0 to
    // 2 fill column 0 and items 3 to 4 fill column 1.
    const int porColuna = (int(itens.size()) + colunas - 1) / std::max(1, colunas);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens.at(i), this);
        b->setObjectName(nome + QStringLiteral("_") + QString::number(i));
        ui::NomeAcessivel(b, itens.at(i));
        // Each button's id is its index in itens, so itemIndex and setItemIndex use the same
        // numbering. checkedId gives -1 when no button is checked.
        m_grupo->addButton(b, i);
        grade->addWidget(b, i % porColuna, i / porColuna);
    }
    ui::NomeAcessivel(this, titulo);
}

int RadioGroup::itemIndex() const
{
    return m_grupo->checkedId();
}

void RadioGroup::setItemIndex(int indice)
{
    // An index without a button leaves the selection unchanged.
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setChecked(true);
}

QRadioButton* RadioGroup::botao(int indice) const
{
    return static_cast<QRadioButton*>(m_grupo->button(indice));
}

int RadioGroup::contagem() const
{
    return int(m_grupo->buttons().size());
}

RadioGroup* GrupoOpcao(QWidget* pai, const QString& titulo, const QString& nome)
{
    auto* g = new RadioGroup(nome, titulo, {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, pai);
    // The second option, "Video/Impressora", is selected by default.
    g->setItemIndex(1);
    return g;
}

void PreencheCombo(QComboBox* combo, const QString& itemTodos, const db::Registros& registros,
                   const QString& campoCodigo, const QString& campoNome, const QString& figura,
                   const QString& separador, int larguraNome)
{
    combo->clear();
    if (!itemTodos.isEmpty())
        combo->addItem(itemTodos, itemTodos.left(figura.size()));
    for (int i = 0; i < registros.contagem(); ++i) {
        const QVariant v = registros.valorNaVista(i, campoCodigo);
        bool ok = false;
        const double numero = v.toDouble(&ok);
        // Numeric codes are formatted by the figure and others are kept as text. The formatted
        // code becomes the item data that CodigoEscolhido returns.
        const QString codigo = ok && !v.isNull() ? FormataFigura(figura, numero) : db::TextoPadrao(v);
        QString nome = db::TextoPadrao(registros.valorNaVista(i, campoNome));
        if (larguraNome > 0)
            nome = db::Corta(nome, larguraNome);
        combo->addItem(codigo + separador + nome, codigo);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

QString CodigoEscolhido(const QComboBox* combo, int caracteres)
{
    const QString texto = combo->currentText();
    // O item mostrado vale pelo código que guarda, não pelo começo do texto.
    int i = combo->currentIndex();
    // When the typed text differs from the current item, the item is searched by exact text. If
    // nothing matches, the typed text is cut to caracteres characters.
    if (i < 0 || combo->itemText(i) != texto)
        i = combo->findText(texto, Qt::MatchExactly);
    if (i >= 0 && combo->itemData(i).isValid())
        return combo->itemData(i).toString();
    return db::Corta(texto, caracteres);
}

QLineEdit* CampoData(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    ui::MascaraData(e);
    return e;
}

std::optional<QDate> LeCampoData(const QLineEdit* campo)
{
    // Pela metade ("01/02/6_") o texto marca as posições vazias e não se lê; sem as três partes também não.
    const QString texto = ui::TextoDaMascara(campo);
    bool ok = false;
    const QDate d = db::LeData(texto, &ok);
    // Both a parse failure and a text without exactly two slashes are rejected.
    if (!ok || texto.count(QLatin1Char('/')) != 2)
        return std::nullopt;
    return d;
}

void AvancaProgresso(QProgressBar* barra, qint64 recNo, qint64 contagem)
{
    if (!barra || contagem <= 1)
        return;
    // The percentage divides by contagem - 1. With contagem 5, recNo 4 gives 100, and recNo 5
    // gives 125, which is clamped to 100. A count of 0 or 1 never moves the bar.
    const qint64 pos = std::clamp<qint64>(recNo * 100 / (contagem - 1), 0, 100);
    if (barra->value() == int(pos))
        return;
    barra->setValue(int(pos));
    // repaint paints at once, and only when the percentage changes, so a loop without the event
    // loop still shows progress without a repaint per row.
    barra->repaint();
}

BotaoOcupado::BotaoOcupado(QWidget* botao) : m_botao(botao)
{
    if (m_botao)
        m_botao->setEnabled(false);
}

BotaoOcupado::~BotaoOcupado()
{
    if (m_botao)
        m_botao->setEnabled(true);
}

SoltaLinhasAoFim::~SoltaLinhasAoFim()
{
    // A destructor must not throw, so any error from recomeca is swallowed.
    try {
        m_linhas.recomeca();
    } catch (...) {
        // Fica para a próxima carga, que recomeça a tabela de qualquer jeito.
    }
}

DadosEmpresa DadosEmpresa::De(const db::Registros& t)
{
    DadosEmpresa d;
    // An inactive or empty table gives empty strings in every field.
    if (!t.ativo() || t.vazio())
        return d;
    d.empresa = t.texto(QStringLiteral("EMPRESA"));
    d.endereco = t.texto(QStringLiteral("ENDERECO"));
    d.cidade = t.texto(QStringLiteral("CIDADE"));
    d.estado = t.texto(QStringLiteral("ESTADO"));
    d.cnpj = t.texto(QStringLiteral("CNPJ"));
    return d;
}

relatorio::Banda CabecalhoEmpresa(const QString& titulo, const DadosEmpresa& e, const OpcoesCabecalho& o)
{
    using namespace relatorio;
    const Fonte f8 = Fonte().tamanho(8);
    const double l1 = 7, l2 = 10.5, l3 = 14, l4 = 17.5, l5 = 21;
    const double xv = 20;  // coluna dos valores
    const double xd = 145; // bloco da direita
    // The lines are 3.5 units apart. The height is 24, or 28 when a fourth line exists, unless
    // o.altura overrides it.
    Banda b(o.altura > 0 ? o.altura : (o.rotuloQuarta.isEmpty() ? 24 : 28));
    b.com(Rotulo(QStringLiteral("Titulo"), 0, 0, titulo, Fonte().tamanho(13).emNegrito()))
        .com(Rotulo(QStringLiteral("RotEmpresa"), 0, l1, QStringLiteral("EMPRESA"), f8))
        .com(Rotulo(QStringLiteral("Empresa"), xv, l1, e.empresa, f8))
        .com(Rotulo(QStringLiteral("RotEndereco"), 0, l2, QStringLiteral("ENDEREÇO"), f8))
        .com(Rotulo(QStringLiteral("Endereco"), xv, l2, e.endereco, f8))
        .com(Rotulo(QStringLiteral("RotCidade"), 0, l3, QStringLiteral("CIDADE"), f8))
        .com(Rotulo(QStringLiteral("Cidade"), xv, l3, e.cidade, f8))
        .com(Rotulo(QStringLiteral("RotEstado"), 70, l3, QStringLiteral("ESTADO"), f8))
        .com(Rotulo(QStringLiteral("Estado"), 84, l3, e.estado, f8))
        .com(Rotulo(QStringLiteral("RotCNPJ"), 0, l4, QStringLiteral("CNPJ"), f8))
        .com(Rotulo(QStringLiteral("CNPJ"), xv, l4, e.cnpj, f8))
        .com(Rotulo(QStringLiteral("RotData"), xd, l1, QStringLiteral("DATA"), f8));
    // Either a live date and time element or the fixed text o.data, both under the same name
    // "Data".
    if (o.dataHora)
        b.com(DataHora(QStringLiteral("Data"), xd + 12, l1, f8));
    else
        b.com(Rotulo(QStringLiteral("Data"), xd + 12, l1, o.data, f8));
    if (o.pagina)
        b.com(Rotulo(QStringLiteral("RotPagina"), xd, l2, QStringLiteral("Pagina"), f8))
            .com(NumeroPagina(QStringLiteral("Pagina"), xd + 12, l2, f8));
    if (!o.rotuloQuarta.isEmpty())
        b.com(Rotulo(QStringLiteral("RotQuarta"), 0, l5, o.rotuloQuarta, f8))
            .com(Rotulo(QStringLiteral("Quarta"), xv, l5, o.quarta, f8));
    return b;
}

QString DicaImprimir()
{
    return QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                          "talves seja necessario configurar a impressora\n"
                          "no menu \"Configuração da impressora\"");
}

QString DicaPeriodo()
{
    return QStringLiteral("Informar o periodo em que o sistema deva\nGerar o balancete, pode ser de qualquer\nperiodo");
}

void CamposPeriodo(QWidget* pai, QLineEdit*& de, QLineEdit*& ate, int x, int y)
{
    de = CampoData(pai, QStringLiteral("MaskEdit1"));
    de->setGeometry(x, y + 18, 90, 24);
    ate = CampoData(pai, QStringLiteral("MaskEdit2"));
    ate->setGeometry(x + 118, y + 18, 90, 24);
    RotuloDe(pai, QStringLiteral("Label1"), QStringLiteral("Periodo"), {x, y, 100, 18}, de);
    RotuloDe(pai, QStringLiteral("Label2"), QStringLiteral("a "), {x + 98, y + 22, 16, 18});
    // The "a " label is not bound to ate, so ate gets its accessible name here.
    ui::NomeAcessivel(ate, QStringLiteral("Periodo a"));
    for (QLineEdit* e : {de, ate})
        e->setToolTip(DicaPeriodo());
}

QString Numero(const QString& figura, double x, bool apara)
{
    const QString s = AlinhaDir(figura, 12, x);
    // Without trimming, the 12-character padding is kept so that numbers line up in a column.
    return apara ? s.trimmed() : s;
}

QLabel* RotuloDe(QWidget* pai, const QString& nome, const QString& texto, const QRect& onde, QWidget* campo)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(nome);
    r->setGeometry(onde);
    if (campo) {
        // As buddy, the label's shortcut focuses the field, and the field takes the label's
        // trimmed text as its accessible name.
        r->setBuddy(campo);
        ui::NomeAcessivel(campo, texto.trimmed());
    }
    return r;
}

QPushButton* BotaoDe(QWidget* pai, const QString& nome, const QString& texto, const QRect& onde, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setGeometry(onde);
    // Without auto-default, pressing Enter in a field does not click this button.
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    ui::NomeAcessivel(b, texto);
    return b;
}

QProgressBar* GrupoProgresso(QWidget* pai, const QRect& onde, const QString& titulo)
{
    QWidget* dono = pai;
    QRect dentro = onde;
    if (!titulo.isEmpty()) {
        auto* grupo = new QGroupBox(titulo, pai);
        grupo->setObjectName(QStringLiteral("GroupBox1"));
        grupo->setGeometry(onde);
        dono = grupo;
        // Inside the group the bar is inset 10 from each side and placed at y 22, below the title,
        // with a height of 20.
        dentro = QRect(10, 22, onde.width() - 20, 20);
    }
    auto* barra = new QProgressBar(dono);
    barra->setObjectName(QStringLiteral("ProgressBar1"));
    barra->setRange(0, 100);
    barra->setValue(0);
    barra->setGeometry(dentro);
    ui::NomeAcessivel(barra, titulo.isEmpty() ? QStringLiteral("ProgressBar1") : titulo);
    return barra;
}

void MostraOuImprime(const relatorio::Definicao& definicao, bool impressora)
{
    // true prints directly, and false opens the preview.
    if (impressora)
        relatorio::ImprimeDireto(definicao);
    else
        relatorio::Visualiza(definicao);
}

} // namespace lancador
