#pragma once
// Leitura de uma consulta longa direto pelo cliente do banco, na conexão do driver do Qt: os valores de cada linha
// ficam onde o cliente os deixa (textos como os bytes UTF-8 do banco, números como double), sem o QVariant e o
// QString que o driver monta para cada valor de cada linha. Para os laços que varrem dezenas de milhares de linhas
// e guardam pouco de cada uma (os saldos agrupados da posição do estoque).
//
// A consulta roda numa transação só de leitura dela (um instantâneo, como a do driver numa consulta avulsa), fora de
// qualquer Transacao da conexão. Os erros são os de db::Executa e db::ProximaLinha: ErroBanco com o texto em
// português, e a conexão perdida fecha a conexão, que a próxima instrução reabre.
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

#include <ibase.h>

#include <memory>
#include <vector>

class LeituraDireta
{
public:
    // Prepara e executa a consulta (sem parâmetros: nenhum valor entra no texto dela). As colunas são textos
    // (CHAR, VARCHAR) ou números (inteiros, NUMERIC, DOUBLE), lidos como double; outro tipo é erro do programa.
    LeituraDireta(const QSqlDatabase& banco, const QString& sql);
    ~LeituraDireta();
    LeituraDireta(const LeituraDireta&) = delete;
    LeituraDireta& operator=(const LeituraDireta&) = delete;

    // A próxima linha: falso depois da última. Uma busca que falha lança ErroBanco, como db::ProximaLinha.
    bool proxima();

    int colunas() const { return int(m_colunas.size()); }
    bool nulo(int coluna) const { return m_nulos[size_t(coluna)] < 0; }
    // Os bytes de um texto da linha atual (vazio no nulo), válidos até a próxima linha.
    QByteArrayView bytes(int coluna) const;
    QString texto(int coluna) const { return QString::fromUtf8(bytes(coluna)); } // nulo: texto vazio
    double real(int coluna) const;                                               // nulo: 0

private:
    struct Coluna
    {
        bool texto = false;
        size_t posicao = 0; // em m_dados
    };
    void abre(const QString& sql);
    void solta() noexcept;
    [[noreturn]] void falha(const ISC_STATUS* status);

    QSqlDatabase m_banco;
    isc_tr_handle m_transacao = 0;
    isc_stmt_handle m_comando = 0;
    std::unique_ptr<char[]> m_descritor;
    std::vector<Coluna> m_colunas;
    std::vector<short> m_nulos;
    std::vector<double> m_dados; // double: o alinhamento de todo valor
    bool m_fim = false;
};
