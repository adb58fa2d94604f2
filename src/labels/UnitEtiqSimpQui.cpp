#include "UnitEtiqSimpQui.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "common/UnitBiblioteca.h"
#include "shell/Instalacao.h"

using namespace relatorio;

const QList<int>& TFormEtiqSimpQui::Padroes()
{
    // As linhas 6 e 7 não são lidas.
    static const QList<int> v{80, 1, 150, 300, 450, 600, 0, 0, 12};
    return v;
}

TFormEtiqSimpQui::TFormEtiqSimpQui(const db::Registros& table1, bool a4)
{
    const QList<int> v = LeValoresEtiqueta(instalacao::ArquivoEtiqueta2(), Padroes(), Padroes());
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Etiquetas");
    d.dados = &table1;
    d.exportacoes = {Formato::Pdf};
    d.pagina.papel = QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter);
    d.pagina.margemInferior = 10;
    d.pagina.margemEsquerda = 10;
    d.pagina.margemDireita = 10;
    const PosicoesEtiqueta p = AjustaNaPagina(d.pagina, v.at(0), v.at(8), v.mid(1, 5));

    // Cada etiqueta vai da sua esquerda até a esquerda da seguinte.
    const SimbolosDaLinha simbolos(p.esquerdas, 123, p.esquerdas, d.pagina.larguraUtil(), d.pagina.margemEsquerda,
                                   300);
    const Fonte nome = Fonte().tamanho(7), preco = Fonte().tamanho(8);
    const AlturasDaEtiqueta alturas(p.alturaBanda, 33, 33, {{10, nome}, {21, preco}});
    Banda b(p.alturaBanda);
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        const double x = p.esquerdas.at(k - 1);
        b.com(alturas.texto(Rotulo(QStringLiteral("Nome") + n, x, Px(10), QString(), nome)))
            .com(alturas.texto(Rotulo(QStringLiteral("Preco") + n, x, Px(21), QString(), preco)))
            .com(simbolos.elemento(k - 1, alturas));
    }
    b.antesImprimir = [simbolos](Contexto& c) {
        QList<barras::Simbolo> lista;
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            c.define(QStringLiteral("Nome") + n, db::Corta(c.texto(QStringLiteral("nom") + n), 15));
            c.define(QStringLiteral("Preco") + n,
                     QStringLiteral("R$ ") +
                         AlinhaDir(QStringLiteral("#0.00"), 12, c.real(QStringLiteral("cus") + n)).trimmed());
            lista.append(SimboloCode39(c.texto(QStringLiteral("Cod") + n)));
        }
        simbolos.define(c, lista);
    };
    d.detalhe = b;
}
