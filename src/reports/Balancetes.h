#pragma once
// Linhas dos relatórios de período (balancete mensal, por fornecedor, por centro de custo, por cliente)
// e da ficha de movimento. Sem interface: os lançadores e os testes chamam estas funções; os saldos vêm
// de uma consulta agrupada só (Saldos.h).
#include "Saldos.h"
#include "memtable/TabelaMemoria.h"

#include <functional>

// produtos: PRODUTOS com ID, CODIGO, NOME, CLASSE, UNIDADE, FORNECEDOR, NCM, IMPFISCAL, CUSTO, VALOR, MEDIO,
// REFERENCIA, COR, NUMERO e LOCACAO (PreparaProdutos); cada produto é achado pelo código exato.

using Progresso = std::function<void(qint64 recNo, qint64 contagem)>;

// Balancete mensal: rela com uma linha por produto, ordenada por INDEX (grupo, três brancos, nome).
// grupo: 0 = todos. positivo: sai o produto de saldo atual negativo.
void DeclaraBalancete(db::TabelaMemoria& rela);
void MontaBalancete(db::TabelaMemoria& rela, const db::Registros& produtos, const QDate& inicio, const QDate& fim,
                    int grupo, ValorUsado valor, bool positivo, const Progresso& progresso = {});

// Por fornecedor: os produtos cadastrados com o fornecedor (0 = todos), ordenados por INDEX.
// fornecedores: CODIGO e NOME de FORNECEDOR.
void DeclaraBalFornecedor(db::TabelaMemoria& tab);
void MontaBalFornecedor(db::TabelaMemoria& tab, const db::Registros& produtos, const db::Registros& fornecedores,
                        const QDate& inicio, const QDate& fim, int fornecedor, const Progresso& progresso = {});

// Saídas por centro de custo (nada: todos), um produto por linha, ordenadas pelo grupo do produto e nome.
void DeclaraBalCentro(db::TabelaMemoria& tab);
void MontaBalCentro(db::TabelaMemoria& tab, const QDate& inicio, const QDate& fim, std::optional<int> centro,
                    ValorUsado valor, const Progresso& progresso = {}, const QSqlDatabase& banco = db::Conexao());

// Saídas por cliente: uma linha por movimento do cliente no período, ordenadas por data.
void DeclaraBalCliente(db::TabelaMemoria& tab);
void MontaBalCliente(db::TabelaMemoria& tab, const QDate& inicio, const QDate& fim, std::optional<int> cliente,
                     ValorUsado valor, const QSqlDatabase& banco = db::Conexao());

// Ficha de movimento: as linhas do período na ordem do ID; devolve o saldo de abertura.
void DeclaraFicha(db::TabelaMemoria& tab);
double MontaFicha(db::TabelaMemoria& tab, const QString& codigo, const QDate& inicio, const QDate& fim,
                  const saldos::FiltroFicha& filtro, const QSqlDatabase& banco = db::Conexao());
