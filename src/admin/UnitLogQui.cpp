/*
 * Fills the LOGS report definition: A4 paper, four export formats, a title band with heading,
 * company label, date/time and column headers, and a detail band with DATA, USUARIO and HISTORICO.
 * The definition keeps only the address of the records passed in, so they must stay alive while
 * QuickRep1 is used.
 */
#include "UnitLogQui.h"

using namespace relatorio;

TFormLogQui::TFormLogQui(const db::Registros& QLOGS)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Log do Sistema");
    // Only the address is stored: the caller's Registros must outlive every use of QuickRep1.
    d.dados = &QLOGS;
    d.pagina.papel = QPageSize(QPageSize::A4);
    d.exportacoes = {Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Planilha};

    const Fonte f10 = Fonte().tamanho(10);
    // QRLabel2 uses the shared static name so the caller can replace its text with defineTexto
    // after construction.
    d.titulo = Banda(17.7, {Rotulo(QStringLiteral("QRLabel1"), 59, 0.5,
                                   QStringLiteral("Relatório de Controle de Acesso do Sistema"), Fonte(f10).emNegrito()),
                            Rotulo(QRLabel2, 2, 6.5, QStringLiteral("Empresa.:"), f10),
                            DataHora(QStringLiteral("QRSysData1"), 161, 6.5, f10),
                            Rotulo(QStringLiteral("QRLabel3"), 2, 12.5, QStringLiteral("Data/Hora"), f10),
                            Rotulo(QStringLiteral("QRLabel4"), 40, 12.5, QStringLiteral("Usuario"), f10),
                            Rotulo(QStringLiteral("QRLabel5"), 76, 12.5, QStringLiteral("Historico"), f10)});
    // Each detail field uses the same x offset (2, 40, 76) as its column header in the title band.
    d.detalhe = Banda(4.8, {CampoDado(QStringLiteral("QRDBText1"), 2, 0.3, QStringLiteral("DATA"), f10),
                            CampoDado(QStringLiteral("QRDBText2"), 40, 0.3, QStringLiteral("USUARIO"), f10),
                            CampoDado(QStringLiteral("QRDBText3"), 76, 0.3, QStringLiteral("HISTORICO"), f10)});
}
