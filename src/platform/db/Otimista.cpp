/*
 * Writes a row change only where each checked column still holds the value the screen read, and
 * turns a refused change into a RegistroMudou with a Portuguese sentence. AlteraComoLido builds
 * one UPDATE that carries both the new values and the read ones. When it touches no row, it
 * rereads the row in the same transaction and throws what ConflitoDe builds from it. ConflitoDe
 * compares the read values with the current row to pick the changed columns, and
 * TextoRegistroMudou words them with the screen captions.
 */
#include "Otimista.h"

#include "Conversao.h"
#include "Transacao.h"

#include <QSqlRecord>

namespace db {

namespace {

// Two nulls count as equal whatever their types, and a null never equals a non-null; otherwise
// QVariant equality decides.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// Joins with commas and " e " before the last item, so ["A","B","C"] gives "A, B e C". One item
// comes back alone, and an empty list gives an empty string through value(0).
QString lista(const QStringList& partes)
{
    if (partes.size() < 2)
        return partes.value(0);
    return QStringList(partes.mid(0, partes.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           partes.last();
}

// "ele tem "33"", "Venda está vazio"...: o que o campo tem agora.
QString estado(const QString& quem, const std::optional<QString>& agora)
{
    // No text means a secret field, so the value is hidden; text that is only blanks counts as
    // empty.
    if (!agora)
        return quem + QStringLiteral(" tem outro valor (não mostrado)");
    if (agora->trimmed().isEmpty())
        return quem + QStringLiteral(" está vazio");
    return quem + QStringLiteral(" tem \"") + *agora + QLatin1Char('"');
}

} // namespace

QString TextoRegistroMudou(const QList<CampoMudado>& campos)
{
    // An empty list is how ConflitoDe reports a deleted row.
    if (campos.isEmpty())
        return QStringLiteral("Outra estação excluiu este registro enquanto a alteração era feita aqui.\r"
                              "Nada foi gravado. A tela mostra os registros como estão agora.");
    QString frase;
    if (campos.size() == 1) {
        frase = QStringLiteral("Outra estação (ou um lançamento) mudou o campo ") + campos.first().legenda +
                QStringLiteral(" enquanto a alteração era feita aqui; agora ") +
                estado(QStringLiteral("ele"), campos.first().agora) + QLatin1Char('.');
    } else {
        QStringList nomes, estados;
        for (const CampoMudado& c : campos) {
            nomes.append(c.legenda);
            estados.append(estado(c.legenda, c.agora));
        }
        frase = QStringLiteral("Outra estação (ou um lançamento) mudou os campos ") + lista(nomes) +
                QStringLiteral(" enquanto a alteração era feita aqui; agora ") + lista(estados) + QLatin1Char('.');
    }
    return frase + QStringLiteral("\rNada foi gravado. A tela mostra o registro como está agora: confira e, se for "
                                  "o caso, faça a alteração de novo.");
}

RegistroMudou ConflitoDe(const QList<Mudanca>& mudancas, const std::optional<QHash<QString, QVariant>>& agora,
                         const Legendas& legendas)
{
    // No current row means it was deleted: excluido is true, with no columns and an empty row.
    if (!agora)
        return RegistroMudou(TextoRegistroMudou({}), true, {}, {});
    // Only checked changes whose read value differs from the current one, looked up by uppercase
    // column because AlteraComoLido stores the row's keys in uppercase.
    QList<const Mudanca*> mudadas;
    for (const Mudanca& m : mudancas)
        if (m.confere && !mesmoValor(m.lido, agora->value(m.coluna.toUpper())))
            mudadas.append(&m);
    // O banco achou diferença que a comparação daqui não vê (um tipo que ele compara de outro jeito): todos os
    // campos da gravação, como estão agora.
    if (mudadas.isEmpty())
        for (const Mudanca& m : mudancas)
            if (m.confere)
                mudadas.append(&m);
    QList<CampoMudado> campos;
    QStringList colunas;
    // The caption falls back to the column name. A secret field leaves the optional empty so the
    // sentence hides it, and a null becomes an empty string, which reads as "está vazio".
    for (const Mudanca* m : std::as_const(mudadas)) {
        const QString coluna = m->coluna.toUpper();
        const QString legenda = legendas.value(coluna);
        const QVariant valor = agora->value(coluna);
        std::optional<QString> texto;
        if (!m->sigiloso)
            texto = valor.isNull() ? QString() : m->mostra ? m->mostra(valor) : TextoPadrao(valor);
        campos.append({legenda.isEmpty() ? coluna : legenda, texto});
        colunas.append(coluna);
    }
    return RegistroMudou(TextoRegistroMudou(campos), false, colunas, *agora);
}

int AlteraComoLido(const QSqlDatabase& banco, const QString& tabela, const QString& onde, const QVariantList& chave,
                   const QList<Mudanca>& mudancas, const Legendas& legendas)
{
    // With no changes nothing goes to the database.
    if (mudancas.isEmpty())
        return 0;
    // Tabela, colunas e condição são constantes do programa; os valores vão por parâmetro.
    QStringList sets, condicoes;
    QVariantList valores;
    // Parameter order must match the placeholders: SET values, then the key, then the read values.
    // For example, NOME (checked) and FOTO (unchecked) with "ID = ?" give "SET NOME = ?, FOTO = ?
    // WHERE ID = ? AND NOME IS NOT DISTINCT FROM ?" with novoNome, novaFoto, id, lidoNome.
    for (const Mudanca& m : mudancas) {
        sets.append(m.coluna + QStringLiteral(" = ?"));
        valores.append(m.novo);
    }
    if (!onde.isEmpty()) {
        condicoes.append(onde);
        valores.append(chave);
    }
    for (const Mudanca& m : mudancas) {
        if (!m.confere)
            continue;
        // IS NOT DISTINCT FROM lets a read null match a null still in the database, which "="
        // would not.
        condicoes.append(m.coluna + QStringLiteral(" IS NOT DISTINCT FROM ?"));
        valores.append(m.lido);
    }
    const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // Same condition and key as the UPDATE; with no condition it reads the single row of the
    // table.
    const QString leitura = QStringLiteral("SELECT FIRST 1 * FROM ") + tabela +
                            (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde);
    int afetadas = 0;
    auto trabalho = [&] {
        // Zero rows means either the key no longer exists or some checked column changed; the
        // reread below tells which.
        afetadas = Executa(banco, sql, valores).numRowsAffected();
        if (afetadas > 0)
            return;
        // Lida na mesma transação: o que o banco tinha quando recusou.
        QSqlQuery q = Executa(banco, leitura, chave);
        std::optional<QHash<QString, QVariant>> agora;
        if (ProximaLinha(q)) {
            agora.emplace();
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                agora->insert(r.fieldName(i).toUpper(), q.value(i).isNull() ? QVariant() : q.value(i));
        }
        // The query is released before the throw leaves the transaction work.
        q.finish();
        throw ConflitoDe(mudancas, agora, legendas);
    };
    // Inside the caller's transaction it joins that transaction, so the reread sees what the
    // refused UPDATE saw.
    if (EmTransacao(banco))
        trabalho();
    else
        Transacao::Executa([&](Transacao&) { trabalho(); }, banco);
    return afetadas;
}

} // namespace db
