#include "Foco.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Marca da janela em que algum controle já recebeu o foco (o QDialog mostrado sem foco definido manda uma entrada de
// foco a si mesmo, que não conta).
constexpr char kJanelaFocada[] = "quorvel_janelaFocada";

// A caixa que recebe o que se digita no controle: a própria caixa ou a de uma lista editável.
QLineEdit* caixaDo(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(w);
}

// Onde o cursor fica numa caixa com máscara: no primeiro branco (a primeira posição de digitação ainda sem
// caractere), ou, com tudo preenchido, na primeira posição de digitação. Os separadores e o caractere escapado por
// '\' ocupam posição sem receber digitação; '>', '<' e '!' só mudam maiúsculas e minúsculas e não ocupam posição.
int posicaoNaMascara(const QLineEdit* caixa)
{
    static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
    const QString mascara = caixa->inputMask();
    const qsizetype fim = mascara.lastIndexOf(QLatin1Char(';'));
    const QChar branco = fim >= 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QLatin1Char(' ');
    const QString mostrado = caixa->displayText();
    int posicao = 0, primeira = -1;
    for (qsizetype i = 0; i < (fim >= 0 ? fim : mascara.size()); ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (entradas.contains(c)) {
            if (posicao < mostrado.size() && mostrado.at(posicao) == branco)
                return posicao;
            if (primeira < 0)
                primeira = posicao;
        }
        ++posicao;
    }
    return std::max(primeira, 0);
}

void seleciona(QLineEdit* caixa)
{
    if (caixa->inputMask().isEmpty())
        caixa->selectAll();
    else
        caixa->setCursorPosition(posicaoNaMascara(caixa));
}

// O controle que recebe o foco de fato (o de uma caixa dentro de uma lista editável é a lista).
QWidget* alvoDoFoco(QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

class Regra : public QObject
{
public:
    using QObject::QObject;

    // O campo que o programa pediu e que ainda não recebeu o foco (janela inativa).
    QPointer<QWidget> pedido;

    // Um pedido para o campo cuja saída está em curso: a caixa perde a seleção no fim da própria saída
    // (QLineEdit::focusOutEvent), depois de a conferência ter devolvido o foco a ela.
    void marca(QWidget* campo)
    {
        for (Saida* s : std::as_const(m_saidas))
            if (s->campo == campo)
                s->reaplica = true;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
        if (e->type() == QEvent::FocusIn) {
            QLineEdit* caixa = caixaDo(w);
            if (e == m_entrada || !caixa || caixa->inputMask().isEmpty()) {
                if (e != m_entrada)
                    entra(w, razao);
                return false;
            }
            // A caixa com máscara põe o cursor na primeira posição ao receber o foco pelo teclado: ela recebe a
            // entrada aqui mesmo, e a regra vale depois.
            QFocusEvent copia(QEvent::FocusIn, razao);
            const QEvent* antes = std::exchange(m_entrada, &copia);
            const QPointer<QWidget> campo(w);
            QCoreApplication::sendEvent(w, &copia);
            m_entrada = antes;
            if (campo)
                entra(campo, razao);
            return true;
        }
        return sai(w, static_cast<QFocusEvent*>(e), razao);
    }

private:
    struct Saida
    {
        QWidget* campo;
        const QEvent* copia;
        bool reaplica = false;
    };

    void entra(QWidget* w, Qt::FocusReason razao)
    {
        const bool pedidoAqui = pedido == w;
        if (pedidoAqui)
            pedido.clear();
        QWidget* janela = w->window();
        const bool primeiro = janela != w && !janela->property(kJanelaFocada).toBool();
        if (primeiro)
            janela->setProperty(kJanelaFocada, true);
        QLineEdit* caixa = caixaDo(w);
        if (!caixa)
            return;
        switch (razao) {
        case Qt::MouseFocusReason: // o clique põe o cursor onde se clicou
        case Qt::PopupFocusReason: // o menu ou a lista que fechou devolve o campo como estava
            return;
        case Qt::ActiveWindowFocusReason:
            // Voltar a uma janela não mexe no que se digitava; o primeiro campo dela e o pedido pelo programa, sim.
            if (!pedidoAqui && !primeiro)
                return;
            break;
        default:
            break;
        }
        seleciona(caixa);
        marca(w);
    }

    // A saída de uma caixa é entregue aqui mesmo, inteira, para saber quando terminou: um pedido de foco para ela
    // feito durante a saída (a conferência que a recusa) vale depois do fim, que tira a seleção.
    bool sai(QWidget* w, QFocusEvent* e, Qt::FocusReason razao)
    {
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || !caixaDo(w))
            return false; // nessas a caixa guarda a seleção
        if (std::any_of(m_saidas.cbegin(), m_saidas.cend(), [e](const Saida* s) { return s->copia == e; }))
            return false;
        QFocusEvent copia(QEvent::FocusOut, razao);
        Saida saida{w, &copia};
        const QPointer<QWidget> campo(w);
        m_saidas.append(&saida);
        QCoreApplication::sendEvent(w, &copia);
        m_saidas.removeOne(&saida);
        if (saida.reaplica && campo && campo->hasFocus())
            if (QLineEdit* caixa = caixaDo(campo))
                seleciona(caixa);
        return true;
    }

    QList<Saida*> m_saidas; // as saídas em curso, da mais externa à mais interna
    const QEvent* m_entrada = nullptr; // a entrada de foco reenviada à caixa com máscara
};

QPointer<Regra>& regra()
{
    static QPointer<Regra> r;
    return r;
}

} // namespace

void SelecaoAoEntrar()
{
    if (regra() || !qApp)
        return;
    regra() = new Regra(qApp);
    qApp->installEventFilter(regra());
}

void Foco(QWidget* campo)
{
    if (!campo)
        return;
    QWidget* alvo = alvoDoFoco(campo);
    if (QLineEdit* caixa = caixaDo(alvo))
        seleciona(caixa);
    Regra* r = regra();
    if (r)
        r->marca(alvo);
    if (alvo->hasFocus())
        return;
    if (r)
        r->pedido = alvo;
    alvo->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
