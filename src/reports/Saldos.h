#pragma once
// Saldos dos relatórios de período, sempre das linhas de ESTFIC e numa consulta agrupada só por relatório
// (nunca uma consulta por produto). Os textos das consultas são públicos: o banco de ensaio roda as mesmas.
#include "db/Banco.h"
#include "db/Registros.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <functional>
#include <optional>

enum class ValorUsado { Custo = 0, Venda = 1, Medio = 2 }; // "| Usar valores |", "| Selecione |"

namespace saldos {

// O começo dos saldos acumulados dos relatórios ("01/01/01") e o da ficha de movimento.
inline const QDate InicioSaldos{2001, 1, 1};
inline const QDate InicioFicha{1980, 1, 1};

// Valor unitário pela escolha. No médio, medioOuCusto: um MEDIO 0 vale o CUSTO (senão vale 0).
double ValorUnitario(ValorUsado valor, double custo, double venda, double medio, bool medioOuCusto);

// Produtos pelo código como o banco o compara (sem os brancos à direita, db::SemBrancosFinais): a linha crua
// (sem filtro) de cada CODIGO. Os códigos das somas já vêm assim.
QHash<QString, int> IndicePorCodigo(const db::Registros& produtos);

// Um produto fica num relatório de período quando o saldo anterior, as entradas ou as saídas não são
// zero em milésimos (umaCasa: zero com uma casa decimal, como a figura o mostra).
bool TemMovimento(double anterior, double entrada, double saida, bool umaCasa = false);

// As somas como o banco as dá: cada figura se arredonda uma vez só, nas casas que mostra. Comparar com zero e
// filtrar é em milésimos (db::ArredondaMilesimos), a precisão das linhas: 0,1 + 0,2 − 0,3 é 0.
struct Movimento
{
    QString codigo;      // sem os brancos à direita
    double anterior = 0; // entradas menos saídas de InicioSaldos até a véspera do início
    double entrada = 0;  // do início ao fim, inclusive, de qualquer ano
    double saida = 0;
    double atual() const; // anterior + entrada − saída
};

// Por código: o saldo anterior e as somas do período, numa consulta agrupada.
// Parâmetros (ParametrosMovimentoPeriodo): os limites do saldo anterior, os do período, e os dias lidos (do menor
// de InicioSaldos e início ao maior de fim e véspera do início).
QString SqlMovimentoPeriodo();
QVariantList ParametrosMovimentoPeriodo(const QDate& inicio, const QDate& fim);
QList<Movimento> MovimentoPeriodo(const QDate& inicio, const QDate& fim, const QSqlDatabase& banco = db::Conexao());

// Por código: a soma das saídas (SAIDA > 0) do período, de um centro de custo ou de todos (início, fim e o
// centro), com o produto do código (ID, NOME, CLASSE, CUSTO, VALOR, MEDIO; nulos sem produto).
QString SqlSaidasPeriodo(bool comCentro);

// Saídas por cliente: os movimentos do cliente no período (cliente, início, fim), sem ordem (a ordem se faz na
// memória), cada um com o seu produto (NOME, UNIDADE, LOCACAO, CLASSE, CUSTO, VALOR, MEDIO, ID; nulos sem
// produto).
QString SqlLinhasCliente();

// Ficha de movimento: filtros opcionais de fornecedor (PEDIDO) e cliente (0: sem filtro).
struct FiltroFicha
{
    int fornecedor = 0;
    int cliente = 0;
};
// Saldo de um código de InicioFicha até a véspera do início, como o banco o soma.
QString SqlSaldoFicha(const FiltroFicha& filtro);
double SaldoFicha(const QString& codigo, const QDate& inicio, const FiltroFicha& filtro,
                  const QSqlDatabase& banco = db::Conexao());
// As linhas do código do início ao fim, na ordem do ID.
QString SqlLinhasFicha(const FiltroFicha& filtro);
QVariantList ParametrosFicha(const QString& codigo, const QDate& de, const QDate& ate, const FiltroFicha& filtro);

// Por código: as somas de todas as linhas, de qualquer data (anterior 0).
QString SqlMovimentoTotal();
QList<Movimento> MovimentoTotal(const QSqlDatabase& banco = db::Conexao());

// Junta cada linha das somas ao produto do seu código (IndicePorCodigo), na ordem das somas; códigos sem produto
// ficam de fora. faz(linha, linha crua do produto, saldo atual da linha).
void JuntaProdutos(const QList<Movimento>& linhas, const db::Registros& produtos,
                   const std::function<void(const Movimento&, int, double)>& faz);

// Inventário: ESTGERAL de todo produto passa a ser o saldo das linhas de InicioSaldos até a data (0 sem
// linhas), numa transação: um erro deixa todo ESTGERAL como estava. Parâmetros: InicioSaldos e a data.
QString SqlInventario();
void GravaInventario(const QDate& data, const QSqlDatabase& banco = db::Conexao());
// Validade: ESTOQUE de todo produto com VALIDADE de InicioSaldos até a data passa a ser o saldo de todas as
// suas linhas, de qualquer data; numa transação. Parâmetros: InicioSaldos e a data.
QString SqlValidade();
void GravaEstoqueValidade(const QDate& data, const QSqlDatabase& banco = db::Conexao());

} // namespace saldos
