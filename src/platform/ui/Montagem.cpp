/*
 * Creates the widgets of a fixed-position screen as children of pai, which then owns them. Each
 * factory sets the object name from a Latin-1 C string and the exact geometry. It also gives the
 * widget an accessible name, either through NomeAcessivel or, for value panels, through
 * RotuloDeValor.
 */
#include "Montagem.h"

#include "Edicao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ui {

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    // The label height is always 16 pixels; only its width can be chosen.
    r->setGeometry(x, y, largura, 16);
    return r;
}

QLabel* Valor(QWidget* pai, const char* nome, const QString& legenda, int x, int y, int largura, int altura,
              const QString& texto)
{
    auto* v = new QLabel(texto, pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setGeometry(x, y, largura, altura);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    RotuloDeValor(v, legenda);
    return v;
}

QLineEdit* Caixa(QWidget* pai, const char* nome, QLabel* rotulo, int x, int y, int largura, int altura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, altura);
    // The buddy link lets the label's mnemonic move focus to the box; the accessible name is the
    // label's text at this moment.
    rotulo->setBuddy(e);
    NomeAcessivel(e, rotulo->text());
    return e;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura, int altura)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, y, largura, altura);
    NomeAcessivel(b, texto);
    return b;
}

QToolButton* BotaoFigura(QWidget* pai, const char* nome, QStyle::StandardPixmap icone, const QString& dica, int x,
                         int y, int largura, int altura)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    // The icon comes from the parent's style, so pai must not be null.
    b->setIcon(pai->style()->standardIcon(icone));
    b->setGeometry(x, y, largura, altura);
    // Without focus, a click leaves the keyboard focus in the field the user was in.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(dica);
    NomeAcessivel(b, dica);
    return b;
}

} // namespace ui
