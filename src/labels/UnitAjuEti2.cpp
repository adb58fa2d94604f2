/*
 * Sets up the adjustment form for the small labels with nine captions. Each of the eight spacing
 * lines comes before the top-alignment line, which is index 8. The constructor adds a white header
 * with an icon and two captions, then loads the file and puts the focus on box 8. This form has no
 * font lines, so unlike TFormAjuEti1 it fills in nothing after loading.
 */
#include "UnitAjuEti2.h"

#include "shell/Instalacao.h"
#include "ui/Foco.h"
#include "ui/Montagem.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {
const QStringList& legendas()
{
    static const QStringList l{
        QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
        QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 4 para a 5 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 5 para a 6 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 6 para a 7 (Horizontal)"),
        QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"),
    };
    return l;
}
} // namespace

// One default per caption. Index 0 is the vertical step, indexes 1 to 7 are the horizontal
// positions and index 8 is the top.
const QStringList& TFormAjuEti2::Padroes()
{
    static const QStringList p{QStringLiteral("57"),  QStringLiteral("4"),   QStringLiteral("109"),
                               QStringLiteral("213"), QStringLiteral("322"), QStringLiteral("428"),
                               QStringLiteral("534"), QStringLiteral("640"), QStringLiteral("12")};
    return p;
}

TFormAjuEti2::TFormAjuEti2(QWidget* parent)
    : AjusteEtiqueta(QStringLiteral("FormAjuEti2"), QStringLiteral(".: Ajusta Etiqueta :."),
                     instalacao::ArquivoEtiqueta2(), legendas(), Padroes(), {8, 0, 1, 2, 3, 4, 5, 6, 7}, 70, parent)
{
    // The header is 60 pixels high and as wide as the form when it is built, so it does not follow
    // a later resize.
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, width(), 60);
    Panel1->setAutoFillBackground(true);
    QPalette branco = Panel1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(branco);
    auto* figura = new QLabel(Panel1);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(40, 40));
    figura->setGeometry(10, 10, 40, 40);
    QFont grande(QStringLiteral("Arial"), 13);
    grande.setBold(true);
    QLabel* nome = ui::Rotulo(Panel1, "Label20", QStringLiteral("Tarquen Informática"), 62, 10, 300);
    nome->setFont(grande);
    nome->setFixedHeight(22);
    ui::Rotulo(Panel1, "Label21", QStringLiteral("Sistema Tarquen"), 62, 34, 300);
    // Loads after the header is built, so the loaded values go into boxes that already exist under
    // the final layout.
    carrega();
    // Box 8 is the top alignment, the first box in the order list given to the base class.
    ui::Foco(caixa(8));
}
