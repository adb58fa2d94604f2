// Exportação para planilha (TFormExpExcel): os bytes exatos dos arquivos, os textos hostis lidos de volta
// por um leitor de CSV de fora e a abertura com o aplicativo.
#include "Abertos.h"
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "common/Sessao.h"
#include "db/Conversao.h"
#include "reports/UnitExpExcel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {
// A missing file yields a readable marker instead of an empty array, so a failed QCOMPARE shows
// clearly that no file was written.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}
} // namespace

class TstExportacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clears the list of opened files so that each test sees only its own exports, and pins the
    // clock to 14:03:27; the 27 seconds appear in names such as ImpProduto27.csv.
    void init()
    {
        m_i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        m_abertos.arquivos.clear();
        db::FixaAgora(QDateTime(QDate(2026, 2, 28), QTime(14, 3, 27)));
    }
    void cleanup() { db::FixaAgora({}); }

    void produtos();
    void fornecedores();
    void textosHostisVoltamPeloLeitorCsv();
    void tabelaVaziaSoCabecalho();
    void pastaQueNaoExisteMostraOErro();

private:
    InteracaoTeste* m_i = nullptr;
    // Collects the paths that the export asked to open; each test compares it after clicking.
    Abertos m_abertos;
};

void TstExportacao::produtos()
{
    BancoTeste banco;
    // These rows cover a name containing ';' and non-ASCII letters, a NULL cost and supplier, a
    // long barcode code, an empty class, a fractional cost and a zero supplier.
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, CUSTO, FORNECEDOR) "
                  "VALUES (1, '000012', 'AÇÚCAR; FINO', '000001', 'KG', NULL, NULL)");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, CUSTO, FORNECEDOR) "
                  "VALUES (2, '7891234567895', 'SAL', '000002', 'UN', 2.5, 7)");
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, CUSTO, FORNECEDOR) "
                  "VALUES (3, '000014', 'OLEO', '', 'LT', 1234567.125, 0)");
    TFormExpExcel f;
    QCOMPARE(f.windowTitle(), QString("Exporta para Excel"));
    QCOMPARE(f.BitBtn1->text(), QString("Exportar Arquivo de Produtos"));
    f.BitBtn1->click();
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const QString caminho = banco.pasta() + "/ImpProduto27.csv";
    // Every line, the header included, ends with ';' and CRLF, and each code gets a "Cod:" prefix.
    // Only the name containing ';' is quoted, and NULL becomes an empty cell. Decimals use a comma
    // with no grouping: 2.5 becomes "2,5" and 1234567.125 becomes "1234567,125". The zero supplier
    // stays "0".
    QCOMPARE(le(caminho), QByteArray("\xEF\xBB\xBF"
                                     "CODIGO;NOME;CLASSE;UNIDADE;CUSTO;FORNECEDOR;\r\n"
                                     "Cod:000012;\"A\xC3\x87\xC3\x9A"
                                     "CAR; FINO\";000001;KG;;;\r\n"
                                     "Cod:7891234567895;SAL;000002;UN;2,5;7;\r\n"
                                     "Cod:000014;OLEO;;LT;1234567,125;0;\r\n"));
    // The file that was just written is opened once, through the recorder, instead of through a
    // real application.
    QCOMPARE(m_abertos.arquivos, QStringList{caminho});
    // The progress bar is back at 0 once the export ends.
    QCOMPARE(f.ProgressBar1->value(), 0);
    // Na mesma marca de segundos, o arquivo é substituído.
    banco.executa("DELETE FROM PRODUTOS WHERE ID <> 2");
    // The second export lands in the same second, so it gets the same file name; the shorter
    // content proves that the file is overwritten rather than appended to.
    f.BitBtn1->click();
    QCOMPARE(le(caminho), QByteArray("\xEF\xBB\xBF"
                                     "CODIGO;NOME;CLASSE;UNIDADE;CUSTO;FORNECEDOR;\r\n"
                                     "Cod:7891234567895;SAL;000002;UN;2,5;7;\r\n"));
}

void TstExportacao::fornecedores()
{
    BancoTeste banco;
    banco.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, "
                  "OPERADOR, CNPJ, EMAIL, PAGINA, CONTATO) VALUES (4, 12, 'JOSÉ & CIA', 'RUA B', 'SÃO PAULO', 'SP', "
                  "'01000-000', '1111', NULL, 'ISENTO', 'ANA', '12.345.678/0001-00', 'a@b.c', NULL, 'JOSÉ')");
    // Moving the clock to 09:05:04 shows that the seconds in the file name are zero-padded to two
    // digits, as in "04".
    db::FixaAgora(QDateTime(QDate(2026, 2, 28), QTime(9, 5, 4)));
    TFormExpExcel f;
    QCOMPARE(f.BitBtn2->text(), QString("Exportar Arquivo de Fornecedores"));
    f.BitBtn2->click();
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    const QString caminho = banco.pasta() + "/ImpForne04.csv";
    // Cells containing '&', '.', '/' or '@' are written unquoted; only the ID cell gets the "Cod:"
    // prefix.
    QCOMPARE(
        le(caminho),
        QByteArray("\xEF\xBB\xBF"
                   "ID;CODIGO;NOME;ENDERECO;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;OPERADOR;CNPJ;EMAIL;PAGINA;CONTATO;\r\n"
                   "Cod:4;12;JOS\xC3\x89 & CIA;RUA B;S\xC3\x83O PAULO;SP;01000-000;1111;;ISENTO;ANA;"
                   "12.345.678/0001-00;a@b.c;;JOS\xC3\x89;\r\n"));
    QCOMPARE(m_abertos.arquivos, QStringList{caminho});
}

void TstExportacao::textosHostisVoltamPeloLeitorCsv()
{
    // Without python3 there is no independent CSV parser to check against, so the test is skipped
    // rather than failed.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 não está na máquina: sem um leitor de CSV que o projeto não escreveu");
    // Nomes que partem a linha, trocam as colunas ou a planilha rodaria como fórmula.
    const QStringList nomes = {"=1+1",
                               "@SOMA",
                               "+55 71 3333",
                               "-2+3",
                               "a;b",
                               "x\"y",
                               "\"COMECA COM ASPAS; E SEPARADOR",
                               "LINHA 1\nLINHA 2",
                               "LINHA 1\r\nLINHA 2",
                               "\tTAB",
                               "\rCR",
                               "=A1;\"B\"\n",
                               "'APOSTROFO",
                               "AÇÚCAR",
                               "",
                               "NORMAL"};
    BancoTeste banco;
    // Row i gets the code i+1 padded to six digits, a cost of -1.5*i and a supplier of -i. Row 0
    // therefore has zeros, and row 3 has -4.5 and -3.
    for (int i = 0; i < nomes.size(); ++i)
        banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, CUSTO, FORNECEDOR) "
                      "VALUES (?, ?, ?, '000001', 'UN', ?, ?)",
                      {i + 1, QString::asprintf("%06d", i + 1), nomes.at(i), -1.5 * i, -i});
    TFormExpExcel f;
    f.BitBtn1->click();
    QVERIFY2(m_i->erros().isEmpty(), qPrintable(m_i->erros().join('\n')));
    QProcess leitor;
    // newline='' lets the csv module keep line breaks that fall inside quoted cells, and utf-8-sig
    // drops the marker bytes at the start of the file. The rows go to stdout as JSON.
    leitor.start(python, {"-c",
                          "import csv, json, sys\n"
                          "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                          "    json.dump(list(csv.reader(f, delimiter=';')), sys.stdout)\n",
                          banco.pasta() + "/ImpProduto27.csv"});
    QVERIFY(leitor.waitForFinished(kEsperaMs));
    QVERIFY2(leitor.exitCode() == 0, leitor.readAllStandardError().constData());
    const QJsonArray linhas = QJsonDocument::fromJson(leitor.readAllStandardOutput()).array();
    // One header line plus one line per name: a name containing line breaks must not split its row
    // into several.
    QCOMPARE(linhas.size(), nomes.size() + 1);
    // O cabeçalho termina em ';': a última célula de toda linha é vazia.
    const QJsonArray cabecalho = linhas.at(0).toArray();
    // Seven cells: the six columns plus the empty cell after the trailing ';'.
    QCOMPARE(cabecalho.size(), 7);
    QCOMPARE(cabecalho.at(1).toString(), QString("NOME"));
    for (int i = 0; i < nomes.size(); ++i) {
        const QJsonArray linha = linhas.at(i + 1).toArray();
        QCOMPARE(linha.size(), cabecalho.size());
        QCOMPARE(linha.at(0).toString(), QString::asprintf("Cod:%06d", i + 1));
        const QString nome = nomes.at(i);
        // Names starting with = + - @, a tab or a CR must come back with a leading apostrophe, so
        // "=1+1" becomes "'=1+1". All other names, including "'APOSTROFO", a leading quote and the
        // empty name, come back unchanged.
        const bool formula = !nome.isEmpty() && QString("=+-@\t\r").contains(nome.front());
        QCOMPARE(linha.at(1).toString(), formula ? "'" + nome : nome);
        // Os números como antes: sem apóstrofo nem aspas, mesmo negativos.
        QCOMPARE(linha.at(4).toString(), db::TextoReal(-1.5 * i));
        QCOMPARE(linha.at(5).toString(), QString::number(-i));
        QCOMPARE(linha.at(6).toString(), QString());
    }
}

// With no suppliers, the file holds only the header line and is still opened; its name ends in 27
// because init's clock is back in place.
void TstExportacao::tabelaVaziaSoCabecalho()
{
    BancoTeste banco;
    TFormExpExcel f;
    f.BitBtn2->click();
    const QString caminho = banco.pasta() + "/ImpForne27.csv";
    QCOMPARE(le(caminho), QByteArray("\xEF\xBB\xBF"
                                     "ID;CODIGO;NOME;ENDERECO;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;OPERADOR;CNPJ;EMAIL;"
                                     "PAGINA;CONTATO;\r\n"));
    QCOMPARE(m_abertos.arquivos, QStringList{caminho});
}

void TstExportacao::pastaQueNaoExisteMostraOErro()
{
    BancoTeste banco;
    banco.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'A')");
    // The previous value is saved and restored right after the click, so that a folder that does
    // not exist affects only this one export.
    const QByteArray antes = qgetenv("TARQUEN_DIR");
    qputenv("TARQUEN_DIR", (banco.pasta() + "/nao-existe").toUtf8());
    TFormExpExcel f;
    f.BitBtn1->click();
    qputenv("TARQUEN_DIR", antes);
    // A failed write gives exactly one error, opens no file and leaves the button enabled so the
    // user can try again.
    QCOMPARE(m_i->erros().size(), 1);
    QVERIFY2(m_i->erros().at(0).startsWith("Não foi possível gravar o arquivo "), qPrintable(m_i->erros().at(0)));
    QVERIFY(m_abertos.arquivos.isEmpty());
    QVERIFY(f.BitBtn1->isEnabled());
}

QUORVEL_TESTE(TstExportacao)
#include "tst_exportacao.moc"
