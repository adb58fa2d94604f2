#pragma once
// O relatório inteiro como o usuário o espera: as linhas, a primeira página na prévia, a composição e o PDF, em
// páginas por segundo, e o pico de memória do processo. Cada relatório é medido num processo só dele (o programa
// das medidas se chama de novo com --relatorio NOME): o que um caminho anterior deixou na memória não conta.
#include "report/model/Definicao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Dataset;
class TabelaMemoria;
}

namespace bench {

// Repetições dos caminhos lentos, perto de uma meta: nove ou mais.
constexpr int kRepeticoesRelatorio = 9;

// O nome do relatório inteiro da posição do estoque (todos os grupos, valor de venda).
QString NomePosicaoInteira();

// Mediana e faixa das repetições: "12.3 ms (11.9–15.0)".
QString Faixa(const QList<double>& valores, const QString& unidade);
double Mediana(QList<double> valores);

struct RelatorioInteiro
{
    QString nome;
    // O que o botão faz antes da prévia; devolve a tabela das linhas, que saem quando a prévia fecha.
    std::function<db::TabelaMemoria*(const QSqlDatabase&, db::Dataset& produtos)> linhas;
    std::function<relatorio::Definicao()> definicao;                        // sobre as linhas montadas
    std::function<void(db::Dataset& produtos)> aoAbrir = {}; // o que o lançador faz com os produtos ao lê-los
};

// Mede neste processo; com arquivoPdf, grava nele o PDF da última repetição.
void MedeRelatorioInteiro(const QSqlDatabase& banco, const RelatorioInteiro& r, int repeticoes,
                          const QString& arquivoPdf = {});
// A posição do estoque inteira, neste processo.
void MedePosicaoInteira(const QSqlDatabase& banco, int repeticoes, const QString& arquivoPdf = {});

// Roda este programa com os argumentos dados mais "--relatorio NOME" e mostra o que ele escreve. O banco embutido
// só abre num processo de cada vez: quem chama fecha a sua conexão antes. db::Erro quando o processo falha.
void MedeEmProcessoProprio(const QStringList& argumentos, const QString& nome);

} // namespace bench
