#pragma once
// Acesso ao banco: toda instrução com valores ligados por parâmetro.
#include "Erros.h"

#include <QSqlDatabase>
#include <QSqlError>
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

// Próxima linha de uma consulta, em todo laço sobre as linhas: falso depois da última. Uma busca que falhou
// (conexão perdida, erro numa linha do meio) não é o fim das linhas: lança ErroBanco, como LancaErro com a
// conexão da consulta.
bool ProximaLinha(QSqlQuery& q);

// Instruções que Executa mandou ao banco nesta execução do programa: cada uma é uma ida ao servidor, e as
// medidas e os testes dos caminhos que gravam contam quantas um lançamento faz.
qint64 InstrucoesExecutadas();

// Primeira coluna da primeira linha (nulo quando não há linha).
QVariant ValorUnico(const QSqlDatabase& banco, const QString& sql, const QVariantList& parametros = {});
inline QVariant ValorUnico(const QString& sql, const QVariantList& parametros = {})
{
    return ValorUnico(Conexao(), sql, parametros);
}

// Texto de erro do banco: os de conexão perdida, disco cheio e arquivo só de leitura em português
// (o usuário não entende o texto do driver); os demais como o banco os deu.
QString TextoErro(const QSqlError& erro);
// Lança o erro. Com a conexão dada, um erro de conexão perdida fecha a conexão: a próxima instrução
// a reabre (o servidor pode ter voltado); o que não foi confirmado o servidor já desfez.
[[noreturn]] void LancaErro(const QSqlError& erro, const QSqlDatabase& banco = {});
bool ConexaoPerdida(const QSqlError& erro);

// Textos mostrados quando a conexão cai ou não reabre.
inline const char* const kConexaoPerdida = "A conexão com o banco de dados foi interrompida (rede ou servidor fora "
                                           "do ar). A operação não foi concluída; tente de novo.";
inline const char* const kSemConexao = "Sem conexão com o banco de dados (rede ou servidor fora do ar). "
                                       "Tente de novo quando o servidor voltar.";
inline const char* const kDiscoCheio = "Não há espaço em disco para gravar no banco de dados. A operação não foi "
                                       "gravada; libere espaço no disco e tente de novo.";
// O mesmo para um arquivo (relatório salvo, exportação, configuração, foto); %1 é o arquivo.
inline const char* const kDiscoCheioArquivo = "Não há espaço em disco para gravar o arquivo %1. O arquivo não foi "
                                              "gravado; libere espaço no disco e tente de novo.";
inline const char* const kSoLeitura = "O banco de dados não pode ser gravado (arquivo ou pasta só de leitura). "
                                      "Verifique as permissões do arquivo do banco.";

// Conexão pronta para uso: a que caiu é reaberta aqui; ErroBanco (em português) quando não reabre.
void GaranteConexao(const QSqlDatabase& banco);
// Fecha uma conexão que caiu; a próxima instrução (ou GaranteConexao) a reabre.
void FechaCaida(const QSqlDatabase& banco);
// Termina a transação aberta na conexão (confirma ou desfaz) por uma instrução dentro dela. Quando o driver do Qt
// confirma e o banco recusa (disco cheio), ele esquece a transação, que continua aberta no banco com as linhas
// travadas; pela instrução, a transação que falha continua com o driver e ainda pode ser desfeita. Um desfazer
// recusado fica pendente: a próxima instrução na conexão tenta de novo antes de qualquer coisa.
QSqlError TerminaTransacao(const QSqlDatabase& banco, bool confirmar);
// Marca a conexão dentro de uma transação (uma instrução que falha por conexão perdida não é repetida).
void MarcaTransacao(const QSqlDatabase& banco, bool ativa);
bool EmTransacao(const QSqlDatabase& banco);

// Os primeiros 'largura' caracteres do texto, como o banco os conta (um caractere fora do plano básico ocupa dois
// de um QString e não é partido ao meio).
QString Corta(const QString& texto, int largura);

// O texto como o banco o compara: sem os brancos à direita ('000012 ' é igual a '000012').
QString SemBrancosFinais(const QString& texto);

// Largura em caracteres de cada coluna de texto de uma tabela (lida do catálogo do banco, uma vez).
int LarguraColuna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna);
void EsqueceLarguras(); // depois de alterar colunas

} // namespace db
