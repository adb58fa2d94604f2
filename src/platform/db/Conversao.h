#pragma once
// Leitura e escrita de números e datas no formato brasileiro, qualquer que seja o locale da máquina:
// vírgula decimal, data dd/mm/aa com a janela de 100 anos para anos de dois dígitos.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Data de hoje e agora; os testes podem fixá-las.
QDate Hoje();
QDateTime Agora();
void FixaAgora(const QDateTime& agora); // inválido volta ao relógio do sistema

// Número real: sinal opcional, dígitos, vírgula decimal, expoente opcional; brancos nas pontas são aceitos.
// Sem separador de milhar. ok = false quando o texto não é um número.
double LeReal(const QString& texto, bool* ok);

// Inteiro de 32 bits: sinal opcional e dígitos decimais, ou hexadecimal após '$', 'X' ou '0X'.
int LeInteiro(const QString& texto, bool* ok);

// Data lida dia, mês, ano, separados por '/'. Ano de um ou dois dígitos cai na janela que começa
// 50 anos antes do ano atual; sem ano, vale o ano atual.
QDate LeData(const QString& texto, bool* ok);

// Ano de dois dígitos na janela de 100 anos.
int AnoNaJanela(int ano, int anoAtual);

// Texto padrão de um valor: reais como no formato geral (15 dígitos significativos, vírgula), datas dd/mm/aa.
QString TextoPadrao(const QVariant& valor);
QString TextoData(const QDate& data); // dd/mm/aa
QString TextoReal(double valor);      // formato geral com vírgula

} // namespace db
