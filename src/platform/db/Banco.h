#pragma once
// Acesso ao banco: toda instrução com valores ligados por parâmetro.
#include "Conversao.h" // Corta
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

// Texto de erro do banco: cada falha comum do motor (servidor fora de alcance, usuário ou senha recusados, arquivo
// que não é banco, danificado, disco cheio, só de leitura, sem permissão, aberto por outro motor...) em português,
// dizendo o que fazer, com o texto do motor depois, como detalhe (o usuário não entende o texto do motor sozinho);
// a conexão perdida só em português; os demais como o banco os deu.
QString TextoErro(const QSqlError& erro);
// O mesmo para o texto do motor lido direto do cliente do Firebird (sem o driver do Qt).
QString TextoErro(const QString& textoDoMotor);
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
inline const char* const kServidorInacessivel =
    "Não foi possível conectar ao servidor do banco de dados. Verifique se este computador está na rede, se o "
    "servidor está ligado com o Firebird em execução e se o endereço do servidor está certo; depois tente de novo.";
inline const char* const kLoginRecusado =
    "O banco de dados recusou o usuário ou a senha. Confira usuario_banco e senha_banco na configuração da "
    "instalação (quorvel.conf) com quem administra o servidor.";
inline const char* const kBancoNaoEncontrado =
    "O arquivo do banco de dados não foi encontrado no caminho configurado. Confira o caminho do banco (num "
    "terminal, também o endereço do servidor); um banco novo se cria com quorvel-banco criar.";
inline const char* const kNaoEBanco =
    "O arquivo indicado não é um banco de dados que este programa abra (é outro tipo de arquivo ou de outra versão "
    "do Firebird). Confira o caminho do banco; se ele é o banco certo, restaure a última cópia de segurança.";
inline const char* const kBancoDanificado =
    "O arquivo do banco de dados está danificado ou cortado (ou não é um banco de dados). Não grave nele: restaure "
    "a última cópia de segurança ou peça ao suporte que o verifique e repare.";
inline const char* const kSemPermissao =
    "Sem permissão para abrir o arquivo do banco de dados. Dê ao usuário deste programa (ou ao do servidor "
    "Firebird) permissão de leitura e gravação no arquivo e na pasta dele.";
inline const char* const kBancoEmUso =
    "O arquivo do banco de dados está aberto por outro programa ou por um servidor Firebird neste computador. Feche "
    "o outro programa; um banco servido pelo Firebird se usa pelo endereço do servidor.";
inline const char* const kConflito = "O registro está ocupado por outra gravação que ainda não terminou (de outra "
                                     "estação). Nada foi gravado; tente de novo em instantes.";
inline const char* const kArquivoTrocado =
    "O arquivo do banco de dados foi removido ou substituído enquanto o programa estava aberto. Nada foi gravado; "
    "feche o programa e abra-o de novo.";

// Conexão pronta para uso: a que caiu é reaberta aqui; ErroBanco (em português) quando não reabre.
void GaranteConexao(const QSqlDatabase& banco);
// Um banco local (embutido) aberto na conexão: o arquivo que o caminho nomeia agora (dispositivo e inode), anotado
// quando a conexão abre ou reabre. Um arquivo removido ou trocado por outro continua aberto no motor, e o que se
// gravasse nele sumiria: antes de cada transação, ConfereArquivo lança ErroBanco (kArquivoTrocado) quando o caminho
// já não nomeia o arquivo aberto. Um banco no servidor não está neste disco e não é conferido.
void AnotaArquivo(const QSqlDatabase& banco);
void ConfereArquivo(const QSqlDatabase& banco);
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

// O texto como o banco o compara: sem os brancos à direita ('000012 ' é igual a '000012').
QString SemBrancosFinais(const QString& texto);

// Largura em caracteres de cada coluna de texto de uma tabela (lida do catálogo do banco, uma vez).
int LarguraColuna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna);
void EsqueceLarguras(); // depois de alterar colunas

} // namespace db
