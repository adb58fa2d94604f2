#pragma once
// Documento de vários itens (entrada de nota fiscal ou saída de diversos itens) sem tela: as linhas são
// lidas uma vez em movimentos tipados e lançadas numa transação só. Uma falha no meio não deixa nada
// gravado. O documento não grava log, não confere saldo, não liga fornecedor e não explode kits.
#include "Lancamento.h"
#include "db/Banco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace documento {

QString TextoErroPreenchimento(); // "|      Erro no preenchimento...      |"

// Uma linha da lista como a tela a guarda.
struct Linha
{
    QString codigo;
    double quantidade = 0;
    double custo = 0;
    std::optional<double> venda; // preço de venda a gravar no produto (só na entrada); nada: fica
};

struct Documento
{
    bool saida = false;
    QDate data;
    QString numero;     // nota fiscal ou documento, como digitado
    QString observacao; // observação (entrada) ou histórico (saída)
    int fornecedor = 0; // entrada: PEDIDO
    int cliente = 0;    // saída
    int centroCusto = 0;
    int pedido = 0; // saída: pedido de compra excluído junto (0: nenhum)
    QList<Linha> linhas;
};

// HISTORICO das linhas: "NF:" + número + " OBS:" + observação (na saída sem número, só " OBS:" + histórico),
// cortado nos 30 caracteres da coluna.
QString Historico(const Documento& d);

// As linhas em movimentos tipados, com os números conferidos pela regra comum; nada quando uma linha
// é recusada (recusada recebe o índice dela).
std::optional<QList<lancamento::MovimentoLido>> Le(const Documento& d, int* recusada = nullptr);

struct Resultado
{
    int linhas = 0;    // linhas de ESTFIC gravadas
    int recusada = -1; // linha com número recusado (nada gravado)
    bool pedidoExcluido = false;
    bool conferido = false; // a conexão caiu na confirmação e o documento foi achado gravado (kGravadaNaQueda)
};

// Lança o documento numa transação: todas as linhas de ESTFIC e de PRODUTOS, e na saída a exclusão do
// pedido, ou nada. Um erro do banco sobe como exceção, sem nada gravado; a conexão que cai na confirmação, como
// em lancamento::Lanca.
Resultado Processa(const Documento& d, const QSqlDatabase& banco = db::Conexao());

} // namespace documento
