/*
 * Builds the Argox report from the 'etiqueta2' table, where each record is one strip of three
 * labels. The layout has a fixed 114.56 x 21.70 mm page and a 68 px band. The three positions
 * share one AlturasDaEtiqueta and one SimbolosDaLinha at 203 dpi. Before each band prints, the
 * handler copies the record fields into the numbered elements and hands the three symbols to
 * SimbolosDaLinha.
 */
#include "UnitArgQui.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "common/UnitBiblioteca.h"

using namespace relatorio;

TFormArgQui::TFormArgQui(const db::Registros& etiqueta2)
{
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Etiquetas Argox");
    d.dados = &etiqueta2;
    d.exportacoes = {Formato::Pdf};
    // Uma tira por página: 114,56 x 21,70 mm.
    d.pagina.papel = QPageSize(QSizeF(114.56, 21.70), QPageSize::Millimeter, QStringLiteral("Etiqueta Argox"),
                               QPageSize::ExactMatch);
    d.pagina.margemSuperior = 1;
    d.pagina.margemInferior = 2;
    d.pagina.margemEsquerda = 2;
    d.pagina.margemDireita = 2;
    d.pagina.zoom = Pagina::Zoom::PaginaInteira;

    // The record fields for the first label carry no suffix (Codigo, Nome, Valor), while the
    // second and third end in 1 and 2. The report elements are numbered 1 to 3 instead.
    const QString sufixos[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const QList<double> esquerdas{Px(10), Px(140), Px(268)};
    // Right edges in report pixels for the prices, which are right-aligned, so each price ends at
    // its own right edge.
    const double direitas[] = {108, 236, 372};
    // A impressora de etiquetas tem 203 pontos por polegada.
    const SimbolosDaLinha simbolos(esquerdas, 120, esquerdas, d.pagina.larguraUtil(), d.pagina.margemEsquerda, 203);
    const Fonte seis = Fonte().tamanho(6);
    // The band is 68 px high and the bars go at 27 px with a height of 14. The two size-6 texts
    // above start at 1 and 15, and the code text below starts at 41, which caps how low the bars
    // may reach.
    const AlturasDaEtiqueta alturas(Px(68), 27, 14, {{1, seis}, {15, seis}}, 41);
    Banda b(Px(68));
    // The marker also goes through alturas.texto, so it is raised or cut like the other texts
    // above the bars.
    b.com(alturas.texto(Rotulo(QStringLiteral("Marca"), Px(18), Px(1), QStringLiteral("*"), seis)));
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        const double x = esquerdas.at(k);
        b.com(alturas.texto(Rotulo(QStringLiteral("Nome") + n, x, Px(15), QString(), seis)))
            .com(simbolos.elemento(k, alturas))
            .com(Rotulo(QStringLiteral("Codigo") + n, x, Px(41), QString(), Fonte().tamanho(7)))
            .com(Rotulo(QStringLiteral("Preco") + n, Px(direitas[k]), Px(53), QString(),
                        Fonte().tamanho(12).emNegrito(), Alinhamento::Direita));
    }
    b.antesImprimir = [sufixos, simbolos](Contexto& c) {
        QList<barras::Simbolo> lista;
        for (int k = 0; k < 3; ++k) {
            const QString n = QString::number(k + 1);
            const QString& s = sufixos[k];
            const QString codigo = c.texto(QStringLiteral("Codigo") + s);
            // Cuts the name to 23 characters to keep it inside one label.
            c.define(QStringLiteral("Nome") + n, db::Corta(c.texto(QStringLiteral("Nome") + s), 23));
            c.define(QStringLiteral("Codigo") + n, codigo);
            c.define(QStringLiteral("Preco") + n,
                     QStringLiteral("R$ ") +
                         FormataFigura(QStringLiteral("0.00"), c.real(QStringLiteral("Valor") + s)));
            // Code 93 is the alternative symbology used here.
            lista.append(SimboloEtiqueta(codigo, Alternativo::Code93));
        }
        // Called once per band with all three symbols, so SimbolosDaLinha can space neighbouring
        // symbols by their quiet zones.
        simbolos.define(c, lista);
    };
    d.detalhe = b;
}
