#include "Composicao.h"

#include "db/Conversao.h"
#include "db/Registros.h"

#include <algorithm>

namespace relatorio {

namespace {

constexpr double kFolga = 0.001; // mm: arredondamentos de somas de alturas

class Compositor
{
public:
    Compositor(const Definicao& d, const Parametros& p) : m_d(d), m_p(p)
    {
        if (!m_p.agora.isValid())
            m_p.agora = db::Agora();
        m_tamanho = d.pagina.tamanho();
        m_limite = m_tamanho.height() - d.pagina.margemInferior - (d.rodapePagina ? d.rodapePagina->altura : 0);
        m_abertos.fill(false, d.grupos.size());
        m_doc.nome = d.nome;
        m_doc.papel = d.pagina.papel;
        m_doc.paisagem = d.pagina.paisagem;
        m_doc.tamanho = m_tamanho;
        m_doc.zoom = d.pagina.zoom;
        m_doc.zoomPercentual = d.pagina.zoomPercentual;
        m_doc.exportacoes = d.exportacoes;
    }

    Documento compoe()
    {
        const db::Registros* dados = m_d.dados;
        const int n = dados && dados->ativo() ? dados->contagem() : 0;
        if (n == 0) {
            if (!m_d.pagina.imprimeVazio)
                return m_doc;
            novaPagina();
            if (m_d.sumario)
                imprime(*m_d.sumario, TipoBanda::Sumario, {}, {});
            fechaPagina();
            return m_doc;
        }
        preparaSubDetalhes();
        QList<QVariant> chaves(m_d.grupos.size());
        LinhaRel anterior;
        for (int i = 0; i < n; ++i) {
            const LinhaRel linha(dados, i);
            int muda = -1;
            for (int g = 0; g < m_d.grupos.size() && muda < 0; ++g)
                if (i == 0 || chave(g, linha) != chaves.at(g))
                    muda = g;
            if (muda >= 0) {
                if (i > 0)
                    fechaGrupos(muda, anterior);
                for (int g = muda; g < m_d.grupos.size(); ++g) {
                    chaves[g] = chave(g, linha);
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
            anterior = linha;
        }
        fechaGrupos(0, anterior);
        m_atual = anterior;
        if (m_d.sumario)
            imprime(*m_d.sumario, TipoBanda::Sumario, anterior, {});
        fechaPagina();
        return m_doc;
    }

private:
    QVariant chave(int g, const LinhaRel& linha) const
    {
        const Grupo& grupo = m_d.grupos.at(g);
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
                for (int i = 0; i < sd.dados->contagem(); ++i) {
                    Contexto cd(TipoBanda::SubDetalhe, LinhaRel(sd.dados, i), mestre, m_pagina, &m_vars, &m_p);
                    if (sd.pertence(cm, cd))
                        linhas.append(i);
                }
            } else if (!sd.campoDetalhe.isEmpty()) {
                linhas = m_indices.at(s).value(mestre.texto(sd.campoMestre));
            } else {
                for (int i = 0; i < sd.dados->contagem(); ++i)
                    linhas.append(i);
            }
        }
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

    void novaPagina()
    {
        if (m_paginaAberta)
            fechaPagina();
        m_doc.paginas.append(PaginaDoc{});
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
        m_inicioCorpo = m_y;
    }

    void fechaPagina()
    {
        if (!m_paginaAberta)
            return;
        if (m_d.rodapePagina) {
            m_y = m_tamanho.height() - m_d.pagina.margemInferior - m_d.rodapePagina->altura;
            coloca(*m_d.rodapePagina, TipoBanda::RodapePagina, m_atual, {});
        }
        m_paginaAberta = false;
    }

    // Uma banda do corpo: o gancho primeiro; depois, se não cabe, página nova (uma banda nunca se divide;
    // a que não cabe nem numa página vazia sai assim mesmo, cortada no papel).
    void imprime(const Banda& b, TipoBanda tipo, const LinhaRel& linha, const LinhaRel& mestre)
    {
        if (!m_paginaAberta)
            novaPagina();
        Contexto c(tipo, linha, mestre, m_pagina, &m_vars, &m_p);
        if (b.antesImprimir)
            b.antesImprimir(c);
        if (!c.imprime)
            return;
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

    void poe(const Banda& b, const Contexto& c)
    {
        PaginaDoc& pg = m_doc.paginas.last();
        const double x0 = m_d.pagina.margemEsquerda;
        for (const Elemento& e : b.elementos) {
            const bool oculto = c.ocultos().value(e.nome, !e.visivel);
            if (oculto)
                continue;
            Item it;
            it.nome = e.nome;
            it.banda = c.banda();
            it.fonte = e.fonte;
            it.alinhamento = e.alinhamento;
            it.corta = e.corta;
            it.espessura = e.espessura;
            it.preenchido = e.preenchido;
            it.ret = QRectF(x0 + e.x, m_y + e.y, e.largura, e.altura);
            switch (e.tipo) {
            case Elemento::Tipo::Texto:
                it.tipo = Item::Tipo::Texto;
                if (c.textos().contains(e.nome))
                    it.texto = c.textos().value(e.nome);
                else
                    it.texto = e.conteudo ? e.conteudo(c) : e.texto;
                if (it.texto.isEmpty())
                    continue;
                if (e.altura <= 0)
                    it.ret.setHeight(AlturaLinha(e.fonte));
                break;
            case Elemento::Tipo::Linha:
                it.tipo = Item::Tipo::Linha;
                break;
            case Elemento::Tipo::Retangulo:
                it.tipo = Item::Tipo::Retangulo;
                break;
            case Elemento::Tipo::Imagem:
                it.tipo = Item::Tipo::Imagem;
                it.imagem = c.imagens().contains(e.nome)
                                ? c.imagens().value(e.nome)
                                : (e.imagemCalculada ? e.imagemCalculada(c) : e.imagem);
                if (it.imagem.isNull())
                    continue;
                break;
            case Elemento::Tipo::Barras:
                it.tipo = Item::Tipo::Barras;
                it.modulos = c.barras().contains(e.nome)
                                 ? c.barras().value(e.nome)
                                 : (e.modulosCalculados ? e.modulosCalculados(c) : e.modulos);
                it.larguraModulo = e.larguraModulo;
                if (it.modulos.isEmpty())
                    continue;
                break;
            }
            pg.itens.append(it);
        }
        m_y += b.altura;
    }

    const Definicao& m_d;
    Parametros m_p;
    mutable QHash<QString, double> m_vars;
    Documento m_doc;
    QSizeF m_tamanho;
    double m_limite = 0;
    double m_y = 0;
    double m_inicioCorpo = 0;
    int m_pagina = 0;
    bool m_paginaAberta = false;
    LinhaRel m_atual;
    QList<bool> m_abertos;
    QList<QHash<QString, QList<int>>> m_indices;
};

} // namespace

Documento Compoe(const Definicao& def, const Parametros& parametros)
{
    return Compositor(def, parametros).compoe();
}

QList<QList<const Item*>> LinhasImpressas(const PaginaDoc& pagina, bool comTracos)
{
    QList<const Item*> itens;
    for (const Item& it : pagina.itens)
        if (it.tipo == Item::Tipo::Texto ||
            (comTracos && it.tipo == Item::Tipo::Linha && it.ret.height() == 0 && it.ret.width() > 0))
            itens.append(&it);
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item* a, const Item* b) { return a->ret.top() < b->ret.top(); });
    QList<QList<const Item*>> linhas;
    double topo = 0, tolerancia = 0;
    for (const Item* it : itens) {
        const double tol = it->ret.height() * 0.4;
        if (linhas.isEmpty() || it->ret.top() - topo > std::min(tolerancia, tol)) {
            linhas.append(QList<const Item*>{});
            topo = it->ret.top();
            tolerancia = tol;
        }
        linhas.last().append(it);
    }
    for (auto& l : linhas)
        std::stable_sort(l.begin(), l.end(), [](const Item* a, const Item* b) { return a->ret.left() < b->ret.left(); });
    return linhas;
}

QStringList Documento::textos(int pagina) const
{
    if (pagina < 0 || pagina >= paginas.size())
        return {};
    QStringList r;
    for (const auto& linha : LinhasImpressas(paginas.at(pagina)))
        for (const Item* it : linha)
            r.append(it->texto);
    return r;
}

QStringList Documento::textosDe(const QString& nome) const
{
    QStringList r;
    for (const PaginaDoc& p : paginas)
        for (const Item& it : p.itens)
            if (it.nome == nome && it.tipo == Item::Tipo::Texto)
                r.append(it.texto);
    return r;
}

} // namespace relatorio
