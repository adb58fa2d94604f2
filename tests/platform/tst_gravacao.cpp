// O gravador comum de arquivos: o motivo de uma gravação recusada, em português, pelos dois caminhos (o arquivo
// escrito pelo programa e o escrito pelo nome por uma biblioteca), e nenhum arquivo deixado para trás.
#include "DiscoPequeno.h"
#include "Testes.h"
#include "db/Erros.h"
#include "shell/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Grava pelo caminho pedido e devolve a mensagem da recusa (vazia se gravou).
QString recusa(const QString& arquivo, bool peloNome)
{
    try {
        if (peloNome)
            arquivo::GravaPeloNome(arquivo, [](const QByteArray& nome) {
                QFile f(QFile::decodeName(nome));
                return f.open(QIODevice::WriteOnly) && f.write("planilha") == 8 ? 0 : EIO;
            });
        else
            arquivo::Grava(arquivo, "conteudo");
    } catch (const db::Erro& e) {
        return e.texto();
    }
    return {};
}
} // namespace

class TstGravacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void motivoEmPortugues_data();
    void motivoEmPortugues();
};

void TstGravacao::motivoEmPortugues_data()
{
    QTest::addColumn<bool>("peloNome");
    QTest::addColumn<bool>("soLeitura");
    QTest::addColumn<QString>("motivo");
    for (bool peloNome : {false, true}) {
        const char* caminho = peloNome ? "pelo nome" : "pelo programa";
        QTest::addRow("pasta que não existe, %s", caminho) << peloNome << false << "a pasta não existe";
        QTest::addRow("disco só de leitura, %s", caminho) << peloNome << true << "o disco é só de leitura";
    }
}

void TstGravacao::motivoEmPortugues()
{
    QFETCH(bool, peloNome);
    QFETCH(bool, soLeitura);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    std::unique_ptr<DiscoPequeno> disco;
    QString arquivo = dir.filePath("nao-existe/A.TXT");
    if (soLeitura) {
        disco = std::make_unique<DiscoPequeno>(dir.filePath("leitura"), "64k", true);
        if (!disco->montado())
            QSKIP(qPrintable(disco->motivo()));
        arquivo = disco->pasta() + "/A.TXT";
    }
    QCOMPARE(recusa(arquivo, peloNome), "Não foi possível gravar o arquivo " + arquivo + ": " + motivo + ".");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // Onde se pode gravar, grava.
    QCOMPARE(recusa(dir.filePath("A.TXT"), peloNome), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"A.TXT"});
}

QUORVEL_TESTE(TstGravacao)
#include "tst_gravacao.moc"
