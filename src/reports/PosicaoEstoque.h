#pragma once
// Posição do estoque: o saldo atual de cada produto e lote, com o valor unitário escolhido.
// Sem interface: o lançador TFormImpRap e os testes chamam estas funções.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QHash>

#include <functional>
#include <vector>


#include "Saldos.h" // ValorUsado
enum class FiltroEstoque { Todos = 0, Positivo = 1, Negativo = 2 }; // "Estoque"

// Declara os campos de rela: os de cada lote (ESTOQUE, CUSTO, LOTE), PRODUTO (o lugar do produto entre os
// guardados) e os do produto, que vêm dele (CODIGO, REFERENCIA, NOME, COR, NUMERO, CLASSE, ICMS, NCM, UNIDADE,
// INDEX).
void DeclaraRela(db::TabelaMemoria& rela);

// Os produtos da posição: PRODUTOS inteira, reaberta a cada relatório relendo do banco só o que mudou
// (a ordem não importa: MontaPosicao acha cada produto pelo código).
void PreparaProdutos(db::Dataset& qProd);

// Os produtos como a posição os usa, guardados quando eles são lidos (uma entrada por linha de PRODUTOS): a linha
// de rela de cada um já montada e convertida (o modelo das linhas dos seus lotes), com os textos juntos na memória,
// o seu lugar na ordem alfabética (a chave INDEX: grupo, três brancos, nome) e o código em bytes, para o relatório
// não ler os produtos espalhados na memória, não converter nada e não ordenar os nomes a cada vez. Cada entrada guarda uma cópia da linha do produto,
// que diz sem ler valor algum se a linha ainda é a mesma: só as que mudaram são refeitas.
struct ProdutosPosicao
{
    ProdutosPosicao() = default;
    ProdutosPosicao(const ProdutosPosicao&) = delete; // porCodigo aponta para os bytes de codigos
    ProdutosPosicao& operator=(const ProdutosPosicao&) = delete;

    struct Produto
    {
        QVector<QVariant> linha; // a de PRODUTOS quando a entrada foi feita (compartilhada com ela)
        double valores[3] = {};   // custo, venda e médio (ValorUsado)
        QString classe;
        int posicao = 0; // na ordem alfabética das chaves INDEX (chaves iguais, a mesma posição)
    };
    std::vector<Produto> produtos;
    // A linha de rela de cada produto, convertida, sem o estoque, o valor e o lote: os modelos das linhas de rela
    // (TabelaMemoria::usaModelos), que ficam com ela mesmo quando estas entradas mudam.
    QList<QVector<QVariant>> modelos;
    QByteArray codigos;              // o código de cada produto em UTF-8, sem os brancos à direita, um após o outro
    std::vector<qsizetype> inicios;  // o do produto p vai de inicios[p] a inicios[p + 1]
    QHash<QByteArrayView, int> porCodigo; // o último produto com cada código, como em saldos::IndicePorCodigo
};
// Refaz as entradas de todos os produtos de qProd (convertidas para os campos de rela).
void GuardaProdutos(ProdutosPosicao& guardados, const db::Registros& qProd, const db::TabelaMemoria& rela);

// A consulta agrupada dos saldos: código, entradas, saídas e lote, uma linha por produto e lote.
QString SqlPosicao();

// Recria rela com uma linha por produto e lote, pela consulta agrupada dos saldos, ordenada por INDEX
// (grupo, três brancos, nome). grupo: os seis caracteres escolhidos ("000000" = todos).
// qProd: os produtos (PRODUTOS) já abertos. progresso(recNo, contagem) a cada linha montada. guardados: os
// produtos guardados quando qProd foi lido (GuardaProdutos), aqui refeitos os que mudaram desde então; sem eles,
// tudo é feito a cada vez.
void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso = {},
                  const QSqlDatabase& banco = db::Conexao(), ProdutosPosicao* guardados = nullptr);
