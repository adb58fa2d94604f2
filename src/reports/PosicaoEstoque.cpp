#include "PosicaoEstoque.h"

#include "data/Estoque.h"

#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Transacao.h"

#include <QHash>

namespace {
const QString kTodos = QStringLiteral("000000");

double numero(const QVariant& v)
{
    bool ok = false;
    const double x = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : x;
}
} // namespace

void DeclaraRela(db::TabelaMemoria& rela)
{
    using db::Tipo;
    rela.campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("REFERENCIA"), Tipo::Texto, 14)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 40)
        .campo(QStringLiteral("COR"), Tipo::Texto, 15)
        .campo(QStringLiteral("NUMERO"), Tipo::Texto, 5)
        .campo(QStringLiteral("ESTOQUE"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("CLASSE"), Tipo::Texto, 10)
        .campo(QStringLiteral("ICMS"), Tipo::Texto, 4)
        .campo(QStringLiteral("NCM"), Tipo::Texto, 8)
        .campo(QStringLiteral("UNIDADE"), Tipo::Texto, 3)
        .campo(QStringLiteral("LOTE"), Tipo::Texto, 9)
        .campo(QStringLiteral("INDEX"), Tipo::Texto, 60);
}

void PreparaProdutos(db::Dataset& qProd)
{
    qProd.defineTabela(QStringLiteral("PRODUTOS"));
    qProd.defineReleituraIncremental();
}

void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, db::Dataset& qFicha, const QString& grupo,
                  ValorUsado valor, FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso)
{
    NormalizaLote();
    rela.recomeca();

    // Uma só consulta agrupada dá o saldo de cada produto e lote.
    qFicha.fecha();
    qFicha.defineSql(QStringLiteral("Select codigo,sum(entrada) as tent, sum(saida) as tsai, max(Sdata)  from estfic "
                                    " group by codigo,sdata order by codigo"));
    qFicha.abre();

    // Os campos pelo índice, achado uma vez: o laço passa por uma linha de cada produto e lote.
    const auto indice = [](const db::Registros& r, const char* nome) {
        return r.indiceCampo(QString::fromLatin1(nome));
    };
    const int fCodigo = indice(qFicha, "CODIGO"), fEntrada = indice(qFicha, "TENT"), fSaida = indice(qFicha, "TSAI"),
              fLote = indice(qFicha, "MAX");

    // Os produtos pelo código como o banco o compara, de uma vez (nada de procurar um a um).
    const QHash<QString, int> produtos = saldos::IndicePorCodigo(qProd);

    const int pValor = indice(qProd, valor == ValorUsado::Custo   ? "CUSTO"
                                     : valor == ValorUsado::Venda ? "VALOR"
                                                                  : "MEDIO");
    const int pClasse = indice(qProd, "CLASSE"), pNome = indice(qProd, "NOME"),
              pReferencia = indice(qProd, "REFERENCIA"), pCor = indice(qProd, "COR"),
              pImpFiscal = indice(qProd, "IMPFISCAL"), pNcm = indice(qProd, "NCM"), pUnidade = indice(qProd, "UNIDADE");
    const bool todos = grupo == kTodos;
    const int total = qFicha.totalLinhas();
    const QString tres(3, QLatin1Char(' '));
    for (int r = 0; r < total; ++r) {
        const QString codigo = db::SemBrancosFinais(qFicha.valorCru(r, fCodigo).toString());
        const auto p = produtos.constFind(codigo);
        if (p != produtos.constEnd()) {
            const int i = p.value();
            auto campo = [&](int indiceCampo) { return qProd.valorCru(i, indiceCampo); };
            const QString classe = campo(pClasse).toString();
            if (todos || grupo == classe) {
                const double estoque = db::ArredondaMilesimos(numero(qFicha.valorCru(r, fEntrada)) -
                                                              numero(qFicha.valorCru(r, fSaida)));
                const QString nome = campo(pNome).toString();
                rela.acrescenta({codigo, campo(pReferencia), nome, campo(pCor), QVariant(), estoque,
                                 numero(campo(pValor)), classe, campo(pImpFiscal), campo(pNcm), campo(pUnidade),
                                 qFicha.valorCru(r, fLote), classe + tres + nome});
            }
        }
        if (progresso)
            progresso(r + 1, total);
    }
    // Dentro de um produto, os lotes em ordem (a chave INDEX não tem o lote).
    rela.defineOrdem({QStringLiteral("INDEX"), QStringLiteral("LOTE")});

    if (filtro == FiltroEstoque::Positivo)
        rela.excluiSe([](const db::Linha& l) { return !(l.real(QStringLiteral("ESTOQUE")) > 0); });
    else if (filtro == FiltroEstoque::Negativo)
        rela.excluiSe([](const db::Linha& l) { return l.real(QStringLiteral("ESTOQUE")) >= 0; });
    if (!todos)
        rela.excluiSe([&](const db::Linha& l) { return l.texto(QStringLiteral("CLASSE")) != grupo; });
    rela.primeiro();
}
