#pragma once
// Programas externos: calculadora e abrir um arquivo com o aplicativo associado.
#include <QString>
#include <QStringList>

namespace programas {

// Nomes procurados no PATH, nesta ordem.
QStringList Calculadoras();

// Inicia a primeira calculadora encontrada; false quando não há nenhuma.
bool IniciaCalculadora();

// Abre o arquivo com o aplicativo que o sistema associa ao seu tipo.
bool AbreComAplicativo(const QString& arquivo);

} // namespace programas
