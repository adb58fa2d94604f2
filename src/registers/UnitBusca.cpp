/*
 * Client search screen: passes the shared name-search base the Clientes query ordered by codigo, a
 * window title and a typing hint, and names the base's dataset TabCliente.
 */
#include "UnitBusca.h"

TFormBusca::TFormBusca(QWidget* parent)
    : TelaBuscaNome({.objeto = QStringLiteral("FormBusca"),
                     .titulo = QStringLiteral("Busca"),
                     .sql = QStringLiteral("Select * from Clientes\norder by codigo"),
                     .dica = QStringLiteral("Digite o nome ou somente parte dele")},
                    parent),
      TabCliente(m_tabela)
{
    TabCliente->setObjectName(QStringLiteral("TabCliente"));
}
