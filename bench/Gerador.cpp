// Gera um banco grande e realista para as medidas: produtos em grupos, fornecedores, clientes, centros de custo
// e anos de movimentos com lotes. O banco é criado pelo quorvel-banco (índices nas tabelas vazias, como num banco
// novo em uso) e preenchido em lotes grandes; a seletividade dos índices não é recalculada.
#include "Comum.h"

#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <random>

namespace {

// Default sizes, each of which can be replaced by a command-line option in main. semente seeds
// both the std::mt19937 used for the registers and the SQL generator used for the movements.
struct Tamanho
{
    int produtos = 20000;
    int grupos = 40;
    int fornecedores = 300;
    int clientes = 2000;
    int centros = 12;
    int movimentos = 1000000;
    int anos = 12;
    quint32 semente = 1;
};

const char* const kTipos[] = {"PARAFUSO", "PORCA",     "ARRUELA", "BUCHA",     "CABO",      "TOMADA",   "INTERRUPTOR",
                              "LAMPADA",  "FITA",      "LUVA",    "DISJUNTOR", "TORNEIRA",  "REGISTRO", "JOELHO",
                              "TUBO",     "CONEXAO",   "BROCA",   "LIXA",      "TINTA",     "PINCEL",   "ROLO",
                              "COLA",     "MANGUEIRA", "CADEADO", "DOBRADICA", "FECHADURA", "PREGO",    "SERROTE"};
const char* const kDetalhes[] = {"SEXTAVADO",    "ZINCADO",  "INOX",     "GALVANIZADO", "PVC",
                                 "LATAO",        "ACO",      "BRANCO",   "PRETO",       "CROMADO",
                                 "SOLDAVEL",     "ROSCAVEL", "FLEXIVEL", "REFORCADO",   "ECONOMICO",
                                 "PROFISSIONAL", "AMARELO",  "AZUL",     "VERDE",       "CINZA"};
const char* const kMedidas[] = {"1/4",   "3/8", "1/2", "3/4", "1\"", "4MM",  "6MM", "8MM",  "10MM",
                                "2,5MM", "10A", "20A", "32A", "50M", "100M", "18L", "3,6L", "900ML"};
// UN appears three times out of seven, so about 3/7 of the products get that unit.
const char* const kUnidades[] = {"UN", "UN", "UN", "PC", "KG", "MT", "CX"};
const char* const kCidades[] = {"SÃO PAULO", "CAMPINAS", "SANTOS",         "RIBEIRÃO PRETO", "SOROCABA", "JUNDIAÍ",
                                "CURITIBA",  "LONDRINA", "BELO HORIZONTE", "UBERLÂNDIA",     "GOIÂNIA",  "SALVADOR"};
// Index by index this matches kCidades, and callers pass the same shifted value to both arrays so
// the state fits the city.
const char* const kEstados[] = {"SP", "SP", "SP", "SP", "SP", "SP", "PR", "PR", "MG", "MG", "GO", "BA"};
const char* const kSobrenomes[] = {"SILVA",   "SOUZA",   "OLIVEIRA", "SANTOS",  "PEREIRA", "LIMA",    "CARVALHO",
                                   "RIBEIRO", "ALMEIDA", "GOMES",    "MARTINS", "ARAÚJO",  "BARBOSA", "ROCHA"};

// Picks an element by x modulo the array length. Callers pass shifted copies of one draw (x, x >>
// 6, x >> 12) to get several choices from a single random number.
template <typename T, size_t N> const char* um(const T (&lista)[N], quint32 x)
{
    return lista[x % N];
}

// Pads to at least six digits, for example 42 gives "000042". Wider numbers are kept whole.
QString seis(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

int uso()
{
    QTextStream(stderr) << "uso: quorvel-gerador DESTINO [--produtos N] [--grupos N] [--fornecedores N] "
                           "[--clientes N] [--movimentos N] [--anos N] [--semente N]\n"
                           "Tamanho padrão: 20000 produtos em 40 grupos, 300 fornecedores, 2000 clientes, "
                           "1000000 movimentos em 12 anos.\n";
    // Exit code 2 marks a usage error, separate from the 1 that main returns for runtime failures.
    return 2;
}

// Um comando preparado uma vez e executado para cada linha.
class Insercao
{
public:
    // The statement is prepared once here, and a failed prepare goes to db::LancaErro with the
    // driver's error.
    Insercao(const QSqlDatabase& banco, const QString& sql) : m_q(banco)
    {
        if (!m_q.prepare(sql))
            db::LancaErro(m_q.lastError());
    }
    // Binds by position, so the list order must match the ? placeholders. The same prepared query
    // is reused for every row.
    void executa(const QVariantList& valores)
    {
        for (int i = 0; i < valores.size(); ++i)
            m_q.bindValue(i, valores.at(i));
        if (!m_q.exec())
            db::LancaErro(m_q.lastError());
    }

private:
    QSqlQuery m_q;
};

void cadastros(const QSqlDatabase& banco, const Tamanho& t, std::mt19937& sorteio)
{
    // All registers go into one transaction that is confirmed only after every insert has
    // succeeded.
    db::Transacao tr(banco);
    {
        Insercao grupo(banco, QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)"));
        for (int i = 1; i <= t.grupos; ++i)
            grupo.executa({i, i, QString::fromLatin1(um(kTipos, i - 1)) + QStringLiteral("S E AFINS ") + seis(i)});
        Insercao centro(banco, QStringLiteral("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (?, ?, ?)"));
        for (int i = 1; i <= t.centros; ++i)
            centro.executa({i, i, QStringLiteral("CENTRO ") + QString::number(i)});
        Insercao forne(banco, QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CIDADE, ESTADO, CNPJ) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= t.fornecedores; ++i) {
            // One draw per supplier: the low bits pick the surname, and x >> 8 picks city and
            // state together.
            const quint32 x = sorteio();
            forne.executa({i, i,
                           QStringLiteral("DISTRIBUIDORA ") + QString::fromUtf8(um(kSobrenomes, x)) +
                               QStringLiteral(" ") + QString::number(i) + QStringLiteral(" LTDA"),
                           QString::fromUtf8(um(kCidades, x >> 8)), QString::fromLatin1(um(kEstados, x >> 8)),
                           QStringLiteral("%1.%2/0001-00").arg(10 + i % 89).arg(i, 6, 10, QLatin1Char('0'))});
        }
        Insercao cliente(banco, QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE, ESTADO, FONE) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= t.clientes; ++i) {
            const quint32 x = sorteio();
            cliente.executa({i, i,
                             QString::fromUtf8(um(kSobrenomes, x)) + QLatin1Char(' ') +
                                 QString::fromUtf8(um(kSobrenomes, x >> 5)) + QStringLiteral(" COMERCIO ") +
                                 QString::number(i),
                             QString::fromUtf8(um(kCidades, x >> 10)), QString::fromLatin1(um(kEstados, x >> 10)),
                             QStringLiteral("(11) 3%1").arg(x % 10000000, 7, 10, QLatin1Char('0'))});
        }
        Insercao produto(banco,
                         QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, REFERENCIA, CLASSE, UNIDADE, CUSTO, "
                                        "MEDIO, VALOR, MINIMO, MAXIMO, FORNECEDOR, IMPFISCAL, LOCACAO, NCM, TIPO, "
                                        "COMPOSICAO, ESTGERAL, COMPL, EXTENDIDA) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= t.produtos; ++i) {
            // Two draws per product. x drives the name, reference and supplier. y drives the cost,
            // unit, minimum, location and the length of the notes.
            const quint32 x = sorteio(), y = sorteio();
            const QString nome = QString::fromLatin1(um(kTipos, x)) + QLatin1Char(' ') +
                                 QString::fromLatin1(um(kDetalhes, x >> 6)) + QLatin1Char(' ') +
                                 QString::fromLatin1(um(kMedidas, x >> 12)) + QLatin1Char(' ') + QString::number(i);
            // Cost runs from 0.50 to 500.49 in steps of one cent; y % 50000 = 12345 gives 123.95.
            const double custo = 0.5 + (y % 50000) / 100.0;
            QString notas = QStringLiteral("Produto de linha. Armazenar em local seco. Fornecedor preferencial %1. ")
                                .arg(1 + x % t.fornecedores);
            // Adds y % 6 extra sentences (0 to 5), so the notes column varies in length.
            for (quint32 k = 0; k < y % 6; ++k)
                notas += QStringLiteral("Conferir a embalagem no recebimento e a validade do lote; ");
            // Values follow the 20 INSERT columns in order. CODIGO and CLASSE are six-digit codes,
            // the name is cut to 40 characters, VALOR is 1.6 times the cost, MAXIMO is fixed at
            // 500, and the supplier falls in 1..fornecedores.
            produto.executa({i,
                             seis(i),
                             nome.left(40),
                             QStringLiteral("REF%1").arg(x % 100000),
                             seis(1 + i % t.grupos),
                             QString::fromLatin1(um(kUnidades, y)),
                             custo,
                             custo,
                             custo * 1.6,
                             double(y % 20),
                             500.0,
                             1 + int(x % t.fornecedores),
                             QStringLiteral("T18"),
                             QStringLiteral("A%1").arg(y % 100, 2, 10, QLatin1Char('0')),
                             QStringLiteral("73181500"),
                             QStringLiteral("P"),
                             QStringLiteral("N"),
                             0.0,
                             notas,
                             nome});
        }
    }
    // The inner block has already destroyed every prepared query by the time the transaction is
    // confirmed.
    tr.confirma();
}

// Movimentos gerados no próprio banco, um bloco por transação: um gerador pseudoaleatório determinístico
// (congruencial, da semente) escolhe produto (os primeiros produtos se movem mais), tipo, quantidades, cliente,
// fornecedor, centro de custo e lote; as datas crescem com o ID, como num banco em uso.
const char* const kBlocoMovimentos = R"(EXECUTE BLOCK (PRIMEIRO INTEGER = ?, N INTEGER = ?, TOTAL INTEGER = ?,
  PRODUTOS INTEGER = ?, CLIENTES INTEGER = ?, FORNECEDORES INTEGER = ?, CENTROS INTEGER = ?, INICIO DATE = ?,
  DIAS INTEGER = ?, SEMENTE BIGINT = ?)
RETURNS (ESTADO BIGINT)
AS
DECLARE I INTEGER = 0;
DECLARE X BIGINT;
DECLARE R DOUBLE PRECISION;
DECLARE P INTEGER;
DECLARE D DATE;
DECLARE LOTE VARCHAR(9);
DECLARE Q DOUBLE PRECISION;
DECLARE C INTEGER;
BEGIN
  X = SEMENTE;
  WHILE (I < N) DO
  BEGIN
    X = MOD(X * 1103515245 + 12345, 2147483648);
    R = CAST(X AS DOUBLE PRECISION) / 2147483648e0;
    P = 1 + CAST(FLOOR(PRODUTOS * R * R) AS INTEGER);
    D = DATEADD(CAST(FLOOR((PRIMEIRO + I - 1) * 1.0 * DIAS / TOTAL) AS INTEGER) DAY TO INICIO);
    LOTE = '0';
    IF (MOD(P, 5) = 0) THEN LOTE = 'L' || EXTRACT(YEAR FROM D);
    X = MOD(X * 1103515245 + 12345, 2147483648);
    C = MOD(X / 256, 1000);
    IF (C < 300) THEN
    BEGIN
      Q = 10 + MOD(C * 7, 90);
      INSERT INTO ESTFIC (ID, CODIGO, SDATA, DATA, NFISCAL, HISTORICO, ENTRADA, SAIDA, CCUSTO, VALOR, CLIENTE, PEDIDO)
      VALUES (:PRIMEIRO + :I, LPAD(:P, 6, '0'), :LOTE, :D, 0, 'COMPRA NF ' || MOD(:X, 100000), :Q, 0, 0,
              1 + MOD(:X, 50000) / 100.00, 0, 1 + MOD(:X / 16, :FORNECEDORES));
    END
    ELSE
    BEGIN
      Q = 1 + MOD(C, 10);
      INSERT INTO ESTFIC (ID, CODIGO, SDATA, DATA, NFISCAL, HISTORICO, ENTRADA, SAIDA, CCUSTO, VALOR, CLIENTE, PEDIDO)
      VALUES (:PRIMEIRO + :I, LPAD(:P, 6, '0'), :LOTE, :D, 1 + MOD(:X / 16, :CLIENTES),
              IIF(MOD(:C, 4) = 0, 'REQUISICAO INTERNA', 'VENDA'), 0, :Q, 1 + MOD(:X / 64, :CENTROS),
              1 + MOD(:X, 50000) / 100.00, 1 + MOD(:X / 16, :CLIENTES), 0);
    END
    I = I + 1;
  END
  ESTADO = X;
  SUSPEND;
END)";

void movimentos(const QSqlDatabase& banco, const Tamanho& t, QTextStream& saida)
{
    // Dates span from anos years before today up to today. The block spreads them by ID: with dias
    // = 4000, ID 500001 of 1000000 falls floor(500000 × 4000 / 1000000) = 2000 days after inicio.
    const QDate fim = db::Hoje();
    const QDate inicio = fim.addYears(-t.anos);
    const int dias = int(inicio.daysTo(fim));
    // Each block of up to 100000 rows runs in its own transaction, and a progress line is printed
    // after each commit.
    constexpr int kBloco = 100000;
    // The ESTADO returned by one block seeds the next. The generator sequence therefore runs
    // unbroken across blocks, as if a single block had produced every row.
    qint64 estado = t.semente;
    for (int feito = 0; feito < t.movimentos; feito += kBloco) {
        // The last block takes the remainder: 250000 movements give blocks of 100000, 100000 and
        // 50000.
        const int n = std::min(kBloco, t.movimentos - feito);
        db::Transacao tr(banco);
        // Values bind in the order of the block's input list: PRIMEIRO = feito + 1, N, TOTAL, the
        // four sizes, INICIO, DIAS and SEMENTE. The single returned row holds the state.
        estado = db::ValorUnico(banco, QString::fromLatin1(kBlocoMovimentos),
                                {feito + 1, n, t.movimentos, t.produtos, t.clientes, t.fornecedores, t.centros, inicio,
                                 dias, estado})
                     .toLongLong();
        tr.confirma();
        saida << "  movimentos: " << feito + n << " de " << t.movimentos << "\n";
        saida.flush();
    }
}

// Os geradores seguem os IDs gravados, para que o programa continue a numeração.
void acertaGeradores(const QSqlDatabase& banco, const Tamanho& t)
{
    // Each sequence is paired with the highest ID written to its table, since every table was
    // filled with IDs 1..N.
    const std::pair<const char*, int> geradores[] = {{"PRODUTO", t.produtos}, {"ESTFIC", t.movimentos},
                                                     {"CLIENTE", t.clientes}, {"FORNE", t.fornecedores},
                                                     {"TIPO", t.grupos},      {"GENERO", t.centros}};
    // GEN_ID(g, v - GEN_ID(g, 0)) adds the difference to the current value, so the generator ends
    // at exactly v whatever it held before. For example, a current value of 5 and a target of
    // 20000 adds 19995.
    for (const auto& [nome, valor] : geradores)
        db::ValorUnico(banco,
                       QStringLiteral("SELECT GEN_ID(") + QString::fromLatin1(nome) +
                           QStringLiteral(", CAST(? AS BIGINT) - GEN_ID(") + QString::fromLatin1(nome) +
                           QStringLiteral(", 0)) FROM RDB$DATABASE"),
                       {valor});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The destination must come first, and a missing argument or a leading option prints the usage
    // text.
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        return uso();
    const QString destino = args.takeFirst();
    Tamanho t;
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        // Every option takes a value, so an option at the end without one is a usage error.
        if (args.isEmpty())
            return uso();
        bool ok = false;
        const int valor = args.takeFirst().toInt(&ok);
        // Values below 1 are refused. This also keeps fornecedores, clientes, centros and grupos
        // from being zero in the modulo expressions, both in C++ and in the SQL block.
        if (!ok || valor < 1)
            return uso();
        if (opcao == QLatin1String("--produtos"))
            t.produtos = valor;
        else if (opcao == QLatin1String("--grupos"))
            t.grupos = valor;
        else if (opcao == QLatin1String("--fornecedores"))
            t.fornecedores = valor;
        else if (opcao == QLatin1String("--clientes"))
            t.clientes = valor;
        else if (opcao == QLatin1String("--movimentos"))
            t.movimentos = valor;
        else if (opcao == QLatin1String("--anos"))
            t.anos = valor;
        else if (opcao == QLatin1String("--semente"))
            t.semente = quint32(valor);
        else
            return uso();
    }
    QTextStream saida(stdout), erro(stderr);
    // An existing file stops the run before anything is created or changed.
    if (QFileInfo::exists(destino)) {
        erro << "O banco " << destino << " já existe.\n";
        return 1;
    }
    try {
        QElapsedTimer relogio;
        relogio.start();
        bench::CriaBanco(destino);
        // Gravação assíncrona durante a carga, e de volta a síncrona no fim: o banco gerado fica como um banco novo.
        bench::GravacaoSincrona(destino, false);
        {
            // The inner scope destroys this handle before the removeDatabase call below, so the
            // named connection "gerador" is no longer in use when it is removed.
            QSqlDatabase banco = bench::AbreBanco(QStringLiteral("gerador"), destino);
            // Seeded from semente, like the SQL generator, so the same options rebuild the same
            // choices. Dates still follow today's date.
            std::mt19937 sorteio(t.semente);
            cadastros(banco, t, sorteio);
            saida << "  cadastros: " << t.produtos << " produtos, " << t.grupos << " grupos, " << t.fornecedores
                  << " fornecedores, " << t.clientes << " clientes\n";
            saida.flush();
            movimentos(banco, t, saida);
            // The generators are set after every row exists, while the loading connection is still
            // open.
            acertaGeradores(banco, t);
            banco.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gerador"));
        // Forced writes go back on only after the loading connection has been closed and removed,
        // because this call opens its own attach.
        bench::GravacaoSincrona(destino, true);
        saida << "Banco gerado em " << relogio.elapsed() / 1000.0 << " s: " << destino << "\n";
    } catch (const db::Erro& e) {
        erro << e.texto() << "\n";
        return 1;
    }
    return 0;
}
