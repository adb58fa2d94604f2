/*
 * Sets up the adjustment form for the large labels on top of AjusteEtiqueta, with eight captions,
 * eight default strings, the index list {5, 0, 1, 2, 3, 4, 6, 7} and the value 12. The constructor
 * loads the file, fills in the two font lines when they are missing, and puts the focus on the
 * top-alignment box.
 */
#include "UnitAjuEti1.h"

#include "shell/Instalacao.h"
#include "ui/Foco.h"

#include <QLineEdit>

namespace {
const QStringList& legendas()
{
    static const QStringList l{
        QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
        QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
        QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
        QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"),
        QStringLiteral("Tamanho da fonte Codigo de Barra"),
        QStringLiteral("Tamanho da fonte dos Caracteres"),
    };
    return l;
}
} // namespace

// One default per caption, in the same order. The last two are the barcode font and the text font.
const QStringList& TFormAjuEti1::Padroes()
{
    static const QStringList p{QStringLiteral("69"),  QStringLiteral("10"),  QStringLiteral("180"),
                               QStringLiteral("360"), QStringLiteral("536"), QStringLiteral("7"),
                               QStringLiteral("20"),  QStringLiteral("6")};
    return p;
}

TFormAjuEti1::TFormAjuEti1(QWidget* parent)
    : AjusteEtiqueta(QStringLiteral("FormAjuEti1"), QStringLiteral(".: Ajustar Etiqueta :."),
                     instalacao::ArquivoEtiqueta1(), legendas(), Padroes(), {5, 0, 1, 2, 3, 4, 6, 7}, 12, parent)
{
    carrega();
    // Um arquivo antigo, sem as linhas das fontes.
    if (caixa(6)->text().isEmpty())
        caixa(6)->setText(QStringLiteral("16"));
    if (caixa(7)->text().isEmpty())
        caixa(7)->setText(QStringLiteral("7"));
    ui::Foco(caixa(5));
}
