#include "Cadastros.h"

#include "NormalizaCodigo.h"
#include "db/Otimista.h"
#include "db/Transacao.h"
#include "session/UnitLogON.h"

namespace cadastro {

namespace {

// Trava a linha de GeraID até o fim da transação: duas estações que gravam um código ao mesmo tempo
// passam uma de cada vez, e a segunda já vê o que a primeira gravou.
void EsperaVez(const QSqlDatabase& banco)
{
    // A trava só vale para a linha lida: a linha tem de ser buscada, não basta executar.
    db::ValorUnico(banco, QStringLiteral("SELECT GERA FROM GERAID WITH LOCK"));
}

QVariant idNoBanco(const TabelaCodigo& t, int codigo, const QSqlDatabase& banco)
{
    // Tabela e coluna são constantes do programa; o código vai por parâmetro.
    return db::ValorUnico(
        banco, QStringLiteral("SELECT MIN(ID) FROM ") + t.tabela + QStringLiteral(" WHERE CODIGO = ?"), {codigo});
}

} // namespace

const TabelaCodigo& Grupos()
{
    static const TabelaCodigo t{QStringLiteral("TIPOS"), QStringLiteral("Tipo"), QStringLiteral("NOME")};
    return t;
}

const TabelaCodigo& CentrosCusto()
{
    static const TabelaCodigo t{QStringLiteral("GENERO"), QStringLiteral("Genero"), QStringLiteral("GENERO")};
    return t;
}

const TabelaCodigo& Clientes()
{
    static const TabelaCodigo t{QStringLiteral("CLIENTES"), QStringLiteral("CLIENTE"), QStringLiteral("NOME")};
    return t;
}

const TabelaCodigo& Fornecedores()
{
    static const TabelaCodigo t{QStringLiteral("FORNECEDOR"), QStringLiteral("Forne"), QStringLiteral("NOME")};
    return t;
}

const TabelaCodigo& Vinculos()
{
    static const TabelaCodigo t{QStringLiteral("FORNEPROD"), QStringLiteral("ForProd"), QStringLiteral("NOME")};
    return t;
}

std::optional<int> CodigoInteiro(const QString& texto)
{
    return NumeroDoCodigo(texto.trimmed());
}

QVariant IdDoCodigo(const TabelaCodigo& t, int codigo, const QSqlDatabase& banco)
{
    return idNoBanco(t, codigo, banco);
}

bool GravaCodigoNome(const TabelaCodigo& t, int codigo, const QString& nome, const std::optional<QVariant>& lido,
                     const db::Legendas& legendas, const QSqlDatabase& banco)
{
    const int largura = db::LarguraColuna(banco, t.tabela, t.colunaNome);
    const QString cortado = largura > 0 ? db::Corta(nome, largura) : nome;
    // Sem linha lida, o nome "lido" é o de nenhum: uma linha que outra estação criou com o código é um conflito.
    const QList<db::Mudanca> mudanca{{t.colunaNome, lido.value_or(QVariant()), cortado}};
    bool inseriu = false;
    db::Transacao::Executa(
        [&](db::Transacao&) {
            EsperaVez(banco);
            const QVariant id = idNoBanco(t, codigo, banco);
            inseriu = id.isNull() && !lido;
            if (inseriu) {
                db::Executa(banco,
                            QStringLiteral("INSERT INTO ") + t.tabela + QStringLiteral(" (ID, CODIGO, ") +
                                t.colunaNome + QStringLiteral(") VALUES (?, ?, ?)"),
                            {GeraNovoId(t.gerador, banco), codigo, cortado});
            } else if (id.isNull()) {
                throw db::ConflitoDe(mudanca, std::nullopt, legendas);
            } else if (!lido) {
                const QVariant agora =
                    db::ValorUnico(banco,
                                   QStringLiteral("SELECT ") + t.colunaNome + QStringLiteral(" FROM ") + t.tabela +
                                       QStringLiteral(" WHERE ID = ?"),
                                   {id});
                throw db::ConflitoDe(mudanca, QHash<QString, QVariant>{{t.colunaNome.toUpper(), agora}}, legendas);
            } else if (lido->isNull() || lido->toString() != cortado) {
                db::AlteraComoLido(banco, t.tabela, QStringLiteral("ID = ?"), {id}, mudanca, legendas);
            }
        },
        banco);
    return inseriu;
}

void CriaCodigo(const TabelaCodigo& t, int codigo, const QSqlDatabase& banco)
{
    db::Transacao::Executa(
        [&](db::Transacao&) {
            EsperaVez(banco);
            if (!idNoBanco(t, codigo, banco).isNull())
                throw db::Erro(QStringLiteral("O código ") + QString::number(codigo) +
                               QStringLiteral(" acabou de ser cadastrado em outra estação.\r"
                                              "Ele será mostrado como está no banco."));
            db::Executa(banco,
                        QStringLiteral("INSERT INTO ") + t.tabela + QStringLiteral(" (ID, CODIGO) VALUES (?, ?)"),
                        {GeraNovoId(t.gerador, banco), codigo});
        },
        banco);
}

void ExcluiRegistro(const TabelaCodigo& t, const QVariant& id, const QSqlDatabase& banco)
{
    db::Executa(banco, QStringLiteral("DELETE FROM ") + t.tabela + QStringLiteral(" WHERE ID = ?"), {id});
}

} // namespace cadastro
