#pragma once
// O banco: criação (arquivo, tabelas, geradores, índices, primeiro preenchimento) e atualização.
#include <QSqlDatabase>
#include <QStringList>

namespace esquema {

struct Empresa
{
    QString nome, endereco, cidade, estado;
};

// Abre uma conexão com o destino (caminho local ou servidor:caminho) no conjunto de caracteres UTF8.
// ErroBanco quando não conecta.
QSqlDatabase Abre(const QString& nomeConexao, const QString& destino, const QString& usuario, const QString& senha);

// Cria o arquivo do banco no destino; ErroBanco quando o servidor recusa.
void CriaArquivo(const QString& destino, const QString& usuario, const QString& senha);

// Tabelas, geradores, índices e o primeiro preenchimento (a empresa, GeraID, o usuário TARQUEN e os tópicos
// de ajuda). senhaInicial é a senha do usuário TARQUEN, guardada como hash.
void CriaTabelas(const QSqlDatabase& banco, const Empresa& empresa, const QString& senhaInicial);

// Acrescenta as colunas que faltam (TARQUEN.CODVEND, PRODUTOS.NCM, PRODUTOS.EXTENDIDA) e alarga SENHA para
// caber o hash. Devolve o que mudou; uma segunda vez não muda nada.
QStringList Atualiza(const QSqlDatabase& banco);

// Largura de SENHA num banco novo ou atualizado.
constexpr int kLarguraSenha = 128;

} // namespace esquema
