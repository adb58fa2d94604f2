#include "PosicaoEstoque.h"

#include "data/Estoque.h"

#include "db/Alfabetica.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Erros.h"
#include "db/Transacao.h"
#include "session/LeituraDireta.h"

#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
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
    rela.campo(QStringLiteral("ESTOQUE"), Tipo::Real)
        .campo(QStringLiteral("CUSTO"), Tipo::Real)
        .campo(QStringLiteral("LOTE"), Tipo::Texto, 9)
        .campo(QStringLiteral("PRODUTO"), Tipo::Inteiro)
        .campo(QStringLiteral("CODIGO"), Tipo::Texto, 14)
        .campo(QStringLiteral("REFERENCIA"), Tipo::Texto, 14)
        .campo(QStringLiteral("NOME"), Tipo::Texto, 40)
        .campo(QStringLiteral("COR"), Tipo::Texto, 15)
        .campo(QStringLiteral("NUMERO"), Tipo::Texto, 5)
        .campo(QStringLiteral("CLASSE"), Tipo::Texto, 10)
        .campo(QStringLiteral("ICMS"), Tipo::Texto, 4)
        .campo(QStringLiteral("NCM"), Tipo::Texto, 8)
        .campo(QStringLiteral("UNIDADE"), Tipo::Texto, 3)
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

namespace {
const QString& textoDe(const QVariant& v)
{
    static const QString vazio;
    return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : vazio;
}

// Os campos de PRODUTOS que a posição usa.
struct CamposProduto
{
    explicit CamposProduto(const db::Registros& r)
    {
        const auto indice = [&](const char* nome) { return r.indiceCampo(QString::fromLatin1(nome)); };
        codigo = indice("CODIGO"), referencia = indice("REFERENCIA"), nome = indice("NOME"), cor = indice("COR"),
        classe = indice("CLASSE"), impFiscal = indice("IMPFISCAL"), ncm = indice("NCM"), unidade = indice("UNIDADE");
        valores[int(ValorUsado::Custo)] = indice("CUSTO");
        valores[int(ValorUsado::Venda)] = indice("VALOR");
        valores[int(ValorUsado::Medio)] = indice("MEDIO");
    }
    int codigo, referencia, nome, cor, classe, impFiscal, ncm, unidade, valores[3];
};

// Refaz a entrada do produto p: o modelo das suas linhas em rela, convertido, com cada texto numa cópia só dele (os
// textos dos modelos ficam juntos na memória, e não espalhados entre os valores de PRODUTOS que a posição não usa).
void fazEntrada(ProdutosPosicao& g, const db::Registros& qProd, int p, const CamposProduto& c,
                const db::TabelaMemoria& rela)
{
    ProdutosPosicao::Produto& o = g.produtos[size_t(p)];
    o.linha = qProd.copiaDaLinha(p);
    const auto campo = [&](int i) { return qProd.valorCru(p, i); };
    o.classe = campo(c.classe).toString();
    const QString nome = campo(c.nome).toString();
    QVariantList valores(rela.campos().size());
    const auto define = [&](const char* nomeDoCampo, const QVariant& v) {
        valores[rela.indiceCampo(QString::fromLatin1(nomeDoCampo))] = v;
    };
    define("CODIGO", db::SemBrancosFinais(campo(c.codigo).toString()));
    define("REFERENCIA", campo(c.referencia));
    define("NOME", nome);
    define("COR", campo(c.cor));
    define("CLASSE", o.classe);
    define("ICMS", campo(c.impFiscal));
    define("NCM", campo(c.ncm));
    define("UNIDADE", campo(c.unidade));
    define("INDEX", o.classe + QString(3, QLatin1Char(' ')) + nome);
    QVector<QVariant> modelo = rela.linhaConvertida(valores);
    for (QVariant& v : modelo)
        if (const QString& t = textoDe(v); !t.isEmpty())
            v = QString(t.constData(), t.size());
    g.modelos[p] = std::move(modelo);
    o.classe = QString(o.classe.constData(), o.classe.size());
    for (int k = 0; k < 3; ++k)
        o.valores[k] = numero(campo(c.valores[k]));
}

// O lugar de cada entrada na ordem alfabética das chaves INDEX.
void ordenaEntradas(ProdutosPosicao& g, const db::TabelaMemoria& rela)
{
    const int rIndice = rela.indiceCampo(QStringLiteral("INDEX"));
    const std::vector<int> posicoes = posicoesAlfabeticas(
        g.produtos.size(), [&](size_t p) -> const QString& { return textoDe(g.modelos.at(qsizetype(p)).at(rIndice)); });
    for (size_t p = 0; p < g.produtos.size(); ++p)
        g.produtos[p].posicao = posicoes[p];
}

// Os códigos dos produtos em UTF-8 num bloco só, sem os brancos à direita (o banco compara '000012 ' com '000012'),
// e cada um apontando para o último produto que o tem.
void refazCodigos(ProdutosPosicao& g, const CamposProduto& c)
{
    const size_t n = g.produtos.size();
    g.porCodigo.clear();
    g.codigos.clear();
    g.codigos.reserve(qsizetype(n) * 16);
    g.inicios.assign(n + 1, 0);
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (size_t p = 0; p < n; ++p) {
        const QString codigo = g.produtos[p].linha.value(c.codigo).toString();
        const qsizetype em = g.codigos.size();
        g.codigos.resize(em + utf8.requiredSpace(codigo.size()));
        char* fim = utf8.appendToBuffer(g.codigos.data() + em, codigo);
        while (fim > g.codigos.constData() + em && fim[-1] == ' ')
            --fim;
        g.codigos.resize(fim - g.codigos.constData());
        g.inicios[p + 1] = g.codigos.size();
    }
    g.porCodigo.reserve(qsizetype(n));
    for (size_t p = 0; p < n; ++p)
        g.porCodigo.insert(QByteArrayView(g.codigos.constData() + g.inicios[p], g.inicios[p + 1] - g.inicios[p]),
                           int(p));
}

// As entradas como os produtos estão agora: só as dos produtos cuja linha mudou são refeitas (a linha guardada diz
// isso sem ler os valores); a ordem e os códigos, só quando a chave ou o código de algum mudou. Outro número de
// produtos (um novo, um excluído, tudo relido): tudo de novo.
void atualizaProdutos(ProdutosPosicao& g, const db::Registros& qProd, const db::TabelaMemoria& rela)
{
    const size_t n = size_t(std::max(0, qProd.totalLinhas()));
    if (g.produtos.size() != n || size_t(g.modelos.size()) != n || g.inicios.size() != n + 1) {
        GuardaProdutos(g, qProd, rela);
        return;
    }
    const CamposProduto c(qProd);
    const int rIndice = rela.indiceCampo(QStringLiteral("INDEX"));
    bool reordena = false, recodifica = false;
    for (size_t p = 0; p < n; ++p) {
        ProdutosPosicao::Produto& o = g.produtos[p];
        if (qProd.mesmaLinha(int(p), o.linha))
            continue;
        const QVariant codigoAntes = o.linha.value(c.codigo);
        const QString indiceAntes = textoDe(g.modelos.at(qsizetype(p)).at(rIndice));
        fazEntrada(g, qProd, int(p), c, rela);
        recodifica = recodifica || o.linha.value(c.codigo) != codigoAntes;
        reordena = reordena || textoDe(g.modelos.at(qsizetype(p)).at(rIndice)) != indiceAntes;
    }
    if (reordena)
        ordenaEntradas(g, rela);
    if (recodifica)
        refazCodigos(g, c);
}
} // namespace

void GuardaProdutos(ProdutosPosicao& g, const db::Registros& qProd, const db::TabelaMemoria& rela)
{
    const CamposProduto c(qProd);
    const size_t n = size_t(std::max(0, qProd.totalLinhas()));
    g.produtos.clear();
    g.produtos.resize(n);
    g.modelos.clear();
    g.modelos.resize(qsizetype(n));
    for (size_t p = 0; p < n; ++p)
        fazEntrada(g, qProd, int(p), c, rela);
    ordenaEntradas(g, rela);
    refazCodigos(g, c);
}

void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso, const QSqlDatabase& banco,
                  ProdutosPosicao* guardados)
{
    NormalizaLote(banco);
    rela.recomeca();
    ProdutosPosicao proprios;
    ProdutosPosicao& g = guardados ? *guardados : proprios;
    atualizaProdutos(g, qProd, rela);

    // Uma só consulta agrupada dá o saldo de cada produto e lote. Durante a busca, o laço só guarda o que leu, sem
    // procurar nada: o código de cada linha como o número do código distinto (os lotes de um código vêm juntos, e o
    // código é comparado em bytes com o da linha anterior), o lote como o número do lote distinto (poucos, cada um
    // convertido uma vez) e o estoque. Os produtos são procurados depois, um por código distinto: procurá-los no
    // meio da busca tiraria do cache do processador o que o banco está lendo.
    struct Saldo
    {
        int produto; // na busca, o código; depois, o produto (-1 sem produto)
        int lote;    // em lotes
        double estoque;
    };
    const int rEstoque = rela.indiceCampo(QStringLiteral("ESTOQUE")), rLote = rela.indiceCampo(QStringLiteral("LOTE")),
              rCusto = rela.indiceCampo(QStringLiteral("CUSTO")), rProduto = rela.indiceCampo(QStringLiteral("PRODUTO"));
    QList<Saldo> saldos;
    saldos.reserve(qsizetype(qProd.totalLinhas()) * 4);
    QList<QVariant> lotes{rela.valorConvertido(rLote, QVariant())}; // o 0 é o nulo
    QByteArray codigos;           // os bytes dos códigos distintos, um depois do outro
    std::vector<qsizetype> inicios{0}; // o código k vai de inicios[k] a inicios[k + 1]
    inicios.reserve(size_t(qProd.totalLinhas()) + 2);
    {
        // Os lotes distintos pelos bytes, num mapa da biblioteca padrão: com o hash de textos do Qt calculado a cada
        // linha, entre uma busca e outra, as buscas do motor embutido levavam uns 5% a mais no banco completo
        // (medido); com o da biblioteca padrão, o mesmo que sem procurar nada.
        std::deque<std::string> bytesDosLotes; // não mudam de lugar: as chaves do mapa apontam para eles
        std::unordered_map<std::string_view, int> loteDosBytes;
        // O código nulo é o texto vazio, como nos outros relatórios: conta para o produto sem código.
        int codigo = -1;
        LeituraDireta q(banco, SqlPosicao());
        while (q.proxima()) {
            const QByteArrayView bytes = q.bytes(0); // vazio no nulo
            if (codigo < 0 || QByteArrayView(codigos.constData() + inicios[size_t(codigo)],
                                             inicios[size_t(codigo) + 1] - inicios[size_t(codigo)]) != bytes) {
                codigos.append(bytes);
                inicios.push_back(codigos.size());
                codigo = int(inicios.size()) - 2;
            }
            int l = 0;
            if (!q.nulo(3)) {
                const QByteArrayView lote = q.bytes(3);
                const auto achado = loteDosBytes.find(std::string_view(lote.data(), size_t(lote.size())));
                if (achado != loteDosBytes.end()) {
                    l = achado->second;
                } else {
                    l = int(lotes.size());
                    loteDosBytes.emplace(bytesDosLotes.emplace_back(lote.data(), size_t(lote.size())), l);
                    lotes.append(rela.valorConvertido(rLote, QString::fromUtf8(lote)));
                }
            }
            saldos.append({codigo, l, q.real(1) - q.real(2)});
        }
    }
    {
        // Cada código distinto é procurado entre os produtos pelos bytes, sem os brancos à direita.
        std::vector<int> produtoDoCodigo(inicios.size() - 1);
        for (size_t k = 0; k < produtoDoCodigo.size(); ++k) {
            QByteArrayView codigo(codigos.constData() + inicios[k], inicios[k + 1] - inicios[k]);
            while (codigo.endsWith(' '))
                codigo.chop(1);
            produtoDoCodigo[k] = g.porCodigo.value(codigo, -1);
        }
        for (Saldo& s : saldos)
            s.produto = produtoDoCodigo[size_t(s.produto)];
    }
    const bool todos = grupo == kTodos;

    // A ordem do relatório (INDEX, depois LOTE, e na chegada quando as duas empatam) sai da ordem alfabética dos
    // produtos guardados e da dos lotes distintos, sem ordenar textos a cada relatório; as linhas entram na tabela
    // já nela.
    std::vector<int> posicaoDoLote{-1}; // o nulo antes de todos
    {
        const std::vector<int> posicoes = posicoesAlfabeticas(
            size_t(lotes.size()) - 1, [&](size_t l) { return lotes.at(qsizetype(l) + 1).toString(); });
        posicaoDoLote.insert(posicaoDoLote.end(), posicoes.begin(), posicoes.end());
    }
    // As linhas que entram, na ordem de chegada (a do código): as dos produtos do grupo escolhido e, com o filtro,
    // as do estoque pedido (a soma como o banco a dá, comparada com zero em milésimos).
    const auto entra = [filtro](double estoque) {
        if (filtro == FiltroEstoque::Todos)
            return true;
        const double e = db::ArredondaMilesimos(estoque);
        return filtro == FiltroEstoque::Positivo ? e > 0 : e < 0;
    };
    std::vector<int> linhas;
    linhas.reserve(size_t(saldos.size()));
    for (qsizetype r = 0; r < saldos.size(); ++r) {
        const Saldo& s = saldos.at(r);
        if (s.produto >= 0 && (todos || g.produtos[size_t(s.produto)].classe == grupo) && entra(s.estoque))
            linhas.push_back(int(r));
    }

    // A ordem: pelo produto e, dentro dele, pelo lote; na chegada quando os dois empatam (duas passadas estáveis, por
    // contagem, da última chave à primeira, sobre as chaves de cada linha lidas uma vez, na ordem de chegada).
    std::vector<int> ordem(linhas.size());
    {
        std::vector<int> chaveDoLote(linhas.size()), chaveDoProduto(linhas.size()), outra(linhas.size()), conta;
        for (size_t k = 0; k < linhas.size(); ++k) {
            const Saldo& s = saldos.at(linhas[k]);
            chaveDoLote[k] = posicaoDoLote[size_t(s.lote)] + 1;
            chaveDoProduto[k] = g.produtos[size_t(s.produto)].posicao;
            ordem[k] = int(k);
        }
        const auto passa = [&](const std::vector<int>& chave, size_t chaves) {
            conta.assign(chaves + 1, 0);
            for (const int k : ordem)
                ++conta[size_t(chave[size_t(k)]) + 1];
            for (size_t c = 1; c < conta.size(); ++c)
                conta[c] += conta[c - 1];
            for (const int k : ordem)
                outra[size_t(conta[size_t(chave[size_t(k)])]++)] = k;
            ordem.swap(outra);
        };
        passa(chaveDoLote, posicaoDoLote.size() + 1);
        passa(chaveDoProduto, g.produtos.size());
    }

    // Cada linha é o modelo do seu produto com o estoque, o valor escolhido e o lote: guarda só estes três, e o
    // resto vem do modelo.
    rela.usaModelos(g.modelos, rProduto);
    rela.reserva(qsizetype(ordem.size()));
    std::vector<QVariant> celulas(size_t(std::max(0, rProduto))); // os campos antes de PRODUTO
    if (std::max({rEstoque, rCusto, rLote}) >= rProduto)
        throw db::Erro(QStringLiteral("Campos da posição do estoque fora da ordem"));
    int produto = -1;
    const qint64 total = qint64(ordem.size());
    for (qint64 i = 0; i < total; ++i) {
        const Saldo& s = saldos.at(linhas[size_t(ordem[size_t(i)])]);
        if (produto != s.produto) {
            produto = s.produto;
            celulas[size_t(rCusto)] = rela.valorConvertido(rCusto, g.produtos[size_t(produto)].valores[int(valor)]);
        }
        celulas[size_t(rEstoque)] = s.estoque;
        celulas[size_t(rLote)] = lotes.at(s.lote);
        rela.acrescentaSobre(produto, celulas);
        if (progresso)
            progresso(i + 1, total);
    }
    rela.primeiro();
}
