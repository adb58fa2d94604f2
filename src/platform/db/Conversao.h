#pragma once
// Leitura e escrita de números e datas no formato brasileiro, qualquer que seja o locale da máquina:
// vírgula decimal, data dd/mm/aa com a janela de 100 anos para anos de dois dígitos.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// Data de hoje e agora; os testes podem fixá-las.
QDate Hoje();
QDateTime Agora();
void FixaAgora(const QDateTime& agora); // inválido volta ao relógio do sistema

// Número real: sinal opcional, dígitos, vírgula decimal, expoente opcional; brancos nas pontas são aceitos.
// Sem separador de milhar. ok = false quando o texto não é um número.
double LeReal(const QString& texto, bool* ok);

// Número digitado numa caixa de quantidade, custo, preço ou valor que vai para uma linha: a única
// conversão verificada. Finito e no máximo 999.999.999.999,999 em módulo; a quantidade também maior
// que zero (em milésimos, como é guardada). Quem lê decide o que faz de um texto que não é número
// (recusa, ou 0 onde o campo aceita); fora da faixa é sempre recusado.
enum class Numero { Valido, NaoNumero, ForaDaFaixa, NaoPositivo };
struct NumeroLido
{
    double valor = 0; // 0 quando não é válido
    Numero situacao = Numero::NaoNumero;
    bool valido() const { return situacao == Numero::Valido; }
};
NumeroLido LeValor(const QString& texto);
NumeroLido LeQuantidade(const QString& texto);
// A mesma regra para um número já convertido.
NumeroLido VerificaValor(double x);
NumeroLido VerificaQuantidade(double x);
// A mensagem de uma caixa que precisa de um número: "    valor tem quer ser numerico      ".
QString TextoValorNumerico();

// Arredonda em três casas, meio para longe do zero, nos 15 algarismos significativos: o número como
// a linha do movimento o guarda.
double ArredondaMilesimos(double x);

// Inteiro de 32 bits: sinal opcional e dígitos decimais, ou hexadecimal após '$', 'X' ou '0X'.
// Fora de -2147483648..2147483647 falha (ok = false), sem dar a volta.
int LeInteiro(const QString& texto, bool* ok);

// Data lida dia, mês, ano, separados por '/'. Ano de um ou dois dígitos cai na janela que começa
// 50 anos antes do ano atual; sem ano, vale o ano atual.
QDate LeData(const QString& texto, bool* ok);
// A mensagem de um texto que não é data: "'31/02/26' não é uma data válida".
QString TextoDataInvalida(const QString& texto);

// Ano de dois dígitos na janela de 100 anos.
int AnoNaJanela(int ano, int anoAtual);

// Texto padrão de um valor: reais como no formato geral (15 dígitos significativos, vírgula), datas dd/mm/aa.
QString TextoPadrao(const QVariant& valor);
QString TextoData(const QDate& data); // dd/mm/aa
QString TextoReal(double valor);      // formato geral com vírgula

// Textos como o banco os guarda. Uma coluna UTF8 de largura N aceita N pontos de código; quem lê vê caracteres, e
// uma bandeira, um emoji com tom de pele, uma família unida por ZWJ ou um "e" com acento combinado são um só, feitos
// de vários pontos. Todo texto vai ao banco composto (NFC): o "é" digitado como "e" e acento é um ponto só.
QString Composto(const QString& texto);
// Os caracteres do texto composto como quem lê os vê, na ordem.
QStringList Caracteres(const QString& texto);
// Quantos caracteres uma coluna conta no texto: os pontos de código do texto composto.
int CaracteresNaColuna(const QString& texto);
// O texto composto, cortado para caber numa coluna de 'largura' caracteres: nunca mais pontos de código que a
// largura, e só caracteres inteiros (um que não cabe inteiro fica de fora).
QString Corta(const QString& texto, int largura);

} // namespace db
