/*
 * Gives each test a fresh embedded database. A template is built once per process by running
 * quorvel-banco. Each BancoTeste copies that template into its own temporary installation folder,
 * selected through TARQUEN_DIR, and opens it on a named connection that every SQL helper looks up
 * by name. Other helpers hide an environment variable for a scope, run one program start with its
 * error dialog scripted, and open a second connection cloned from the first.
 */
#include "BancoTeste.h"

#include "InteracaoTeste.h"
#include "db/Banco.h"
#include "session/Esquema.h"
#include "session/UnitLogON.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

QString ExecutavelProjeto(const QString& nome)
{
    // QUORVEL_BIN escolhe outra pasta de compilação; sem ela, a pasta em que os testes foram compilados.
    const QString bin = qEnvironmentVariable("QUORVEL_BIN", QStringLiteral(QUORVEL_PASTA_COMPILACAO));
    // Tried in order tools, src/app, then the build folder itself; the first existing file wins,
    // otherwise the bare name is returned.
    for (const QString& sub : {QStringLiteral("/tools/"), QStringLiteral("/src/app/"), QStringLiteral("/")}) {
        const QString c = bin + sub + nome;
        if (QFile::exists(c))
            return c;
    }
    return nome;
}

QString BancoTeste::Modelo()
{
    // Both statics live until the process exits, so the template is built on the first call only
    // and its folder outlives every test.
    static QTemporaryDir dir;
    static QString caminho;
    if (caminho.isEmpty()) {
        caminho = dir.path() + QStringLiteral("/MODELO.FDB");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // TARQUEN_DIR is changed only in the child's environment, pointing at the template's own
        // folder.
        env.insert(QStringLiteral("TARQUEN_DIR"), dir.path());
        p.setProcessEnvironment(env);
        p.start(ExecutavelProjeto(QStringLiteral("quorvel-banco")),
                {QStringLiteral("criar"), caminho, QStringLiteral("--empresa"), QStringLiteral("EMPRESA TESTE LTDA"),
                 QStringLiteral("--endereco"), QStringLiteral("RUA DAS FLORES, 10"), QStringLiteral("--cidade"),
                 QStringLiteral("SÃO PAULO"), QStringLiteral("--estado"), QStringLiteral("SP")});
        // A run longer than 120 s or a nonzero exit code aborts the whole test process.
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            qFatal("quorvel-banco criar falhou: %s", p.readAllStandardError().constData());
    }
    return caminho;
}

BancoTeste::BancoTeste(const QString& conexao) : m_dir(std::make_unique<QTemporaryDir>()), m_conexao(conexao)
{
    // The template is obtained before TARQUEN_DIR changes, and the installation paths below are
    // read only after it points at this test's folder.
    const QString modelo = Modelo();
    qputenv("TARQUEN_DIR", m_dir->path().toUtf8());
    QDir().mkpath(instalacao::PastaQuorvel());
    m_caminho = instalacao::CaminhoBancoLocal();
    if (!QFile::copy(modelo, m_caminho))
        qFatal("não foi possível copiar o banco modelo");
    // Owner read and write are set on the copy whatever the template's permissions were.
    QFile::setPermissions(m_caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    esquema::Abre(m_conexao, m_caminho, instalacao::Configuracao(QStringLiteral("usuario_banco")),
                  instalacao::Configuracao(QStringLiteral("senha_banco")));
}

BancoTeste::~BancoTeste()
{
    {
        QSqlDatabase b = QSqlDatabase::database(m_conexao, false);
        b.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

QSqlDatabase BancoTeste::banco() const { return QSqlDatabase::database(m_conexao, false); }

void BancoTeste::executa(const QString& sql, const QVariantList& parametros) const
{
    db::Executa(banco(), sql, parametros);
}

QVariant BancoTeste::valor(const QString& sql, const QVariantList& parametros) const
{
    return db::ValorUnico(banco(), sql, parametros);
}

int BancoTeste::conta(const QString& tabela, const QString& onde, const QVariantList& parametros) const
{
    // Example: conta("T", "ID = ?", {5}) runs SELECT COUNT(*) FROM T WHERE ID = ? with 5 bound; an
    // empty condition counts every row.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde;
    return valor(sql, parametros).toInt();
}

void BancoTeste::recriaColuna(const QString& tabela, const QString& coluna, const QString& tipo) const
{
    executa(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP ") + coluna);
    executa(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + coluna + QLatin1Char(' ') + tipo);
    db::EsqueceLarguras();
}

bool ServidorTeste::Configurado() { return !qEnvironmentVariable("QUORVEL_SERVIDOR_TESTE").isEmpty(); }

QString ServidorTeste::Endereco() { return qEnvironmentVariable("QUORVEL_SERVIDOR_TESTE"); }

QString ServidorTeste::NovoDestino(const QString& nome)
{
    const QString pasta = qEnvironmentVariable("QUORVEL_SERVIDOR_PASTA", QStringLiteral("/tmp/quorvel-servidor"));
    // Example: with address srv and the default folder, nome "a" gives
    // srv:/tmp/quorvel-servidor/a-<first 12 hex digits of a new UUID>.FDB.
    return Endereco() + QLatin1Char(':') + pasta + QLatin1Char('/') + nome + QLatin1Char('-') +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".FDB");
}

SemVariavel::SemVariavel(const char* nome)
    : m_nome(nome), m_valor(qgetenv(nome)), m_tinha(qEnvironmentVariableIsSet(nome))
{
    qunsetenv(nome);
}

SemVariavel::~SemVariavel()
{
    // Restored only when it existed at construction.
    if (m_tinha)
        qputenv(m_nome, m_valor);
}

QString ErroDaPartida(InteracaoTeste& ui)
{
    // The script clicks BitBtn2 on FormErro and returns the dialog's result code.
    ui.roteiros[QStringLiteral("FormErro")] = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        return d.result();
    };
    QString erro;
    {
        TLOGON logon;
        erro = logon.erroConexao();
        QSqlDatabase b = db::Conexao();
        b.close();
    }
    QSqlDatabase::removeDatabase(db::NomeConexaoPadrao());
    return erro;
}

OutraConexao::OutraConexao(const BancoTeste& banco, const QString& nome) : m_nome(nome)
{
    // cloneDatabase copies the connection settings under the new name but does not open it, so it
    // is opened here; a failure aborts the process.
    QSqlDatabase b = QSqlDatabase::cloneDatabase(banco.banco(), m_nome);
    if (!b.open())
        qFatal("a segunda conexão ao banco de teste não abriu");
}

OutraConexao::~OutraConexao()
{
    {
        QSqlDatabase b = QSqlDatabase::database(m_nome, false);
        b.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

QSqlDatabase OutraConexao::banco() const
{
    return QSqlDatabase::database(m_nome, false);
}
