/*
 * Shares the closing logic of the search dialogs and small event-filter helpers. Every way of
 * closing the dialog ends in done(), and done() runs the subclass's FormClose under Protegido once
 * per showing. The helpers attach a FiltroEvento owned by the target object. The filter consumes
 * the event and runs the action whenever the condition holds.
 */
#include "BuscaComum.h"

#include "ui/Interacao.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

// Esc is ignored from construction, before any subclass adds its own filters.
TelaBusca::TelaBusca(QWidget* parent) : QDialog(parent) { IgnoraEsc(this); }

void TelaBusca::showEvent(QShowEvent* e)
{
    // Reset on every show, so a dialog that is opened again delivers its code again.
    m_entregue = false;
    QDialog::showEvent(e);
}

void TelaBusca::done(int r)
{
    // Uma vez por abertura: um segundo fechamento não apaga o código já entregue.
    if (!m_entregue) {
        // Set before FormClose, so a done() reached again during FormClose or after it does not
        // run FormClose a second time.
        m_entregue = true;
        // An error in FormClose is shown, and the dialog still closes below.
        Protegido([this] { FormClose(); });
    }
    QDialog::done(r);
}

QString CodigoInteiroAtual(const db::Registros& r)
{
    // An inactive set or recNo 0 (no line) gives an empty code.
    if (!r.ativo() || r.recNo() == 0)
        return {};
    const QVariant v = r.valor(QStringLiteral("CODIGO"));
    // The value goes through toLongLong, so a stored 42.0 becomes "42"; a null CODIGO gives empty.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

namespace {
class FiltroEvento : public QObject
{
public:
    FiltroEvento(QObject* dono, std::function<bool(QEvent*)> quando, std::function<void()> acao)
        : QObject(dono), m_quando(std::move(quando)), m_acao(std::move(acao))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Events that do not match pass through untouched; a match is consumed, so the target
        // never sees it.
        if (!m_quando(e))
            return false;
        m_acao();
        return true;
    }

private:
    std::function<bool(QEvent*)> m_quando;
    std::function<void()> m_acao;
};
} // namespace

void AoEvento(QObject* alvo, std::function<bool(QEvent*)> quando, std::function<void()> acao)
{
    // The filter is a child of alvo and dies with it; each call adds one more filter.
    alvo->installEventFilter(new FiltroEvento(alvo, std::move(quando), std::move(acao)));
}

void AoDuploClique(QAbstractItemView* grade, std::function<void()> acao)
{
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    AoEvento(
        grade->viewport(), [](QEvent* e) { return e->type() == QEvent::MouseButtonDblClick; }, std::move(acao));
}

void IgnoraEsc(QDialog* tela)
{
    AoEvento(
        tela,
        [](QEvent* e) {
            // Only Esc without modifiers is swallowed; Shift+Esc and the like still reach the
            // dialog.
            return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
                   static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier;
        },
        [] {});
}

bool TeclaDeCaractere(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys such as the arrows have empty text and are excluded that way; Tab and Backtab carry
    // text, so they are excluded by name.
    return !k->text().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
           k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
}
