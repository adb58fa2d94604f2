#pragma once
// Normalização do código de produto: um número inteiro de 32 bits vira o número com ao menos seis dígitos
// ("12" e "0012" dão "000012"); outros códigos (EAN de 13 dígitos, códigos com letras) só perdem os brancos
// das pontas.
#include <QString>
#include <optional>

QString NormalizaCodigo(const QString& codigo);
// Variante que testa o inteiro no texto como foi digitado, antes de aparar: brancos à esquerda são pulados,
// um branco à direita faz o teste falhar ("12 " fica "12").
QString NormalizaCodigoAntesDeAparar(const QString& codigo);

// O número do código pela conversão de inteiro de 32 bits (sinal, decimal, hexadecimal após '$', 'X' ou '0X'),
// sobre o texto como veio; nada quando não se converte.
std::optional<int> NumeroDoCodigo(const QString& codigo);
