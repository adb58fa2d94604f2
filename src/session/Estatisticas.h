#pragma once
// Plano das consultas (o recálculo da seletividade dos índices está em Esquema).
#include <QSqlDatabase>
#include <QString>

#include <ibase.h>

// Plano que o otimizador escolhe para a instrução (preparada, não executada), como o banco o descreve:
// "PLAN (ESTFIC INDEX (ESTFIC_CODIGO_DATA))". Parâmetros '?' ficam sem valor. ErroBanco quando não prepara.
QString PlanoDaConsulta(const QSqlDatabase& banco, const QString& sql);

// A conexão do cliente do banco por trás da conexão dada; ErroBanco quando não está aberta.
isc_db_handle ConexaoDoCliente(const QSqlDatabase& banco);
// O texto de um vetor de status do cliente do banco, as mensagens separadas por um branco.
QString TextoDoStatus(const ISC_STATUS* status);
