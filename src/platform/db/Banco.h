#pragma once
// Acesso ao banco: toda instrução com valores ligados por parâmetro.
#include "Erros.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace db {

// Conexão usada por toda tela e módulo de dados (a conexão "Logon" da sessão).
QSqlDatabase Conexao();
void DefineConexaoPadrao(const QString& nome);
QString NomeConexaoPadrao();

// Executa uma instrução com seus parâmetros (posicionais, '?'); ErroBanco quando o banco recusa.
QSqlQuery Executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros = {});
inline QSqlQuery Executa(const QString& sql, const QVariantList& parametros = {})
{
    return Executa(Conexao(), sql, parametros);
}

// Primeira coluna da primeira linha (nulo quando não há linha).
QVariant ValorUnico(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros = {});
inline QVariant ValorUnico(const QString& sql, const QVariantList& parametros = {})
{
    return ValorUnico(Conexao(), sql, parametros);
}

// Texto de erro do banco, como o banco o deu.
QString TextoErro(const QSqlError& erro);
[[noreturn]] void LancaErro(const QSqlError& erro);

// Largura em caracteres de cada coluna de texto de uma tabela (lida do catálogo do banco, uma vez).
int LarguraColuna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna);
void EsqueceLarguras(); // depois de alterar colunas

} // namespace db
