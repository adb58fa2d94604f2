// O gravador comum de arquivos: o motivo de uma gravação recusada, em português, pelos três caminhos (o arquivo
// escrito pelo programa, o escrito pelo nome por uma biblioteca e a planilha), nenhum arquivo deixado para trás, e o
// temporário de uma gravação morta à força apagado pela próxima.
#include "DiscoPequeno.h"
#include "MorteNaGravacao.h"
#include "Testes.h"
#include "db/Erros.h"
#include "report/export/Exportacao.h"
#include "shell/Gravacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Grava pelo caminho pedido e devolve a mensagem da recusa (vazia se gravou).
QString recusa(const QString& arquivo, const QString& gravador, const QByteArray& conteudo = "conteudo")
{
    try {
        if (gravador == "nome")
            arquivo::GravaPeloNome(arquivo, [&conteudo](const QByteArray& nome) {
                QFile f(QFile::decodeName(nome));
                return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() ? 0 : EIO;
            });
        else if (gravador == "planilha")
            relatorio::Exporta(relatorio::Documento{}, relatorio::Formato::Planilha, arquivo);
        else
            arquivo::Grava(arquivo, conteudo);
    } catch (const db::Erro& e) {
        return e.texto();
    }
    return {};
}

QStringList conteudoDa(const QString& pasta)
{
    QStringList l = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}

// O disco da pasta dá arquivos sem nome (O_TMPFILE), que o QSaveFile usa como temporário.
bool daArquivoSemNome(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstGravacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void motivoEmPortugues_data();
    void motivoEmPortugues();
    void todoCodigoDoSistemaTemMotivo();
    void mortoNoMeioLimpoPelaProxima_data();
    void mortoNoMeioLimpoPelaProxima();
};

void TstGravacao::motivoEmPortugues_data()
{
    QTest::addColumn<QString>("gravador");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // vazio: grava
    const struct
    {
        const char* nome;
        const char* caso;
        const char* motivo;
    } casos[] = {
        {"pasta que não existe", "sem pasta", "a pasta não existe"},
        {"disco só de leitura", "leitura", "o disco é só de leitura"},
        {"nome de uma pasta", "pasta", "já existe uma pasta com esse nome"},
        {"caminho por um arquivo", "arquivo", "uma parte do caminho é um arquivo, não uma pasta"},
        {"nome longo demais", "256", "o nome é longo demais"},
        // O temporário de um nome que o disco aceita cabe nele, mesmo com o que o temporário acrescenta.
        {"nome do tamanho que o disco aceita", "255", ""},
    };
    for (const char* gravador : {"programa", "nome", "planilha"})
        for (const auto& c : casos)
            QTest::addRow("%s, %s", c.nome, gravador) << gravador << c.caso << c.motivo;
}

void TstGravacao::motivoEmPortugues()
{
    QFETCH(QString, gravador);
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    std::unique_ptr<DiscoPequeno> disco;
    QString pasta = dir.path();
    QString arquivo = dir.filePath("A.TXT");
    if (caso == "sem pasta") {
        arquivo = dir.filePath("nao-existe/A.TXT");
    } else if (caso == "leitura") {
        disco = std::make_unique<DiscoPequeno>(dir.filePath("leitura"), "64k", true);
        if (!disco->montado())
            QSKIP(qPrintable(disco->motivo()));
        pasta = disco->pasta();
        arquivo = pasta + "/A.TXT";
    } else if (caso == "pasta") {
        QVERIFY(QDir(dir.path()).mkdir("A.TXT"));
    } else if (caso == "arquivo") {
        QVERIFY(!recusa(dir.filePath("F"), "programa").size());
        arquivo = dir.filePath("F/A.TXT");
    } else {
        arquivo = dir.filePath(QString(caso.toInt() - 4, 'N') + ".TXT");
    }
    const QStringList antes = conteudoDa(pasta);
    const QString texto = recusa(arquivo, gravador);
    if (motivo.isEmpty()) {
        QCOMPARE(texto, QString());
        QStringList depois = QStringList(antes) << QFileInfo(arquivo).fileName();
        depois.sort();
        QCOMPARE(conteudoDa(pasta), depois);
        return;
    }
    QCOMPARE(texto, "Não foi possível gravar o arquivo " + arquivo + ": " + motivo + ".");
    // Nada deixado para trás, nem o temporário.
    QCOMPARE(conteudoDa(pasta), antes);
    if (caso == "pasta")
        QVERIFY(QFileInfo(arquivo).isDir());
}

void TstGravacao::todoCodigoDoSistemaTemMotivo()
{
    // Nenhum texto do sistema (em inglês) chega à mensagem, qualquer que seja o código da falha.
    for (int codigo = 1; codigo <= 133; ++codigo) {
        const QString texto = arquivo::TextoFalha("/pasta/A.TXT", codigo);
        const QString sistema = qt_error_string(codigo);
        QVERIFY2(!texto.contains(sistema), qPrintable(texto));
        QVERIFY2(texto.startsWith("Não foi possível gravar o arquivo /pasta/A.TXT: ") ||
                     texto.startsWith("Não há espaço em disco para gravar o arquivo /pasta/A.TXT."),
                 qPrintable(texto));
    }
}

void TstGravacao::mortoNoMeioLimpoPelaProxima_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QStringList>("sobras"); // o que a gravação morta deixa, além do arquivo anterior
    // Pelo programa o temporário só tem nome num disco que não dá arquivos sem nome; o nome vai anotado.
    const QStringList anotado{"^\\.A\\.TXT\\.temporario-%1-[A-Za-z]{6}$", "^A\\.TXT\\.[A-Za-z]{6}$"};
    QTest::newRow("pelo programa") << "programa" << (daArquivoSemNome(QDir::tempPath()) ? QStringList{} : anotado);
    QTest::newRow("pelo nome, como a planilha") << "nome" << QStringList{"^\\.A\\.TXT\\.gravando-%1-[A-Za-z]{6}$"};
    QTest::newRow("pelo programa, disco sem arquivos sem nome") << "semnome" << anotado;
}

void TstGravacao::mortoNoMeioLimpoPelaProxima()
{
    QFETCH(QString, modo);
    QFETCH(QStringList, sobras);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("A.TXT");
    QCOMPARE(recusa(arquivo, "programa", "anterior"), QString());
    const Morte morte = MataNoMeioDaGravacao(modo, arquivo);
    if (morte.pular)
        QSKIP(qPrintable(morte.motivo));
    QVERIFY2(morte.morta, qPrintable(morte.motivo));
    // O arquivo anterior fica; a gravação morta deixou só os seus temporários.
    QCOMPARE(le(arquivo), QByteArray("anterior"));
    QStringList deixados = conteudoDa(dir.path());
    deixados.removeOne("A.TXT");
    QCOMPARE(deixados.size(), sobras.size());
    for (const QString& s : sobras) {
        const QRegularExpression padrao(QString(s).replace("%1", QString::number(morte.pid)));
        QVERIFY2(!deixados.filter(padrao).isEmpty(), qPrintable(deixados.join(' ')));
    }
    // Ficam os parecidos que não são temporários de um processo morto: os de um processo vivo (este), os de nome
    // fora do padrão e os arquivos do usuário, mesmo com seis letras depois do nome.
    const QString vivo = QString::number(QCoreApplication::applicationPid());
    const QString morto = QString::number(morte.pid);
    const QStringList ficam{".A.TXT.gravando-" + vivo + "-abcdef",
                            ".A.TXT.criando-" + vivo,
                            ".A.TXT.temporario-" + vivo + "-abcdef",
                            ".A.TXT.gravando-" + morto + "-abcdefg",
                            ".A.TXT.gravando-" + morto,
                            "A.TXT.gravando-" + morto + "-abcdef",
                            ".A.TXT.criando-" + morto + "x",
                            "A.TXT.antigo"};
    for (const QString& f : ficam)
        QCOMPARE(recusa(dir.filePath(f), "programa", "do usuario"), QString());
    // A próxima gravação do arquivo, pelo mesmo caminho, apaga os temporários do processo morto.
    QCOMPARE(recusa(arquivo, modo == "nome" ? "nome" : "programa", "nova"), QString());
    QCOMPARE(le(arquivo), QByteArray("nova"));
    QStringList esperado = QStringList(ficam) << "A.TXT";
    esperado.sort();
    QCOMPARE(conteudoDa(dir.path()), esperado);
}

QUORVEL_TESTE(TstGravacao)
static const bool estacaoGravaEParaRegistrada = RegistraEstacao("grava-e-para", GravaEPara);
#include "tst_gravacao.moc"
