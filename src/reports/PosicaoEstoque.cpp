#include "PosicaoEstoque.h"

#include "data/Estoque.h"

#include "db/Banco.h"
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

void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, db::Dataset& qFicha, const QString& grupo,
                  ValorUsado valor, FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso)
{
    NormalizaLote();
    rela.limpaFiltro();
    rela.defineOrdem({});
    rela.recria();

    // Uma só consulta agrupada dá o saldo de cada produto e lote.
    qFicha.fecha();
    qFicha.defineSql(QStringLiteral("Select codigo,sum(entrada) as tent, sum(saida) as tsai, max(Sdata)  from estfic "
                                    " group by codigo,sdata order by codigo"));
    qFicha.abre();

    // Os produtos pelo código exato, de uma vez (nada de procurar um a um).
    QHash<QString, int> produtos;
    produtos.reserve(qProd.totalLinhas());
    for (int i = 0; i < qProd.totalLinhas(); ++i)
        produtos.insert(qProd.valorCru(i, QStringLiteral("CODIGO")).toString(), i);

    const QString colunaValor = valor == ValorUsado::Custo   ? QStringLiteral("CUSTO")
                                : valor == ValorUsado::Venda ? QStringLiteral("VALOR")
                                                             : QStringLiteral("MEDIO");
    const bool todos = grupo == kTodos;
    const int total = qFicha.totalLinhas();
    const QString tres(3, QLatin1Char(' '));
    for (int r = 0; r < total; ++r) {
        const QString codigo = qFicha.valorCru(r, QStringLiteral("CODIGO")).toString().left(14).trimmed();
        const auto p = produtos.constFind(codigo);
        if (p != produtos.constEnd()) {
            const int i = p.value();
            auto campo = [&](const char* nome) { return qProd.valorCru(i, QString::fromLatin1(nome)); };
            const QString classe = campo("CLASSE").toString();
            if (todos || grupo == classe) {
                const double estoque = numero(qFicha.valorCru(r, QStringLiteral("TENT"))) -
                                       numero(qFicha.valorCru(r, QStringLiteral("TSAI")));
                const QString nome = campo("NOME").toString();
                rela.acrescenta({codigo, campo("REFERENCIA"), nome, campo("COR"), QVariant(), estoque,
                                 numero(campo(colunaValor.toLatin1().constData())), classe, campo("IMPFISCAL"),
                                 campo("NCM"), campo("UNIDADE"), qFicha.valorCru(r, QStringLiteral("MAX")),
                                 classe + tres + nome});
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
