#pragma once
// Arquivos de configuração pequenos: texto, um valor por linha, lido ou gravado inteiro.
// Lê com LF ou CR LF; grava com CR LF.
#include <QStringList>
#include <optional>

namespace arquivo {

// As linhas do arquivo; nada quando ele não existe ou não se lê.
std::optional<QStringList> LeLinhas(const QString& caminho);
// Linha n (0 = primeira); texto vazio quando não há.
QString Linha(const std::optional<QStringList>& linhas, int n);
// Grava o arquivo inteiro de uma vez; db::Erro com o motivo quando não consegue.
void GravaLinhas(const QString& caminho, const QStringList& linhas);

} // namespace arquivo
