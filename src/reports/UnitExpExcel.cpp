/*
 * Writes the product or supplier table to a semicolon-separated file and opens it with the
 * system's application for .csv. The exportacao functions do the work without widgets: Exporta
 * queries the chosen columns, TextoCSV turns the rows into text and NomeArquivo picks the path
 * where the file is written. The dialog adds a busy button and a progress bar, and closes the
 * dataset after each export.
 */
#include "UnitExpExcel.h"

#include "Formularios.h"
#include "Lancador.h"
#include "db/Conversao.h"
#include "shell/Gravacao.h"
#include "shell/Instalacao.h"
#include "shell/Programas.h"
#include "ui/Interacao.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

namespace exportacao {

QStringList ColunasProdutos()
{
    // These names go straight into the SELECT and the header line, so each one must be a column of
    // the table.
    return {QStringLiteral("CODIGO"),  QStringLiteral("NOME"),  QStringLiteral("CLASSE"),
            QStringLiteral("UNIDADE"), QStringLiteral("CUSTO"), QStringLiteral("FORNECEDOR")};
}

QStringList ColunasFornecedores()
{
    return {QStringLiteral("ID"),       QStringLiteral("CODIGO"),   QStringLiteral("NOME"),
            QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),   QStringLiteral("ESTADO"),
            QStringLiteral("CEP"),      QStringLiteral("FONE"),     QStringLiteral("FAX"),
            QStringLiteral("ESTADUAL"), QStringLiteral("OPERADOR"), QStringLiteral("CNPJ"),
            QStringLiteral("EMAIL"),    QStringLiteral("PAGINA"),   QStringLiteral("CONTATO")};
}

namespace {
// Um valor de texto como célula do arquivo.
QString CelulaTexto(QString texto)
{
    // O apóstrofo faz a planilha mostrar como texto o que tomaria por fórmula.
    static const QString inicioDeFormula = QStringLiteral("=+-@\t\r");
    // For example, =1+2 is written with a leading apostrophe.
    if (!texto.isEmpty() && inicioDeFormula.contains(texto.front()))
        texto.prepend(QLatin1Char('\''));
    // Entre aspas, com as de dentro dobradas, o separador e a quebra de linha ficam na célula.
    static const QRegularExpression precisaAspas(QStringLiteral("[;\"\r\n]"));
    if (texto.contains(precisaAspas))
        texto = QLatin1Char('"') + texto.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return texto;
}

// Números como o programa os mostra; texto pelas regras da célula de texto; nulo vazio.
QString Valor(const QVariant& v, const QString& prefixo)
{
    // A null value leaves only the prefix, so an empty first column still reads Cod:.
    if (v.isNull())
        return prefixo;
    // Numbers are neither quoted nor guarded; they go out exactly as db::TextoReal writes them.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return prefixo + db::TextoReal(v.toDouble());
    if (v.typeId() != QMetaType::QString)
        return prefixo + v.toString();
    // In the first column the prefix is added before the guard, so the cell starts with C and
    // never gets the apostrophe.
    return CelulaTexto(prefixo + v.toString());
}
} // namespace

QByteArray TextoCSV(const db::Registros& tabela, const QStringList& colunas,
                    const std::function<void(qint64, qint64)>& progresso)
{
    const QString fim = QStringLiteral("\r\n");
    // The header ends with a separator before CRLF, like every row does.
    QString texto = colunas.join(QLatin1Char(';')) + QLatin1Char(';') + fim;
    const int total = tabela.totalLinhas();
    for (int r = 0; r < total; ++r) {
        for (int c = 0; c < colunas.size(); ++c)
            texto += Valor(tabela.valorCru(r, colunas.at(c)), c == 0 ? QStringLiteral("Cod:") : QString()) +
                     QLatin1Char(';');
        texto += fim;
        // Called after each row with the rows done and the total. An empty table writes only the
        // header and never calls it.
        if (progresso)
            progresso(r + 1, total);
    }
    // A marca de ordem de bytes faz a planilha ler os acentos.
    return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
}

QString NomeArquivo(const QString& prefixo, const QDateTime& agora)
{
    // The name is the prefix plus the two-digit second of the given time, for example
    // ImpProduto07.csv at 7 seconds past the minute.
    return QDir(instalacao::PastaTarquen())
        .filePath(prefixo + agora.toString(QStringLiteral("ss")) + QStringLiteral(".csv"));
}

QString Exporta(db::Dataset& tabela, const QString& nomeTabela, const QStringList& colunas, const QString& prefixo,
                const std::function<void(qint64, qint64)>& progresso)
{
    tabela.fecha();
    // The dataset is closed first so new SQL can be set; the query reads the whole table with no
    // filter.
    tabela.defineSql(QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), nomeTabela));
    tabela.abre();
    const QByteArray conteudo = TextoCSV(tabela, colunas, progresso);
    const QString caminho = NomeArquivo(prefixo, db::Agora());
    arquivo::Grava(caminho, conteudo);
    // The path is returned so the caller can open the file.
    return caminho;
}

} // namespace exportacao

TFormExpExcel::TFormExpExcel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormExpExcel"));
    setWindowTitle(QStringLiteral("Exporta para Excel"));
    setFixedSize(360, 200);
    BitBtn1 = lancador::BotaoDe(this, QStringLiteral("BitBtn1"), QStringLiteral("Exportar Arquivo de Produtos"),
                                 QRect(30, 16, 300, 34));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("Exportar Arquivo de Fornecedores"),
                                 QRect(30, 58, 300, 34));
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(30, 104, 300, 20), QString());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("Retornar"), QRect(115, 144, 130, 34));
    Table2 = new db::Dataset(this);
    Table3 = new db::Dataset(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
}

void TFormExpExcel::Exporta(QPushButton* botao, db::Dataset& tabela, const QString& nomeTabela,
                            const QStringList& colunas, const QString& prefixo)
{
    lancador::BotaoOcupado ocupado(botao);
    ProgressBar1->setValue(0);
    const QString caminho = exportacao::Exporta(tabela, nomeTabela, colunas, prefixo, [this](qint64 n, qint64 total) {
        lancador::AvancaProgresso(ProgressBar1, n, total);
    });
    // Sem aplicativo para ".csv" o arquivo fica gravado e nada mais acontece.
    programas::AbreComAplicativo(caminho);
    // The bar goes back to zero after the export, and repaint shows that at once.
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
    // Closed so the exported rows are not held until the dialog ends.
    tabela.fecha();
}

void TFormExpExcel::BitBtn1Click()
{
    Exporta(BitBtn1, *Table2, QStringLiteral("PRODUTOS"), exportacao::ColunasProdutos(), QStringLiteral("ImpProduto"));
}

void TFormExpExcel::BitBtn2Click()
{
    Exporta(BitBtn2, *Table3, QStringLiteral("FORNECEDOR"), exportacao::ColunasFornecedores(),
            QStringLiteral("ImpForne"));
}

void TFormExpExcel::done(int r)
{
    Table2->fecha();
    Table3->fecha();
    QDialog::done(r);
}
