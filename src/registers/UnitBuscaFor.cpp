/*
 * Supplier search screen: passes the shared name-search base the Fornecedor query ordered by
 * codigo, no hint, and the ordemPorNome and duploCliqueFecha flags set, then names the base's
 * dataset TabForne.
 */
#include "UnitBuscaFor.h"

TFormBuscaFor::TFormBuscaFor(QWidget* parent)
    : TelaBuscaNome({.objeto = QStringLiteral("FormBuscaFor"),
                     .titulo = QStringLiteral("Localiza Fornecedor"),
                     .sql = QStringLiteral("Select * from Fornecedor\norder by codigo"),
                     .dica = {},
                     .ordemPorNome = true,
                     .duploCliqueFecha = true},
                    parent),
      TabForne(m_tabela)
{
    TabForne->setObjectName(QStringLiteral("TabForne"));
}
