#include "TabelaMemoria.h"

namespace db {

TabelaMemoria::TabelaMemoria(QObject* parent) : Registros(parent) {}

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
    esvazia();
    defineCampos(m_declarados);
    ativaVazio();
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
    QVector<QVariant> linha(m_declarados.size());
    for (int i = 0; i < m_declarados.size() && i < valores.size(); ++i)
        linha[i] = converte(m_declarados.at(i), valores.at(i));
    acrescentaCru(std::move(linha));
}

} // namespace db
