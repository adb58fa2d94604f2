#include "UnitRelSai.h"

#include "UnitSaiQui.h"
#include "report/preview/VisualizarImpressao.h"

// Exit movement launcher: the movement dialog set to Saida. Mostra receives the period text and
// builds TFormSaiQui over QFic with the company data, then previews it.
TFormRelSai::TFormRelSai(QWidget* parent)
    : LancadorMovimento(TipoMovimento::Saida, QStringLiteral("FormRelSai"), QStringLiteral("Relatorio de Saida"),
                        QStringLiteral("Periodo "), QStringLiteral("Movimento de Saida"), parent)
{
}

void TFormRelSai::Mostra(const QString& periodo)
{
    TFormSaiQui rel(*QFic, lancador::DadosEmpresa::De(*TabEmpresa), periodo);
    relatorio::Visualiza(rel.QuickRep1);
}
