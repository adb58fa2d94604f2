/*
 * Fills in-memory label tables from product lists and lays label elements out on a report page.
 * ProdutosDaFaixa and AbrePorCodigo pick products from the product dataset. Declara* fix the
 * columns and Monta* fill rows whose numbered column groups (Cod1/nom1/cus1 onward) are the labels
 * printed side by side. LeValoresEtiqueta reads an adjustment file, AjustaNaPagina clamps those
 * values to the page, and AlturasDaEtiqueta fits the bars between the texts and the band bottom.
 * SimbolosDaLinha gives each barcode in a row the widest whole-dot module that fits its box, its
 * neighbours and the quiet zones.
 */
#include "Etiquetas.h"

#include "common/ArquivoLinhas.h"
#include "common/UnitBiblioteca.h"
#include "db/Alfabetica.h"
#include "db/Conversao.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

QString campo(const char* prefixo, int k)
{
    return QLatin1String(prefixo) + QString::number(k);
}

// A null or unreadable valor counts as 0.
double valorDe(const ProdutoEtiqueta& p)
{
    bool ok = false;
    const double x = p.valor.toDouble(&ok);
    return p.valor.isNull() || !ok ? 0 : x;
}

// INDEX de uma linha: o código lido como número em 14 dígitos; outro código, o contador que desce.
QString indicePorCodigo(const QString& codigo, int& contador)
{
    bool ok = false;
    const double x = db::LeReal(codigo, &ok);
    // A code that parses as a finite number below 1e14 in magnitude fills the 14-digit field
    // zero-padded, e.g. "123" gives "00000000000123". Any other code takes the current counter
    // value, which is then decremented.
    if (ok && std::isfinite(x) && std::fabs(x) < 1e14)
        return FormataFigura(QStringLiteral("00000000000000"), x);
    return FormataFigura(QStringLiteral("00000000000000"), contador--);
}

// The name is cut to 25 characters, the width of the nom columns; field names are built as prefix
// plus group number, e.g. "Cod2".
void preenche(db::TabelaMemoria& t, int k, const ProdutoEtiqueta& p, const QString& cus)
{
    t.defineValor(campo("Cod", k), p.codigo);
    t.defineValor(campo("nom", k), db::Corta(p.nome, 25));
    t.defineValor(campo("cus", k), cus);
}

// A null price gives empty text; any other value is shown in its default text form, without fixed
// decimals.
QString textoPreco(const ProdutoEtiqueta& p)
{
    return p.valor.isNull() ? QString() : db::TextoPadrao(p.valor);
}

} // namespace

// Order and filter stay set on the shared dataset after return, and its cursor is left on the
// first row. Both ends of the range are inclusive under db::ComparaNomes.
QList<ProdutoEtiqueta> ProdutosDaFaixa(db::Registros& tabProd, const QString& de, const QString& ate)
{
    tabProd.defineOrdem({kCodigo});
    tabProd.defineFiltro([de, ate](const db::Linha& l) {
        const QString c = l.texto(kCodigo);
        return db::ComparaNomes(c, de) >= 0 && db::ComparaNomes(c, ate) <= 0;
    });
    QList<ProdutoEtiqueta> r;
    // contagem() is taken after the filter, so it counts only the rows in range.
    r.reserve(tabProd.contagem());
    for (int i = 0; i < tabProd.contagem(); ++i)
        r.append({db::TextoPadrao(tabProd.valorNaVista(i, kCodigo)),
                  db::TextoPadrao(tabProd.valorNaVista(i, QStringLiteral("NOME"))),
                  tabProd.valorNaVista(i, QStringLiteral("VALOR"))});
    tabProd.primeiro();
    return r;
}

// Clears any filter left on the shared dataset (e.g. by ProdutosDaFaixa), orders by code and opens
// it if closed. It returns the first and last codes, or an empty pair when there are no rows, and
// leaves the cursor on the first row.
std::pair<QString, QString> AbrePorCodigo(db::Dataset& tabProd)
{
    tabProd.limpaFiltro();
    tabProd.defineOrdem({kCodigo});
    if (!tabProd.ativo())
        tabProd.abre();
    if (tabProd.vazio())
        return {};
    tabProd.ultimo();
    const QString ultimo = tabProd.texto(kCodigo);
    tabProd.primeiro();
    return {tabProd.texto(kCodigo), ultimo};
}

ProdutoEtiqueta ProdutoAtual(const db::Registros& tabProd)
{
    return {tabProd.texto(kCodigo), tabProd.texto(QStringLiteral("NOME")), tabProd.valor(QStringLiteral("VALOR"))};
}

void DeclaraEtiquetas(db::TabelaMemoria& t)
{
    using db::Tipo;
    // Declares the INDEX column plus five groups of code (14), name (25) and price text (15), the
    // widths preenche and the Monta* functions write into.
    t.campo(QStringLiteral("INDEX"), Tipo::Texto, 14)
        .campo(QStringLiteral("Cod1"), Tipo::Texto, 14)
        .campo(QStringLiteral("nom1"), Tipo::Texto, 25)
        .campo(QStringLiteral("Cus1"), Tipo::Texto, 15)
        .campo(QStringLiteral("cod2"), Tipo::Texto, 14)
        .campo(QStringLiteral("nom2"), Tipo::Texto, 25)
        .campo(QStringLiteral("cus2"), Tipo::Texto, 15)
        .campo(QStringLiteral("cod3"), Tipo::Texto, 14)
        .campo(QStringLiteral("nom3"), Tipo::Texto, 25)
        .campo(QStringLiteral("cod4"), Tipo::Texto, 14)
        .campo(QStringLiteral("cus3"), Tipo::Texto, 15)
        .campo(QStringLiteral("nom4"), Tipo::Texto, 25)
        .campo(QStringLiteral("cus4"), Tipo::Texto, 15)
        .campo(QStringLiteral("Cod5"), Tipo::Texto, 14)
        .campo(QStringLiteral("Nom5"), Tipo::Texto, 25)
        .campo(QStringLiteral("Cus5"), Tipo::Texto, 15);
}

// With opcao ≤ 0, consecutive products fill the groups of a row side by side. With opcao > 0, each
// product gets opcao rows of its own, with all four groups holding the same product.
void MontaEtiquetas(db::TabelaMemoria& t, const QList<ProdutoEtiqueta>& produtos, int opcao, int porLinha,
                    bool semPreco)
{
    t.recria();
    const auto cus = [semPreco](const ProdutoEtiqueta& p) {
        // The price is formatted to two decimals, padded to 12 and trimmed, so 5 becomes "5.00";
        // semPreco leaves it empty.
        return semPreco ? QString() : AlinhaDir(QStringLiteral("0.00"), 12, valorDe(p)).trimmed();
    };
    // porLinha is clamped to 1 to 4 groups, e.g. 6 gives 4.
    const int n = std::clamp(porLinha, 1, 4);
    if (opcao <= 0) {
        // Lado a lado; quando os produtos acabam no meio da linha, o último se repete nela.
        int contador = 0;
        const int total = int(produtos.size());
        // Five products with n = 3: row 1 holds p0, p1, p2 and row 2 holds p3, p4, p4, because the
        // index is capped at total − 1. INDEX comes from the row's first product only.
        for (int i = 0; i < total;) {
            t.insere();
            const ProdutoEtiqueta& p1 = produtos.at(i);
            t.defineValor(QStringLiteral("INDEX"), indicePorCodigo(p1.codigo, contador));
            preenche(t, 1, p1, cus(p1));
            t.grava();
            ++i;
            for (int k = 2; k <= n; ++k) {
                const ProdutoEtiqueta& p = produtos.at(std::min(i, total - 1));
                t.edita();
                preenche(t, k, p, cus(p));
                t.grava();
                ++i;
            }
        }
    } else {
        int contador = 0;
        for (const ProdutoEtiqueta& p : produtos)
            for (int r = 0; r < opcao; ++r) {
                t.insere();
                // Here INDEX is just the row counter 0, 1, 2… in 13 digits, so rows keep insertion
                // order.
                t.defineValor(QStringLiteral("INDEX"), FormataFigura(QStringLiteral("0000000000000"), contador++));
                for (int k = 1; k <= 4; ++k)
                    preenche(t, k, p, cus(p));
                t.grava();
            }
    }
    t.primeiro();
}

// One row per entry: an empty entry leaves a row with only INDEX, and a product fills all four
// groups, priced by textoPreco.
void MontaPagina(db::TabelaMemoria& t, const QList<std::optional<ProdutoEtiqueta>>& linhas)
{
    t.recria();
    int contador = 0;
    for (const auto& p : linhas) {
        t.insere();
        t.defineValor(QStringLiteral("INDEX"), FormataFigura(QStringLiteral("0000000000000"), contador++));
        if (p)
            for (int k = 1; k <= 4; ++k)
                preenche(t, k, *p, textoPreco(*p));
        t.grava();
    }
    t.primeiro();
}

void MontaSimples(db::TabelaMemoria& t, const QList<ProdutoEtiqueta>& produtos)
{
    t.recria();
    int contador = 0;
    const int total = int(produtos.size());
    // Five groups per row, last product repeated: seven products give p0–p4, then p5, p6, p6, p6,
    // p6.
    for (int i = 0; i < total;) {
        t.insere();
        t.defineValor(QStringLiteral("INDEX"), indicePorCodigo(produtos.at(i).codigo, contador));
        for (int k = 1; k <= 5; ++k) {
            const ProdutoEtiqueta& p = produtos.at(std::min(i, total - 1));
            preenche(t, k, p, textoPreco(p));
            ++i;
        }
        t.grava();
    }
    t.primeiro();
}

void DeclaraArgox(db::TabelaMemoria& etiqueta, db::TabelaMemoria& etiqueta2)
{
    using db::Tipo;
    etiqueta.campo(QStringLiteral("Valor"), Tipo::Real)
        .campo(QStringLiteral("Codigo"), Tipo::Texto, 14)
        .campo(QStringLiteral("Nome"), Tipo::Texto, 40);
    etiqueta2.campo(QStringLiteral("Valor1"), Tipo::Real)
        .campo(QStringLiteral("Codigo1"), Tipo::Texto, 14)
        .campo(QStringLiteral("Nome1"), Tipo::Texto, 40)
        .campo(QStringLiteral("Valor"), Tipo::Real)
        .campo(QStringLiteral("Codigo"), Tipo::Texto, 14)
        .campo(QStringLiteral("Nome"), Tipo::Texto, 40)
        .campo(QStringLiteral("Valor2"), Tipo::Real)
        .campo(QStringLiteral("Codigo2"), Tipo::Texto, 14)
        .campo(QStringLiteral("Nome2"), Tipo::Texto, 30);
}

// First one row per copy goes into etiqueta, so copias ≤ 0 leaves both tables empty. Then three of
// those rows are packed per etiqueta2 row. Two products with two copies give four rows: etiqueta2
// row 1 takes rows 0, 1 and 2, and row 2 takes row 3 in all three positions.
void MontaArgox(db::TabelaMemoria& etiqueta, db::TabelaMemoria& etiqueta2, const QList<ProdutoEtiqueta>& produtos,
                int copias)
{
    etiqueta.recria();
    etiqueta2.recria();
    for (const ProdutoEtiqueta& p : produtos)
        for (int c = 0; c < copias; ++c)
            etiqueta.acrescenta({valorDe(p), p.codigo, p.nome});
    // Posição 1 nos campos sem número, 2 nos de sufixo 1, 3 nos de sufixo 2; o último se repete no fim.
    const QString sufixos[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const int total = etiqueta.contagem();
    for (int i = 0; i < total;) {
        etiqueta2.insere();
        for (const QString& s : sufixos) {
            const int linha = std::min(i, total - 1);
            etiqueta2.defineValor(QStringLiteral("Nome") + s, etiqueta.valorNaVista(linha, QStringLiteral("Nome")));
            etiqueta2.defineValor(QStringLiteral("Valor") + s, etiqueta.valorNaVista(linha, QStringLiteral("Valor")));
            etiqueta2.defineValor(QStringLiteral("Codigo") + s, etiqueta.valorNaVista(linha, QStringLiteral("Codigo")));
            ++i;
        }
        etiqueta2.grava();
    }
    etiqueta.primeiro();
    etiqueta2.primeiro();
}

// Without the file, the defaults are returned as they are. With it, the result always has
// padroes.size() entries, one per trimmed line, and an unreadable line falls back to reservas[i]
// if present, else padroes[i]. padroes {10, 20}, reservas {5} and lines "x", "y" give {5, 20}.
QList<int> LeValoresEtiqueta(const QString& caminho, const QList<int>& padroes, const QList<int>& reservas)
{
    if (!QFileInfo::exists(caminho))
        return padroes;
    const auto linhas = arquivo::LeLinhas(caminho);
    QList<int> r;
    for (int i = 0; i < padroes.size(); ++i) {
        bool ok = false;
        const int v = db::LeInteiro(arquivo::Linha(linhas, i).trimmed(), &ok);
        r.append(ok ? v : reservas.value(i, padroes.at(i)));
    }
    return r;
}

PosicoesEtiqueta AjustaNaPagina(relatorio::Pagina& pagina, int alturaPx, int topoMm, const QList<int>& esquerdasPx,
                                int fonte)
{
    PosicoesEtiqueta r;
    const double alturaPapel = pagina.tamanho().height();
    // Modifies the page itself: the top margin is clamped so at least one unit of height stays
    // above the bottom margin; paper 297 with bottom margin 10 and topoMm 400 gives 286.
    pagina.margemSuperior = std::clamp(double(topoMm), 0.0, std::max(0.0, alturaPapel - pagina.margemInferior - 1));
    const double util = alturaPapel - pagina.margemSuperior - pagina.margemInferior;
    // The band is at least one report pixel and at most the usable height; each left edge is kept
    // within the usable width, and the font within 1 to 72.
    r.alturaBanda = std::clamp(relatorio::Px(alturaPx), relatorio::Px(1), std::max(relatorio::Px(1), util));
    for (int e : esquerdasPx)
        r.esquerdas.append(std::clamp(relatorio::Px(e), 0.0, std::max(0.0, pagina.larguraUtil())));
    r.fonte = std::clamp(fonte, 1, 72);
    return r;
}

namespace {
// Menos que isto de altura o leitor já não acerta a linha.
constexpr double kAlturaMinima = relatorio::Px(10);
// Folga para as contas em mm: um ponto da impressora é bem maior.
constexpr double kFolga = 1e-6;
} // namespace

// The bars end at the lowest of their declared bottom, the band height and abaixoPx when given,
// and start no higher than the end of the texts above. If that leaves less than the minimum, the
// bars are raised to exactly the minimum and the texts move up by m_subida, never past their
// highest top. With texts ending at 18, bar bottom 25 and minimum 10: top 15, shift 3.
AlturasDaEtiqueta::AlturasDaEtiqueta(double alturaBanda, double topoBarrasPx, double alturaBarrasPx,
                                     const QList<Texto>& acima, double abaixoPx)
{
    double fimDosTextos = 0, topoDosTextos = alturaBanda;
    for (const Texto& t : acima) {
        fimDosTextos = std::max(fimDosTextos, relatorio::Px(t.topoPx) + relatorio::AlturaLinha(t.fonte));
        topoDosTextos = std::min(topoDosTextos, relatorio::Px(t.topoPx));
    }
    double fundo = std::min(relatorio::Px(topoBarrasPx + alturaBarrasPx), alturaBanda);
    if (abaixoPx > 0)
        fundo = std::min(fundo, relatorio::Px(abaixoPx));
    m_topo = std::max(relatorio::Px(topoBarrasPx), fimDosTextos);
    // The minimum never exceeds the declared bar height, so short bars are not stretched.
    const double minima = std::min(kAlturaMinima, relatorio::Px(alturaBarrasPx));
    if (fundo < minima) {
        // Nem as barras mais baixas cabem na banda: sem barras, e os textos ficam como estão.
        m_topo = fundo;
        m_altura = 0;
        return;
    }
    if (fundo - m_topo < minima) {
        m_topo = fundo - minima;
        m_subida = std::clamp(fimDosTextos - m_topo, 0.0, std::max(0.0, topoDosTextos));
    }
    m_altura = fundo - m_topo;
}

// Only with bars present: the text moves up by m_subida and, if its line still crosses the bar
// top, its height is cut to the gap and it is hidden when none remains. A text at y 12 with line
// height 4 and bar top 14 keeps a height of 2 and is clipped.
relatorio::Elemento AlturasDaEtiqueta::texto(relatorio::Elemento e) const
{
    if (m_altura <= 0)
        return e;
    e.y -= m_subida;
    const double linha = relatorio::AlturaLinha(e.fonte);
    if (e.y + linha > m_topo + kFolga) {
        e.altura = m_topo - e.y;
        e.visivel = e.altura > kFolga;
        e.corta = true;
        // O corte só vale numa caixa de largura dada: uma larga, do lado para onde o texto cresce.
        if (e.largura <= 0) {
            e.largura = 1000;
            if (e.alinhamento == relatorio::Alinhamento::Direita)
                e.x -= e.largura;
            else if (e.alinhamento == relatorio::Alinhamento::Centro)
                e.x -= e.largura / 2;
        }
    }
    return e;
}

// m_ponto is millimetres per printer dot, e.g. 25.4 / 203 ≈ 0.125 at 203 dpi.
SimbolosDaLinha::SimbolosDaLinha(const QList<double>& xs, double larguraPx, const QList<double>& bordas, double fim,
                                 double margem, int dpi)
    : m_margem(margem), m_ponto(25.4 / dpi)
{
    // O módulo do desenho é um pixel de relatório: em pontos inteiros, o que cabe nele.
    m_maiorModulo = std::max(1, int(std::floor(relatorio::Px(1) / m_ponto + kFolga)));
    for (int k = 0; k < xs.size(); ++k) {
        Lugar l;
        l.nome = QStringLiteral("Barras") + QString::number(k + 1);
        // Rounds the start up to a whole dot counted from the paper edge (margin + x), so the bars
        // begin on a dot boundary.
        l.x = std::ceil((margem + xs.at(k)) / m_ponto - kFolga) * m_ponto - margem;
        // The limit is the nearest other label border right of this one, else fim, or x itself
        // when fim lies to its left.
        l.limite = std::max(fim, xs.at(k));
        for (int j = 0; j < bordas.size(); ++j)
            if (j != k && bordas.at(j) > xs.at(k) && bordas.at(j) < l.limite)
                l.limite = bordas.at(j);
        // A caixa termina onde termina a do desenho, ou antes, na borda da etiqueta seguinte.
        l.largura = std::max(0.0, std::min(xs.at(k) + relatorio::Px(larguraPx), l.limite) - l.x);
        m_lugares.append(l);
    }
}

// The element's content function returns nothing; define later supplies the modules through
// Contexto::defineBarras under the same name. The element is hidden when no bar height was left.
relatorio::Elemento SimbolosDaLinha::elemento(int k, const AlturasDaEtiqueta& alturas) const
{
    const Lugar& l = m_lugares.at(k);
    relatorio::Elemento e = relatorio::Barras(
        l.nome, l.x, alturas.topoBarras(), l.largura, alturas.alturaBarras(),
        [](const relatorio::Contexto&) { return QString(); }, m_ponto);
    e.visivel = alturas.alturaBarras() > 0;
    return e;
}

// Tries each non-empty symbol from the largest whole-dot module down to one dot. The symbol must
// fit its box, keep its trailing quiet zone before the limit, leave the larger of its own trailing
// zone and the placed right neighbour's leading zone, and have room for its leading zone after the
// paper edge. For example, 95 modules at 2 dots of 0.125 mm span 23.75 mm.
QStringList SimbolosDaLinha::pontos(const QList<barras::Simbolo>& simbolos) const
{
    const int n = int(m_lugares.size());
    QList<int> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0);
    // stable_sort keeps the original order for places with equal x.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [this](int a, int b) { return m_lugares.at(a).x > m_lugares.at(b).x; });
    // Da direita para a esquerda: o espaço depois de um símbolo é também a zona de silêncio antes do vizinho,
    // e as duas são da largura da maior delas.
    QStringList r(n);
    struct Vizinho
    {
        double x;        // mm
        double silencio; // mm: a zona de silêncio que ele pede antes de si
    };
    std::optional<Vizinho> vizinho;
    for (int i : ordem) {
        // value() returns an empty symbol for an index past the list, which is then skipped.
        const barras::Simbolo s = simbolos.value(i);
        if (s.modulos.isEmpty())
            continue;
        const Lugar& l = m_lugares.at(i);
        const int q = int(s.modulos.size());
        const auto cabe = [&](int pontos) {
            const double modulo = pontos * m_ponto;
            const double fimDoSimbolo = l.x + q * modulo;
            if (fimDoSimbolo > l.x + l.largura + kFolga)
                return false;
            if (fimDoSimbolo + barras::SilencioDepois(s.simbologia) * modulo > l.limite + kFolga)
                return false;
            if (vizinho && vizinho->x > l.x &&
                fimDoSimbolo + std::max(barras::SilencioDepois(s.simbologia) * modulo, vizinho->silencio) >
                    vizinho->x + kFolga)
                return false;
            // E à esquerda, ao menos até a borda do papel.
            return m_margem + l.x + kFolga >= barras::SilencioAntes(s.simbologia) * modulo;
        };
        int pontos = m_maiorModulo;
        while (pontos > 0 && !cabe(pontos))
            --pontos;
        if (pontos == 0)
            continue; // nem com um ponto por módulo: nada se imprime
        r[i] = barras::EmPontos(s.modulos, pontos);
        // Only a placed symbol becomes the neighbour; skipped ones leave the previous neighbour in
        // force.
        vizinho = Vizinho{l.x, barras::SilencioAntes(s.simbologia) * pontos * m_ponto};
    }
    return r;
}

void SimbolosDaLinha::define(relatorio::Contexto& c, const QList<barras::Simbolo>& simbolos) const
{
    const QStringList r = pontos(simbolos);
    // Places whose symbol was empty or did not fit get no defineBarras call.
    for (int k = 0; k < r.size(); ++k)
        if (!r.at(k).isEmpty())
            c.defineBarras(m_lugares.at(k).nome, r.at(k));
}
