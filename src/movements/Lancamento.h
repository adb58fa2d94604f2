#pragma once
// Lançamento de um movimento de estoque de um produto ou de um kit: o que o "Confirme" da tela de
// movimento grava. Tudo numa transação, com a linha do produto travada: o log, as linhas de ESTFIC,
// MEDIO e CUSTO e o vínculo com o fornecedor vão juntos ou não vão.
#include "db/Banco.h"

#include <QDate>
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

enum class Situacao { Lancado, SaidaSuperior, NaoLocalizado };

struct Resultado
{
    Situacao situacao = Situacao::Lancado;
    QString data;        // a data do movimento (dd/mm/aa), a que a tela passa a mostrar
    QString avisoMinimo; // aviso de estoque abaixo do mínimo; vazio sem aviso
    int linhas = 0;      // linhas de ESTFIC gravadas
};

// Grava o movimento. Recusas (saída sem estoque, produto inexistente) não gravam nada e voltam na
// situação; um erro do banco ou de conversão sobe como exceção, também sem nada gravado.
Resultado Lanca(const Movimento& m, const QSqlDatabase& banco = db::Conexao());

// Saldo das linhas datadas de 01/01/2001 até a data dada.
double SaldoDesde2001(const QString& codigo, const QDate& ate, const QSqlDatabase& banco = db::Conexao());

// Um código mais longo que a coluna não pode estar nela (e como parâmetro o banco o recusaria).
bool CabeNaColuna(const QString& codigo, const QString& tabela, const QString& coluna,
                  const QSqlDatabase& banco = db::Conexao());

// Código do kit no campo de código: o que vem depois da "/", até 'largura' caracteres, aparado.
QString CodigoKit(const QString& codigo, int largura);

} // namespace lancamento
