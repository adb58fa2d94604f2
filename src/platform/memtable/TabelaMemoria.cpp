#include "TabelaMemoria.h"

#include "db/Erros.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace db {

TabelaMemoria::TabelaMemoria(QObject* parent) : Registros(parent) {}

TabelaMemoria::~TabelaMemoria()
{
    // As linhas são vistas sobre os blocos: saem antes deles, sem avisar ninguém (o objeto já está acabando).
    linhasCruas().clear();
    soltaLinhas();
    for (const Bloco& b : m_guardados)
        munmap(b.celulas, b.bytes);
}

TabelaMemoria& TabelaMemoria::campo(const QString& nome, Tipo tipo, int largura)
{
    Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.largura = largura;
    m_declarados.append(c);
    defineCampos(m_declarados);
    return *this;
}

void TabelaMemoria::recria()
{
    fecha();
    defineCampos(m_declarados);
    ativaVazio();
}

void TabelaMemoria::fecha()
{
    // Linhas em blocos: a memória delas volta com os blocos, e a tabela não pede ao alocador que devolva a
    // memória solta (Registros::esvazia), que aqui nem é dela.
    if (m_emBlocos)
        linhasCruas().clear();
    esvazia();
    soltaLinhas();
    m_modelos.clear();
    m_campoDoModelo = -1;
}

void TabelaMemoria::soltaLinhas()
{
    // Os blocos voltam inteiros; os textos que só as células da tabela guardavam voltam ao alocador, e muitos deles
    // só voltam ao sistema se ele devolver a memória solta.
    qint64 textosSoltos = 0;
    for (Bloco& b : m_blocos) {
        for (qsizetype i = 0; i < b.usadas; ++i) {
            const QVariant& v = b.celulas[i];
            if (v.typeId() == QMetaType::QString) {
                const QString& t = *static_cast<const QString*>(v.constData());
                if (t.isDetached())
                    textosSoltos += t.capacity() * qint64(sizeof(QChar));
            }
            b.celulas[i].~QVariant();
        }
        b.usadas = 0;
        // Pelo servidor fica um bloco só, o maior, para a próxima carga.
        if (!DevolvendoMemoriaSolta() && (m_guardados.empty() || m_guardados.front().bytes < b.bytes)) {
            for (const Bloco& g : m_guardados)
                munmap(g.celulas, g.bytes);
            m_guardados.assign(1, b);
        } else {
            munmap(b.celulas, b.bytes);
        }
    }
    m_blocos.clear();
    m_emBlocos = false;
    if (textosSoltos >= 4 * 1024 * 1024)
        DevolveMemoriaSoltaAoSistema();
}

bool TabelaMemoria::novoBloco(qsizetype celulas)
{
    for (auto it = m_guardados.begin(); it != m_guardados.end(); ++it)
        if (it->capacidade >= celulas) {
            m_blocos.push_back(*it);
            m_guardados.erase(it);
            return true;
        }
    // Em páginas comuns: numa máquina virtual que devolve ao hospedeiro a memória livre, as de 2 MB vêm dos blocos
    // livres que ele já tomou e voltam com uma falta nele a cada página, e as comuns vêm da memória que acabou de ser
    // solta. As páginas vêm aos poucos, à frente das linhas (garantePaginas).
    const size_t pagina = 4096;
    const size_t bytes = (size_t(celulas) * sizeof(QVariant) + pagina - 1) / pagina * pagina;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    m_blocos.push_back({static_cast<QVariant*>(p), bytes, qsizetype(bytes / sizeof(QVariant)), 0, 0});
    return true;
}

void TabelaMemoria::garantePaginas(Bloco& b, size_t ate)
{
    // Pedidas juntas, um trecho de cada vez (tocá-las uma a uma custa uma falta por página), e logo antes de as
    // linhas as ocuparem: o sistema as entrega zeradas, e o trecho zerado ainda está no cache do processador quando
    // as células são escritas. Pedidas todas de uma vez, numa carga maior que o cache, a memória seria percorrida
    // duas vezes. Sem MADV_POPULATE_WRITE, as páginas vêm quando tocadas.
    if (ate <= b.comPaginas)
        return;
    const size_t trecho = 256 * 1024;
    const size_t novo = std::min(b.bytes, (ate + trecho - 1) / trecho * trecho);
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<char*>(b.celulas) + b.comPaginas, novo - b.comPaginas, MADV_POPULATE_WRITE);
#endif
    b.comPaginas = novo;
}

void TabelaMemoria::reserva(qsizetype linhas)
{
    if (totalLinhas() > 0 || linhas <= 0)
        return;
    reservaLinhas(linhas);
    m_emBlocos = novoBloco(linhas * celulasPorLinha());
}

void TabelaMemoria::recomeca()
{
    // Vazia primeiro: soltar o filtro e a ordem de uma tabela cheia reordenaria à toa as linhas que vão embora.
    recria();
    limpaFiltro();
    defineOrdem({});
}

void TabelaMemoria::acrescenta(const QVariantList& valores)
{
    const qsizetype n = campos().size();
    QVariant* celulas = celulasNoBloco(n);
    if (!celulas) {
        acrescentaCru(linhaConvertida(valores));
        return;
    }
    for (qsizetype i = 0; i < n; ++i)
        new (celulas + i) QVariant(i < m_declarados.size() && i < valores.size()
                                       ? converte(m_declarados.at(i), valores.at(i))
                                       : QVariant());
    acrescentaDoBloco(celulas, n);
}

QVector<QVariant> TabelaMemoria::linhaConvertida(const QVariantList& valores) const
{
    QVector<QVariant> linha(m_declarados.size());
    for (int i = 0; i < m_declarados.size() && i < valores.size(); ++i)
        linha[i] = converte(m_declarados.at(i), valores.at(i));
    return linha;
}

QVariant TabelaMemoria::valorConvertido(int campo, const QVariant& valor) const
{
    return campo >= 0 && campo < m_declarados.size() ? converte(m_declarados.at(campo), valor) : QVariant();
}

qsizetype TabelaMemoria::celulasPorLinha() const
{
    return m_campoDoModelo >= 0 ? m_campoDoModelo + 1 : campos().size();
}

QVariant* TabelaMemoria::celulasNoBloco(qsizetype n)
{
    if (!m_emBlocos)
        return nullptr;
    if (m_blocos.back().usadas + n > m_blocos.back().capacidade &&
        !novoBloco(std::max(m_blocos.back().capacidade, n)))
        return nullptr;
    Bloco& b = m_blocos.back();
    garantePaginas(b, size_t(b.usadas + n) * sizeof(QVariant));
    return b.celulas + b.usadas;
}

void TabelaMemoria::acrescentaDoBloco(QVariant* celulas, qsizetype n)
{
    // A linha guardada é uma vista das células no bloco (sem dono: o bloco as destrói); quem a muda muda uma
    // cópia dela (edita, grava), e a vista fica como estava.
    m_blocos.back().usadas += n;
    acrescentaCru(QVector<QVariant>(QArrayDataPointer<QVariant>::fromRawData(celulas, n)));
}

void TabelaMemoria::usaModelos(const QList<QVector<QVariant>>& modelos, int campoDoModelo)
{
    if (totalLinhas() > 0)
        throw Erro(QStringLiteral("Os modelos das linhas só mudam com a tabela vazia"));
    if (campoDoModelo < 0 || campoDoModelo >= m_declarados.size())
        throw Erro(QStringLiteral("Campo do modelo inexistente"));
    // Os campos depois do do modelo são lidos do modelo da linha quando ela não os guarda (só uma linha editada os
    // guarda). Cada campo leva a sua cópia da lista (compartilhada: nenhum modelo é copiado).
    QList<Campo> lidos = m_declarados;
    for (int i = campoDoModelo + 1; i < lidos.size(); ++i)
        lidos[i].sobDemanda = [modelos, campoDoModelo, i](const Linha& l) {
            bool ok = false;
            const int m = l.guardado(campoDoModelo).toInt(&ok);
            return ok && m >= 0 && m < modelos.size() ? modelos.at(m).value(i) : QVariant();
        };
    defineCampos(lidos);
    m_modelos = modelos;
    m_campoDoModelo = campoDoModelo;
}

void TabelaMemoria::acrescentaSobre(int modelo, std::span<const QVariant> proprios)
{
    if (m_campoDoModelo < 0 || modelo < 0 || modelo >= m_modelos.size())
        throw Erro(QStringLiteral("Modelo de linha inexistente: ") + QString::number(modelo));
    const qsizetype n = m_campoDoModelo + 1;
    const auto valor = [&](qsizetype i) {
        return i == m_campoDoModelo        ? QVariant(modelo)
               : i < qsizetype(proprios.size()) ? proprios[size_t(i)]
                                              : QVariant();
    };
    QVariant* celulas = celulasNoBloco(n);
    if (!celulas) {
        QVector<QVariant> linha(n);
        for (qsizetype i = 0; i < n; ++i)
            linha[i] = valor(i);
        acrescentaCru(std::move(linha));
        return;
    }
    for (qsizetype i = 0; i < n; ++i)
        new (celulas + i) QVariant(valor(i));
    acrescentaDoBloco(celulas, n);
}

} // namespace db
