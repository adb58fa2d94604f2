#pragma once
// Lançamento de um movimento de estoque de um produto ou de um kit: o que o "Confirme" da tela de
// movimento grava. Tudo numa transação, com a linha do produto travada: o log, as linhas de ESTFIC,
// MEDIO e CUSTO e o vínculo com o fornecedor vão juntos ou não vão.
//
// Os textos da tela são lidos uma vez (Le), onde os números são verificados; dali em diante o
// lançamento só trabalha com o movimento tipado. Um documento de vários itens lança a sua lista
// de movimentos tipados numa transação só (LancaLista).
#include "db/Banco.h"

#include <QDate>
#include <QList>
#include <QString>

namespace lancamento {

// Textos que a tela mostra.
QString TextoProdutoNaoLocalizado(); // "        Produto Nao Localizado          "
QString TextoSaidaSuperior();        // " ERRO Saida superior ao estoque "

// Os valores do movimento como estão nos campos da tela.
struct Movimento
{
    QString codigo; // código do produto, ou "/" seguido do código do kit
    QString data;   // dd/mm/aa; sem data válida vale hoje
    QString historico;
    QString tipo; // "0" saída; outro texto, entrada ("1" também liga o fornecedor ao produto)
    QString quantidade;
    QString custo;
    QString fornecedor;
    QString centroCusto;
    QString cliente;
    QString lote;
    QString saldoMostrado; // saldo mostrado na tela: base da média e do aviso de mínimo
    QString nomeProduto;   // texto do rótulo do nome, que vai para o log
    QString usuario;       // quem lança (OperadorLogado)
};

// O movimento já lido: valores tipados e verificados.
struct MovimentoLido
{
    QString codigo; // normalizado: código do produto, ou "/" seguido do código do kit
    QDate data;
    QString historico;
    bool saida = false;
    bool ligaFornecedor = false; // entrada de tipo "1": o fornecedor fica ligado ao produto
    double quantidade = 0;       // maior que zero
    double custo = 0;            // valor unitário; a linha o guarda em três casas, CUSTO como veio
    int fornecedor = 0;          // PEDIDO da entrada
    int centroCusto = 0;         // CCUSTO da saída
    int cliente = 0;
    int documento = 0; // NFISCAL: na tela de um movimento, o código do cliente
    QString lote;
    double saldoMostrado = 0;
    QString nomeProduto;
    QString quantidadeLog; // a quantidade como foi digitada, para o texto do log
    QString usuario;
};

// Campo cujo número foi recusado.
enum class Campo { Nenhum, Quantidade, Custo };

struct Leitura
{
    MovimentoLido movimento;
    Campo recusado = Campo::Nenhum; // quantidade vazia, não numérica, zero ou negativa; número fora da faixa
};

// Lê os textos da tela. Fornecedor, centro de custo e cliente que não são número valem 0, como o custo
// que não é número e o saldo mostrado; data inválida vale hoje.
Leitura Le(const Movimento& d);

enum class Situacao { Lancado, SaidaSuperior, NaoLocalizado, ValorInvalido };

struct Resultado
{
    Situacao situacao = Situacao::Lancado;
    Campo campo = Campo::Nenhum; // com ValorInvalido, a caixa recusada
    QString data;                // a data do movimento (dd/mm/aa), a que a tela passa a mostrar
    QString avisoMinimo;         // aviso de estoque abaixo do mínimo; vazio sem aviso
    int linhas = 0;              // linhas de ESTFIC gravadas
    int item = -1;               // em LancaLista, o movimento recusado
    QList<qint64> ids;           // IDs das linhas de ESTFIC gravadas
    bool conferido = false;      // a conexão caiu ao confirmar, e as linhas foram achadas gravadas
};

// Lê e lança. Recusas (número inválido, saída sem estoque, produto inexistente) não gravam nada e
// voltam na situação; um erro do banco sobe como exceção, também sem nada gravado. Quando a conexão cai na
// confirmação, as linhas são procuradas ao reconectar: achadas, o lançamento volta com conferido; senão sobe
// db::ConfirmacaoPerdida.
Resultado Lanca(const Movimento& d, const QSqlDatabase& banco = db::Conexao());
Resultado Lanca(const MovimentoLido& m, const QSqlDatabase& banco = db::Conexao());

// Lança os movimentos em ordem numa transação só: uma recusa desfaz tudo e volta com o índice
// do movimento recusado; fica o último aviso de mínimo.
Resultado LancaLista(const QList<MovimentoLido>& movimentos, const QSqlDatabase& banco = db::Conexao());

// As linhas de ESTFIC de uma transação estão no banco (a conferência de uma confirmação interrompida).
bool LinhasGravadas(const QList<qint64>& ids, const QSqlDatabase& banco);

// Saldo das linhas datadas de 01/01/2001 até a data dada.
double SaldoDesde2001(const QString& codigo, const QDate& ate, const QSqlDatabase& banco = db::Conexao());

// Um código mais longo que a coluna não pode estar nela (e como parâmetro o banco o recusaria).
bool CabeNaColuna(const QString& codigo, const QString& tabela, const QString& coluna,
                  const QSqlDatabase& banco = db::Conexao());

// Código do kit no campo de código: o que vem depois da "/", até 'largura' caracteres, aparado.
QString CodigoKit(const QString& codigo, int largura);

} // namespace lancamento
