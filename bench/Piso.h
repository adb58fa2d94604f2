#pragma once
// O piso dos relatórios: a instrução pelo cliente do banco, sem nada do programa entre os dois. Roda na conexão
// dada (no mesmo processo, embutido ou pelo servidor), busca todas as linhas, lê cada valor e não guarda nada.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace bench {

struct Instrucao
{
    QString sql;
    QVariantList parametros; // QDate, int, qint64, double ou QString, na ordem dos '?'
};

// Linhas buscadas; db::ErroBanco quando o banco recusa.
qint64 LeTudoPeloCliente(const QSqlDatabase& banco, const Instrucao& instrucao);

} // namespace bench
