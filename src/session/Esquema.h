#pragma once
// O banco: criação (arquivo, tabelas, geradores, índices, primeiro preenchimento) e atualização.
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace esquema {

struct Empresa
{
    QString nome, endereco, cidade, estado;
};

// "servidor:caminho" (ou "servidor/porta:caminho"); um caminho local do Linux não tem dois-pontos.
bool EhServidor(const QString& destino);

// Abre uma conexão com o destino (caminho local ou servidor:caminho) no conjunto de caracteres UTF8.
// ErroBanco quando não conecta.
QSqlDatabase Abre(const QString& nomeConexao, const QString& destino, const QString& usuario, const QString& senha);

// Cria o arquivo do banco no destino; ErroBanco quando o servidor recusa.
void CriaArquivo(const QString& destino, const QString& usuario, const QString& senha);

// Tabelas, geradores, índices e o primeiro preenchimento (a empresa, GeraID, o usuário TARQUEN e os tópicos
// de ajuda). senhaInicial é a senha do usuário TARQUEN, guardada como hash. passo, quando dado, é chamado antes
// de cada instrução e pode interromper a criação lançando uma exceção.
void CriaTabelas(const QSqlDatabase& banco, const Empresa& empresa, const QString& senhaInicial,
                 const std::function<void()>& passo = {});

// Larguras das colunas da empresa que a criação preenche.
constexpr int kLarguraEmpresa = 40, kLarguraEndereco = 40, kLarguraCidade = 20, kLarguraEstado = 2;

// Mensagem para um valor mais largo que sua coluna (vazia quando todos cabem).
QString ValidaEmpresa(const Empresa& empresa);

// Um banco completo no destino, ou nenhum: um arquivo local é montado com um nome temporário na mesma pasta
// e renomeado no fim; no servidor, o banco pela metade é apagado. Erro quando o destino local já existe.
void CriaBanco(const QString& destino, const QString& usuario, const QString& senha, const Empresa& empresa,
               const QString& senhaInicial, const std::function<void()>& passo = {});

// A atualização da partida do programa: acrescenta as colunas que faltam (TARQUEN.CODVEND, PRODUTOS.NCM e
// PRODUTOS.EXTENDIDA, com 8 e 60 caracteres) e alarga SENHA para caber o hash. Devolve o que mudou; uma segunda
// vez não muda nada.
QStringList Atualiza(const QSqlDatabase& banco);

// A atualização de quorvel-banco: deixa um banco antigo com o esquema de um banco novo (tabelas, colunas,
// geradores e índices que faltam; colunas de texto mais estreitas alargadas), um gerador refeito acima do maior ID
// da sua tabela, e as linhas iniciais de um banco novo nas tabelas vazias (a empresa com os valores dados, o
// usuário TARQUEN com senhaInicial só quando não há usuário). O que o banco recusa vai em naoFeito, com a razão,
// e o resto segue.
struct Atualizacao
{
    QStringList feito, naoFeito;
};
Atualizacao AtualizaCompleto(const QSqlDatabase& banco, const Empresa& empresa, const QString& senhaInicial);

// Recalcula a seletividade de todos os índices das tabelas do programa; devolve quantos.
int RecalculaEstatisticas(const QSqlDatabase& banco);
// Só os índices cuja seletividade nunca foi calculada (0) em tabelas que têm linhas: um banco criado vazio e
// usado depois. Devolve quantos foram recalculados.
int RecalculaEstatisticasNuncaCalculadas(const QSqlDatabase& banco);

// Largura de SENHA num banco novo ou atualizado.
constexpr int kLarguraSenha = 128;

} // namespace esquema
