#pragma once
// Os códigos de barras das etiquetas: o padrão do EAN-13 e o seu desenho numa figura, e a escolha do
// símbolo que cada etiqueta imprime.
#include "barcode/Barras.h"

#include <QString>

class QImage;

// Os 95 módulos do EAN-13 de um código de 13 caracteres: o primeiro escolhe a paridade (0 quando não é
// dígito), os outros doze são codificados como estão, sem conferir o dígito verificador. É o desenho da
// figura de exemplo da tela da Argox; as etiquetas impressas usam o EAN-13 do zint (SimboloEtiqueta).
// db::ErroConversao quando um dos caracteres 2 a 13 falta ou não é dígito.
QString ModulosEAN13(const QString& codigo);
// Desenha o EAN-13 do código na figura (DesenhaBarras); com o erro de conversão, nada é pintado.
void DesenhaEAN13(const QString& codigo, QImage& figura);
// Cada módulo numa coluna de um pixel, da coluna 10 em diante, das linhas 0 a 85: '0' branco, o resto preto.
void DesenhaBarras(const QString& modulos, QImage& figura);

// Um código de produto que se imprime como EAN-13: exatamente 13 algarismos ASCII com o verificador certo.
bool EhEAN13(const QString& codigo);

enum class Alternativo { Code39, Code93 };
// O símbolo de uma etiqueta: EAN-13 para um código EAN-13, senão o alternativo com o código aparado; sem
// módulos quando o código não tem símbolo (nada se imprime no lugar de um símbolo errado).
barras::Simbolo SimboloEtiqueta(const QString& codigo, Alternativo alternativo);
// O Code 39 do código aparado, qualquer que seja ele (a página de códigos digitados e as etiquetas pequenas).
barras::Simbolo SimboloCode39(const QString& codigo);
