#pragma once
// O que o cadastro de produtos grava, sem tela: criação pelo código, exclusão com os movimentos, estoque
// inicial, vínculo fornecedor x produto, clonagem e a foto do produto.
#include "db/Banco.h"
#include "db/Registros.h"

#include <QDate>
#include <QSize>
#include <QString>

namespace cadastro {

// Próximo código numérico livre ("#0"): o maior código que se converte como inteiro de 32 bits, mais um
// (contas em 64 bits); 1 quando não há nenhum maior que zero.
QString ProximoCodigo(const QSqlDatabase& banco = db::Conexao());

// Cria o produto só com ID (gerador PRODUTO) e CODIGO. Quando outra estação criou o mesmo código antes,
// db::Erro com a explicação.
void CriaProduto(const QString& codigo, const QSqlDatabase& banco = db::Conexao());

// Exclui o produto (pelo ID) e os seus movimentos em ESTFIC numa transação; FORNEPROD, KITPROD e a foto ficam.
void ExcluiProduto(int id, const QString& codigo, const QSqlDatabase& banco = db::Conexao());

// Estoque inicial: ESTGERAL do produto e a entrada "Estoque Inicial" em ESTFIC, numa transação.
void GravaEstoqueInicial(const QString& codigo, double quantidade, const QDate& data,
                         const QSqlDatabase& banco = db::Conexao());

// Vincula o fornecedor ao produto em FORNEPROD quando o par ainda não existe; true quando gravou.
bool LigaFornecedor(const QString& produto, int fornecedor, const QString& nome,
                    const QSqlDatabase& banco = db::Conexao());


// Margem sobre o custo, "0.0%"; sem custo (zero ou vazio) fica "0.0%", sem dividir.
QString Margem(const QVariant& valor, const QVariant& custo);

// Copia para o produto em edição/da linha atual os campos do produto de código exatamente igual a origem
// e grava; false quando a origem não existe.
bool ClonaProduto(db::Registros& destino, const QString& origem, const QSqlDatabase& banco = db::Conexao());

// Arquivo da foto: pasta de imagens + código + ".jpg"; vazio quando o código não pode dar nome a um arquivo
// dessa pasta ('/', '\', '..', caracteres de controle, código vazio).
QString ArquivoFoto(const QString& codigo);

// Tamanho guardado da foto: 268 de largura, ou 198 de altura quando ficaria mais alta, com divisores inteiros.
QSize TamanhoFoto(const QSize& original);

// Lê a figura, reduz e grava como foto do produto; a foto antiga só é trocada quando a nova foi gravada
// inteira. db::Erro com a explicação quando não dá.
void GravaFoto(const QString& codigo, const QString& figura);

} // namespace cadastro
