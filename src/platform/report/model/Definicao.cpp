/*
 * Builds elements with helper constructors that share a common base setup, finds elements by name
 * across every band, reads a row's fields with conversions to text, real and integer, and builds
 * the context that band hooks receive.
 */
#include "Definicao.h"

#include "db/Conversao.h"
#include "db/Erros.h"
#include "db/Registros.h"

namespace relatorio {

double AlturaLinha(const Fonte& fonte)
{
    // Ascendente mais descendente das Liberation: cerca de 1,15 do corpo.
    return fonte.pontos * 25.4 / 72.0 * 1.15;
}

QSizeF Pagina::tamanho() const
{
    const QSizeF s = papel.size(QPageSize::Millimeter);
    // Landscape swaps the sides, so Letter at 215.9 × 279.4 mm becomes 279.4 × 215.9 mm.
    return paisagem ? s.transposed() : s;
}

namespace {
Elemento texto(const QString& nome, double x, double y, const Fonte& fonte, Alinhamento a, double largura)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Texto;
    e.nome = nome;
    e.x = x;
    e.y = y;
    e.largura = largura;
    e.fonte = fonte;
    e.alinhamento = a;
    // Only a fixed width turns cutting on. A width of 0 means the text takes its content's size.
    e.corta = largura > 0;
    return e;
}
} // namespace

Elemento Rotulo(const QString& nome, double x, double y, const QString& t, const Fonte& fonte, Alinhamento a,
                double largura)
{
    Elemento e = texto(nome, x, y, fonte, a, largura);
    e.texto = t;
    return e;
}

Elemento CampoDado(const QString& nome, double x, double y, const QString& campo, const Fonte& fonte, Alinhamento a,
                   double largura, std::function<QString(const QVariant&)> formato)
{
    Elemento e = texto(nome, x, y, fonte, a, largura);
    // The field name and the format are captured by value, and the field is read at print time. An
    // unknown field throws through LinhaRel::valor.
    e.conteudo = [campo, formato](const Contexto& c) {
        const QVariant v = c.valor(campo);
        return formato ? formato(v) : db::TextoPadrao(v);
    };
    return e;
}

Elemento Calculado(const QString& nome, double x, double y, std::function<QString(const Contexto&)> conteudo,
                   const Fonte& fonte, Alinhamento a, double largura)
{
    Elemento e = texto(nome, x, y, fonte, a, largura);
    e.conteudo = std::move(conteudo);
    return e;
}

Elemento DataHora(const QString& nome, double x, double y, const Fonte& fonte, const QString& formato, Alinhamento a,
                  double largura)
{
    // The time comes from Parametros::agora through the context, so every element sees the same
    // time for one composition.
    return Calculado(
        nome, x, y, [formato](const Contexto& c) { return c.agora().toString(formato); }, fonte, a, largura);
}

Elemento NumeroPagina(const QString& nome, double x, double y, const Fonte& fonte, int primeiro,
                      std::function<QString(int)> formato, Alinhamento a, double largura)
{
    return Calculado(
        nome, x, y,
        [primeiro, formato](const Contexto& c) {
            // With primeiro = 1, page 3 shows 3. With primeiro = 5, the first page shows 5.
            const int n = c.pagina() - 1 + primeiro;
            return formato ? formato(n) : QString::number(n);
        },
        fonte, a, largura);
}

Elemento LinhaH(const QString& nome, double x, double y, double largura, double espessura)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Linha;
    e.nome = nome;
    e.x = x;
    e.y = y;
    e.largura = largura;
    // A height of 0 is what LinhasImpressas uses to recognise horizontal lines.
    e.altura = 0;
    e.espessura = espessura;
    return e;
}

Elemento Retangulo(const QString& nome, double x, double y, double largura, double altura, bool preenchido,
                   double espessura)
{
    // Retangulo builds on LinhaH, and Figura and Barras build on Retangulo, each overriding the
    // type. Figura and Barras inherit the defaults: not filled, thickness 0.26.
    Elemento e = LinhaH(nome, x, y, largura, espessura);
    e.tipo = Elemento::Tipo::Retangulo;
    e.altura = altura;
    e.preenchido = preenchido;
    return e;
}

Elemento Figura(const QString& nome, double x, double y, double largura, double altura, const QImage& imagem)
{
    Elemento e = Retangulo(nome, x, y, largura, altura);
    e.tipo = Elemento::Tipo::Imagem;
    e.imagem = imagem;
    return e;
}

Elemento Barras(const QString& nome, double x, double y, double largura, double altura,
                std::function<QString(const Contexto&)> modulos, double larguraModulo)
{
    Elemento e = Retangulo(nome, x, y, largura, altura);
    e.tipo = Elemento::Tipo::Barras;
    e.modulosCalculados = std::move(modulos);
    e.larguraModulo = larguraModulo;
    return e;
}

Elemento* Banda::elemento(const QString& nome)
{
    // The first element with the name wins. The returned pointer points into the elements list and
    // is invalidated if that list is reallocated.
    for (Elemento& e : elementos)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

Elemento* Definicao::elemento(const QString& nome)
{
    // Search order: page header, title, column header, detail, summary, page footer, then each
    // group's header and footer, then each sub-detail's bands. With duplicate names, the first one
    // found is returned.
    for (std::optional<Banda>* b : {&cabecalhoPagina, &titulo, &cabecalhoColunas, &detalhe, &sumario, &rodapePagina})
        if (*b)
            if (Elemento* e = (*b)->elemento(nome))
                return e;
    for (Grupo& g : grupos)
        for (std::optional<Banda>* b : {&g.cabecalho, &g.rodape})
            if (*b)
                if (Elemento* e = (*b)->elemento(nome))
                    return e;
    for (SubDetalhe& s : subDetalhes)
        for (std::optional<Banda>* b : {&s.cabecalho, &s.detalhe, &s.rodape})
            if (*b)
                if (Elemento* e = (*b)->elemento(nome))
                    return e;
    return nullptr;
}

void Definicao::defineTexto(const QString& nome, const QString& texto)
{
    Elemento* e = elemento(nome);
    if (!e)
        throw db::Erro(QStringLiteral("Elemento inexistente no relatório: ") + nome);
    e->texto = texto;
    // Clearing conteudo leaves the element with only the fixed text, not a calculated one.
    e->conteudo = {};
}

bool LinhaRel::valida() const { return m_r && m_pos >= 0 && m_pos < m_r->contagem(); }

QVariant LinhaRel::valor(const QString& campo) const
{
    // With no records attached, the result is a null value rather than an error.
    if (!m_r)
        return {};
    const int i = m_r->indiceCampo(campo);
    if (i < 0)
        throw db::Erro(QStringLiteral("Campo inexistente: ") + campo);
    return m_r->valorNaVista(m_pos, i);
}

QString LinhaRel::texto(const QString& campo) const { return db::TextoPadrao(valor(campo)); }

double LinhaRel::real(const QString& campo) const
{
    const QVariant v = valor(campo);
    // A null value gives 0, and so does a string that db::LeReal cannot read.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double x = db::LeReal(v.toString(), &ok);
        return ok ? x : 0;
    }
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? x : 0;
}

int LinhaRel::inteiro(const QString& campo) const
{
    const QVariant v = valor(campo);
    // Strings are trimmed before parsing, and an unreadable string gives 0. Other types go through
    // QVariant::toInt.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int x = db::LeInteiro(v.toString().trimmed(), &ok);
        return ok ? x : 0;
    }
    return v.toInt();
}

// Only pointers to the totals and the parameters are kept. var(), parametros() and agora()
// dereference them without checks, so both must outlive the context and must not be null.
Contexto::Contexto(TipoBanda banda, LinhaRel linha, LinhaRel mestre, int pagina, QHash<QString, double>* variaveis,
                   const Parametros* parametros)
    : m_banda(banda), m_linha(linha), m_mestre(mestre), m_pagina(pagina), m_variaveis(variaveis),
      m_parametros(parametros)
{
}

} // namespace relatorio
