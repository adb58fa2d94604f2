/*
 * Lays a report definition out into a Documento one detail row at a time, so a preview can stop
 * once it has the pages it needs. For each master row, Compositor closes and reopens the groups
 * whose key changed, prints the detail band and each sub-detail, and at the end closes every group
 * and prints the summary. Body bands go through imprime, which breaks the page when a band does
 * not fit. The page header, title, column header, repeated group headers and page footer go
 * through coloca with no space check. Composicao keeps the first exception thrown by a step and
 * rethrows it on every later call, while Compoe runs a composition to completion and returns the
 * document.
 */
#include "Composicao.h"

#include "db/Conversao.h"
#include "db/Registros.h"

#include <QHash>

namespace relatorio {

namespace {
constexpr double kFolga = 0.001; // mm: arredondamentos de somas de alturas
} // namespace

class Compositor
{
public:
    // m_limite is the lowest y a body band may reach. For a 297 mm page with a 10 mm bottom margin
    // and a 15 mm footer, that is 272 mm.
    Compositor(const Definicao& d, const Parametros& p) : m_d(d), m_p(p)
    {
        if (!m_p.agora.isValid())
            m_p.agora = db::Agora();
        m_tamanho = d.pagina.tamanho();
        m_limite = m_tamanho.height() - d.pagina.margemInferior - (d.rodapePagina ? d.rodapePagina->altura : 0);
        m_abertos.fill(false, d.grupos.size());
        m_chaves.resize(d.grupos.size());
        m_doc.nome = d.nome;
        m_doc.papel = d.pagina.papel;
        m_doc.paisagem = d.pagina.paisagem;
        m_doc.tamanho = m_tamanho;
        m_doc.zoom = d.pagina.zoom;
        m_doc.zoomPercentual = d.pagina.zoomPercentual;
        m_doc.exportacoes = d.exportacoes;
        const db::Registros* dados = m_d.dados;
        // A missing or inactive source counts as zero rows.
        m_linhas = dados && dados->ativo() ? dados->contagem() : 0;
        // With no rows, the composition finishes right away. It produces one page holding only the
        // headers, footer and summary when imprimeVazio is set, and no pages otherwise.
        if (m_linhas == 0) {
            if (m_d.pagina.imprimeVazio) {
                novaPagina();
                if (m_d.sumario)
                    imprime(*m_d.sumario, TipoBanda::Sumario, {}, {});
                fechaPagina();
            }
            m_terminada = true;
            return;
        }
        preparaSubDetalhes();
    }

    const Documento& documento() const { return m_doc; }
    bool terminada() const { return m_terminada; }
    // The open page is not counted because it can still receive bands and has no footer yet.
    int prontas() const { return m_doc.contagem() - (m_paginaAberta ? 1 : 0); }

    void ate(int pagina)
    {
        // Steps until pages 0 to pagina are closed or the data ends. For ate(0), this means until
        // the first page is closed.
        while (!m_terminada && prontas() <= pagina)
            passo();
    }

    void termina()
    {
        while (!m_terminada)
            passo();
    }

private:
    // Uma linha do detalhe (com os grupos que ela fecha e abre e os seus subdetalhes); depois da última, o fim.
    void passo()
    {
        if (m_i == m_linhas) {
            // Closes every group from the innermost outwards using the last row, before the
            // summary.
            fechaGrupos(0, m_anterior);
            m_atual = m_anterior;
            if (m_d.sumario)
                imprime(*m_d.sumario, TipoBanda::Sumario, m_anterior, {});
            fechaPagina();
            m_terminada = true;
            return;
        }
        const int i = m_i++;
        const LinhaRel linha(m_d.dados, i);
        int muda = -1;
        // Finds the outermost group whose key changed. On the first row this is group 0, so every
        // group opens.
        for (int g = 0; g < m_d.grupos.size() && muda < 0; ++g)
            if (i == 0 || chave(g, linha) != m_chaves.at(g))
                muda = g;
        if (muda >= 0) {
            // Example with three groups where group 1 changes: the footers of groups 2 and 1
            // print, then the headers of groups 1 and 2. Every group inside a changed one
            // restarts.
            if (i > 0)
                fechaGrupos(muda, m_anterior);
            for (int g = muda; g < m_d.grupos.size(); ++g) {
                m_chaves[g] = chave(g, linha);
                m_atual = linha;
                if (m_d.grupos.at(g).cabecalho)
                    imprime(*m_d.grupos.at(g).cabecalho, TipoBanda::CabecalhoGrupo, linha, {});
                m_abertos[g] = true;
            }
        }
        m_atual = linha;
        if (m_d.detalhe)
            imprime(*m_d.detalhe, TipoBanda::Detalhe, linha, {});
        for (int s = 0; s < m_d.subDetalhes.size(); ++s)
            subDetalhe(s, linha);
        m_anterior = linha;
    }

    QVariant chave(int g, const LinhaRel& linha) const
    {
        const Grupo& grupo = m_d.grupos.at(g);
        // A computed key takes precedence over the group's field.
        if (grupo.chave) {
            Contexto c(TipoBanda::CabecalhoGrupo, linha, {}, m_pagina, &m_vars, &m_p);
            return grupo.chave(c);
        }
        return linha.valor(grupo.campo);
    }

    void fechaGrupos(int ate, const LinhaRel& ultima)
    {
        for (int g = m_d.grupos.size() - 1; g >= ate; --g) {
            m_atual = ultima;
            if (m_d.grupos.at(g).rodape)
                imprime(*m_d.grupos.at(g).rodape, TipoBanda::RodapeGrupo, ultima, {});
            m_abertos[g] = false;
        }
    }

    // For sub-details linked by field, maps the text of each sub-row's detail field to its row
    // numbers, so each master row looks up its rows instead of scanning. Predicate-linked and
    // unlinked sub-details get no index.
    void preparaSubDetalhes()
    {
        m_indices.resize(m_d.subDetalhes.size());
        for (int s = 0; s < m_d.subDetalhes.size(); ++s) {
            const SubDetalhe& sd = m_d.subDetalhes.at(s);
            if (!sd.dados || !sd.dados->ativo() || sd.pertence || sd.campoDetalhe.isEmpty())
                continue;
            for (int i = 0; i < sd.dados->contagem(); ++i)
                m_indices[s][db::TextoPadrao(sd.dados->valorNaVista(i, sd.campoDetalhe))].append(i);
        }
    }

    void subDetalhe(int s, const LinhaRel& mestre)
    {
        const SubDetalhe& sd = m_d.subDetalhes.at(s);
        QList<int> linhas;
        if (sd.dados && sd.dados->ativo()) {
            if (sd.pertence) {
                Contexto cm(TipoBanda::Detalhe, mestre, {}, m_pagina, &m_vars, &m_p);
                // Predicate links test every sub-row against every master row.
                for (int i = 0; i < sd.dados->contagem(); ++i) {
                    Contexto cd(TipoBanda::SubDetalhe, LinhaRel(sd.dados, i), mestre, m_pagina, &m_vars, &m_p);
                    if (sd.pertence(cm, cd))
                        linhas.append(i);
                }
            } else if (!sd.campoDetalhe.isEmpty()) {
                // The lookup uses the master field's text. A value with no match gives an empty
                // list.
                linhas = m_indices.at(s).value(mestre.texto(sd.campoMestre));
            } else {
                // With no link, every sub-row prints under each master row.
                for (int i = 0; i < sd.dados->contagem(); ++i)
                    linhas.append(i);
            }
        }
        // With no rows, nothing prints unless imprimeVazio is set, and then only the header and
        // footer.
        if (linhas.isEmpty() && !sd.imprimeVazio)
            return;
        if (sd.cabecalho)
            imprime(*sd.cabecalho, TipoBanda::CabecalhoSubDetalhe, mestre, mestre);
        if (sd.detalhe)
            for (int i : linhas)
                imprime(*sd.detalhe, TipoBanda::SubDetalhe, LinhaRel(sd.dados, i), mestre);
        if (sd.rodape)
            imprime(*sd.rodape, TipoBanda::RodapeSubDetalhe, mestre, mestre);
    }

    // Opening a page closes any open one first. The header bands stack down from the top margin,
    // using the latest row for their context. The title appears only on page 1, and the headers of
    // open groups marked repeteCabecalho are repeated from page 2 on.
    void novaPagina()
    {
        if (m_paginaAberta)
            fechaPagina();
        m_doc.paginas.novaPagina();
        ++m_pagina;
        m_paginaAberta = true;
        m_y = m_d.pagina.margemSuperior;
        if (m_d.cabecalhoPagina)
            coloca(*m_d.cabecalhoPagina, TipoBanda::CabecalhoPagina, m_atual, {});
        if (m_pagina == 1 && m_d.titulo)
            coloca(*m_d.titulo, TipoBanda::Titulo, m_atual, {});
        if (m_d.cabecalhoColunas)
            coloca(*m_d.cabecalhoColunas, TipoBanda::CabecalhoColunas, m_atual, {});
        if (m_pagina > 1)
            for (int g = 0; g < m_d.grupos.size(); ++g)
                if (m_abertos.at(g) && m_d.grupos.at(g).repeteCabecalho && m_d.grupos.at(g).cabecalho)
                    coloca(*m_d.grupos.at(g).cabecalho, TipoBanda::CabecalhoGrupo, m_atual, {});
        // Marks where the body starts, so imprime can tell whether the body is still empty.
        m_inicioCorpo = m_y;
    }

    void fechaPagina()
    {
        if (!m_paginaAberta)
            return;
        if (m_d.rodapePagina) {
            // The footer is pinned to the bottom of the page, wherever the body ended. It starts
            // at the same y as m_limite.
            m_y = m_tamanho.height() - m_d.pagina.margemInferior - m_d.rodapePagina->altura;
            coloca(*m_d.rodapePagina, TipoBanda::RodapePagina, m_atual, {});
        }
        m_doc.paginas.fechaPagina();
        m_paginaAberta = false;
    }

    // Uma banda do corpo: o gancho primeiro; depois, se não cabe, página nova (uma banda nunca se divide;
    // a que não cabe nem numa página vazia sai assim mesmo, cortada no papel).
    void imprime(const Banda& b, TipoBanda tipo, const LinhaRel& linha, const LinhaRel& mestre)
    {
        // The hook runs before the space check, so it still sees the old page number. After a
        // break, definePagina updates that number for the placement.
        if (!m_paginaAberta)
            novaPagina();
        Contexto c(tipo, linha, mestre, m_pagina, &m_vars, &m_p);
        if (b.antesImprimir)
            b.antesImprimir(c);
        if (!c.imprime)
            return;
        // On an empty body, neither a forced break nor an overflow opens another page. Without
        // this, a band taller than the body would open pages forever. Example: at m_y 265 mm, a 10
        // mm band reaches 275, which is past 272.001, so the band moves to a new page.
        const bool corpoVazio = m_y <= m_inicioCorpo + kFolga;
        if ((b.novaPagina && !corpoVazio) || (m_y + b.altura > m_limite + kFolga && !corpoVazio)) {
            novaPagina();
            c.definePagina(m_pagina);
        }
        poe(b, c);
    }

    // Cabeçalhos e rodapé de página: sem teste de espaço.
    void coloca(const Banda& b, TipoBanda tipo, const LinhaRel& linha, const LinhaRel& mestre)
    {
        Contexto c(tipo, linha, mestre, m_pagina, &m_vars, &m_p);
        if (b.antesImprimir)
            b.antesImprimir(c);
        if (!c.imprime)
            return;
        poe(b, c);
    }

    // Os moldes dos elementos de uma banda, um por elemento, feitos na primeira vez que ela sai.
    const QList<quint32>& moldes(const Banda& b, TipoBanda tipo)
    {
        // The cache keeps only the latest band type per band, so the same band printed under
        // alternating types is rebuilt each time.
        auto it = m_moldes.find(&b);
        if (it != m_moldes.end() && it->first == tipo)
            return it->second;
        QList<quint32> r;
        const double x0 = m_d.pagina.margemEsquerda;
        for (const Elemento& e : b.elementos) {
            Molde m;
            switch (e.tipo) {
            case Elemento::Tipo::Texto:
                m.tipo = Item::Tipo::Texto;
                break;
            case Elemento::Tipo::Linha:
                m.tipo = Item::Tipo::Linha;
                break;
            case Elemento::Tipo::Retangulo:
                m.tipo = Item::Tipo::Retangulo;
                break;
            case Elemento::Tipo::Imagem:
                m.tipo = Item::Tipo::Imagem;
                break;
            case Elemento::Tipo::Barras:
                m.tipo = Item::Tipo::Barras;
                m.larguraModulo = e.larguraModulo;
                break;
            }
            m.banda = tipo;
            m.nome = e.nome;
            m.fonte = e.fonte;
            m.alinhamento = e.alinhamento;
            m.corta = e.corta;
            m.espessura = e.espessura;
            m.preenchido = e.preenchido;
            m.esquerda = x0 + e.x;
            m.largura = e.largura;
            // A text element with no height takes the line height of its font.
            m.altura = e.tipo == Elemento::Tipo::Texto && e.altura <= 0 ? AlturaLinha(e.fonte) : e.altura;
            // Each template is registered with the page store, and the id it returns is what poe
            // passes later.
            r.append(m_doc.paginas.molde(m));
        }
        return m_moldes.insert(&b, {tipo, r}).value().second;
    }

    void poe(const Banda& b, const Contexto& c)
    {
        const QList<quint32>& ms = moldes(b, c.banda());
        for (qsizetype k = 0; k < b.elementos.size(); ++k) {
            const Elemento& e = b.elementos.at(k);
            const bool* oculto = c.ocultoDefinido(e.nome);
            // A visibility set through the context overrides the element's own visible flag.
            if (oculto ? *oculto : !e.visivel)
                continue;
            const double topo = m_y + e.y;
            switch (e.tipo) {
            case Elemento::Tipo::Texto: {
                // Text precedence is the context value, then the computed content, then the fixed
                // text. An empty result places nothing.
                if (const QString* t = c.textoDefinido(e.nome)) {
                    if (!t->isEmpty())
                        m_doc.paginas.poe(ms.at(k), topo, *t);
                } else if (e.conteudo) {
                    const QString t = e.conteudo(c);
                    if (!t.isEmpty())
                        m_doc.paginas.poe(ms.at(k), topo, t);
                } else if (!e.texto.isEmpty()) {
                    m_doc.paginas.poe(ms.at(k), topo, e.texto);
                }
                break;
            }
            case Elemento::Tipo::Linha:
            case Elemento::Tipo::Retangulo:
                m_doc.paginas.poe(ms.at(k), topo, {});
                break;
            case Elemento::Tipo::Imagem: {
                const QImage* definida = c.imagemDefinida(e.nome);
                // Images follow the same precedence, and a null image is skipped. Barcode modules
                // do the same below.
                const QImage img = definida ? *definida : (e.imagemCalculada ? e.imagemCalculada(c) : e.imagem);
                if (!img.isNull())
                    m_doc.paginas.poe(ms.at(k), topo, {}, img);
                break;
            }
            case Elemento::Tipo::Barras: {
                const QString* definidas = c.barrasDefinidas(e.nome);
                const QString modulos =
                    definidas ? *definidas : (e.modulosCalculados ? e.modulosCalculados(c) : e.modulos);
                if (!modulos.isEmpty())
                    m_doc.paginas.poe(ms.at(k), topo, modulos);
                break;
            }
            }
        }
        // The band's full height is consumed even when some of its elements were hidden or empty.
        m_y += b.altura;
    }

    const Definicao& m_d;
    Parametros m_p;
    // Mutable because chave, which is const, passes it to contexts. It is shared by every context
    // of the composition.
    mutable QHash<QString, double> m_vars;
    Documento m_doc;
    QSizeF m_tamanho;
    double m_limite = 0;
    double m_y = 0;
    double m_inicioCorpo = 0;
    int m_pagina = 0;
    bool m_paginaAberta = false;
    bool m_terminada = false;
    int m_linhas = 0;
    int m_i = 0;
    // The last key seen for each group, compared with the next row's key.
    QList<QVariant> m_chaves;
    // m_atual is the row given to page headers and footers. m_anterior is the last detail row
    // printed, used for group footers and the summary.
    LinhaRel m_atual, m_anterior;
    QList<bool> m_abertos;
    QList<QHash<QString, QList<int>>> m_indices;
    // Maps each band to the type it was last built for and its template ids, one per element.
    QHash<const Banda*, std::pair<TipoBanda, QList<quint32>>> m_moldes;
};

Composicao::Composicao(const Definicao& def, const Parametros& parametros)
    : m_c(std::make_unique<Compositor>(def, parametros))
{
}

Composicao::~Composicao() = default;

void Composicao::executa(const std::function<void()>& passos)
{
    // Once a step has thrown, every later call rethrows that same exception without running again,
    // so a failed composition stays failed.
    if (m_falha)
        std::rethrow_exception(m_falha);
    try {
        passos();
    } catch (...) {
        m_falha = std::current_exception();
        throw;
    }
}

void Composicao::ate(int pagina)
{
    executa([&] { m_c->ate(pagina); });
}

void Composicao::termina()
{
    executa([&] { m_c->termina(); });
}

bool Composicao::terminada() const { return m_c->terminada(); }

int Composicao::prontas() const { return m_c->prontas(); }

const Documento& Composicao::documento() const { return m_c->documento(); }

Documento Compoe(const Definicao& def, const Parametros& parametros)
{
    // Runs the whole composition and returns a copy of its document.
    Compositor c(def, parametros);
    c.termina();
    return c.documento();
}

} // namespace relatorio
