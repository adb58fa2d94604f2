// Duas estações cadastrando os mesmos códigos de cliente ao mesmo tempo num servidor: o código é conferido
// no banco na hora de gravar, e cada código fica cadastrado uma vez só.
#include "BancoTeste.h"
#include "Testes.h"
#include "db/Banco.h"
#include "registers/Cadastros.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QProcess>
#include <QtTest>

namespace {

QSqlDatabase abre(const QString& conexao, const QString& destino)
{
    return esquema::Abre(conexao, destino, instalacao::Configuracao("usuario_banco"),
                         instalacao::Configuracao("senha_banco"));
}

// Modo estação: tenta criar os códigos 1..n; imprime C (criou) ou E (já existia) por código.
int estacaoCodigos(const QString& destino, int n)
{
    const QSqlDatabase banco = abre(db::NomeConexaoPadrao(), destino);
    QTextStream saida(stdout);
    for (int codigo = 1; codigo <= n; ++codigo) {
        try {
            cadastro::CriaCodigo(cadastro::Clientes(), codigo, banco);
            saida << "C" << Qt::endl;
        } catch (const db::ErroBanco&) {
            throw;
        } catch (const db::Erro&) {
            saida << "E" << Qt::endl;
        }
    }
    return 0;
}

} // namespace

class TstCadastroServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!ServidorTeste::Configurado())
            QSKIP("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    }

    void duasEstacoesNaoRepetemCodigo();
};

void TstCadastroServidor::duasEstacoesNaoRepetemCodigo()
{
    const QString destino = ServidorTeste::NovoDestino("codigos");
    QProcess criar;
    criar.start(ExecutavelProjeto("quorvel-banco"), {"criar", destino});
    QVERIFY(criar.waitForFinished(120000));
    QCOMPARE(criar.exitCode(), 0);

    const int n = 30;
    QList<QProcess*> estacoes;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", "codigos", destino, QString::number(n)});
        estacoes.append(p);
    }
    int criados = 0, recusados = 0;
    for (QProcess* p : estacoes) {
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            criados += l == "C";
            recusados += l == "E";
        }
    }
    QCOMPARE(criados, n);
    QCOMPARE(recusados, n);

    const QSqlDatabase b = abre("conferencia", destino);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(*) FROM CLIENTES").toInt(), n);
    QCOMPARE(db::ValorUnico(b, "SELECT COUNT(DISTINCT CODIGO) FROM CLIENTES").toInt(), n);
}

QUORVEL_TESTE(TstCadastroServidor)
static const bool estacaoCodigosRegistrada = RegistraEstacao("codigos", [](const QStringList& a) {
    try {
        return estacaoCodigos(a.value(0), a.value(1).toInt());
    } catch (const db::Erro& e) {
        qCritical("%s", qPrintable(e.texto()));
        return 1;
    }
});

#include "tst_cadastro_servidor.moc"
