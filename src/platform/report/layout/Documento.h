#pragma once
// O relatório composto: páginas de itens já posicionados, em mm a partir do canto do papel.
// A prévia, a impressora, o PDF e as exportações leem só isto.
//
// As páginas ficam guardadas de forma compacta: o que os itens de um mesmo elemento repetem (tipo, banda,
// fonte, nome, caixa menos o topo) uma vez por documento, num molde; de cada item, só o molde, o topo e o texto,
// e os textos de uma página num só bloco. Um relatório de mil páginas tem centenas de milhares de itens, e a
// memória não cresce mais que eles. Quem quer os itens como valores pede a página (paginas.at), que é montada
// na hora; a pintura percorre os itens guardados sem montá-los (Paginas::percorre).
#include "report/model/Definicao.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace relatorio {

// O que um item herda do elemento que o gerou; igual em todos os itens de um mesmo elemento.
struct AtributosItem
{
    enum class Tipo { Texto, Linha, Retangulo, Imagem, Barras };
    // Os campos pequenos juntos.
    Tipo tipo = Tipo::Texto;
    TipoBanda banda = TipoBanda::Detalhe;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool corta = false;
    bool preenchido = false;
    QString nome;                 // nome do elemento que o gerou
    Fonte fonte;
    double espessura = 0.26;
    double larguraModulo = 0;

    bool operator==(const AtributosItem& o) const;
};

struct Item : AtributosItem
{
    QRectF ret;                   // mm no papel; num texto sem largura, largura 0
    QString texto;
    QImage imagem;
    QString modulos;
};

struct PaginaDoc
{
    QList<Item> itens;
};

// O que os itens de um mesmo elemento têm em comum: os atributos e a caixa menos o topo.
struct Molde : AtributosItem
{
    double esquerda = 0, largura = 0, altura = 0; // mm

    static Molde De(const Item& it);
    bool operator==(const Molde& o) const;
};

// Um item guardado, como a pintura o vê: o molde, a caixa, o texto (nas barras, os módulos) e a imagem.
struct ItemGuardado
{
    const Molde& molde;
    QRectF ret;
    QStringView texto;
    const QImage* imagem;

    Item::Tipo tipo() const { return molde.tipo; }
    Item item() const; // o item como valor
};

class Paginas
{
    struct Guardado
    {
        double topo;     // mm
        quint32 molde;
        quint32 fim;     // fim do texto do item no bloco da página (o começo é o fim do anterior)
    };
    struct Pagina
    {
        QList<Guardado> itens;
        QString textos;          // os textos e os módulos das barras, seguidos
        QList<QImage> imagens;   // uma por item de imagem, na ordem
        std::optional<PaginaDoc> aberta; // montada para ser mudada (paginas[i]): vale no lugar das de cima
    };

public:
    Paginas() = default;
    Paginas(std::initializer_list<PaginaDoc> paginas);

    qsizetype size() const { return m_paginas.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_paginas.isEmpty(); }
    // A página montada: os seus itens como valores, na ordem em que foram postos.
    PaginaDoc at(qsizetype pagina) const;
    PaginaDoc operator[](qsizetype pagina) const { return at(pagina); }
    // A página montada para ser mudada no lugar (ela deixa de ser guardada de forma compacta).
    PaginaDoc& operator[](qsizetype pagina);
    PaginaDoc first() const { return at(0); }
    PaginaDoc last() const { return at(size() - 1); }
    void append(const PaginaDoc& pagina);
    void clear();

    class const_iterator
    {
    public:
        using difference_type = qsizetype;
        using value_type = PaginaDoc;
        const_iterator(const Paginas* p, qsizetype i) : m_p(p), m_i(i) {}
        PaginaDoc operator*() const { return m_p->at(m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const Paginas* m_p;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Os itens guardados de uma página, em ordem, sem montá-los.
    template <typename F>
    void percorre(qsizetype pagina, F&& f) const
    {
        const Pagina& pg = m_paginas.at(pagina);
        if (pg.aberta) {
            for (const Item& it : pg.aberta->itens) {
                const Molde m = Molde::De(it);
                const QString& texto = it.tipo == Item::Tipo::Barras ? it.modulos : it.texto;
                f(ItemGuardado{m, it.ret, texto, it.tipo == Item::Tipo::Imagem ? &it.imagem : nullptr});
            }
            return;
        }
        quint32 inicio = 0;
        qsizetype imagem = 0;
        for (const Guardado& g : pg.itens) {
            const Molde& m = m_moldes.at(g.molde);
            const QImage* img = m.tipo == Item::Tipo::Imagem ? &pg.imagens.at(imagem++) : nullptr;
            f(ItemGuardado{m, QRectF(m.esquerda, g.topo, m.largura, m.altura),
                           QStringView(pg.textos).mid(inicio, g.fim - inicio), img});
            inicio = g.fim;
        }
    }
    qsizetype itens(qsizetype pagina) const
    {
        const Pagina& pg = m_paginas.at(pagina);
        return pg.aberta ? pg.aberta->itens.size() : pg.itens.size();
    }

    // Para a composição: os moldes e as páginas vão sendo acrescentados.
    quint32 molde(const Molde& m); // o índice do molde igual, ou de um novo
    void novaPagina();
    // Um item na última página; 'texto' são os módulos nas barras; 'imagem', só nas imagens.
    void poe(quint32 molde, double topo, QStringView texto, const QImage& imagem = {});
    void fechaPagina(); // devolve a folga dos blocos da última página

private:
    QList<Molde> m_moldes;
    QList<Pagina> m_paginas;
};

struct Documento
{
    QString nome;
    QPageSize papel = QPageSize(QPageSize::Letter);
    bool paisagem = false;
    QSizeF tamanho;               // mm
    Pagina::Zoom zoom = Pagina::Zoom::LarguraPagina;
    int zoomPercentual = 100;
    QList<Formato> exportacoes;
    Paginas paginas;

    int contagem() const { return int(paginas.size()); }
    // Textos de uma página, em ordem de leitura (de cima para baixo, da esquerda para a direita).
    QStringList textos(int pagina) const;
    // Textos dos itens com este nome, em todas as páginas, em ordem.
    QStringList textosDe(const QString& nome) const;
};

// Os textos de uma página agrupados em linhas impressas (mesma altura no papel), cada linha da
// esquerda para a direita; base das exportações em texto, planilha e RTF. Com traços, as linhas
// horizontais entram também (cada uma na sua linha impressa). Os ponteiros apontam para a página dada.
QList<QList<const Item*>> LinhasImpressas(const PaginaDoc& pagina, bool comTracos = false);

} // namespace relatorio
