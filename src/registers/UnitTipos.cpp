/*
 * Sets up the groups and families register as a code-and-name screen over the Tipos table, with
 * six-digit codes.
 */
#include "UnitTipos.h"

TFormTipos::TFormTipos(QWidget* parent)
    : TelaCodigoNome({.objeto = QStringLiteral("FormTipos"),
                      .titulo = QStringLiteral(".: Grupos / Família :."),
                      .sql = QStringLiteral("Select * from Tipos"),
                      .tituloQuadro = QStringLiteral("| Grupos / Famílias |"),
                      .tituloColunaNome = {},
                      .registro = &cadastro::Grupos(),
                      .seisDigitos = true},
                     parent),
      TabTipos(m_tabela)
{
    // TabTipos is the base screen's table, so this names that shared dataset.
    TabTipos->setObjectName(QStringLiteral("TabTipos"));
}
