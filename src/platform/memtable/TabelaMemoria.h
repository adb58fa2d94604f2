#pragma once
// Tabela só em memória, com campos tipados, ordem por campos, localização e filtro.
// Guarda listas de itens e as linhas que alimentam relatórios e etiquetas.
#include "db/Registros.h"

namespace db {

class TabelaMemoria : public Registros
{
    Q_OBJECT
public:
    explicit TabelaMemoria(QObject* parent = nullptr);

    // Declara os campos (texto com largura; um texto mais longo é cortado ao ser guardado).
    TabelaMemoria& campo(const QString& nome, Tipo tipo, int largura = 0);

    // Recria vazia e aberta (os campos declarados ficam).
    void recria();
    // Recria vazia, sem filtro e na ordem de chegada, para uma carga nova.
    void recomeca();
    void fecha() { esvazia(); }

    // Acrescenta uma linha já pronta, na ordem dos campos, sem mexer na linha atual (carga em massa).
    void acrescenta(const QVariantList& valores);

    // Exclui de uma vez as linhas que cumprem a condição.
    void excluiSe(const std::function<bool(const Linha&)>& condicao) { excluiCruSe(condicao); }

private:
    QList<Campo> m_declarados;
};

} // namespace db
