#pragma once
// Posição do estoque: o saldo atual de cada produto e lote, com o valor unitário escolhido.
// Sem interface: o lançador TFormImpRap e os testes chamam estas funções.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <functional>
#include <vector>


#include "Saldos.h" // ValorUsado
enum class FiltroEstoque { Todos = 0, Positivo = 1, Negativo = 2 }; // "Estoque"

// Declara os campos de rela (CODIGO, REFERENCIA, NOME, COR, NUMERO, ESTOQUE, CUSTO, CLASSE, ICMS, NCM,
// UNIDADE, LOTE, INDEX).
void DeclaraRela(db::TabelaMemoria& rela);

// Os produtos da posição: PRODUTOS inteira, reaberta a cada relatório relendo do banco só o que mudou
// (a ordem não importa: MontaPosicao acha cada produto pelo código).
void PreparaProdutos(db::Dataset& qProd);

// A ordem alfabética dos produtos na posição (a chave INDEX: grupo, três brancos, nome), uma entrada por linha de
// PRODUTOS: feita quando os produtos são lidos e guardada com eles, para o relatório não ordenar os nomes a cada vez.
struct OrdemProdutos
{
    struct Produto
    {
        QString classe, nome; // como estavam na linha quando a ordem foi feita
        QString indice;       // a chave INDEX, já convertida para a tabela
        int posicao = 0;      // na ordem alfabética das chaves (chaves iguais, a mesma posição)
    };
    std::vector<Produto> produtos;
};
// Refaz a ordem de todos os produtos de qProd (a chave convertida como o campo INDEX de rela a guarda).
void OrdenaProdutos(OrdemProdutos& ordem, const db::Registros& qProd, const db::TabelaMemoria& rela);

// A consulta agrupada dos saldos: código, entradas, saídas e lote, uma linha por produto e lote.
QString SqlPosicao();

// Recria rela com uma linha por produto e lote, pela consulta agrupada dos saldos, ordenada por INDEX
// (grupo, três brancos, nome). grupo: os seis caracteres escolhidos ("000000" = todos).
// qProd: os produtos (PRODUTOS) já abertos. progresso(recNo, contagem) a cada linha montada. ordemProdutos: a
// ordem feita quando qProd foi lido (OrdenaProdutos), refeita aqui quando não confere com os produtos; sem ela, a
// ordem é feita a cada vez.
void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso = {},
                  const QSqlDatabase& banco = db::Conexao(), OrdemProdutos* ordemProdutos = nullptr);
