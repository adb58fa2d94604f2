#include "Dataset.h"

#include "Otimista.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <optional>

namespace db {

Dataset::Dataset(QObject* parent) : Registros(parent), m_conexao(NomeConexaoPadrao()) {}

Dataset::Dataset(QSqlDatabase banco, QObject* parent) : Registros(parent), m_conexao(banco.connectionName()) {}

void Dataset::defineTabela(const QString& tabela, const QString& chave)
{
    m_tabela = tabela.toUpper();
    m_chave = chave.toUpper();
    if (m_sql.isEmpty())
        m_sql = QStringLiteral("SELECT * FROM ") + m_tabela;
}

void Dataset::defineSql(const QString& sql, const QVariantList& parametros)
{
    m_sql = sql;
    m_parametros = parametros;
}

namespace {
Tipo tipoDe(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Tipo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return Tipo::Real;
    case QMetaType::QDate:
        return Tipo::Data;
    case QMetaType::QDateTime:
        return Tipo::DataHora;
    case QMetaType::QByteArray:
        return Tipo::Blob;
    default:
        return Tipo::Texto;
    }
}
} // namespace

void Dataset::abre()
{
    if (ativo())
        return;
    if (incremental()) {
        abreIncremental();
        return;
    }
    if (m_sql.isEmpty())
        throw Erro(QStringLiteral("Consulta sem texto"));
    QSqlQuery q = Executa(banco(), m_sql, m_parametros);
    const QSqlRecord rec = q.record();
    QList<Campo> campos;
    for (int i = 0; i < rec.count(); ++i) {
        Campo c;
        c.nome = rec.fieldName(i).toUpper();
        c.tipo = tipoDe(rec.field(i));
        if (c.tipo == Tipo::Texto && !m_tabela.isEmpty())
            c.largura = LarguraColuna(banco(), m_tabela, c.nome);
        campos.append(c);
    }
    QList<QVector<QVariant>> linhas;
    while (ProximaLinha(q)) {
        QVector<QVariant> l(campos.size());
        for (int i = 0; i < campos.size(); ++i) {
            QVariant v = q.value(i);
            // Colunas CHAR do banco vêm com brancos à direita; o texto guardado é o mesmo.
            if (v.isNull())
                v = QVariant();
            l[i] = v;
        }
        linhas.append(std::move(l));
    }
    q.finish();
    defineCampos(campos);
    carrega(std::move(linhas));
}

void Dataset::fecha()
{
    if (!ativo())
        return;
    if (incremental())
        m_guardadas = std::move(linhasCruas());
    esvazia();
}

void Dataset::defineReleituraIncremental(bool sim)
{
    m_incremental = sim;
    m_origem.clear();
    m_guardadas.clear();
}

bool Dataset::incremental() const
{
    return m_incremental && !m_tabela.isEmpty() && !m_chave.isEmpty() &&
           m_sql == QStringLiteral("SELECT * FROM ") + m_tabela && m_parametros.isEmpty();
}

void Dataset::leColunasDaTabela()
{
    m_camposTabela.clear();
    m_colunasLidas.clear();
    QSqlQuery q = Executa(banco(),
                          QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE "
                                         "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                         "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                         "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
                          {m_tabela});
    while (ProximaLinha(q)) {
        Campo c;
        c.nome = q.value(0).toString();
        constexpr int kBlob = 261;
        if (q.value(1).toInt() == kBlob) {
            c.tipo = q.value(2).toInt() == 1 ? Tipo::Texto : Tipo::Blob;
            // Só a linha pedida, pela chave; uma linha ainda não gravada não tem blob no banco.
            const QString sql = QStringLiteral("SELECT \"") + c.nome + QStringLiteral("\" FROM ") + m_tabela +
                                QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?");
            const QString chave = m_chave;
            c.sobDemanda = [this, sql, chave](const Linha& l) {
                const QVariant id = l[chave];
                return id.isNull() ? QVariant() : ValorUnico(banco(), sql, {id});
            };
        } else {
            m_colunasLidas.append(m_camposTabela.size());
        }
        m_camposTabela.append(c);
    }
}

int Dataset::chaveDaTabela() const
{
    for (int i = 0; i < m_camposTabela.size(); ++i)
        if (m_camposTabela.at(i).nome == m_chave)
            return i;
    return -1;
}

QString Dataset::listaColunas() const
{
    QStringList nomes;
    for (int i : m_colunasLidas)
        nomes.append(QLatin1Char('"') + m_camposTabela.at(i).nome + QLatin1Char('"'));
    return nomes.join(QLatin1Char(','));
}

void Dataset::leLinhas(QSqlQuery& q, const std::function<void(qint64 id, QVector<QVariant>)>& linha)
{
    const int chave = chaveDaTabela();
    const int n = m_colunasLidas.size();
    while (ProximaLinha(q)) {
        QVector<QVariant> l(m_camposTabela.size()); // blobs inválidos: ainda não lidos
        for (int k = 0; k < n; ++k) {
            const QVariant v = q.value(k);
            l[m_colunasLidas.at(k)] = v.isNull() ? QVariant() : v;
        }
        const qint64 id = chave >= 0 ? l.at(chave).toLongLong() : 0;
        linha(id, std::move(l));
    }
}

// Toda transação cuja gravação a leitura que começa agora ainda não vê tem número igual ou maior que o limite
// (a mais antiga que alguma transação ativa ainda não vê, MON$OLDEST_SNAPSHOT; também quando a leitura é feita
// dentro de uma transação da própria conexão). As linhas com versão (o número da transação que as gravou) abaixo
// dele já estão nesta leitura e não mudam sem ganhar versão nova.
void Dataset::abreIncremental()
{
    const QString origem = banco().connectionName() + QLatin1Char('|') + banco().databaseName();
    if (m_origem != origem || m_camposTabela.isEmpty()) {
        m_guardadas.clear();
        leColunasDaTabela();
        for (Campo& c : m_camposTabela)
            if (c.tipo == Tipo::Texto)
                c.largura = LarguraColuna(banco(), m_tabela, c.nome);
        m_origem.clear();
    }
    const qint64 limite =
        ValorUnico(banco(), QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong();
    const QString colunas = QStringLiteral("SELECT ") + listaColunas() + QStringLiteral(" FROM ") + m_tabela;
    QList<QVector<QVariant>> linhas;
    bool tudo = m_origem.isEmpty();
    if (!tudo) {
        // As linhas gravadas desde a leitura anterior; as outras continuam como estavam, na mesma ordem.
        QHash<qint64, QVector<QVariant>> novas;
        QList<qint64> ordemNovas;
        QSqlQuery q = Executa(banco(), colunas + QStringLiteral(" WHERE RDB$RECORD_VERSION >= ?"), {m_limite});
        leLinhas(q, [&](qint64 id, QVector<QVariant> l) {
            ordemNovas.append(id);
            novas.insert(id, std::move(l));
        });
        q.finish();
        const int antigas = ValorUnico(banco(),
                                       QStringLiteral("SELECT COUNT(*) FROM ") + m_tabela +
                                           QStringLiteral(" WHERE RDB$RECORD_VERSION < ?"),
                                       {m_limite})
                                .toInt();
        const int chave = chaveDaTabela();
        int ficaram = 0;
        linhas.reserve(m_guardadas.size() + novas.size());
        for (QVector<QVariant>& l : m_guardadas) {
            const QVariant id = l.value(chave);
            if (id.isNull())
                continue; // nunca gravada
            const auto nova = novas.find(id.toLongLong());
            if (nova != novas.end()) {
                linhas.append(std::move(nova.value()));
                novas.erase(nova);
            } else {
                linhas.append(std::move(l));
                ++ficaram;
            }
        }
        // Linhas novas no fim, pela chave (a ordem em que entraram).
        std::sort(ordemNovas.begin(), ordemNovas.end());
        for (qint64 id : std::as_const(ordemNovas)) {
            const auto nova = novas.find(id);
            if (nova != novas.end())
                linhas.append(std::move(nova.value()));
        }
        // Linha guardada que não está mais entre as antigas do banco: excluída (ou gravada entre as duas
        // leituras). Então tudo de novo.
        tudo = ficaram != antigas;
    }
    if (tudo) {
        linhas.clear();
        QSqlQuery q = Executa(banco(), colunas);
        leLinhas(q, [&](qint64, QVector<QVariant> l) { linhas.append(std::move(l)); });
    }
    m_guardadas.clear();
    m_origem = origem;
    m_limite = limite;
    defineCampos(m_camposTabela);
    carrega(std::move(linhas));
}

void Dataset::reabre()
{
    fecha();
    abre();
}

void Dataset::exigeTabela() const
{
    if (m_tabela.isEmpty())
        throw Erro(QStringLiteral("Consulta somente de leitura"));
}

int Dataset::indiceChave() const { return m_chave.isEmpty() ? -1 : indiceCampo(m_chave); }

QList<TextoGravado> Dataset::textosGravados(const QVector<QVariant>* original, const QVector<QVariant>& linha) const
{
    QList<TextoGravado> textos;
    for (int i = 0; i < campos().size() && i < linha.size(); ++i) {
        const Campo& c = campos().at(i);
        if (c.calculo || c.tipo != Tipo::Texto || linha.at(i).isNull() ||
            (original && original->value(i).isNull() == linha.at(i).isNull() && original->value(i) == linha.at(i)))
            continue;
        textos.append({c.nome, linha.at(i).toString()});
    }
    return textos;
}

void Dataset::persisteInsercao(QVector<QVariant>& linha)
{
    exigeTabela();
    // Uma recusa do banco (campo vazio, repetido, longo demais) sobe com a frase que nomeia o campo pela legenda.
    TraduzRecusas(legendas(), [&] { gravaInsercao(linha); }, textosGravados(nullptr, linha));
}

void Dataset::gravaInsercao(QVector<QVariant>& linha)
{
    QStringList colunas, marcas;
    QVariantList valores;
    for (int i = 0; i < campos().size() && i < linha.size(); ++i) {
        if (campos().at(i).calculo || linha.at(i).isNull())
            continue;
        colunas.append(campos().at(i).nome);
        marcas.append(QStringLiteral("?"));
        valores.append(linha.at(i));
    }
    const int chave = indiceChave();
    const bool chaveDoBanco = chave >= 0 && linha.value(chave).isNull();
    QString sql;
    if (colunas.isEmpty())
        sql = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" DEFAULT VALUES");
    else
        sql = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + colunas.join(QLatin1Char(',')) +
              QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    if (chaveDoBanco) {
        // O banco preenche a chave (identidade); ela volta para a linha em memória. O driver só confirma uma
        // instrução que devolve linhas ao descartá-la, sem dizer se conseguiu: fora de uma transação, esta
        // ganha a sua, confirmada aqui.
        std::optional<Transacao> propria;
        if (!EmTransacao(banco()))
            propria.emplace(banco());
        QVariant id;
        {
            QSqlQuery q = Executa(banco(), sql + QStringLiteral(" RETURNING ") + m_chave, valores);
            if (ProximaLinha(q))
                id = q.value(0);
        }
        if (propria)
            propria->confirma();
        linha[chave] = id;
    } else if (chave >= 0) {
        // A chave veio do gerador antes da gravação: achada pela conexão reaberta, a linha foi gravada.
        const QVariant id = linha.value(chave);
        gravaPelaChave([&] { return Executa(banco(), sql, valores).numRowsAffected(); },
                       [&](const QSqlDatabase& b) { return existeChave(b, id); });
    } else {
        Executa(banco(), sql, valores);
    }
}

void Dataset::persisteAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha)
{
    m_afetadas = -1;
    exigeTabela();
    TraduzRecusas(legendas(), [&] { gravaAlteracao(original, linha); }, textosGravados(&original, linha));
}

void Dataset::gravaAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha)
{
    // Só os campos mudados, e só onde ainda têm o valor lido: o que outra estação gravou depois não é desfeito.
    QList<Mudanca> mudancas;
    for (int i = 0; i < campos().size() && i < linha.size(); ++i) {
        const Campo& c = campos().at(i);
        if (c.calculo)
            continue;
        const QVariant antes = original.value(i), depois = linha.at(i);
        if (antes.isNull() == depois.isNull() && antes == depois)
            continue;
        // Um blob lido só quando pedido, que não foi: não se sabe o que a tela leu, e ele vai sem conferência.
        Mudanca m{c.nome, antes, depois, mostra(c.nome), sigiloso(c.nome), !(c.sobDemanda && !antes.isValid())};
        mudancas.append(m);
    }
    if (mudancas.isEmpty())
        return;
    const int chave = indiceChave();
    QString onde;
    QVariantList valoresChave;
    if (!m_chave.isEmpty()) {
        if (chave < 0 || original.value(chave).isNull())
            throw Erro(QStringLiteral("Registro sem chave não pode ser alterado"));
        onde = m_chave + QStringLiteral(" = ?");
        valoresChave.append(original.value(chave));
    }
    m_afetadas = gravaPelaChave(
        [&] { return AlteraComoLido(banco(), m_tabela, onde, valoresChave, mudancas, legendas()); },
        [&](const QSqlDatabase& b) {
            // A linha com os valores novos, comparados pelo banco (os tipos das colunas); sem chave, não se confere.
            if (m_chave.isEmpty())
                return false;
            QString confere = onde;
            QVariantList parametros = valoresChave;
            for (const Mudanca& m : std::as_const(mudancas)) {
                if (campo(m.coluna).tipo == Tipo::Blob)
                    continue;
                confere += QStringLiteral(" AND ") + m.coluna + QStringLiteral(" IS NOT DISTINCT FROM ?");
                parametros.append(m.novo);
            }
            return ValorUnico(b,
                              QStringLiteral("SELECT COUNT(*) FROM ") + m_tabela + QStringLiteral(" WHERE ") + confere,
                              parametros)
                       .toInt() > 0;
        });
}

bool Dataset::existeChave(const QSqlDatabase& b, const QVariant& id) const
{
    return ValorUnico(b,
                      QStringLiteral("SELECT COUNT(*) FROM ") + m_tabela + QStringLiteral(" WHERE ") + m_chave +
                          QStringLiteral(" = ?"),
                      {id})
               .toInt() > 0;
}

int Dataset::gravaPelaChave(const std::function<int()>& grava, const std::function<bool(const QSqlDatabase&)>& gravou)
{
    m_conferida = false;
    // Dentro da transação de quem chama, a confirmação é dela.
    if (m_ondeConferir.isEmpty() || EmTransacao(banco()))
        return grava();
    int afetadas = -1;
    // Repetida no conflito com outra estação, como a gravação avulsa. Nenhuma linha tocada: nada havia a gravar.
    m_conferida = Transacao::Executa(
        [&](Transacao&) { afetadas = grava(); },
        {[&](const QSqlDatabase& b) { return afetadas == 0 || gravou(b); }, m_ondeConferir}, banco());
    return afetadas;
}

void Dataset::persisteExclusao(const QVector<QVariant>& linha)
{
    m_afetadas = -1;
    exigeTabela();
    TraduzRecusas(legendas(), [&] { gravaExclusao(linha); });
}

void Dataset::gravaExclusao(const QVector<QVariant>& linha)
{
    QString sql = QStringLiteral("DELETE FROM ") + m_tabela;
    QVariantList valores;
    if (!m_chave.isEmpty()) {
        const int chave = indiceChave();
        if (chave < 0 || linha.value(chave).isNull())
            throw Erro(QStringLiteral("Registro sem chave não pode ser excluído"));
        sql += QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?");
        valores.append(linha.value(chave));
    }
    m_afetadas =
        gravaPelaChave([&] { return Executa(banco(), sql, valores).numRowsAffected(); },
                       [&](const QSqlDatabase& b) { return !m_chave.isEmpty() && !existeChave(b, valores.value(0)); });
}

} // namespace db
