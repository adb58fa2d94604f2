#include "PosicaoEstoque.h"

#include "data/Estoque.h"

#include "db/Alfabetica.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "session/LeituraDireta.h"

#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

namespace {
const QString kTodos = QStringLiteral("000000");

// A posição de cada um de n textos (texto(k), k de 0 a n - 1) na ordem alfabética; textos iguais, a mesma posição.
template <typename Texto>
std::vector<int> posicoesAlfabeticas(size_t n, const Texto& texto)
{
    std::vector<int> porTexto(n);
    for (size_t k = 0; k < n; ++k)
        porTexto[k] = int(k);
    std::sort(porTexto.begin(), porTexto.end(),
              [&](int x, int y) { return db::ComparaNomes(texto(size_t(x)), texto(size_t(y))) < 0; });
    std::vector<int> posicao(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t t = size_t(porTexto[k]);
        posicao[t] = k > 0 && texto(t) == texto(size_t(porTexto[k - 1])) ? posicao[size_t(porTexto[k - 1])] : int(k);
    }
    return posicao;
}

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

void OrdenaProdutos(OrdemProdutos& ordem, const db::Registros& qProd, const db::TabelaMemoria& rela)
{
    const int pClasse = qProd.indiceCampo(QStringLiteral("CLASSE")), pNome = qProd.indiceCampo(QStringLiteral("NOME"));
    const int rIndice = rela.indiceCampo(QStringLiteral("INDEX"));
    const QString tres(3, QLatin1Char(' '));
    const size_t n = size_t(std::max(0, qProd.totalLinhas()));
    ordem.produtos.assign(n, {});
    for (size_t p = 0; p < n; ++p) {
        OrdemProdutos::Produto& o = ordem.produtos[p];
        o.classe = qProd.valorCru(int(p), pClasse).toString();
        o.nome = qProd.valorCru(int(p), pNome).toString();
        o.indice = rela.valorConvertido(rIndice, o.classe + tres + o.nome).toString();
    }
    const std::vector<int> posicoes =
        posicoesAlfabeticas(n, [&](size_t p) -> const QString& { return ordem.produtos[p].indice; });
    for (size_t p = 0; p < n; ++p)
        ordem.produtos[p].posicao = posicoes[p];
}

void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso, const QSqlDatabase& banco,
                  OrdemProdutos* ordemProdutos)
{
    NormalizaLote(banco);
    rela.recomeca();

    // Uma só consulta agrupada dá o saldo de cada produto e lote. Durante a busca, o laço só guarda o que leu, sem
    // procurar nada: o código de cada linha como o número do código distinto (os lotes de um código vêm juntos, e o
    // código é comparado em bytes com o da linha anterior), o lote como o número do lote distinto (poucos, cada um
    // convertido uma vez) e o estoque. Os produtos são procurados depois, um por código distinto: procurá-los no
    // meio da busca tiraria do cache do processador o que o banco está lendo.
    struct Saldo
    {
        int produto; // na busca, o código (-1 o nulo); depois, o produto (-1 sem produto)
        int lote;    // em lotes
        double estoque;
    };
    const int rEstoque = rela.indiceCampo(QStringLiteral("ESTOQUE")), rLote = rela.indiceCampo(QStringLiteral("LOTE"));
    QList<Saldo> saldos;
    saldos.reserve(qsizetype(qProd.totalLinhas()) * 4);
    QList<QVariant> lotes{rela.valorConvertido(rLote, QVariant())}; // o 0 é o nulo
    QByteArray codigos;           // os bytes dos códigos distintos, um depois do outro
    std::vector<qsizetype> inicios{0}; // o código k vai de inicios[k] a inicios[k + 1]
    inicios.reserve(size_t(qProd.totalLinhas()) + 2);
    {
        QHash<QByteArray, int> loteDosBytes;
        int codigo = -1;
        LeituraDireta q(banco, SqlPosicao());
        while (q.proxima()) {
            if (q.nulo(0)) {
                codigo = -1;
            } else {
                const QByteArrayView bytes = q.bytes(0);
                if (codigo < 0 || QByteArrayView(codigos.constData() + inicios[size_t(codigo)],
                                                 inicios[size_t(codigo) + 1] - inicios[size_t(codigo)]) != bytes) {
                    codigos.append(bytes);
                    inicios.push_back(codigos.size());
                    codigo = int(inicios.size()) - 2;
                }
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
            saldos.append({codigo, l, q.real(1) - q.real(2)});
        }
    }
    {
        // Cada código distinto é procurado entre os produtos pelos bytes, sem os brancos à direita (como o banco
        // compara '000012 ' com '000012'): os códigos dos produtos em UTF-8 num bloco só, sem um texto por código.
        const int pCodigo = qProd.indiceCampo(QStringLiteral("CODIGO"));
        const int n = qProd.totalLinhas();
        QByteArray bytesProdutos;
        bytesProdutos.reserve(qsizetype(n) * 16);
        std::vector<qsizetype> inicioProduto(size_t(n) + 1, 0);
        QStringEncoder utf8(QStringEncoder::Utf8);
        for (int p = 0; p < n; ++p) {
            const QString codigo = qProd.valorCru(p, pCodigo).toString();
            const qsizetype em = bytesProdutos.size();
            bytesProdutos.resize(em + utf8.requiredSpace(codigo.size()));
            char* fim = utf8.appendToBuffer(bytesProdutos.data() + em, codigo);
            while (fim > bytesProdutos.constData() + em && fim[-1] == ' ')
                --fim;
            bytesProdutos.resize(fim - bytesProdutos.constData());
            inicioProduto[size_t(p) + 1] = bytesProdutos.size();
        }
        const auto vista = [](const QByteArray& bytes, const std::vector<qsizetype>& inicios, size_t k) {
            return QByteArrayView(bytes.constData() + inicios[k], inicios[k + 1] - inicios[k]);
        };
        QHash<QByteArrayView, int> produtos; // o último produto com o código, como em saldos::IndicePorCodigo
        produtos.reserve(n);
        for (int p = 0; p < n; ++p)
            produtos.insert(vista(bytesProdutos, inicioProduto, size_t(p)), p);
        std::vector<int> produtoDoCodigo(inicios.size() - 1);
        for (size_t k = 0; k < produtoDoCodigo.size(); ++k) {
            QByteArrayView codigo = vista(codigos, inicios, k);
            while (codigo.endsWith(' '))
                codigo.chop(1);
            produtoDoCodigo[k] = produtos.value(codigo, -1);
        }
        for (Saldo& s : saldos)
            s.produto = s.produto < 0 ? -1 : produtoDoCodigo[size_t(s.produto)];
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

    // A ordem do relatório (INDEX, depois LOTE, e na chegada quando as duas empatam) sai da ordem alfabética dos
    // produtos, feita quando eles foram lidos e refeita aqui só quando um produto mudou de grupo ou de nome, e da dos
    // lotes distintos: as linhas entram na tabela já nela, sem ordenar textos a cada relatório.
    OrdemProdutos propria;
    OrdemProdutos& ordem = ordemProdutos ? *ordemProdutos : propria;
    const auto confere = [&] {
        if (ordem.produtos.size() != size_t(qProd.totalLinhas()))
            return false;
        int anterior = -1;
        for (const Saldo& s : saldos) {
            if (s.produto < 0 || s.produto == anterior)
                continue;
            anterior = s.produto;
            const OrdemProdutos::Produto& o = ordem.produtos[size_t(s.produto)];
            if (qProd.valorCru(s.produto, pClasse).toString() != o.classe ||
                qProd.valorCru(s.produto, pNome).toString() != o.nome)
                return false;
        }
        return true;
    };
    if (!confere())
        OrdenaProdutos(ordem, qProd, rela);
    std::vector<int> posicaoDoLote{-1}; // o nulo antes de todos
    {
        const std::vector<int> posicoes = posicoesAlfabeticas(
            size_t(lotes.size()) - 1, [&](size_t l) { return lotes.at(qsizetype(l) + 1).toString(); });
        posicaoDoLote.insert(posicaoDoLote.end(), posicoes.begin(), posicoes.end());
    }
    // As linhas que entram (as dos produtos do grupo), na ordem de chegada, a do código.
    std::vector<int> linhas;
    linhas.reserve(size_t(saldos.size()));
    for (qsizetype r = 0; r < saldos.size(); ++r) {
        const int p = saldos.at(r).produto;
        if (p >= 0 && (todos || ordem.produtos[size_t(p)].classe == grupo))
            linhas.push_back(int(r));
    }

    // A linha de um produto é montada e convertida campo a campo uma vez, e a de cada lote a copia com o seu
    // estoque e o seu lote.
    QVector<QVariant> modelo;
    int produtoAnterior = -1;
    const qint64 total = qint64(linhas.size());
    for (qint64 i = 0; i < total; ++i) {
        const Saldo& s = saldos.at(linhas[size_t(i)]);
        if (s.produto != produtoAnterior) {
            produtoAnterior = s.produto;
            auto campo = [&](int indiceCampo) { return qProd.valorCru(s.produto, indiceCampo); };
            const OrdemProdutos::Produto& o = ordem.produtos[size_t(s.produto)];
            modelo = rela.linhaConvertida({db::SemBrancosFinais(campo(pCodigo).toString()), campo(pReferencia), o.nome,
                                           campo(pCor), QVariant(), QVariant(), numero(campo(pValor)), o.classe,
                                           campo(pImpFiscal), campo(pNcm), campo(pUnidade), QVariant(), o.indice});
        }
        rela.acrescentaComo(modelo, rEstoque, s.estoque, rLote, lotes.at(s.lote));
        if (progresso)
            progresso(i + 1, total);
    }

    // Depois, na ordem do relatório: pelo produto e, dentro dele, pelo lote; na chegada quando os dois empatam
    // (duas passadas estáveis, por contagem, da última chave à primeira).
    {
        std::vector<int> ordemTabela(linhas.size()), outra(linhas.size()), conta;
        for (size_t k = 0; k < ordemTabela.size(); ++k)
            ordemTabela[k] = int(k);
        const auto passa = [&](auto chave, size_t chaves) {
            conta.assign(chaves + 1, 0);
            for (const int k : ordemTabela)
                ++conta[size_t(chave(k)) + 1];
            for (size_t c = 1; c < conta.size(); ++c)
                conta[c] += conta[c - 1];
            for (const int k : ordemTabela)
                outra[size_t(conta[size_t(chave(k))]++)] = k;
            ordemTabela.swap(outra);
        };
        const auto saldo = [&](int k) -> const Saldo& { return saldos.at(linhas[size_t(k)]); };
        passa([&](int k) { return posicaoDoLote[size_t(saldo(k).lote)] + 1; }, posicaoDoLote.size() + 1);
        passa([&](int k) { return ordem.produtos[size_t(saldo(k).produto)].posicao; }, ordem.produtos.size());
        rela.reordena(ordemTabela);
    }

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
