#include "PosicaoEstoque.h"

#include "data/Estoque.h"

#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "session/LeituraDireta.h"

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

QString SqlPosicao()
{
    return QStringLiteral("Select codigo,sum(entrada) as tent, sum(saida) as tsai, max(Sdata)  from estfic "
                          " group by codigo,sdata order by codigo");
}

void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso, const QSqlDatabase& banco)
{
    NormalizaLote(banco);
    rela.recomeca();

    // Os produtos pelo código como o banco o compara, de uma vez (nada de procurar um a um).
    const QHash<QString, int> produtos = saldos::IndicePorCodigo(qProd);

    // Uma só consulta agrupada dá o saldo de cada produto e lote, lida direto para o que o laço usa: o produto de
    // cada linha (-1 sem produto), o estoque e o lote (cada lote distinto guardado uma vez, já convertido).
    struct Saldo
    {
        int produto;
        int lote; // em lotes
        double estoque;
    };
    const int rEstoque = rela.indiceCampo(QStringLiteral("ESTOQUE")), rLote = rela.indiceCampo(QStringLiteral("LOTE"));
    QList<Saldo> saldos;
    saldos.reserve(produtos.size() * 4);
    QList<QVariant> lotes{rela.valorConvertido(rLote, QVariant())}; // o 0 é o nulo
    {
        // Lida pelo cliente do banco, sem um QVariant por valor: o código é comparado em bytes com o da linha
        // anterior (os lotes de um código vêm juntos) e só vira texto para procurar o produto quando muda; cada lote
        // distinto vira texto uma vez.
        QHash<QByteArray, int> loteDosBytes;
        QByteArray codigoAnterior;
        bool primeira = true;
        int produto = -1;
        LeituraDireta q(banco, SqlPosicao());
        while (q.proxima()) {
            const QByteArrayView codigo = q.bytes(0);
            if (q.nulo(0)) {
                produto = -1;
                primeira = true; // o próximo código é procurado, qualquer que seja
            } else if (primeira || codigo != codigoAnterior) {
                primeira = false;
                codigoAnterior = codigo.toByteArray();
                const auto p = produtos.constFind(db::SemBrancosFinais(QString::fromUtf8(codigo)));
                produto = p == produtos.constEnd() ? -1 : p.value();
            }
            int l = 0;
            if (!q.nulo(3)) {
                const QByteArrayView lote = q.bytes(3);
                const auto achado = loteDosBytes.constFind(QByteArray::fromRawData(lote.data(), lote.size()));
                if (achado != loteDosBytes.constEnd()) {
                    l = achado.value();
                } else {
                    l = int(lotes.size());
                    loteDosBytes.insert(lote.toByteArray(), l);
                    lotes.append(rela.valorConvertido(rLote, QString::fromUtf8(lote)));
                }
            }
            saldos.append({produto, l, q.real(1) - q.real(2)});
        }
    }
    rela.reserva(saldos.size());

    const auto indice = [](const db::Registros& r, const char* nome) {
        return r.indiceCampo(QString::fromLatin1(nome));
    };
    const int pValor = indice(qProd, valor == ValorUsado::Custo   ? "CUSTO"
                                     : valor == ValorUsado::Venda ? "VALOR"
                                                                  : "MEDIO");
    const int pClasse = indice(qProd, "CLASSE"), pNome = indice(qProd, "NOME"),
              pReferencia = indice(qProd, "REFERENCIA"), pCor = indice(qProd, "COR"),
              pImpFiscal = indice(qProd, "IMPFISCAL"), pNcm = indice(qProd, "NCM"), pUnidade = indice(qProd, "UNIDADE"),
              pCodigo = indice(qProd, "CODIGO");
    const bool todos = grupo == kTodos;
    const QString tres(3, QLatin1Char(' '));
    // Os lotes de um produto vêm juntos (a consulta ordena pelo código): a linha do produto é montada e convertida
    // campo a campo uma vez, e a de cada lote a copia com o seu estoque e o seu lote.
    QVector<QVariant> modelo;
    int produtoAnterior = -1;
    const qint64 total = saldos.size();
    for (qint64 r = 0; r < total; ++r) {
        const Saldo& s = saldos.at(r);
        if (s.produto >= 0 && s.produto != produtoAnterior) {
            produtoAnterior = s.produto;
            auto campo = [&](int indiceCampo) { return qProd.valorCru(s.produto, indiceCampo); };
            const QString classe = campo(pClasse).toString();
            modelo.clear();
            if (todos || grupo == classe) {
                const QString nome = campo(pNome).toString();
                modelo = rela.linhaConvertida({db::SemBrancosFinais(campo(pCodigo).toString()), campo(pReferencia),
                                               nome, campo(pCor), QVariant(), QVariant(), numero(campo(pValor)),
                                               classe, campo(pImpFiscal), campo(pNcm), campo(pUnidade), QVariant(),
                                               classe + tres + nome});
            }
        }
        if (s.produto >= 0 && !modelo.isEmpty())
            rela.acrescentaComo(modelo, rEstoque, s.estoque, rLote, lotes.at(s.lote));
        if (progresso)
            progresso(r + 1, total);
    }
    // Dentro de um produto, os lotes em ordem (a chave INDEX não tem o lote).
    rela.defineOrdem({QStringLiteral("INDEX"), QStringLiteral("LOTE")});

    // O estoque guardado é a soma como o banco a dá; o filtro o compara com zero em milésimos.
    if (filtro == FiltroEstoque::Positivo)
        rela.excluiSe(
            [](const db::Linha& l) { return !(db::ArredondaMilesimos(l.real(QStringLiteral("ESTOQUE"))) > 0); });
    else if (filtro == FiltroEstoque::Negativo)
        rela.excluiSe(
            [](const db::Linha& l) { return db::ArredondaMilesimos(l.real(QStringLiteral("ESTOQUE"))) >= 0; });
    if (!todos)
        rela.excluiSe([&](const db::Linha& l) { return l.texto(QStringLiteral("CLASSE")) != grupo; });
    rela.primeiro();
}
