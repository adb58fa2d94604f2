#pragma once
// Rotinas que muitas telas usam: literais de SQL, testes de data e número, alinhamento de números e
// textos em larguras fixas, figuras de formatação e o teste de um bit de acesso.
#include <QDate>
#include <QString>

// Número formatado por uma figura: "0" dígito sempre mostrado, "#" dígito só quando significativo,
// "." o lugar da vírgula decimal, "," antes dele pede separador de milhar ("."); outros caracteres
// antes ou depois dos dígitos ficam como estão. Arredonda meio para longe do zero.
QString FormataFigura(const QString& figura, double x);

QString FloatPonto3(double x);                                    // "5678.500"
QString TemAcesso(int mascara, int bit);                          // "S" / "N"
QString DataSQL(const QString& data);                             // "'12/25/2026'"; ErroConversao
QString DataSQLFmt(const QString& data);                          // mês, dia, ano; ErroConversao
QString EhData(const QString& texto);                             // "S" / "N"
QString EhNumero(const QString& texto);                           // "S" / "N"
QString AlinhaDir(const QString& figura, int largura, double x);  // à direita, com brancos à esquerda
QString AlinhaEsq(const QString& texto, int largura);             // brancos à direita, cortado na largura
QString RepeteTexto(const QString& texto, int n);

// Leitura de data dd/mm/aa (janela de 100 anos); ErroConversao quando não é data.
QDate LeDataTexto(const QString& texto);
// Data no formato curto dd/mm/aa.
QString DataCurta(const QDate& data);
// Converte só as letras a–z em maiúsculas.
QString MaiusculasAZ(const QString& texto);
