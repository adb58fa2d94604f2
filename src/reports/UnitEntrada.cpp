/*
 * The movement dialog set to entries, showing its result as the entry report.
 */
#include "UnitEntrada.h"

#include "UnitEntQui.h"
#include "report/preview/VisualizarImpressao.h"

TFormEntrada::TFormEntrada(QWidget* parent)
    : LancadorMovimento(TipoMovimento::Entrada, QStringLiteral("FormEntrada"),
                        QStringLiteral("Listagem de Entrada no estoque"), QStringLiteral("Periodo de "),
                        QStringLiteral("Movimento "), parent)
{
}

void TFormEntrada::Mostra(const QString& periodo)
{
    // QFic and TabEmpresa are inherited; the period text goes into the page header.
    TFormEntQui rel(*QFic, lancador::DadosEmpresa::De(*TabEmpresa), periodo);
    relatorio::Visualiza(rel.QuickRep1);
}
