#include "UnitEtiqSimpQui.h"

#include "Etiquetas.h"
#include "barcode/Barras.h"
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
    const SimbolosDaLinha simbolos(p.esquerdas, 123, p.esquerdas, d.pagina.larguraUtil());
    Banda b(p.alturaBanda);
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        const double x = p.esquerdas.at(k - 1);
        b.com(Rotulo(QStringLiteral("Nome") + n, x, Px(10), QString(), Fonte().tamanho(7)))
            .com(Rotulo(QStringLiteral("Preco") + n, x, Px(21), QString(), Fonte().tamanho(8)))
            .com(simbolos.elemento(k - 1, Px(33), 33, p.alturaBanda));
    }
    b.antesImprimir = [simbolos](Contexto& c) {
        QStringList modulos;
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            c.define(QStringLiteral("Nome") + n, c.texto(QStringLiteral("nom") + n).left(15));
            c.define(QStringLiteral("Preco") + n,
                     QStringLiteral("R$ ") +
                         AlinhaDir(QStringLiteral("#0.00"), 12, c.real(QStringLiteral("cus") + n)).trimmed());
            modulos.append(barras::ModulosCode39(c.texto(QStringLiteral("Cod") + n).trimmed()).value_or(QString()));
        }
        simbolos.define(c, modulos);
    };
    d.detalhe = b;
}
