#include "UnitEtiqBar.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "shell/Instalacao.h"

using namespace relatorio;

const QList<int>& TFormEtiqBar::Padroes()
{
    static const QList<int> v{71, 8, 184, 360, 536, 7, 16, 7};
    return v;
}

const QList<int>& TFormEtiqBar::Reservas()
{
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
    const PosicoesEtiqueta p = AjustaNaPagina(d.pagina, v.at(0), v.at(5), v.mid(1, 4), v.at(7));

    const Fonte f = Fonte().tamanho(p.fonte);
    const double desenho[] = {8, 184, 360, 536}; // as barras não seguem o arquivo
    Banda b(p.alturaBanda);
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        const double x = p.esquerdas.at(k - 1);
        b.com(Rotulo(QStringLiteral("Empresa") + n, x, Px(7), empresa, f))
            .com(Rotulo(QStringLiteral("Nome") + n, x, Px(20), QString(), f))
            .com(Rotulo(QStringLiteral("CodigoPreco") + n, x, Px(33), QString(), f))
            .com(BarrasEtiqueta(QStringLiteral("Barras") + n, Px(desenho[k - 1]), Px(48), 161, 17));
    }
    b.antesImprimir = [posicoes](Contexto& c) {
        for (int k = 1; k <= 4; ++k) {
            const QString n = QString::number(k);
            if (k - 1 > posicoes) {
                c.define(QStringLiteral("Nome") + n, QString());
                c.define(QStringLiteral("CodigoPreco") + n, QString());
                continue;
            }
            const QString codigo = c.texto(QStringLiteral("Cod") + n);
            c.define(QStringLiteral("Nome") + n, c.texto(QStringLiteral("nom") + n));
            c.define(QStringLiteral("CodigoPreco") + n, codigo + QLatin1Char(' ') + c.texto(QStringLiteral("cus") + n));
            c.defineBarras(QStringLiteral("Barras") + n, ModulosEtiqueta(codigo, Alternativo::Code39));
        }
    };
    d.detalhe = b;
}
