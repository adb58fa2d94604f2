#pragma once
// Exporta o cadastro de produtos ou de fornecedores para um arquivo separado por ';' e o abre com o
// aplicativo do sistema para ".csv".
#include "db/Dataset.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QProgressBar;
class QPushButton;

namespace exportacao {

// Colunas exportadas, nesta ordem.
QStringList ColunasProdutos();     // PRODUTOS
QStringList ColunasFornecedores(); // FORNECEDOR

// O arquivo inteiro: marca de ordem de bytes UTF-8, o cabeçalho (cada nome seguido de ';') e uma linha por
// linha da tabela (a primeira coluna com "Cod:" na frente, os reais no formato geral com vírgula, nulo
// vazio, cada valor seguido de ';'), toda linha terminada em CR LF. Um texto que começa por '=', '+', '-',
// '@', tabulação ou CR ganha um apóstrofo na frente (a planilha não o roda como fórmula); um que tem ';',
// aspas, CR ou LF vai entre aspas, as de dentro dobradas. progresso(recNo, contagem) a cada linha.
QByteArray TextoCSV(const db::Registros& tabela, const QStringList& colunas,
                    const std::function<void(qint64, qint64)>& progresso = {});
// Pasta da instalação + prefixo + os dois dígitos dos segundos + ".csv" ("ImpProduto27.csv").
QString NomeArquivo(const QString& prefixo, const QDateTime& agora);
// Lê a tabela na ordem do banco, grava o arquivo (substitui um de mesmo nome) e devolve o caminho;
// db::Erro quando não consegue gravar.
QString Exporta(db::Dataset& tabela, const QString& nomeTabela, const QStringList& colunas, const QString& prefixo,
                const std::function<void(qint64, qint64)>& progresso = {});

} // namespace exportacao

class TFormExpExcel : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExpExcel(QWidget* parent = nullptr);

    QPushButton* BitBtn1; // Exportar Arquivo de Produtos
    QPushButton* BitBtn2; // Exportar Arquivo de Fornecedores
    QPushButton* BitBtn3; // Retornar
    QProgressBar* ProgressBar1;

    db::Dataset* Table2; // PRODUTOS
    db::Dataset* Table3; // FORNECEDOR

    void BitBtn1Click();
    void BitBtn2Click();
    void done(int r) override;

private:
    void Exporta(QPushButton* botao, db::Dataset& tabela, const QString& nomeTabela, const QStringList& colunas,
                 const QString& prefixo);
};
