/*
 * Lays out a finished document and reads it back. Each page stores a list of small records (top,
 * template index, end offset in the page's text block), and templates are shared across the whole
 * document. Pages are filled in order: novaPagina, then poe for each item, then fechaPagina. A
 * page is rebuilt into full items on request, and turns into an editable copy once it is taken
 * through the non-const operator[]. LinhasImpressas groups a page's text items into printed lines,
 * and Documento::textos uses it to give reading order.
 */
#include "Documento.h"

#include <algorithm>

namespace relatorio {

// Compares the font field by field, because no equality for Fonte is used here. Paginas::molde
// depends on this comparison to reuse templates.
bool AtributosItem::operator==(const AtributosItem& o) const
{
    return tipo == o.tipo && banda == o.banda && alinhamento == o.alinhamento && corta == o.corta &&
           preenchido == o.preenchido && espessura == o.espessura && larguraModulo == o.larguraModulo &&
           nome == o.nome && fonte.nome == o.fonte.nome && fonte.pontos == o.fonte.pontos &&
           fonte.negrito == o.fonte.negrito && fonte.italico == o.fonte.italico &&
           fonte.sublinhado == o.fonte.sublinhado;
}

// Copies only the shared attributes and the box without its top, so items of one element that
// differ only in vertical position get equal templates.
Molde Molde::De(const Item& it)
{
    Molde m;
    static_cast<AtributosItem&>(m) = it;
    m.esquerda = it.ret.left();
    m.largura = it.ret.width();
    m.altura = it.ret.height();
    return m;
}

bool Molde::operator==(const Molde& o) const
{
    return AtributosItem::operator==(o) && esquerda == o.esquerda && largura == o.largura && altura == o.altura;
}

// The stored text goes into texto for text items and into modulos for barcodes. The image is
// copied only when a pointer is present, and percorre gives one only to image items.
Item ItemGuardado::item() const
{
    Item it;
    static_cast<AtributosItem&>(it) = molde;
    it.ret = ret;
    if (molde.tipo == Item::Tipo::Texto)
        it.texto = texto.toString();
    else if (molde.tipo == Item::Tipo::Barras)
        it.modulos = texto.toString();
    else if (imagem)
        it.imagem = *imagem;
    return it;
}

Paginas::Paginas(std::initializer_list<PaginaDoc> paginas)
{
    for (const PaginaDoc& p : paginas)
        append(p);
}

PaginaDoc Paginas::at(qsizetype pagina) const
{
    // An opened page is handed back as it stands. Otherwise the page is rebuilt from its compact
    // records, in the order they were stored.
    if (m_paginas.at(pagina).aberta)
        return *m_paginas.at(pagina).aberta;
    PaginaDoc p;
    p.itens.reserve(itens(pagina));
    percorre(pagina, [&](const ItemGuardado& it) { p.itens.append(it.item()); });
    return p;
}

PaginaDoc& Paginas::operator[](qsizetype pagina)
{
    if (!m_paginas.at(pagina).aberta) {
        // The page is built before it is reset, because at() still reads the compact records.
        // Replacing the Pagina drops its records, text block and images, so the opened copy
        // becomes the only content.
        PaginaDoc montada = at(pagina);
        m_paginas[pagina] = Pagina{};
        m_paginas[pagina].aberta = std::move(montada);
    }
    return *m_paginas[pagina].aberta;
}

void Paginas::append(const PaginaDoc& pagina)
{
    novaPagina();
    for (const Item& it : pagina.itens) {
        // Only text and barcode items put text into the block. Other types pass an empty view, so
        // their stored end offset equals the previous one.
        const QString& texto = it.tipo == Item::Tipo::Barras ? it.modulos : it.texto;
        poe(molde(Molde::De(it)), it.ret.top(),
            it.tipo == Item::Tipo::Texto || it.tipo == Item::Tipo::Barras ? QStringView(texto) : QStringView(),
            it.imagem);
    }
    fechaPagina();
}

void Paginas::clear()
{
    m_moldes.clear();
    m_paginas.clear();
}

quint32 Paginas::molde(const Molde& m)
{
    // Linear search, so the cost of each lookup grows with the number of distinct templates in the
    // document.
    const qsizetype i = m_moldes.indexOf(m);
    if (i >= 0)
        return quint32(i);
    m_moldes.append(m);
    return quint32(m_moldes.size() - 1);
}

void Paginas::novaPagina()
{
    Pagina p;
    // As páginas de um relatório se parecem: a anterior dá a medida, e a nova não cresce aos saltos.
    if (!m_paginas.isEmpty()) {
        p.itens.reserve(m_paginas.last().itens.size());
        p.textos.reserve(m_paginas.last().textos.size());
    }
    m_paginas.append(std::move(p));
}

void Paginas::poe(quint32 molde, double topo, QStringView texto, const QImage& imagem)
{
    Pagina& p = m_paginas.last();
    p.textos.append(texto);
    // The end offset is read after the text is appended. For example, texts "ab", "" and "xyz"
    // store 2, 2 and 5, and percorre slices them as [0,2), [2,2) and [2,5).
    p.itens.append(Guardado{topo, molde, quint32(p.textos.size())});
    // Images are kept in the order of the image items only, and percorre counts them back in the
    // same order.
    if (m_moldes.at(molde).tipo == Item::Tipo::Imagem)
        p.imagens.append(imagem);
}

void Paginas::fechaPagina()
{
    // Does nothing before the first page exists.
    if (m_paginas.isEmpty())
        return;
    Pagina& p = m_paginas.last();
    p.itens.squeeze();
    p.textos.squeeze();
}

QList<QList<const Item*>> LinhasImpressas(const PaginaDoc& pagina, bool comTracos)
{
    QList<const Item*> itens;
    // Horizontal lines (height 0, width above 0) are added only when comTracos is set.
    for (const Item& it : pagina.itens)
        if (it.tipo == Item::Tipo::Texto ||
            (comTracos && it.tipo == Item::Tipo::Linha && it.ret.height() == 0 && it.ret.width() > 0))
            itens.append(&it);
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item* a, const Item* b) { return a->ret.top() < b->ret.top(); });
    QList<QList<const Item*>> linhas;
    double topo = 0, tolerancia = 0;
    for (const Item* it : itens) {
        // The tolerance is 40% of the item's height. A new line starts when an item sits lower
        // than the line's first item by more than the smaller of the two tolerances. For example,
        // a first item at top 10 with height 4 gives 1.6; an item at 11 with height 3 gives 1.2;
        // since 1 ≤ 1.2, it joins the line.
        const double tol = it->ret.height() * 0.4;
        if (linhas.isEmpty() || it->ret.top() - topo > std::min(tolerancia, tol)) {
            linhas.append(QList<const Item*>{});
            topo = it->ret.top();
            tolerancia = tol;
        }
        linhas.last().append(it);
    }
    for (auto& l : linhas)
        std::stable_sort(l.begin(), l.end(),
                         [](const Item* a, const Item* b) { return a->ret.left() < b->ret.left(); });
    return linhas;
}

QStringList Documento::textos(int pagina) const
{
    if (pagina < 0 || pagina >= paginas.size())
        return {};
    // The page is copied into a local because LinhasImpressas returns pointers into it. The copy
    // must outlive the loop.
    const PaginaDoc p = paginas.at(pagina);
    QStringList r;
    for (const auto& linha : LinhasImpressas(p))
        for (const Item* it : linha)
            r.append(it->texto);
    return r;
}

QStringList Documento::textosDe(const QString& nome) const
{
    QStringList r;
    for (qsizetype p = 0; p < paginas.size(); ++p)
        paginas.percorre(p, [&](const ItemGuardado& it) {
            if (it.tipo() == Item::Tipo::Texto && it.molde.nome == nome)
                r.append(it.texto.toString());
        });
    return r;
}

} // namespace relatorio
