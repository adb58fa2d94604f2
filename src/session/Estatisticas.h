#pragma once
// Seletividade dos índices e plano das consultas.
#include <QSqlDatabase>
#include <QString>

// Recalcula a seletividade de todos os índices do banco (SET STATISTICS INDEX), cada um no estado em que as
// tabelas estão agora. ErroBanco quando o banco recusa.
void RecalculaEstatisticas(const QSqlDatabase& banco);

// Plano que o otimizador escolhe para a instrução (preparada, não executada), como o banco o descreve:
// "PLAN (ESTFIC INDEX (ESTFIC_CODIGO_DATA))". Parâmetros '?' ficam sem valor. ErroBanco quando não prepara.
QString PlanoDaConsulta(const QSqlDatabase& banco, const QString& sql);
