/*
 * Cost-centre screen: reuses the code-and-name base over the Genero query, registered through
 * cadastro::CentrosCusto with seisDigitos off and its own title for the name column, and names the
 * base's dataset TabGenero.
 */
#include "UnitCCustos.h"

TFormCCustos::TFormCCustos(QWidget* parent)
    : TelaCodigoNome({.objeto = QStringLiteral("FormCCustos"),
                      .titulo = QStringLiteral(".: Centro de Custo :."),
                      .sql = QStringLiteral("Select * from Genero"),
                      .tituloQuadro = {},
                      .tituloColunaNome = QStringLiteral("Nomde do Centro de Custo"),
                      .registro = &cadastro::CentrosCusto(),
                      .seisDigitos = false},
                     parent),
      TabGenero(m_tabela)
{
    TabGenero->setObjectName(QStringLiteral("TabGenero"));
}
