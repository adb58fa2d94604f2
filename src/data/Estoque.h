#pragma once
// Saldos e lotes, sempre a partir das linhas de ESTFIC.
#include "db/Banco.h"

// Saldo de todas as linhas do produto: soma das entradas menos soma das saídas (soma nula vale 0).
double SaldoProduto(const QString& codigo, const QSqlDatabase& banco = db::Conexao());

// Linhas sem lote (nulo ou vazio) passam ao lote "0" antes das consultas que agrupam por lote.
void NormalizaLote(const QSqlDatabase& banco = db::Conexao());
