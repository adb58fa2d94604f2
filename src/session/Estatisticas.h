#pragma once
// Plano das consultas (o recálculo da seletividade dos índices está em Esquema).
#include <QSqlDatabase>
#include <QString>

// Plano que o otimizador escolhe para a instrução (preparada, não executada), como o banco o descreve:
// "PLAN (ESTFIC INDEX (ESTFIC_CODIGO_DATA))". Parâmetros '?' ficam sem valor. ErroBanco quando não prepara.
QString PlanoDaConsulta(const QSqlDatabase& banco, const QString& sql);
