#include "Foco.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>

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

// A primeira posição em que se digita numa máscara do Qt. Os separadores e o caractere escapado por '\' ocupam
// posição sem receber digitação; '>', '<' e '!' só mudam maiúsculas e minúsculas e não ocupam posição.
int primeiraPosicao(const QString& mascara)
{
    static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
    int posicao = 0;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('\\'))
            ++i;
        else if (entradas.contains(c))
            return posicao;
        ++posicao;
    }
    return 0;
}

void seleciona(QLineEdit* caixa)
{
    if (caixa->inputMask().isEmpty())
        caixa->selectAll();
    else
        caixa->setCursorPosition(primeiraPosicao(caixa->inputMask()));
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
            entra(w, razao);
            return false;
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
