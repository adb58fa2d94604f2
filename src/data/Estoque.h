#pragma once
// Saldos e lotes, sempre a partir das linhas de ESTFIC.
//
// As consultas de um produto vão pelo índice de código e data (ESTFIC_CODIGO_DATA) qualquer que seja a
// seletividade guardada dos índices: o filtro de data é escrito "DATA + 0", que nenhum índice serve, e o
// otimizador não tem outro caminho além do índice do código. Com a seletividade antiga (0, a de um índice criado
// na tabela vazia), ele escolheria o índice de datas e leria o período inteiro de todos os produtos.
#include "db/Banco.h"

#include <QDate>
#include <QHash>
#include <QStringList>

// Saldo de todas as linhas do produto: soma das entradas menos soma das saídas (soma nula vale 0).
double SaldoProduto(const QString& codigo, const QSqlDatabase& banco = db::Conexao());

// Primeiro dia das linhas que contam no teste de estoque da saída.
QDate InicioSaldo();

// Saldo das linhas do produto datadas de InicioSaldo() até a data dada.
double SaldoAte(const QString& codigo, const QDate& ate, const QSqlDatabase& banco = db::Conexao());
// O mesmo para vários produtos numa consulta só, pelo código sem os brancos à direita; produto sem linhas não
// aparece.
QHash<QString, double> SaldosAte(const QStringList& codigos, const QDate& ate,
                                 const QSqlDatabase& banco = db::Conexao());
// Textos das consultas de SaldoAte (código, início, fim) e de SaldosAte (n códigos, início, fim),
// para quem lê o seu plano.
QString SqlSaldoAte();
QString SqlSaldosAte(int produtos);

// Linhas sem lote (nulo ou vazio) passam ao lote "0" antes das consultas que agrupam por lote.
void NormalizaLote(const QSqlDatabase& banco = db::Conexao());
