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

    const QString sufixos[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const QList<double> esquerdas{Px(10), Px(140), Px(268)};
    const double direitas[] = {108, 236, 372};
    const SimbolosDaLinha simbolos(esquerdas, 120, esquerdas, d.pagina.larguraUtil());
    Banda b(Px(68));
    b.com(Rotulo(QStringLiteral("Marca"), Px(18), Px(1), QStringLiteral("*"), Fonte().tamanho(6)));
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        const double x = esquerdas.at(k);
        b.com(Rotulo(QStringLiteral("Nome") + n, x, Px(15), QString(), Fonte().tamanho(6)))
            .com(simbolos.elemento(k, Px(27), 14, Px(68)))
            .com(Rotulo(QStringLiteral("Codigo") + n, x, Px(41), QString(), Fonte().tamanho(7)))
            .com(Rotulo(QStringLiteral("Preco") + n, Px(direitas[k]), Px(53), QString(),
                        Fonte().tamanho(12).emNegrito(), Alinhamento::Direita));
    }
    b.antesImprimir = [sufixos, simbolos](Contexto& c) {
        QStringList modulos;
        for (int k = 0; k < 3; ++k) {
            const QString n = QString::number(k + 1);
            const QString& s = sufixos[k];
            const QString codigo = c.texto(QStringLiteral("Codigo") + s);
            c.define(QStringLiteral("Nome") + n, c.texto(QStringLiteral("Nome") + s).left(23));
            c.define(QStringLiteral("Codigo") + n, codigo);
            c.define(QStringLiteral("Preco") + n,
                     QStringLiteral("R$ ") +
                         FormataFigura(QStringLiteral("0.00"), c.real(QStringLiteral("Valor") + s)));
            modulos.append(ModulosEtiqueta(codigo, Alternativo::Code93));
        }
        simbolos.define(c, modulos);
    };
    d.detalhe = b;
}
