/*
 * Builds the sheet report with four large labels per line. Band height, top, text positions and
 * font are read from etiqueta1.INI when the report is created and fitted to the page by
 * AjustaNaPagina. The barcode positions are fixed design values. Each label starts at the leftmost
 * of its text and its bars, and that edge bounds the symbol of the previous position. Before each
 * band prints, the positions past 'posicoes' are blanked, and the others get name, code with
 * price, and a Code 39 alternative symbol.
 */
#include "UnitEtiqBar.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "shell/Instalacao.h"

using namespace relatorio;

const QList<int>& TFormEtiqBar::Padroes()
{
    // Values used for every line when the file is missing.
    static const QList<int> v{71, 8, 184, 360, 536, 7, 16, 7};
    return v;
}

const QList<int>& TFormEtiqBar::Reservas()
{
    // Values used line by line when the file exists but a line is missing or is not an integer.
    static const QList<int> v{64, 30, 213, 385, 565, 11, 22, 6};
    return v;
}

TFormEtiqBar::TFormEtiqBar(const db::Registros& table1, bool a4, int posicoes, const QString& empresa)
{
    const QList<int> v = LeValoresEtiqueta(instalacao::ArquivoEtiqueta1(), Padroes(), Reservas());
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Etiquetas");
    d.dados = &table1;
    d.exportacoes = {Formato::Pdf};
    d.pagina.papel = QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter);
    d.pagina.margemInferior = 7;
    d.pagina.margemEsquerda = 10;
    d.pagina.margemDireita = 10;
    // Index 0 is the band height, 5 the top in mm, 1 to 4 the four left positions and 7 the text
    // font.
    const PosicoesEtiqueta p = AjustaNaPagina(d.pagina, v.at(0), v.at(5), v.mid(1, 4), v.at(7));

    const Fonte f = Fonte().tamanho(p.fonte);
    // As barras não seguem o arquivo; a etiqueta começa no que vier primeiro, os textos ou as barras.
    const double desenho[] = {8, 184, 360, 536};
    QList<double> barrasX, bordas;
    for (int k = 0; k < 4; ++k) {
        barrasX.append(Px(desenho[k]));
        // With the default file the text at 8 px and the bars at 8 px give the same edge. A
        // smaller text position moves the label edge left of the bars.
        bordas.append(std::min(barrasX.last(), p.esquerdas.at(k)));
    }
    const SimbolosDaLinha simbolos(barrasX, 161, bordas, d.pagina.larguraUtil(), d.pagina.margemEsquerda, 300);
    // A fonte dos textos é a do arquivo: uma fonte grande empurra as barras para baixo.
    const AlturasDaEtiqueta alturas(p.alturaBanda, 48, 17, {{7, f}, {20, f}, {33, f}});
    Banda b(p.alturaBanda);
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        const double x = p.esquerdas.at(k - 1);
        b.com(alturas.texto(Rotulo(QStringLiteral("Empresa") + n, x, Px(7), empresa, f)))
            .com(alturas.texto(Rotulo(QStringLiteral("Nome") + n, x, Px(20), QString(), f)))
            .com(alturas.texto(Rotulo(QStringLiteral("CodigoPreco") + n, x, Px(33), QString(), f)))
            .com(simbolos.elemento(k - 1, alturas));
    }
    b.antesImprimir = [posicoes, simbolos](Contexto& c) {
        QList<barras::Simbolo> lista;
        for (int k = 1; k <= 4; ++k) {
            const QString n = QString::number(k);
            // posicoes is labels per line minus one. With posicoes = 1, positions 3 and 4 (k - 1 =
            // 2 and 3) get empty texts and an empty symbol, so only two labels print.
            if (k - 1 > posicoes) {
                c.define(QStringLiteral("Nome") + n, QString());
                c.define(QStringLiteral("CodigoPreco") + n, QString());
                lista.append(barras::Simbolo());
                continue;
            }
            const QString codigo = c.texto(QStringLiteral("Cod") + n);
            c.define(QStringLiteral("Nome") + n, c.texto(QStringLiteral("nom") + n));
            c.define(QStringLiteral("CodigoPreco") + n, codigo + QLatin1Char(' ') + c.texto(QStringLiteral("cus") + n));
            // An empty symbol keeps each position in step with its index in the list sent to
            // define.
            lista.append(SimboloEtiqueta(codigo, Alternativo::Code39));
        }
        simbolos.define(c, lista);
    };
    d.detalhe = b;
}
