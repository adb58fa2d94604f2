#include "UnitEtiqBar3.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "shell/Instalacao.h"

using namespace relatorio;

const QList<int>& TFormEtiqBar3::Padroes()
{
    static const QList<int> v{71, 8, 184, 360, 536, 7};
    return v;
}

TFormEtiqBar3::TFormEtiqBar3(const db::Registros& table1, const QString& empresa)
{
    // The same list serves as defaults and fallbacks, so a bad line gets the same value as a
    // missing file.
    const QList<int> v = LeValoresEtiqueta(instalacao::ArquivoEtiqueta1(), Padroes(), Padroes());
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Etiquetas");
    d.dados = &table1;
    d.exportacoes = {Formato::Pdf};
    d.pagina.papel = QPageSize(QPageSize::A4);
    d.pagina.margemInferior = 7;
    d.pagina.margemEsquerda = 10;
    d.pagina.margemDireita = 10;
    // No font is passed, so AjustaNaPagina uses its default of 7 points.
    const PosicoesEtiqueta p = AjustaNaPagina(d.pagina, v.at(0), v.at(5), v.mid(1, 4));

    const Fonte f = Fonte().tamanho(7);
    const SimbolosDaLinha simbolos(p.esquerdas, 123, p.esquerdas, d.pagina.larguraUtil(), d.pagina.margemEsquerda,
                                   300);
    // As barras começam abaixo dos descendentes do nome e terminam no pé da banda.
    const AlturasDaEtiqueta alturas(p.alturaBanda, 51, 33, {{6, f}, {18, f}, {29, f}, {41, f}});
    Banda b(p.alturaBanda);
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        const double x = p.esquerdas.at(k - 1);
        b.com(alturas.texto(Rotulo(QStringLiteral("Empresa") + n, x, Px(6), QString(), f)))
            .com(alturas.texto(Rotulo(QStringLiteral("Codigo") + n, x, Px(18), QString(), f)))
            .com(alturas.texto(Rotulo(QStringLiteral("Preco") + n, x, Px(29), QString(), f)))
            .com(alturas.texto(Rotulo(QStringLiteral("Nome") + n, x, Px(41), QString(), f)))
            .com(simbolos.elemento(k - 1, alturas));
    }
    // Cut once here, so every band reuses the same 25-character company text.
    const QString nomeEmpresa = db::Corta(empresa, 25);
    b.antesImprimir = [nomeEmpresa, simbolos](Contexto& c) {
        // Linha sem produto: a banda sai em branco, com a sua altura.
        if (c.texto(QStringLiteral("Cod1")).trimmed().isEmpty())
            return;
        QList<barras::Simbolo> lista;
        for (int k = 1; k <= 4; ++k) {
            const QString n = QString::number(k);
            const QString codigo = c.texto(QStringLiteral("Cod") + n);
            c.define(QStringLiteral("Empresa") + n, nomeEmpresa);
            c.define(QStringLiteral("Codigo") + n, QStringLiteral("Cod:") + codigo);
            c.define(QStringLiteral("Preco") + n,
                     QStringLiteral("R$:") + AlinhaDir(QStringLiteral("0.00"), 12, c.real(QStringLiteral("cus") + n)));
            c.define(QStringLiteral("Nome") + n, db::Corta(c.texto(QStringLiteral("nom") + n), 30));
            // Only Code 39 is used here, with no alternative symbology.
            lista.append(SimboloCode39(codigo));
        }
        simbolos.define(c, lista);
    };
    d.detalhe = b;
}
