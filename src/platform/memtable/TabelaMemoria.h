#pragma once
// Tabela só em memória, com campos tipados, ordem por campos, localização e filtro.
// Guarda listas de itens e as linhas que alimentam relatórios e etiquetas.
#include "db/Registros.h"

#include <span>
#include <vector>

namespace db {

class TabelaMemoria : public Registros
{
    Q_OBJECT
public:
    explicit TabelaMemoria(QObject* parent = nullptr);
    ~TabelaMemoria() override;

    // Declara os campos (texto com largura; um texto mais longo é cortado ao ser guardado).
    TabelaMemoria& campo(const QString& nome, Tipo tipo, int largura = 0);

    // Recria vazia e aberta (os campos declarados ficam).
    void recria();
    // Recria vazia, sem filtro e na ordem de chegada, para uma carga nova.
    void recomeca();
    void fecha();

    // Acrescenta uma linha já pronta, na ordem dos campos, sem mexer na linha atual (carga em massa).
    void acrescenta(const QVariantList& valores);
    // A linha como será guardada (convertida campo a campo), como os modelos de usaModelos; um valor trocado nela
    // vem de valorConvertido.
    QVector<QVariant> linhaConvertida(const QVariantList& valores) const;
    QVariant valorConvertido(int campo, const QVariant& valor) const;
    // Linhas sobre modelos, para muitas linhas que repetem quase tudo de poucas (os lotes de um produto): cada linha
    // guarda só os campos declarados antes de campoDoModelo e, nele, o número do seu modelo (o lugar em modelos); os
    // campos depois dele vêm do modelo (uma linha convertida, na ordem dos campos), e nada dele é copiado para as
    // linhas. Numa tabela vazia; os modelos valem até ela se esvaziar (recria, recomeca, fecha) e ficam com ela
    // enquanto isso, mesmo que quem os deu os mude ou os solte. Uma linha editada guarda os campos mudados; os outros
    // continuam vindo do modelo.
    void usaModelos(const QList<QVector<QVariant>>& modelos, int campoDoModelo);
    // Uma linha sobre o modelo (erro quando ele não existe), com os valores dos campos antes do campo do modelo, já
    // convertidos (valorConvertido), sem mexer na linha atual.
    void acrescentaSobre(int modelo, std::span<const QVariant> proprios);
    // Lugar para tantas linhas, antes de uma carga grande numa tabela vazia: as células das linhas acrescentadas
    // daqui até ela se esvaziar ficam em blocos grandes de memória, pedidos de uma vez ao sistema e devolvidos
    // inteiros quando ela se esvazia (sem o alocador ter de procurar, página a página, a memória solta por dezenas
    // de milhares de linhas). Pelo servidor (DevolveMemoriaSolta(false)) os blocos ficam para a próxima carga.
    void reserva(qsizetype linhas);

    // Exclui de uma vez as linhas que cumprem a condição.
    void excluiSe(const std::function<bool(const Linha&)>& condicao) { excluiCruSe(condicao); }

private:
    struct Bloco
    {
        QVariant* celulas = nullptr;
        size_t bytes = 0;
        qsizetype capacidade = 0; // em células
        qsizetype usadas = 0;
        size_t comPaginas = 0; // os primeiros bytes, já com as páginas
    };
    void soltaLinhas();
    bool novoBloco(qsizetype celulas);
    void garantePaginas(Bloco& b, size_t ate); // os bytes de b até ate já com as páginas
    qsizetype celulasPorLinha() const; // as guardadas em cada linha
    QVariant* celulasNoBloco(qsizetype n); // lugar para uma linha de n células no bloco atual (nulo fora dos blocos)
    void acrescentaDoBloco(QVariant* celulas, qsizetype n);

    QList<Campo> m_declarados;
    std::vector<Bloco> m_blocos;  // os da carga atual; o último recebe as próximas linhas
    std::vector<Bloco> m_guardados; // um vazio, para a próxima carga (pelo servidor)
    bool m_emBlocos = false;
    QList<QVector<QVariant>> m_modelos; // os de usaModelos, até a tabela se esvaziar
    int m_campoDoModelo = -1;
};

} // namespace db
