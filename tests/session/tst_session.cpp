// Esquema do banco, sessão (IDs, log, endereço do servidor, conexão) e a configuração da rede.
#include "BancoTeste.h"
#include "DiscoPequeno.h"
#include "InteracaoTeste.h"
#include "common/ArquivoLinhas.h"
#include "common/Senha.h"
#include "common/Sessao.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "session/Esquema.h"
#include "session/UnitErro.h"
#include "session/UnitLogON.h"
#include "session/UnitSetuprede.h"
#include "session/UnitVerRede.h"
#include "ui/Interacao.h"

#include "shell/Instalacao.h"
#include <QPlainTextEdit>
#include <QProcess>

#include "Testes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

#include <QRandomGenerator>

#include <csignal>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Qt Test fixture for the session layer. Each private slot is a test case, and each "_data" slot
// feeds rows to the slot with the same name minus the suffix. Tests that need a database use
// BancoTeste or a copy of the template. Tests of the quorvel-banco tool run it as a separate
// process and check its exit code and output.
class TstSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test row. It reinstalls the scripted interaction and resets session state,
    // so dialogs, recorded messages and the server address from one row do not carry into the
    // next.
    void init()
    {
        // The pointer is refreshed on every row. The tests script dialogs through roteiros and
        // read formularios, erros and textos from the instance Instala returns.
        m_interacao = &InteracaoTeste::Instala();
        sessao::Reinicia();
    }
    // Clears the clock fixed by db::FixaAgora (gravaLogExato sets it), so later tests see the real
    // time again.
    void cleanup() { db::FixaAgora({}); }

    void tabelasColunasLarguras();
    void geradoresEPrimeiroPreenchimento();
    void atualizacaoAcrescentaUmaVez();
    void atualizarIgualACriar();
    void gravacaoNaoConfirmadaFalha_data();
    void gravacaoNaoConfirmadaFalha();
    void atualizarNomeiaOQueNaoFez();
    void atualizarRefazGeradorAcimaDoMaiorId_data();
    void atualizarRefazGeradorAcimaDoMaiorId();
    void atualizarPreencheTabelasVazias_data();
    void atualizarPreencheTabelasVazias();
    void partidaRecalculaEstatisticasNuncaCalculadas();
    void criarInterrompidoNaoDeixaBanco_data();
    void criarInterrompidoNaoDeixaBanco();
    void criarNoDiscoCheioNaoDeixaNada_data();
    void criarNoDiscoCheioNaoDeixaNada();
    void criarRecusaValorLongo_data();
    void criarRecusaValorLongo();
    void ferramentasSemVariaveisDeAmbiente();
    void geraNovoIdPorGerador();
    void gravaLogExato_data();
    void gravaLogExato();
    void enderecoDoServidor_data();
    void enderecoDoServidor();
    void nomeDoBanco();
    void falhaNoServidorAbreArquivoLocal_data();
    void falhaNoServidorAbreArquivoLocal();
    void setupRedeGravaEEncerra_data();
    void setupRedeGravaEEncerra();
    void configuracaoSoNoProprioArquivo();
    void configuracaoQueNaoEArquivoComum_data();
    void configuracaoQueNaoEArquivoComum();
    void partidaDizAFalhaDoBancoEmPortugues_data();
    void partidaDizAFalhaDoBancoEmPortugues();
    void ferramentaDizAFalhaDoBancoEmPortugues_data();
    void ferramentaDizAFalhaDoBancoEmPortugues();

private:
    // Set in init and used by the tests; not owned by this object.
    InteracaoTeste* m_interacao = nullptr;
};

namespace {
// Colunas do banco: tabela, coluna, tipo do catálogo, largura em caracteres.
QMap<QString, QPair<QString, int>> colunasDoBanco(const QSqlDatabase& banco)
{
    // Keys are "TABLE.COLUMN". Each value pairs the type word with the character length, which is
    // 0 when the catalog has none, as for numeric, date and blob columns.
    QMap<QString, QPair<QString, int>> r;
    // Only user relations (system flag 0) are read. Names are trimmed so the keys match the plain
    // names written in the tests' expected text.
    QSqlQuery q = db::Executa(
        banco, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                              "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS RF "
                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                              "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                              "WHERE R.RDB$SYSTEM_FLAG = 0"));
    while (q.next()) {
        const int tipo = q.value(2).toInt();
        QString t;
        // Maps the catalog's numeric type code to the word used in the expected lists. Any other
        // code is kept as its number, so an unexpected type shows as a readable mismatch instead
        // of matching by accident.
        switch (tipo) {
        case 8:
            t = "integer";
            break;
        case 27:
            t = "float";
            break;
        case 12:
            t = "date";
            break;
        case 37:
            t = "text";
            break;
        case 261:
            t = "blob";
            break;
        default:
            t = QString::number(tipo);
        }
        // A column appears once per relation in the catalog, so insert never overwrites a key
        // within one read.
        r.insert(q.value(0).toString() + "." + q.value(1).toString(),
                 {t, q.value(3).isNull() ? 0 : q.value(3).toInt()});
    }
    return r;
}
} // namespace

void TstSession::tabelasColunasLarguras()
{
    // As larguras e tipos de cada coluna, como o banco deve tê-los.
    const char* esperado = R"(
PRODUTOS ID integer, CODIGO text 14, NOME text 40, PESO float, CUBAGEM float, IPI float, CLAS text 4, CLASSE text 6,
 VALOR float, UNIDADE text 2, ESTOQUE float, CUSTO float, MEDIO float, FORNECEDOR integer, MINIMO float,
 MEMO text 60, COMPOSICAO text 1, IMPFISCAL text 4, TIPO text 1, LOCACAO text 5, CCUSTO float,
 REFERENCIA text 15, COR text 10, NUMERO text 5, GARANTIA text 15, VALIDADE date, CONTROLE float, ENTRADA float,
 SAIDA float, ESTGERAL float, MAXIMO float, COMPL blob, NCM text 10, EXTENDIDA text 80
ESTFIC ID integer, CODIGO text 14, DATA date, HISTORICO text 30, ENTRADA float, SAIDA float, NFISCAL integer,
 PEDIDO integer, VENDEDOR integer, VALOR float, CLIENTE integer, CCUSTO integer, SDATA text 9
CLIENTES ID integer, CODIGO integer, NOME text 40, ENDERECO text 50, CIDADE text 20, ESTADO text 2, CEP text 9,
 FONE text 18, FAX text 18, CNPJ text 18, ESTADUAL text 18, VEDEDOR integer, NUMPEDIDO integer, FILIAIS integer,
 CANCELADO integer, TROCA integer, SIMBAHIA text 1, CONSUMO text 1, BLOQUEIO text 1, ULTFATURA date,
 FUNDACAO date, NASC date, LIMITE float, CAPITAL float, CENDERECO text 50, REF text 50, CCIDADE text 20,
 OPERADOR text 20, CESTADO text 2, CCEP text 9, CCNPJ text 18, CESTADUAL text 18, OBS text 60, DEPEN1 text 40,
 DEPEN2 text 40, DEPEN3 text 40, DEPEN4 text 40, DEPEN5 text 40, EMAIL text 40, PAGINA text 40, CONTATO text 40
FORNECEDOR ID integer, CODIGO integer, NOME text 40, ENDERECO text 40, CIDADE text 20, ESTADO text 2, CEP text 9,
 FONE text 18, FAX text 18, ESTADUAL text 18, OPERADOR text 20, CNPJ text 20, EMAIL text 40, PAGINA text 40,
 CONTATO text 40
TIPOS ID integer, CODIGO integer, NOME text 40, QUANT float, VALOR float
GENERO ID integer, CODIGO integer, GENERO text 20
TARQUEN ID integer, NOME text 15, SENHA text 128, MASTER text 1, CODVEND integer
COMPRAS ID integer, CODIGO integer, FORNE integer, DATA date, ENTREGA date, PRAZO text 15, OBS text 60
COMPPED ID integer, CODPED integer, CODIGO text 14, QUANT float, CUSTO float, IPI integer, ICM integer
KITMASTER ID integer, CODIGO text 10, NOME text 30, VALOT float, IMPFISCAL text 1
KITPROD ID integer, CODIGO text 10, CODPROD text 14, QUANT float, NOME text 25
FORNEPROD ID integer, FORNE integer, PROD text 14, NOME text 30, DATA date
FOTOS ID integer, CODIGO text 14, FOTO blob
LOGS ID integer, DATA text 18, HISTORICO text 40, USUARIO text 15
AJUDA ID integer, LINHA integer, PRODUTO text 10, TOPICO text 25, HISTORICO blob
EMPRESA EMPRESA text 40, ENDERECO text 40, CIDADE text 20, ESTADO text 2, CNPJ text 20, IESTADUAL text 20,
 VENDA integer, SCL1 integer, SCL5 integer, NUMERADOR integer, SCL2 integer, SCL3 integer, SCL4 integer,
 SCC1 integer, SCC2 integer, SCC3 integer, SCC4 integer, SCC5 integer, FISCAL text 1, CANHOTO text 1,
 IMPSIMPLES text 1, DATAFATURA date
)";
    QMap<QString, QPair<QString, int>> esperadas;
    QString tabela;
    // Each line describes one table. A line starting with a space continues the previous table, so
    // tabela carries over between lines. "PRODUTOS ID integer, ..." sets tabela to PRODUTOS and
    // keeps the text after the first space as the column list.
    for (QString linha : QString::fromUtf8(esperado).split('\n', Qt::SkipEmptyParts)) {
        if (!linha.startsWith(' ')) {
            tabela = linha.section(' ', 0, 0);
            linha = linha.section(' ', 1);
        }
        // Each comma-separated entry is "NAME type [width]". " CODIGO text 14" under PRODUTOS
        // becomes key "PRODUTOS.CODIGO" with ("text", 14); " PESO float" gets width 0.
        for (const QString& coluna : linha.split(',', Qt::SkipEmptyParts)) {
            const QStringList p = coluna.simplified().split(' ');
            esperadas.insert(tabela + "." + p.at(0), {p.at(1), p.size() > 2 ? p.at(2).toInt() : 0});
        }
    }
    // A fresh database built by BancoTeste is the one compared against the list.
    BancoTeste banco;
    const auto reais = colunasDoBanco(banco.banco());
    // Only the listed columns are checked. A column the database has but the text omits does not
    // fail the test.
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it) {
        QVERIFY2(reais.contains(it.key()), qPrintable("falta " + it.key()));
        QCOMPARE(reais.value(it.key()).first, it.value().first);
        // Widths are compared for text columns only, since the other types carry no character
        // length in the catalog.
        if (it.value().first == "text")
            QCOMPARE(reais.value(it.key()).second, it.value().second);
    }
    // GeraID existe; IDs de kits vêm do banco.
    QVERIFY(reais.contains("GERAID.GERA"));
    // The insert gives no ID. A non-null ID afterwards shows that KITPROD fills it on the database
    // side.
    banco.executa("INSERT INTO KITPROD (CODIGO) VALUES ('K')");
    QVERIFY(!banco.valor("SELECT ID FROM KITPROD").isNull());
    // Duas estações não criam o mesmo código de produto.
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (1, '000012')");
    // The same CODIGO under a different ID is refused. Uniqueness therefore holds on the code
    // itself, not just on the key.
    QVERIFY_THROWS_EXCEPTION(db::ErroBanco, banco.executa("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (2, '000012')"));
}

void TstSession::geradoresEPrimeiroPreenchimento()
{
    BancoTeste banco;
    // Collects the user generator names (system flag 0), trimmed so they compare with the plain
    // names below.
    QStringList geradores;
    QSqlQuery q =
        db::Executa(banco.banco(), "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0");
    while (q.next())
        geradores.append(q.value(0).toString());
    // Each listed name must exist; extra generators do not fail the test.
    for (const char* g : {"PRODUTO", "ESTFIC", "CLIENTE", "FORNE", "TIPO", "GENERO", "SENHA", "COMPRAS", "PEDCOMPRAS",
                          "FORPROD", "FOTO", "LOGS"})
        QVERIFY2(geradores.contains(QString::fromLatin1(g)), g);
    // The first fill leaves exactly one row in GERAID and in EMPRESA, with the company values read
    // back below.
    QCOMPARE(banco.conta("GERAID"), 1);
    QCOMPARE(banco.conta("EMPRESA"), 1);
    QCOMPARE(banco.valor("SELECT EMPRESA FROM EMPRESA").toString(), QStringLiteral("EMPRESA TESTE LTDA"));
    QCOMPARE(banco.valor("SELECT CIDADE FROM EMPRESA").toString(), QStringLiteral("SÃO PAULO"));
    QCOMPARE(banco.valor("SELECT SCL1 + VENDA + SCL5 FROM EMPRESA").toInt(), 0);
    // Exactly one user is created on first fill.
    QCOMPARE(banco.conta("TARQUEN"), 1);
    // The initial user is a master with seller code 127, read back as one concatenated string
    // "S/127".
    QCOMPARE(banco.valor("SELECT MASTER || '/' || CODVEND FROM TARQUEN WHERE NOME = 'TARQUEN'").toString(),
             QStringLiteral("S/127"));
    const QString hash = banco.valor("SELECT SENHA FROM TARQUEN").toString();
    // The password column holds an Argon2id hash string, not the typed text.
    QVERIFY(hash.startsWith("$argon2id$"));
    // At least three help lines for the product are loaded on creation.
    QVERIFY(banco.conta("AJUDA", "PRODUTO = 'QUORVEL'") >= 3);
}

void TstSession::atualizacaoAcrescentaUmaVez()
{
    // Um banco antigo: SENHA de 10 caracteres, sem CODVEND, NCM e EXTENDIDA.
    QTemporaryDir dir;
    const QString caminho = dir.path() + "/ANTIGO.FDB";
    // The file is created empty. The two tables are then made by hand in their old shapes, so
    // Atualiza has columns to add and to widen.
    esquema::CriaArquivo(caminho, "SYSDBA", "brovintal");
    QSqlDatabase banco = esquema::Abre("antigo", caminho, "SYSDBA", "brovintal");
    db::Executa(banco, "CREATE TABLE TARQUEN (ID INTEGER NOT NULL, NOME VARCHAR(15), SENHA VARCHAR(10), "
                       "MASTER VARCHAR(1))");
    db::Executa(banco, "CREATE TABLE PRODUTOS (ID INTEGER NOT NULL, CODIGO VARCHAR(14), NOME VARCHAR(40))");
    // This password value must survive the widening of SENHA.
    db::Executa(banco, "INSERT INTO TARQUEN (ID, NOME, SENHA, MASTER) VALUES (1, 'tarquen', '9736', 'S')");

    // Atualiza applies the missing changes and returns the statements it ran, one string each.
    const QStringList primeira = esquema::Atualiza(banco);
    // Four statements on the first run. The checks below show CODVEND added as integer, NCM at
    // width 8, EXTENDIDA at 60 and SENHA widened to kLarguraSenha.
    QCOMPARE(primeira.size(), 4);
    QVERIFY(primeira.contains("ALTER TABLE PRODUTOS ADD NCM VARCHAR(8)"));
    auto colunas = colunasDoBanco(banco);
    QCOMPARE(colunas.value("TARQUEN.CODVEND").first, QStringLiteral("integer"));
    QCOMPARE(colunas.value("PRODUTOS.NCM").second, 8);
    QCOMPARE(colunas.value("PRODUTOS.EXTENDIDA").second, 60);
    QCOMPARE(colunas.value("TARQUEN.SENHA").second, esquema::kLarguraSenha);
    // Widening the column keeps the existing value of the user row.
    QCOMPARE(db::ValorUnico(banco, "SELECT SENHA FROM TARQUEN").toString(), QStringLiteral("9736"));
    // A second run finds nothing to do and returns an empty list, and the catalog is identical to
    // the one read after the first run.
    QVERIFY(esquema::Atualiza(banco).isEmpty());
    QCOMPARE(colunasDoBanco(banco), colunas);
    // The handle is closed and emptied before removeDatabase. Qt only drops a named connection
    // cleanly once no QSqlDatabase copy refers to it.
    banco.close();
    banco = {};
    QSqlDatabase::removeDatabase("antigo");
}

namespace {
// Roda quorvel-banco com os argumentos; devolve o código de saída (-1 quando não terminou no limite) e guarda
// as saídas.
int quorvelBanco(const QStringList& argumentos, QByteArray* saida = nullptr, QByteArray* erro = nullptr,
                 const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(), int limite = 120000)
{
    // Runs the project's quorvel-banco executable. The default environment argument is a copy of
    // the current process environment taken at each call.
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(ExecutavelProjeto("quorvel-banco"), argumentos);
    // limite is in milliseconds (two minutes by default). On timeout the function returns -1
    // without reading output, and the QProcess destructor then ends the child.
    if (!p.waitForFinished(limite))
        return -1;
    // Output is read only after the process has finished, so the whole of stdout and stderr is
    // available.
    if (saida)
        *saida = p.readAllStandardOutput();
    if (erro)
        *erro = p.readAllStandardError();
    // A crash or death by signal also gives -1, so callers comparing with 0 or 1 accept only a
    // normal exit.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Metadados comparáveis de um banco: colunas (tipo, largura, obrigatoriedade), índices com nome do programa
// (tabela, unicidade, colunas), chaves primárias e geradores. A ordem das colunas não conta.
QStringList metadados(const QString& caminho)
{
    QStringList r;
    {
        // Opened in an inner scope so this handle is destroyed before removeDatabase below. The
        // connection name "metadados" is reused on every call.
        const QSqlDatabase b = esquema::Abre("metadados", caminho, "SYSDBA", "brovintal");
        // Runs one catalog query and turns each row into a line: the prefix plus every field,
        // trimmed and separated by spaces, such as "gerador PRODUTO".
        auto junta = [&](const QString& prefixo, const QString& sql) {
            QSqlQuery q = db::Executa(b, sql);
            while (q.next()) {
                QStringList partes;
                for (int i = 0; i < q.record().count(); ++i)
                    partes.append(q.value(i).toString().trimmed());
                r.append(prefixo + partes.join(' '));
            }
        };
        // Columns with relation, name, type, subtype, length, nullability and identity type.
        // Nullability takes the relation flag, then the domain flag, then 0.
        junta("coluna ", "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                         "F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                         "RF.RDB$IDENTITY_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                         "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE JOIN RDB$RELATIONS R ON "
                         "R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE R.RDB$SYSTEM_FLAG = 0");
        // User indices whose names do not start with RDB$, grouped so each index yields one line:
        // its table, unique flag and listed columns.
        junta("indice ", "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                         "LIST(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                         "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$SYSTEM_FLAG = 0 AND "
                         "I.RDB$INDEX_NAME NOT STARTING WITH 'RDB$' GROUP BY 1, 2, 3");
        // Constraints with their type and indexed fields, so primary keys are compared too.
        junta("chave ", "SELECT C.RDB$RELATION_NAME, C.RDB$CONSTRAINT_TYPE, S.RDB$FIELD_NAME FROM "
                        "RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME");
        junta("gerador ", "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0");
    }
    // Safe to remove here because b went out of scope with the inner block.
    QSqlDatabase::removeDatabase("metadados");
    // Sorting makes the result independent of catalog order, so two databases with the same
    // objects compare equal as lists.
    r.sort();
    return r;
}
} // namespace

void TstSession::atualizarIgualACriar()
{
    QTemporaryDir dir;
    // Both files come from the tool itself. NOVO stays as the reference and ANTIGO is degraded
    // below.
    const QString novo = dir.path() + "/NOVO.FDB", antigo = dir.path() + "/ANTIGO.FDB";
    QCOMPARE(quorvelBanco({"criar", novo}), 0);
    QCOMPARE(quorvelBanco({"criar", antigo}), 0);
    // Reference metadata of a freshly created database.
    const QStringList esperado = metadados(novo);
    {
        // Um banco de esquema antigo: tabela, gerador e índices faltando, colunas estreitas ou ausentes, e uso real.
        const QSqlDatabase b = esquema::Abre("antigo", antigo, "SYSDBA", "brovintal");
        // Removes a table, a generator, two indices and four columns, so atualizar has each kind
        // of repair to make.
        for (const char* sql :
             {"DROP TABLE KITPROD", "DROP SEQUENCE FOTO", "DROP INDEX ESTFIC_CODIGO_DATA", "DROP INDEX PRODUTOS_CODIGO",
              "ALTER TABLE PRODUTOS DROP NCM", "ALTER TABLE PRODUTOS DROP EXTENDIDA",
              "ALTER TABLE TARQUEN DROP CODVEND", "ALTER TABLE TARQUEN DROP SENHA"})
            db::Executa(b, sql);
        // Re-adds columns narrower than the reference, so atualizar must widen existing columns
        // rather than add them.
        for (const char* sql :
             {"ALTER TABLE PRODUTOS ADD NCM VARCHAR(8)", "ALTER TABLE PRODUTOS ADD EXTENDIDA VARCHAR(60)",
              "ALTER TABLE TARQUEN ADD SENHA VARCHAR(10)"})
            db::Executa(b, sql);
        // Fifty products with codes 000001 to 000050 and names "PRODUTO 0" to "PRODUTO 6" (i % 7).
        // The repairs thus run over a table with data, and the name index gets seven distinct
        // values.
        for (int i = 1; i <= 50; ++i)
            db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (?, ?, ?)",
                        {i, QString::asprintf("%06d", i), QString("PRODUTO %1").arg(i % 7)});
    }
    // The inner scope has destroyed b, so the connection can go and the file is free for the tool.
    QSqlDatabase::removeDatabase("antigo");
    // Confirms the damage shows in the metadata; otherwise the final equality would prove nothing.
    QVERIFY(metadados(antigo) != esperado);

    QByteArray saida, erro;
    // Exit code 0 with an empty stderr means every repair succeeded.
    QCOMPARE(quorvelBanco({"atualizar", antigo}, &saida, &erro), 0);
    QVERIFY2(erro.isEmpty(), erro.constData());
    // NCM, re-added at width 8, is widened to the reference width of 10.
    QVERIFY(saida.contains("ALTER TABLE PRODUTOS ALTER NCM TYPE VARCHAR(10)"));
    // The update also recalculates index statistics and reports it.
    QVERIFY(saida.contains("Estatísticas recalculadas"));
    // After the update the catalog matches a freshly created database line for line.
    QCOMPARE(metadados(antigo), esperado);
    {
        // A seletividade do índice de nomes vem das linhas que a tabela tem (7 nomes distintos).
        const QSqlDatabase b = esquema::Abre("antigo", antigo, "SYSDBA", "brovintal");
        // Selectivity is 1 over the number of distinct values: 50 rows with 7 names give 1/7,
        // checked within 1e-6.
        QVERIFY(qAbs(db::ValorUnico(b, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PRODUTOS_NOME'")
                         .toDouble() -
                     1.0 / 7) < 1e-6);
    }
    QSqlDatabase::removeDatabase("antigo");
    // A second run has nothing left to do and says so at the start of its output.
    QCOMPARE(quorvelBanco({"atualizar", antigo}, &saida), 0);
    QVERIFY(saida.startsWith("Nada a atualizar"));
}

namespace {
// Uma cópia do banco modelo na pasta: um banco completo, como quorvel-banco criar o deixa.
QString copiaModelo(const QTemporaryDir& dir)
{
    // The copy is always named A.FDB. qFatal aborts the whole test run, since none of these tests
    // can go on without the file.
    const QString caminho = dir.filePath("A.FDB");
    if (!QFile::copy(BancoTeste::Modelo(), caminho))
        qFatal("não foi possível copiar o banco modelo");
    // Owner read and write are set on the copy, so the tests and the tool can open and change it
    // whatever the template's mode.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho;
}

// Abre o banco numa conexão própria, faz o trabalho e fecha: o arquivo fica livre para quorvel-banco.
template <typename F> auto comBanco(const QString& caminho, F trabalho)
{
    // Declared before b, so it runs after b is destroyed. The connection is removed only once its
    // last handle is gone, and also when trabalho throws.
    auto fecha = qScopeGuard([] { QSqlDatabase::removeDatabase("direto"); });
    const QSqlDatabase b = esquema::Abre("direto", caminho, "SYSDBA", "brovintal");
    // Returns whatever the work returns, void included. The value is computed before the guard
    // closes the connection.
    return trabalho(b);
}
} // namespace

void TstSession::gravacaoNaoConfirmadaFalha_data()
{
    // Fora de uma transação o driver confirma cada instrução logo depois dela; quando a confirmação falha, a
    // gravação falhou. O gatilho recusa a confirmação que deixaria uma linha "RECUSADO".
    QTest::addColumn<QString>("tabela");
    // Each row pairs a table with the filter under which the refused write would show. The test
    // body requires that count to be zero after the failure.
    QTest::addColumn<QString>("onde"); // a gravação recusada, que não pode estar no banco
    // Creating a unique index over repeated codes fails when committed, so no PRODUTOS_CODIGO
    // index may be left in the catalog.
    QTest::newRow("índice único sobre códigos repetidos") << "RDB$INDICES"
                                                          << "RDB$INDEX_NAME = 'PRODUTOS_CODIGO'";
    QTest::newRow("linha do log") << "LOGS"
                                  << "HISTORICO = 'RECUSADO'";
    // Inserts a GENERO row with ID 8 and the refused name.
    QTest::newRow("inclusão de um conjunto") << "GENERO"
                                             << "GENERO = 'RECUSADO'";
    // No ID is set for KITMASTER, so the database supplies the key during the failing write.
    QTest::newRow("inclusão com a chave do banco") << "KITMASTER"
                                                   << "NOME = 'RECUSADO'";
    // Edits the existing row 7 instead of inserting, so the old value must survive the refused
    // commit.
    QTest::newRow("alteração de um conjunto") << "GENERO"
                                              << "GENERO = 'RECUSADO'";
}

void TstSession::gravacaoNaoConfirmadaFalha()
{
    QFETCH(QString, tabela);
    QFETCH(QString, onde);
    BancoTeste banco;
    banco.executa("CREATE EXCEPTION RECUSA_NO_FIM 'confirmação recusada'");
    // The trigger runs on every commit and raises RECUSA_NO_FIM while any RECUSADO row is visible.
    // The statement itself succeeds; only its commit fails.
    banco.executa("CREATE TRIGGER RECUSA_NO_FIM ON TRANSACTION COMMIT AS BEGIN "
                  "IF (EXISTS (SELECT 1 FROM LOGS WHERE HISTORICO = 'RECUSADO') OR "
                  "EXISTS (SELECT 1 FROM GENERO WHERE GENERO = 'RECUSADO') OR "
                  "EXISTS (SELECT 1 FROM KITMASTER WHERE NOME = 'RECUSADO')) THEN EXCEPTION RECUSA_NO_FIM; END");
    // Inserted before any refused write, so the alteration case has row 7 with "BOM" to edit. It
    // carries no RECUSADO value, so its own commit passes.
    banco.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (7, 7, 'BOM')");
    // The branches below choose the write by data tag, so the tags must stay as written in the
    // _data slot.
    const QString caso = QTest::currentDataTag();
    db::Dataset d(banco.banco());
    auto grava = [&] {
        // The index is dropped, duplicates are inserted, and the unique index is created again.
        // The commit of that last statement is the one that fails.
        if (caso.startsWith("índice")) {
            banco.executa("DROP INDEX PRODUTOS_CODIGO");
            banco.executa("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (1, '000001')");
            banco.executa("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (2, '000001')");
            banco.executa("CREATE UNIQUE INDEX PRODUTOS_CODIGO ON PRODUTOS (CODIGO)");
        } else if (caso == "linha do log") {
            // Writes through the log function on this test's own connection.
            GravaLog("RECUSADO", "TARQUEN", banco.banco());
        } else {
            // Dataset path: open the table, then either edit row 7 or insert a row. GENERO gets ID
            // 8 explicitly and KITMASTER does not. The name field is then set and grava saves,
            // which is where the commit fails.
            d.defineTabela(tabela);
            d.abre();
            if (caso.startsWith("alteração")) {
                QVERIFY(d.localiza("ID", 7));
                d.edita();
            } else {
                d.insere();
                if (tabela == "GENERO")
                    d.defineValor("ID", 8);
            }
            d.defineValor(tabela == "GENERO" ? "GENERO" : "NOME", "RECUSADO");
            d.grava();
        }
    };
    // Whichever path runs, the failure must reach the caller as db::ErroBanco.
    QVERIFY_THROWS_EXCEPTION(db::ErroBanco, grava());
    // The refused data was not kept. The next check reads the monitoring tables: apart from the
    // transaction running that query, this attachment may have no open transaction, so a failed
    // commit must not stay open holding the row.
    QCOMPARE(banco.conta(tabela, onde), 0);
    // A gravação recusada não deixou transação aberta na conexão, segurando a linha até o processo terminar.
    QCOMPARE(banco.valor("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                         "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION")
                 .toInt(),
             0);
    // In the alteration case, row 7 keeps its committed value.
    if (caso.startsWith("alteração"))
        QCOMPARE(banco.valor("SELECT GENERO FROM GENERO WHERE ID = 7").toString(), QStringLiteral("BOM"));
}

void TstSession::atualizarNomeiaOQueNaoFez()
{
    // Códigos repetidos impedem o índice único: atualizar diz quais, faz o resto e termina com erro.
    QTemporaryDir dir;
    const QString caminho = copiaModelo(dir);
    comBanco(caminho, [](const QSqlDatabase& b) {
        // Both indices are dropped so the tool has to recreate them.
        db::Executa(b, "DROP INDEX PRODUTOS_CODIGO");
        db::Executa(b, "DROP INDEX PRODUTOS_NOME");
        int id = 0;
        // IDs 1 to 6 get codes 000001, 000001, 000002, 000003, 000003, 000003. Two codes repeat
        // and 000002 does not.
        for (const char* codigo : {"000001", "000001", "000002", "000003", "000003", "000003"})
            db::Executa(b, "INSERT INTO PRODUTOS (ID, CODIGO) VALUES (?, ?)", {++id, codigo});
    });
    // Reads the two indices as "NAME:uniqueflag", joined in name order. Each read opens and closes
    // its own short connection.
    auto indices = [&] {
        return comBanco(caminho, [](const QSqlDatabase& b) {
            return db::ValorUnico(b, "SELECT LIST(TRIM(RDB$INDEX_NAME) || ':' || COALESCE(RDB$UNIQUE_FLAG, 0)) "
                                     "FROM (SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE "
                                     "RDB$INDEX_NAME IN ('PRODUTOS_CODIGO', 'PRODUTOS_NOME') ORDER BY 1)")
                .toString();
        });
    };
    QByteArray saida, erro;
    // Runs twice to show the failure repeats the same way and that the rest of the update is not
    // blocked by it.
    for (int vez = 1; vez <= 2; ++vez) {
        // Exit code 1: the update did what it could but left out the unique index.
        QCOMPARE(quorvelBanco({"atualizar", caminho}, &saida, &erro), 1);
        const QString texto = QString::fromUtf8(erro);
        // stderr names the index and the repeated codes 000001 and 000003, and must not name
        // 000002, which is unique.
        QVERIFY2(texto.contains("PRODUTOS_CODIGO") && texto.contains("000001") && texto.contains("000003") &&
                     !texto.contains("000002"),
                 qPrintable(texto));
        // stdout lists only the work that was done, so the failed index must not appear there.
        QVERIFY2(!saida.contains("PRODUTOS_CODIGO"), saida.constData());
        QVERIFY(saida.contains("Estatísticas recalculadas"));
        // Only the first run creates the name index; the second run finds it already present.
        if (vez == 1)
            QVERIFY(saida.contains("CREATE INDEX PRODUTOS_NOME ON PRODUTOS (NOME)"));
        // After each run only the non-unique name index exists.
        QCOMPARE(indices(), QStringLiteral("PRODUTOS_NOME:0"));
    }
    // Sem os repetidos, o índice vem.
    comBanco(caminho, [](const QSqlDatabase& b) { db::Executa(b, "DELETE FROM PRODUTOS WHERE ID IN (2, 5, 6)"); });
    // With IDs 2, 5 and 6 deleted, 000001, 000002 and 000003 remain once each. The unique index
    // can now be built and the tool exits 0.
    QCOMPARE(quorvelBanco({"atualizar", caminho}, &saida, &erro), 0);
    QVERIFY2(erro.isEmpty(), erro.constData());
    QVERIFY(saida.contains("CREATE UNIQUE INDEX PRODUTOS_CODIGO ON PRODUTOS (CODIGO)"));
    // Both indices now exist, and the code index is unique.
    QCOMPARE(indices(), QStringLiteral("PRODUTOS_CODIGO:1,PRODUTOS_NOME:0"));
}

void TstSession::atualizarRefazGeradorAcimaDoMaiorId_data()
{
    QTest::addColumn<QString>("gerador");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QList<int>>("ids"); // acrescentados às linhas do banco novo
    // The value GeraNovoId must return after the update.
    QTest::addColumn<int>("proximo");
    // Rows 3, 41 and 7 make 41 the highest ID, so the recreated generator must yield 42.
    QTest::newRow("LOGS") << "LOGS"
                          << "LOGS" << QList<int>{3, 41, 7} << 42;
    // With 9 as the highest TARQUEN ID, the next value is 10.
    QTest::newRow("SENHA, dos usuários") << "SENHA"
                                         << "TARQUEN" << QList<int>{9} << 10;
    // With no rows in the table, the first value is 1.
    QTest::newRow("FOTO, tabela vazia") << "FOTO"
                                        << "FOTOS" << QList<int>{} << 1;
}

void TstSession::atualizarRefazGeradorAcimaDoMaiorId()
{
    QFETCH(QString, gerador);
    QFETCH(QString, tabela);
    QFETCH(QList<int>, ids);
    QTemporaryDir dir;
    const QString caminho = copiaModelo(dir);
    comBanco(caminho, [&](const QSqlDatabase& b) {
        // Dropping the sequence is the damage atualizar must detect.
        db::Executa(b, "DROP SEQUENCE " + gerador);
        // IDs are inserted in the given order, not sorted, so the generator must follow the
        // maximum rather than the last row.
        for (int id : ids)
            db::Executa(b, "INSERT INTO " + tabela + " (ID) VALUES (?)", {id});
    });
    QByteArray saida, erro;
    QCOMPARE(quorvelBanco({"atualizar", caminho}, &saida, &erro), 0);
    QVERIFY2(erro.isEmpty(), erro.constData());
    QVERIFY(saida.contains("CREATE SEQUENCE " + gerador.toUtf8()));
    // On the updated file, GeraNovoId returns one above the table's highest ID.
    QTEST(comBanco(caminho, [&](const QSqlDatabase& b) { return GeraNovoId(gerador, b); }), "proximo");
}

void TstSession::atualizarPreencheTabelasVazias_data()
{
    // Um banco do servidor que uma criação morta deixou pela metade: as linhas iniciais vêm nas tabelas vazias.
    QTest::addColumn<QStringList>("dano");
    QTest::addColumn<bool>("usuarioNovo");
    // Three kinds of damage: starting tables emptied; tables and the SENHA generator missing; and
    // EMPRESA emptied while the existing user is renamed and must be kept. usuarioNovo says
    // whether the tool has to create the TARQUEN user.
    QTest::newRow("sem linhas iniciais") << QStringList{"DELETE FROM EMPRESA", "DELETE FROM TARQUEN",
                                                        "DELETE FROM GERAID", "DELETE FROM AJUDA"}
                                         << true;
    QTest::newRow("tabelas que faltam") << QStringList{"DROP TABLE EMPRESA", "DROP TABLE TARQUEN", "DROP TABLE GERAID",
                                                       "DROP SEQUENCE SENHA"}
                                        << true;
    QTest::newRow("usuários ficam") << QStringList{"DELETE FROM EMPRESA", "UPDATE TARQUEN SET NOME = 'MARIA'"} << false;
}

void TstSession::atualizarPreencheTabelasVazias()
{
    QFETCH(QStringList, dano);
    QFETCH(bool, usuarioNovo);
    QTemporaryDir dir;
    const QString caminho = copiaModelo(dir);
    // The hash of the single user is read before the damage, to check later that a kept user's
    // password was not touched.
    const QString hashAntes = comBanco(caminho, [&](const QSqlDatabase& b) {
        const QString hash = db::ValorUnico(b, "SELECT SENHA FROM TARQUEN").toString();
        for (const QString& sql : dano)
            db::Executa(b, sql);
        return hash;
    });
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A recreated user gets its password from this variable, so the test knows what to verify.
    ambiente.insert("QUORVEL_SENHA_INICIAL", "Inicial#55");
    QByteArray saida, erro;
    QCOMPARE(quorvelBanco({"atualizar", caminho}, &saida, &erro, ambiente), 0);
    QVERIFY2(erro.isEmpty(), erro.constData());
    // EMPRESA is empty or missing in every row, so its refill message must always appear.
    QVERIFY2(saida.contains("EMPRESA estava vazia: acrescentada a linha da empresa"), saida.constData());
    // The user message appears only when TARQUEN was empty or missing.
    QCOMPARE(saida.contains("TARQUEN estava vazia: acrescentado o usuário TARQUEN com a senha inicial"), usuarioNovo);
    comBanco(caminho, [&](const QSqlDatabase& b) {
        QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
        QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM GERAID").toInt(), 1);
        QVERIFY(db::ValorUnico(b, "SELECT COUNT(*) FROM AJUDA").toInt() >= 3);
        // Exactly one user in every case, either the recreated one or the kept MARIA. No user is
        // added next to an existing one.
        QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM TARQUEN").toInt(), 1);
        QSqlQuery q = db::Executa(b, "SELECT NOME, SENHA, MASTER FROM TARQUEN");
        QVERIFY(q.next());
        // A recreated user authenticates as TARQUEN with the initial password and is a master. A
        // kept user keeps both the name and the hash read before the damage.
        if (usuarioNovo) {
            // Quem instalou entra com o usuário TARQUEN e a senha inicial da instalação.
            QVERIFY(senha::UsuarioConfere(q.value(0).toString(), q.value(1).toString(), "TARQUEN", "Inicial#55"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("S"));
        } else {
            QCOMPARE(q.value(0).toString(), QStringLiteral("MARIA"));
            QCOMPARE(q.value(1).toString(), hashAntes);
        }
    });
    // Consertado, uma segunda vez não muda nada.
    QCOMPARE(quorvelBanco({"atualizar", caminho}, &saida, &erro, ambiente), 0);
    // Once repaired, a second run reports nothing to update.
    QVERIFY2(saida.startsWith("Nada a atualizar"), saida.constData());
}

void TstSession::partidaRecalculaEstatisticasNuncaCalculadas()
{
    BancoTeste banco;
    auto seletividade = [&](const char* indice) {
        return banco.valor("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {indice}).toDouble();
    };
    // Twenty stock rows with codes i % 4 as six digits (000000 to 000003) and a different date
    // each, so the pair CODIGO, DATA is unique per row.
    for (int i = 1; i <= 20; ++i)
        banco.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (?, ?, ?, 1, 0)",
                      {i, QString::asprintf("%06d", i % 4), QDate(2020, 1, 1).addDays(i)});
    // Statistics have never been calculated, so the selectivity is still 0.
    QCOMPARE(seletividade("ESTFIC_CODIGO_DATA"), 0.0);
    // Só os índices de tabelas com linhas (ESTFIC tem seis e a chave primária); CLIENTES está vazia.
    QVERIFY(esquema::RecalculaEstatisticasNuncaCalculadas(banco.banco()) >= 7);
    // Twenty distinct (CODIGO, DATA) pairs give 1/20. The call above returns how many indices it
    // recalculated, at least seven.
    QVERIFY(qAbs(seletividade("ESTFIC_CODIGO_DATA") - 1.0 / 20) < 1e-6);
    // CLIENTES has no rows, so its index keeps 0. The second call that follows recalculates
    // nothing and returns 0.
    QCOMPARE(seletividade("CLIENTES_NOME"), 0.0);
    // Calculadas uma vez, a partida seguinte não recalcula.
    QCOMPARE(esquema::RecalculaEstatisticasNuncaCalculadas(banco.banco()), 0);
}

void TstSession::criarInterrompidoNaoDeixaBanco_data()
{
    QTest::addColumn<int>("sinal");
    // true exercises the cleanup that runs at the start of any command; false leaves it to the
    // next creation.
    QTest::addColumn<bool>("partida"); // o temporário do processo morto sai já na partida seguinte da ferramenta
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    // SIGKILL cannot be handled, so the temporary file stays behind and cleanup falls to the next
    // run of the tool.
    QTest::newRow("SIGKILL, limpo pela próxima criação") << int(SIGKILL) << false;
    QTest::newRow("SIGKILL, limpo pela próxima partida") << int(SIGKILL) << true;
}

void TstSession::criarInterrompidoNaoDeixaBanco()
{
    QFETCH(int, sinal);
    QFETCH(bool, partida);
    QTemporaryDir dir;
    const QString destino = dir.path() + "/ARMFBTARQ16.FDB";
    QProcess p;
    // The travas are applied to the child before it starts.
    const TravasProprias travas;
    travas.aplica(p);
    p.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(p.waitForStarted());
    // Espera o arquivo temporário aparecer: a criação está no meio.
    const QString temporario = dir.path() + "/.ARMFBTARQ16.FDB.criando-" + QString::number(p.processId());
    // The tool writes a hidden temporary named after the destination plus its own process id, such
    // as ".ARMFBTARQ16.FDB.criando-1234" for pid 1234. The destination must not appear while it is
    // unfinished.
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 500 microseconds until the file appears, kEsperaMs passes, or the tool exits.
    while (!QFile::exists(temporario) && relogio.elapsed() < kEsperaMs && p.state() == QProcess::Running)
        QThread::usleep(500);
    QVERIFY2(QFile::exists(temporario), "a criação terminou antes de ser interrompida");
    // Lets the creation run a little past making the file, so the signal arrives during the work.
    QThread::msleep(100);
    ::kill(pid_t(p.processId()), sinal);
    QVERIFY(p.waitForFinished(kEsperaMs));
    // For every signal, the destination never exists.
    QVERIFY(!QFile::exists(destino));
    // For handled signals the tool exits with code 1, says on stderr that creation was
    // interrupted, and removes its temporary, leaving the folder empty.
    if (sinal != SIGKILL) {
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("interrompida"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
    // A próxima criação, mesmo de outro nome, limpa o que um processo morto deixou; o temporário de uma criação
    // que ainda roda (aqui, a deste processo) fica.
    const QString vivo = ".VIVO.FDB.criando-" + QString::number(QCoreApplication::applicationPid());
    QFile arquivoVivo(dir.filePath(vivo));
    QVERIFY(arquivoVivo.open(QIODevice::WriteOnly));
    arquivoVivo.close();
    auto conteudo = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // After SIGKILL the dead process's temporary is still present before any cleanup.
    if (partida) {
        // Qualquer comando, mesmo um que depois falha (o banco a atualizar não existe), limpa a pasta do destino.
        QVERIFY(QFile::exists(temporario));
        // Updating a file that does not exist exits 1, yet the startup cleanup has already removed
        // the dead temporary, leaving only the live one.
        QCOMPARE(quorvelBanco({"atualizar", dir.filePath("NAO-HA.FDB")}), 1);
        QCOMPARE(conteudo(), QStringList{vivo});
    }
    // Creating under another name succeeds. The folder then holds the live temporary and the new
    // database, and the dead temporary is gone on both paths.
    QCOMPARE(quorvelBanco({"criar", dir.filePath("OUTRO.FDB")}), 0);
    QCOMPARE(conteudo(), (QStringList{vivo, "OUTRO.FDB"}));
    // Removed by hand, since the process it names is this test.
    QVERIFY(QFile::remove(dir.filePath(vivo)));
    QCOMPARE(quorvelBanco({"criar", destino}), 0);
    // The original name can now be created, and nothing temporary remains.
    QCOMPARE(conteudo(), (QStringList{"ARMFBTARQ16.FDB", "OUTRO.FDB"}));
}

void TstSession::criarNoDiscoCheioNaoDeixaNada_data()
{
    // O espaço acaba no próprio CREATE DATABASE ou depois, nas tabelas (o banco pronto tem uns 2,5 MB).
    QTest::addColumn<QString>("tamanho");
    QTest::newRow("no CREATE DATABASE") << "1m";
    QTest::newRow("nas tabelas") << "2m";
}

void TstSession::criarNoDiscoCheioNaoDeixaNada()
{
    QFETCH(QString, tamanho);
    QTemporaryDir dir;
    // DiscoPequeno provides a folder on a file system of the given size. When it cannot mount one,
    // the row is skipped with its reason.
    DiscoPequeno disco(dir.filePath("pequeno"), tamanho);
    if (!disco.montado())
        QSKIP(qPrintable(disco.motivo()));
    QByteArray erro;
    // Out of space, the tool exits 1 with a message starting "Erro: ".
    QCOMPARE(quorvelBanco({"criar", disco.pasta() + "/NOVO.FDB"}, nullptr, &erro), 1);
    QVERIFY2(erro.startsWith("Erro: "), erro.constData());
    // The folder is left empty: neither the destination nor a temporary remains.
    QCOMPARE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

void TstSession::criarRecusaValorLongo_data()
{
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("mensagem");                       // vazia: aceita
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82"); // fora do plano básico: dois QChar
    // Twenty-one plain letters exceed the limit of 20. The message states the counted length and
    // the maximum.
    QTest::newRow("21 letras") << QString(21, 'X') << "O valor de --cidade tem 21 caracteres; o máximo é 20.";
    // Accented letters take more than one byte each in UTF-8, but 20 of them are still 20
    // characters and are accepted.
    QTest::newRow("20 letras acentuadas") << QString(20, QChar(0xC3)) << "";
    // Eleven emoji are 22 QString units but 11 characters. A count in units would exceed 20; the
    // character count of 11 is accepted.
    QTest::newRow("11 emoji") << emoji.repeated(11) << "";
    // Twenty emoji, 40 units, sit exactly at the limit and are accepted.
    QTest::newRow("20 emoji") << emoji.repeated(20) << "";
    // Twenty-one emoji are refused, and the message reports 21, the character count, not 42.
    QTest::newRow("21 emoji") << emoji.repeated(21) << "O valor de --cidade tem 21 caracteres; o máximo é 20.";
}

void TstSession::criarRecusaValorLongo()
{
    // O valor conta em caracteres, como a coluna os guarda (nem bytes nem unidades de QString).
    QFETCH(QString, cidade);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    const QString destino = dir.path() + "/A.FDB";
    QByteArray erro;
    // Refusal rows: exit code 1, stderr exactly the message, and no file left at the destination.
    if (!mensagem.isEmpty()) {
        QCOMPARE(quorvelBanco({"criar", destino, "--cidade", cidade}, nullptr, &erro), 1);
        QCOMPARE(QString::fromUtf8(erro).trimmed(), mensagem);
        QVERIFY(!QFile::exists(destino));
        return;
    }
    QCOMPARE(quorvelBanco({"criar", destino, "--cidade", cidade}, nullptr, &erro), 0);
    {
        const QSqlDatabase b = esquema::Abre("cidade", destino, "SYSDBA", "brovintal");
        // The accepted value is stored and read back unchanged, so nothing was cut or recoded.
        QCOMPARE(db::ValorUnico(b, "SELECT CIDADE FROM EMPRESA").toString(), cidade);
    }
    QSqlDatabase::removeDatabase("cidade");
    // Um destino que já existe não é tocado.
    QCOMPARE(quorvelBanco({"criar", destino}, nullptr, &erro), 1);
    // A second criar on the same path fails with exit 1 and says the file already exists.
    QVERIFY(erro.contains("já existe"));
}

void TstSession::geraNovoIdPorGerador()
{
    BancoTeste banco;
    // Two calls on the same generator return consecutive values.
    const int a = GeraNovoId("PRODUTO");
    const int b = GeraNovoId("PRODUTO");
    // The mixed-case name reaches the ESTFIC generator, which returns 1 because nothing has used
    // it yet.
    const int c = GeraNovoId("EstFic");
    QCOMPARE(b, a + 1);
    QCOMPARE(c, 1); // geradores diferentes repetem valores entre tabelas
    // A name carrying SQL text is refused with db::Erro.
    QVERIFY_THROWS_EXCEPTION(db::Erro, GeraNovoId("PRODUTO,1) FROM RDB$DATABASE --"));
    banco.executa("DELETE FROM GERAID");
    // With GERAID's row deleted, generating fails with a database error, so GeraNovoId depends on
    // that row.
    QVERIFY_THROWS_EXCEPTION(db::ErroBanco, GeraNovoId("PRODUTO"));
}

void TstSession::gravaLogExato_data()
{
    QTest::addColumn<QDateTime>("quando");
    QTest::addColumn<QString>("historico");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("historicoGravado");
    QTest::addColumn<QString>("usuarioGravado");
    // The timestamp is written as day/month/two-digit year plus time, and the trailing space in
    // the text is kept.
    QTest::newRow("entrada") << QDateTime(QDate(2026, 12, 14), QTime(15, 6, 46))
                             << "Entrou no sistema nessa data e hora "
                             << "TARQUEN"
                             << "14/12/26 15:06:46"
                             << "Entrou no sistema nessa data e hora "
                             << "TARQUEN";
    // At exactly midnight only the date part is stored, eight characters.
    QTest::newRow("meia-noite em ponto") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0)) << "x"
                                         << "y"
                                         << "02/01/26"
                                         << "x"
                                         << "y";
    // Text is cut to HISTORICO's 40 characters and the user to USUARIO's 15. "Alt/Cad Produto
    // PARAFUSO SEXTAVADO INOX " is exactly the first 40 characters, ending in a space.
    QTest::newRow("textos cortados") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1))
                                     << "Alt/Cad Produto PARAFUSO SEXTAVADO INOX 3/8 X 2 POLEGADAS"
                                     << "USUARIO-MUITO-COMPRIDO"
                                     << "02/01/26 00:00:01"
                                     << "Alt/Cad Produto PARAFUSO SEXTAVADO INOX "
                                     << "USUARIO-MUITO-C";
    // Apostrophes and a comment marker are stored literally, as values and not as SQL.
    QTest::newRow("apóstrofo") << QDateTime(QDate(2026, 1, 2), QTime(9, 0)) << "D'AVILA; --"
                               << "O'NEIL"
                               << "02/01/26 09:00:00"
                               << "D'AVILA; --"
                               << "O'NEIL";
}

void TstSession::gravaLogExato()
{
    QFETCH(QDateTime, quando);
    QFETCH(QString, historico);
    QFETCH(QString, usuario);
    BancoTeste banco;
    // Fixes the current time, so the DATA column is predictable; cleanup releases it.
    db::FixaAgora(quando);
    // Takes the LOGS generator's first value, so the row GravaLog writes gets the second, ID 2.
    // This also shows GravaLog draws from the same generator.
    GeraNovoId("LOGS");
    GravaLog(historico, usuario);
    QSqlQuery q = db::Executa(banco.banco(), "SELECT ID, DATA, HISTORICO, USUARIO FROM LOGS");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2); // o segundo valor do gerador LOGS
    QTEST(q.value(1).toString(), "data");
    QTEST(q.value(2).toString(), "historicoGravado");
    QTEST(q.value(3).toString(), "usuarioGravado");
    // GravaLog writes exactly one row.
    QVERIFY(!q.next());
}

void TstSession::enderecoDoServidor_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("conteudo");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("arquivoDepois"); // "-" sem arquivo
    // No file and a usable default: the default is returned and written as the file's first line,
    // ending in CRLF.
    QTest::newRow("sem arquivo, padrão longo") << false << ""
                                               << "192.168.0.10"
                                               << "192.168.0.10"
                                               << "192.168.0.10\r\n";
    // A default this short counts as local. The result is empty and no file is created.
    QTest::newRow("sem arquivo, padrão curto") << false << ""
                                               << " abc "
                                               << ""
                                               << "-";
    QTest::newRow("sem arquivo, sem padrão") << false << ""
                                             << ""
                                             << ""
                                             << "-";
    // A blank first line yields the default, and the existing file is left as it was.
    QTest::newRow("primeira linha em branco") << true << "   \r\noutro\r\n"
                                              << "192.168.0.10"
                                              << "192.168.0.10"
                                              << "   \r\noutro\r\n";
    // An empty file yields the default and is not rewritten.
    QTest::newRow("arquivo sem linha") << true << ""
                                       << "servidor1"
                                       << "servidor1"
                                       << "";
    // A line in the file takes precedence over the default.
    QTest::newRow("linha vale mais") << true << "10.0.0.5\r\n"
                                     << "192.168.0.10"
                                     << "10.0.0.5"
                                     << "10.0.0.5\r\n";
    // Leading blanks are kept as part of the address.
    QTest::newRow("branco à esquerda fica") << true << " 10.0.0.5\n"
                                            << ""
                                            << " 10.0.0.5"
                                            << " 10.0.0.5\n";
    // A four-character line counts as local, giving an empty result.
    QTest::newRow("quatro caracteres é local") << true << "abcd\r\n"
                                               << "192.168.0.10"
                                               << ""
                                               << "abcd\r\n";
}

void TstSession::enderecoDoServidor()
{
    QFETCH(bool, existe);
    QFETCH(QString, conteudo);
    QFETCH(QString, padrao);
    QFETCH(QString, arquivoDepois);
    QTemporaryDir dir;
    // The Quorvel folder is created only when the row has a file, so in the first row the call
    // itself creates the folder before writing.
    const QString arquivo = dir.path() + "/Quorvel/SetupRede.Ini";
    if (existe) {
        QDir().mkpath(dir.path() + "/Quorvel");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toUtf8());
    }
    // Compared with the "ip" column of the row.
    QTEST(TFormVerRede::DeterminaIPServidor(arquivo, padrao), "ip");
    QFile f(arquivo);
    // "-" means no file may exist afterwards; otherwise the file must hold exactly arquivoDepois.
    if (arquivoDepois == "-") {
        QVERIFY(!f.exists());
    } else {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), arquivoDepois);
    }
}

void TstSession::nomeDoBanco()
{
    // With an empty IP the local path is used.
    QCOMPARE(TLOGON::NomeBanco("", "/srv/A.FDB", "/local/A.FDB"), QStringLiteral("/local/A.FDB"));
    // With an IP the name becomes "host:server path".
    QCOMPARE(TLOGON::NomeBanco("10.0.0.5", "/srv/A.FDB", "/local/A.FDB"), QStringLiteral("10.0.0.5:/srv/A.FDB"));
    // The IP is not trimmed; its leading space stays in the name.
    QCOMPARE(TLOGON::NomeBanco(" 10.0.0.5", "/srv/A.FDB", "/l"), QStringLiteral(" 10.0.0.5:/srv/A.FDB"));
}

void TstSession::falhaNoServidorAbreArquivoLocal_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("encerra");
    // Conectar (BitBtn2) goes on with the local file. Abortar (BitBtn1) also opens it but asks for
    // shutdown.
    QTest::newRow("Conectar") << "BitBtn2" << false;
    QTest::newRow("Abortar") << "BitBtn1" << true;
}

void TstSession::falhaNoServidorAbreArquivoLocal()
{
    QFETCH(QString, botao);
    QFETCH(bool, encerra);
    BancoTeste local("local"); // o arquivo local existe
    // Servidor que recusa a conexão na hora (porta 1).
    arquivo::GravaLinhas(instalacao::ArquivoSetupRede(), {"127.0.0.1/1"});
    QString textoIp;
    // Script for the error dialog. It records Label2's text, clicks the row's button, and returns
    // the dialog's result as if the dialog had been shown.
    m_interacao->roteiros["FormErro"] = [&](QDialog& d) {
        textoIp = d.findChild<QLabel*>("Label2")->text();
        QTest::mouseClick(d.findChild<QPushButton*>(botao), Qt::LeftButton);
        return d.result();
    };
    {
        // Constructing TLOGON reads the setup file, tries the server, shows FormErro on failure,
        // and then opens the local file.
        TLOGON logon;
        QCOMPARE(sessao::IPServidor, QStringLiteral("127.0.0.1/1"));
        // Only the error form appeared.
        QCOMPARE(m_interacao->formularios(), QStringList{"FormErro"});
        QCOMPARE(textoIp, QStringLiteral("IP do servidor : 127.0.0.1/1"));
        QVERIFY(logon.conectado());
        QCOMPARE(logon.nomeBanco(), instalacao::CaminhoBancoLocal());
        QCOMPARE(sessao::EncerramentoPedido(), encerra);
        // No error message is recorded beyond the dialog.
        QVERIFY(m_interacao->erros().isEmpty());
        // Closes the shared connection before logon is destroyed, so "Logon" can then be removed.
        db::Conexao().close();
    }
    QSqlDatabase::removeDatabase("Logon");
}

void TstSession::setupRedeGravaEEncerra_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::newRow("endereço") << "192.168.1.20";
    QTest::newRow("vazio") << "";
}

void TstSession::setupRedeGravaEEncerra()
{
    QFETCH(QString, digitado);
    QTemporaryDir dir;
    // The installation folder points at the temporary dir, and the default server comes from the
    // variable set next.
    qputenv("TARQUEN_DIR", dir.path().toUtf8());
    qputenv("QUORVEL_SERVIDOR_PADRAO", "servidor-padrao");
    {
        // Sem arquivo, a caixa mostra o padrão; "Retornar" não grava nada.
        TFormSetupRede f;
        // With no setup file, the edit box shows the default server.
        QCOMPARE(f.Edit1->text(), QStringLiteral("servidor-padrao"));
        QCOMPARE(f.windowTitle(), QStringLiteral("..::  Setup da Rede::.."));
        // The help text has nine lines.
        QCOMPARE(f.Memo1->toPlainText().split('\n').size(), 9);
        // Retornar closes without writing.
        f.BitBtn1->click();
        QVERIFY(!QFile::exists(instalacao::ArquivoSetupRede()));
    }
    TFormSetupRede f;
    // The second form writes whatever is typed, an empty string included.
    f.Edit1->setText(digitado);
    f.BitBtn2->click();
    // Gravar writes the typed text as the file's only line, even when it is empty.
    QCOMPARE(*arquivo::LeLinhas(instalacao::ArquivoSetupRede()), QStringList{digitado});
    // The confirmation is one message with a carriage return between its two lines.
    QCOMPARE(m_interacao->textos(), QStringList{"** IP do Servidor Gravado com sucesso...\r"
                                                "** O sistema precisa ser reiniciado para reconhecer o novo IP"});
    // After saving, the program asks to end, so the new address is read on the next start.
    QVERIFY(sessao::EncerramentoPedido());
    // Na próxima execução, um arquivo com a primeira linha vazia dá o padrão.
    QCOMPARE(TFormVerRede::DeterminaIPServidor(), digitado.isEmpty() ? QStringLiteral("servidor-padrao") : digitado);
    // A blank first line yields the default and a filled one the typed address, as checked just
    // above.
    qunsetenv("QUORVEL_SERVIDOR_PADRAO");
}

void TstSession::configuracaoSoNoProprioArquivo()
{
    QTemporaryDir dir;
    qputenv("TARQUEN_DIR", dir.path().toUtf8());
    // The configuration folder must exist before GaranteConfiguracao creates the file.
    QDir().mkpath(instalacao::PastaQuorvel());
    const QString conf = instalacao::ArquivoConfiguracao();
    // O valor lido do arquivo, sem a variável de ambiente que o sobrepõe.
    const SemVariavel semSenha("QUORVEL_SENHA_BANCO");
    // The exact mode the file must end up with: owner read and write only.
    const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // Criado com 0600 e os padrões.
    QVERIFY(instalacao::GaranteConfiguracao().isEmpty());
    // After masking, the permissions must equal soDono exactly. Reading senha_banco then gives the
    // default written at creation.
    QCOMPARE(QFile::permissions(conf) & 0x7077, soDono);
    QCOMPARE(instalacao::Configuracao("senha_banco"), QStringLiteral("brovintal"));

    // Um arquivo legível por outros fica só do dono.
    QFile::setPermissions(conf, soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The file was opened to group and others; GaranteConfiguracao must narrow it back to the
    // owner.
    QVERIFY(instalacao::GaranteConfiguracao().isEmpty());
    QCOMPARE(QFile::permissions(conf) & 0x7077, soDono);

    // Um link simbólico é recusado com a mensagem: nem lido nem alterado o arquivo para onde aponta.
    const QString alvo = dir.path() + "/outro.conf";
    // Target file with a different senha_banco and a looser mode, used to see whether the link
    // gets followed.
    QFile f(alvo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("senha_banco=do-alvo\n");
    f.close();
    const auto modoAlvo = soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(alvo, modoAlvo);
    QFile::remove(conf);
    // The configuration path becomes a symbolic link to that target.
    QVERIFY(QFile::link(alvo, conf));
    {
        // Startup reports the link once, naming the path and the reason.
        TLOGON logon;
        QCOMPARE(m_interacao->erros().size(), 1);
        QVERIFY(m_interacao->erros().first().contains(conf));
        QVERIFY(m_interacao->erros().first().contains("link simbólico"));
        db::Conexao().close();
    }
    QSqlDatabase::removeDatabase("Logon");
    // The target's permissions are unchanged, so they were not tightened through the link.
    QCOMPARE(QFile::permissions(alvo) & 0x7077, modoAlvo);
    // The value is the default rather than "do-alvo", so the target was not read. The link itself
    // stays in place.
    QCOMPARE(instalacao::Configuracao("senha_banco"), QStringLiteral("brovintal"));
    QVERIFY(QFileInfo(conf).isSymLink());
}

void TstSession::configuracaoQueNaoEArquivoComum_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("link simbólico") << "link";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("pasta") << "pasta";
    QTest::newRow("dispositivo") << "dispositivo";
}

void TstSession::configuracaoQueNaoEArquivoComum()
{
    // O programa e quorvel-banco recusam na hora, com a mesma mensagem, um quorvel.conf que não é um arquivo
    // comum: não esperam num FIFO nem leem um dispositivo ou o alvo de um link.
    QFETCH(QString, tipo);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Quorvel"));
    // Raw byte path for the POSIX calls below.
    const QByteArray conf = QFile::encodeName(dir.filePath("Quorvel/quorvel.conf"));
    if (tipo == "link") {
        QFile alvo(dir.filePath("alvo.conf"));
        QVERIFY(alvo.open(QIODevice::WriteOnly));
        alvo.write("senha_inicial=do-alvo\n");
        alvo.close();
        QVERIFY(QFile::link(alvo.fileName(), QFile::decodeName(conf)));
    } else if (tipo == "fifo") {
        // A FIFO owned by the user; opening it for reading would block until a writer appears.
        QCOMPARE(::mkfifo(conf.constData(), 0600), 0);
    } else if (tipo == "pasta") {
        QVERIFY(QDir().mkpath(QFile::decodeName(conf)));
    } else if (::mknod(conf.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        QSKIP("sem permissão para criar um dispositivo");
    }
    // The program and the tool must print this same text.
    const QString mensagem = "O arquivo de configuração " + QFile::decodeName(conf) +
                             " não é um arquivo comum (é um link simbólico?) e não foi usado.";
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Installation folder in the temporary dir. The offscreen platform lets the GUI binary run
    // without a display. The initial password variable is removed so the printed value comes from
    // the defaults.
    ambiente.insert("TARQUEN_DIR", dir.path());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.remove("QUORVEL_SENHA_INICIAL");
    // O programa: a mensagem na partida, e as configurações com os valores padrão.
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    // Runs this test binary in its "configuracao" station mode, registered at the end of the file.
    programa.start(QCoreApplication::applicationFilePath(), {"--estacao", "configuracao"});
    // Finishing within kEsperaMs shows that no open call blocked on a FIFO.
    QVERIFY2(programa.waitForFinished(kEsperaMs), "o programa esperou no quorvel.conf");
    // Output is the message, then the default value, each on its own line.
    QCOMPARE(QString::fromUtf8(programa.readAllStandardOutput()), mensagem + "\n9736\n");
    // A ferramenta não segue sem a configuração.
    QByteArray erro;
    // The tool exits 1 with the same message within the same limit.
    QCOMPARE(quorvelBanco({"atualizar", dir.filePath("A.FDB")}, nullptr, &erro, ambiente, kEsperaMs), 1);
    QCOMPARE(QString::fromUtf8(erro).trimmed(), mensagem);
}

void TstSession::ferramentasSemVariaveisDeAmbiente()
{
    // Rodado à mão, sem QUORVEL_BIN, o teste acha as ferramentas na pasta em que foi compilado.
    const QByteArray antes = qgetenv("QUORVEL_BIN");
    // Whether the variable exists is kept apart from its value, since an unset variable and an
    // empty one are different states to restore.
    const bool tinha = qEnvironmentVariableIsSet("QUORVEL_BIN");
    qunsetenv("QUORVEL_BIN");
    const QString caminho = ExecutavelProjeto("quorvel-banco");
    // The variable is restored before the check, so a failure cannot leave it removed for later
    // tests.
    if (tinha)
        qputenv("QUORVEL_BIN", antes);
    // The path is found without QUORVEL_BIN and points at an executable file.
    QVERIFY2(QFileInfo(caminho).isExecutable(), qPrintable(caminho));
}

namespace {

// Os trechos aparecem no texto, nesta ordem.
bool contemEmOrdem(const QString& texto, const QStringList& trechos)
{
    // Each piece is searched from just after the previous match, so pieces must appear in list
    // order without overlapping. For "Erro X\nDetalhe: Y", the list ["Erro", "Y"] matches but
    // ["Y", "Erro"] does not. An empty list is always true.
    qsizetype de = 0;
    for (const QString& t : trechos) {
        const qsizetype achado = texto.indexOf(t, de);
        if (achado < 0)
            return false;
        de = achado + t.size();
    }
    return true;
}

// Frase em português seguida do detalhe do motor.
QStringList comDetalhe(const char* frase, const QString& motor)
{
    // Two pieces for contemEmOrdem: the phrase ending in "\nDetalhe: ", then the engine text,
    // which must come somewhere after it.
    return {QString::fromUtf8(frase) + QStringLiteral("\nDetalhe: "), motor};
}

QByteArray bytesAleatorios(qsizetype n)
{
    // Left uninitialized, then filled as n/4 32-bit words; 100000 bytes become 25000 words.
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

// Estraga o arquivo do banco como um disco ou uma cópia o estragariam.
void estraga(const QString& caminho, const QString& como)
{
    // Any other value of como does nothing. "aberto" is handled by the caller.
    QFile f(caminho);
    if (como == QLatin1String("removido")) {
        QVERIFY(f.remove());
    } else if (como == QLatin1String("cortado")) {
        // Cuts the file to 20 pages of 8192 bytes (163840 bytes), so it is shorter than the
        // database expects.
        QVERIFY(f.resize(20 * 8192));
    } else if (como == QLatin1String("aleatorio")) {
        // Truncates the file and writes 100000 random bytes, so no database header remains.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytesAleatorios(100000));
    } else if (como == QLatin1String("paginas")) {
        // Páginas do começo trocadas por cópias da primeira depois do cabeçalho (a de inventário).
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Reads page 1 and writes it over pages 2 to 6, so those pages have the wrong type.
        QVERIFY(f.seek(8192));
        const QByteArray inventario = f.read(8192);
        for (int pagina = 2; pagina <= 6; ++pagina) {
            QVERIFY(f.seek(pagina * 8192));
            f.write(inventario);
        }
    }
}

} // namespace

void TstSession::partidaDizAFalhaDoBancoEmPortugues_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("servidor"); // vazio: só o banco local
    QTest::addColumn<QStringList>("esperado");
    // Each row gives the damage, an optional server line, and the pieces the startup error must
    // contain in order.
    QTest::newRow("arquivo cortado") << "cortado" << ""
                                     << comDetalhe(db::kBancoDanificado, "File size is less than expected");
    QTest::newRow("páginas estragadas") << "paginas" << "" << comDetalhe(db::kBancoDanificado, "wrong page type");
    QTest::newRow("bytes aleatórios") << "aleatorio" << ""
                                      << comDetalhe(db::kNaoEBanco, "is not a valid database");
    QTest::newRow("arquivo que não existe") << "removido" << ""
                                            << comDetalhe(db::kBancoNaoEncontrado, "No such file or directory");
    // The database is held open by another process with its own engine instance. In the server row
    // that follows, the server's reason comes first, then the local file's, each with its engine
    // detail.
    QTest::newRow("aberto por outro programa")
        << "aberto" << "" << comDetalhe(db::kBancoEmUso, "already opened with engine instance");
    // Depois do diálogo da conexão, a razão do servidor e a do arquivo local.
    QTest::newRow("servidor sem ninguém escutando e nada local")
        << "removido" << "127.0.0.1/1"
        << QStringList{"Servidor 127.0.0.1/1: "} + comDetalhe(db::kServidorInacessivel, "Failed to establish") +
               QStringList{"\n\nEste computador: "} +
               comDetalhe(db::kBancoNaoEncontrado, "No such file or directory");
}

void TstSession::partidaDizAFalhaDoBancoEmPortugues()
{
    QFETCH(QString, como);
    QFETCH(QString, servidor);
    QFETCH(QStringList, esperado);
    BancoTeste b("modelo"); // a pasta da instalação, com o banco local
    // Closes the shared connection through a copy of the handle, so this process does not hold the
    // file while it is damaged or opened by another.
    QSqlDatabase(b.banco()).close();
    const QString caminho = b.caminho();
    // With a server line, startup tries the server first and then the local file.
    if (!servidor.isEmpty())
        arquivo::GravaLinhas(instalacao::ArquivoSetupRede(), {servidor});
    QProcess outro;
    // This binary runs in seguraBanco mode and prints ABERTO once the file is open.
    // waitForReadyRead waits up to 60 s for that line.
    if (como == QLatin1String("aberto")) {
        // Outro programa com o banco aberto no seu próprio motor.
        outro.start(QCoreApplication::applicationFilePath(), {"--estacao", "seguraBanco", caminho});
        QVERIFY(outro.waitForReadyRead(60000));
    } else {
        estraga(caminho, como);
    }
    // Runs the startup with the scripted interaction and returns the error text it produced.
    const QString erro = ErroDaPartida(*m_interacao);
    if (outro.state() != QProcess::NotRunning) {
        // Closing stdin ends the holding process's read, so it exits and releases the file.
        outro.closeWriteChannel();
        QVERIFY(outro.waitForFinished(kEsperaMs));
    }
    // The pieces must appear in order; on failure the whole text is printed. Without a server the
    // startup shows no dialog; with one, the dialog shows the text.
    QVERIFY2(contemEmOrdem(erro, esperado), qPrintable(erro));
    // Sem servidor, a partida não mostra nada (a janela principal mostra o texto); com ele, o texto vem depois
    // do diálogo.
    QCOMPARE(m_interacao->erros(), servidor.isEmpty() ? QStringList() : QStringList{erro});
}

void TstSession::ferramentaDizAFalhaDoBancoEmPortugues_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("como"); // "cheio": destino num sistema de arquivos pequeno e cheio
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("criar num disco cheio") << "criar" << "cheio"
                                           << comDetalhe(db::kDiscoCheio, "No space left on device");
    QTest::newRow("atualizar um arquivo cortado") << "atualizar" << "cortado"
                                                  << comDetalhe(db::kBancoDanificado, "File size is less than expected");
    QTest::newRow("atualizar o que não é banco") << "atualizar" << "aleatorio"
                                                 << comDetalhe(db::kNaoEBanco, "is not a valid database");
    QTest::newRow("atualizar no servidor sem ninguém escutando")
        << "atualizar" << "servidor" << comDetalhe(db::kServidorInacessivel, "Failed to establish");
}

void TstSession::ferramentaDizAFalhaDoBancoEmPortugues()
{
    QFETCH(QString, comando);
    QFETCH(QString, como);
    QFETCH(QStringList, esperado);
    QTemporaryDir dir;
    QString destino = dir.filePath("A.FDB");
    std::optional<QByteArray> montado;
    // Declared before the mount and destroyed before dir. The mount is detached even when the row
    // is skipped or fails after mounting, so the temporary folder can then be removed.
    const auto desmonta = qScopeGuard([&] {
        if (montado)
            ::umount2(montado->constData(), MNT_DETACH);
    });
    if (como == QLatin1String("cheio")) {
        // Mounting needs root, so other users skip the row.
        if (::geteuid() != 0)
            QSKIP("montar um sistema de arquivos pequeno pede root");
        const QByteArray ponto = QFile::encodeName(dir.filePath("pequeno"));
        QDir().mkpath(dir.filePath("pequeno"));
        // A 256 KiB tmpfs with no setuid or device files and mode 0700, too small for a database.
        if (::mount("tmpfs", ponto.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0)
            QSKIP(qPrintable("sem como montar um tmpfs aqui: " + QString::fromLocal8Bit(strerror(errno))));
        montado = ponto;
        destino = dir.filePath("pequeno/A.FDB");
    } else if (como == QLatin1String("servidor")) {
        // A host/port:path name pointing at port 1, refused at once.
        destino = "127.0.0.1/1:/dados/A.FDB";
    } else {
        // The other rows damage a writable copy of the template.
        QVERIFY(QFile::copy(BancoTeste::Modelo(), destino));
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        estraga(destino, como);
    }
    QByteArray erro;
    // Every row: exit code 1, with stderr starting "Erro: " followed by the phrase and then the
    // engine detail.
    QCOMPARE(quorvelBanco({comando, destino}, nullptr, &erro), 1);
    const QString texto = QString::fromUtf8(erro).trimmed();
    QVERIFY2(texto.startsWith("Erro: ") && contemEmOrdem(texto, esperado), qPrintable(texto));
}

QUORVEL_TESTE(TstSession)

// Modo programa: a conferência do quorvel.conf da partida e um valor lido dele, um por linha.
static const bool estacaoConfiguracao = RegistraEstacao("configuracao", [](const QStringList&) {
    // The "configuracao" mode prints GaranteConfiguracao's message (empty when all is fine) and
    // then senha_inicial, one per line. configuracaoQueNaoEArquivoComum compares this output.
    QTextStream saida(stdout);
    saida << instalacao::GaranteConfiguracao() << "\n" << instalacao::Configuracao("senha_inicial") << "\n";
    return 0;
});
// Modo estação: abre o banco e o segura aberto até a entrada padrão fechar.
static const bool estacaoSeguraBanco = RegistraEstacao("seguraBanco", [](const QStringList& a) {
    // Opens the file with the configured user and password. On failure it prints the error and
    // exits 1 without writing ABERTO.
    try {
        esquema::Abre("segura", a.value(0), instalacao::Configuracao("usuario_banco"),
                      instalacao::Configuracao("senha_banco"));
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
    // Qt::endl flushes, so the parent sees the line at once.
    QTextStream(stdout) << "ABERTO" << Qt::endl;
    QFile entrada;
    // Blocks until stdin reaches end of file, which the parent causes with closeWriteChannel. The
    // connection stays open meanwhile and is released when the process exits.
    if (entrada.open(stdin, QIODevice::ReadOnly))
        entrada.readAll();
    return 0;
});

#include "tst_session.moc"
