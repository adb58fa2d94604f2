#pragma once
// O que o gerador e as medidas têm em comum: criar e abrir o banco como o programa o faz.
#include <QSqlDatabase>
#include <QString>

namespace bench {

// Cria o banco vazio com o quorvel-banco (o do mesmo build; senão o do PATH). db::Erro quando falha.
void CriaBanco(const QString& destino);

// Abre o banco com o usuário e a senha da configuração da instalação (TARQUEN_DIR).
QSqlDatabase AbreBanco(const QString& nomeConexao, const QString& destino);

// Liga ou desliga a gravação síncrona (forced writes) do banco: muda o cabeçalho numa conexão só para isso, sem
// outra conexão aberta. db::Erro quando falha.
void GravacaoSincrona(const QString& destino, bool sincrona);

// Caminho de uma ferramenta: ao lado do executável, na pasta tools do build ou no PATH.
QString Ferramenta(const QString& nome);

} // namespace bench
