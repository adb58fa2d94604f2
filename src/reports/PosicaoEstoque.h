#pragma once
// Posição do estoque: o saldo atual de cada produto e lote, com o valor unitário escolhido.
// Sem interface: o lançador TFormImpRap e os testes chamam estas funções.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <functional>


#include "Saldos.h" // ValorUsado
enum class FiltroEstoque { Todos = 0, Positivo = 1, Negativo = 2 }; // "Estoque"

// Declara os campos de rela (CODIGO, REFERENCIA, NOME, COR, NUMERO, ESTOQUE, CUSTO, CLASSE, ICMS, NCM,
// UNIDADE, LOTE, INDEX).
void DeclaraRela(db::TabelaMemoria& rela);

// Os produtos da posição: PRODUTOS inteira, reaberta a cada relatório relendo do banco só o que mudou
// (a ordem não importa: MontaPosicao acha cada produto pelo código).
void PreparaProdutos(db::Dataset& qProd);

// A consulta agrupada dos saldos: código, entradas, saídas e lote, uma linha por produto e lote.
QString SqlPosicao();

// Recria rela com uma linha por produto e lote, pela consulta agrupada dos saldos, ordenada por INDEX
// (grupo, três brancos, nome). grupo: os seis caracteres escolhidos ("000000" = todos).
// qProd: os produtos (PRODUTOS) já abertos. progresso(recNo, contagem) a cada linha dos saldos.
void MontaPosicao(db::TabelaMemoria& rela, const db::Registros& qProd, const QString& grupo, ValorUsado valor,
                  FiltroEstoque filtro, const std::function<void(qint64, qint64)>& progresso = {},
                  const QSqlDatabase& banco = db::Conexao());
