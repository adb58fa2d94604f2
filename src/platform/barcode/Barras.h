#pragma once
// Códigos de barras: as linhas de módulos do Code 39, do Code 93 e do EAN-13 (pelo codificador do zint) e a única
// pintura de um padrão de módulos, que o relatório e as telas usam.
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace barras {

// Módulos '1' (barra; na pintura, todo caractere que não é '0') e '0' (espaço), sem texto legível e sem zonas de
// silêncio. Code 39 sem dígito verificador: só 0-9, A-Z, espaço e "-.$/+%"; outro texto não tem símbolo.
std::optional<QString> ModulosCode39(const QString& texto);
// Code 93 com os seus dois caracteres verificadores (ASCII completo); texto fora do ASCII não tem símbolo.
std::optional<QString> ModulosCode93(const QString& texto);
// EAN-13 (95 módulos) de treze algarismos com o verificador certo; outro texto não tem símbolo.
std::optional<QString> ModulosEAN13(const QString& texto);

enum class Simbologia { Code39, Code93, EAN13 };
// Um símbolo a imprimir: os módulos de uma dessas funções e a simbologia deles (vazio: nenhum símbolo).
struct Simbolo
{
    Simbologia simbologia = Simbologia::Code39;
    QString modulos;
};
// As zonas de silêncio que a norma de cada simbologia pede, em módulos: antes do símbolo e depois dele
// (11 e 7 no EAN-13, 10 e 10 no Code 39 e no Code 93).
int SilencioAntes(Simbologia s);
int SilencioDepois(Simbologia s);
// Os módulos em pontos da impressora: cada módulo em 'pontos' pontos iguais, os elementos largos em múltiplos
// exatos do estreito.
QString EmPontos(const QString& modulos, int pontos);

struct OpcoesPintura
{
    double larguraModulo = 0;    // nas unidades do pintor; 0: os módulos dividem a largura da caixa
    bool espacosBrancos = false; // os módulos '0' também são pintados (de branco)
};

// Pinta os módulos na caixa (unidades do pintor), as barras da altura da caixa, a partir da esquerda.
// Um símbolo mais largo que a caixa sai mais estreito, inteiro: um símbolo cortado não se lê. Com módulos de
// pontos inteiros do dispositivo as barras saem nítidas; com frações (a prévia na tela), suavizadas.
void PintaModulos(QPainter& pintor, const QRectF& caixa, const QString& modulos, const OpcoesPintura& opcoes = {});

} // namespace barras
