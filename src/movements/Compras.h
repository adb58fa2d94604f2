#pragma once
// Pedidos de compra sem tela: número novo do contador da empresa, exclusão com os itens, totais,
// alíquotas inteiras e o resumo de um período. Pedidos nunca mexem no estoque.
#include "db/Banco.h"
#include "db/Registros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace compras {

QString TextoFornecedorNaoLocalizado(); // "        Fornecedor não Localizado          "

// Cria o pedido com o próximo número: EMPRESA.SCL5 sobe e é lido de volta na mesma transação que insere
// a linha de COMPRAS; duas estações nunca recebem o mesmo número. Quando a conexão cai na confirmação, o pedido é
// procurado pelo ID ao reconectar: achado, volta com conferido; senão sobe db::ConfirmacaoPerdida.
struct PedidoNovo
{
    int id = 0;
    int numero = 0;
    bool conferido = false; // a conexão caiu na confirmação e o pedido foi achado gravado (kGravadaNaQueda)
};
PedidoNovo NovoPedido(const QSqlDatabase& banco = db::Conexao());

// Exclui os itens do pedido (pelo número) e o cabeçalho (pelo ID) numa transação. Verdadeiro: a conexão caiu na
// confirmação e o pedido já não estava no banco ao reconectar (excluído).
bool ExcluiPedido(const QVariant& id, int numero, const QSqlDatabase& banco = db::Conexao());

struct Totais
{
    double pedido = 0; // soma de QUANT × CUSTO
    double ipi = 0;    // soma de QUANT × CUSTO × IPI / 100
    double total = 0;  // pedido + IPI
};
// Totais dos itens da vista (QUANT, CUSTO, IPI; valor ausente vale 0). O ICMS não entra.
Totais TotaisDosItens(const db::Registros& itens);
QString TextoTotal(double valor); // "#0.00" alinhado à direita em 12

// Alíquota em número inteiro, metade para o par (7,5 dá 8; 8,5 dá 8).
int AliquotaInteira(double aliquota);

// Produto de um item: nada quando o código não existe.
struct ProdutoItem
{
    QString codigo, nome, unidade;
    double custo = 0;
};
std::optional<ProdutoItem> LocalizaProduto(const QString& codigo, const QSqlDatabase& banco = db::Conexao());

// O pedido como a entrada de vários itens o importa: o fornecedor e os itens, cada um com o nome do
// produto (até 30) e o custo com o IPI (CUSTO × (1 + IPI / 100) quando o IPI não é 0). Nada sem pedido.
// Cada item passa pelas regras de uma linha digitada: o produto existe, a quantidade é um número positivo
// e o custo um número (sem custo: 0); o que não passa fica em deixados, com o motivo.
struct ItemImportado
{
    QString codigo, nome;
    double quantidade = 0;
    double custo = 0;
};
struct ItemDeixado
{
    QString codigo;
    QString motivo;
};
struct PedidoImportado
{
    int fornecedor = 0;
    QList<ItemImportado> itens;
    QList<ItemDeixado> deixados;
};
std::optional<PedidoImportado> ImportaPedido(int numero, const QSqlDatabase& banco = db::Conexao());

// Uma linha do resumo de pedidos.
struct LinhaResumo
{
    QDate data;
    QString fornecedor; // nome do fornecedor do pedido; vazio quando não há
    double valor = 0;   // soma de QUANT × CUSTO, sem IPI
    QString prazo;      // PRAZO cortado em 10
    QDate vencimento;   // ENTREGA
};
// Pedidos com data no período (as duas pontas incluídas), na ordem em que foram criados.
QList<LinhaResumo> ResumoDePedidos(const QDate& de, const QDate& ate, const QSqlDatabase& banco = db::Conexao());

} // namespace compras
