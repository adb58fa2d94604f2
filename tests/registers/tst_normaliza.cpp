// Normalização do código de produto.
#include "Testes.h"
#include "registers/NormalizaCodigo.h"

#include <QtTest>

class TstNormaliza : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normaliza_data();
    void normaliza();
};

// Every row is checked against both NormalizaCodigo and NormalizaCodigoAntesDeAparar; the expected
// results differ only in the "branco à direita" row ("12 ").
void TstNormaliza::normaliza_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("antesDeAparar"); // a variante que converte antes de aparar
    // Integers with up to six digits are zero-padded to six. "-" stays in front of the padding,
    // while "+" is dropped.
    QTest::newRow("12") << "12" << "000012" << "000012";
    QTest::newRow("0012") << "0012" << "000012" << "000012";
    QTest::newRow("-5") << "-5" << "-000005" << "-000005";
    QTest::newRow("+7") << "+7" << "000007" << "000007";
    // The prefixes "X", "$" and "0X" read the rest as hexadecimal: 1F gives 31, shown as "000031".
    QTest::newRow("X1F") << "X1F" << "000031" << "000031";
    QTest::newRow("$1F") << "$1F" << "000031" << "000031";
    QTest::newRow("0X10") << "0X10" << "000016" << "000016";
    // Longer values are not padded, and leading zeros disappear: "0987654321" becomes "987654321".
    QTest::newRow("sete dígitos") << "2345678" << "2345678" << "2345678";
    QTest::newRow("zero à esquerda some") << "0987654321" << "987654321" << "987654321";
    QTest::newRow("maior inteiro") << "2147483647" << "2147483647" << "2147483647";
    QTest::newRow("menor inteiro") << "-2147483648" << "-2147483648" << "-2147483648";
    // A decimal value just beyond the 32-bit range is returned as typed.
    QTest::newRow("fora dos 32 bits") << "2147483648" << "2147483648" << "2147483648";
    // Hexadecimal fora da faixa não dá a volta: fica como digitado.
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << "$FFFFFFFF" << "$FFFFFFFF";
    QTest::newRow("-$80000000") << "-$80000000" << "-$80000000" << "-$80000000";
    QTest::newRow("$7FFFFFFF") << "$7FFFFFFF" << "2147483647" << "2147483647";
    QTest::newRow("EAN-13") << "7891234567895" << "7891234567895" << "7891234567895";
    QTest::newRow("letras") << "AB-12" << "AB-12" << "AB-12";
    QTest::newRow("decimal") << "1,5" << "1,5" << "1,5";
    QTest::newRow("branco à esquerda") << " 12" << "000012" << "000012";
    // NormalizaCodigo gives 000012 for "12 ", while the other variant returns "12" unpadded.
    QTest::newRow("branco à direita") << "12 " << "000012" << "12";
    QTest::newRow("brancos e letras") << "  AB " << "AB" << "AB";
    // A lone sign and an empty string are returned unchanged.
    QTest::newRow("só sinal") << "-" << "-" << "-";
    QTest::newRow("vazio") << "" << "" << "";
    // Dígitos de outras escritas não são números de código.
    QTest::newRow("dígitos arábicos") << QString::fromUtf8("١٢") << QString::fromUtf8("١٢") << QString::fromUtf8("١٢");
    QTest::newRow("dígitos largos") << QString::fromUtf8("１２") << QString::fromUtf8("１２") << QString::fromUtf8("１２");
}

void TstNormaliza::normaliza()
{
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    QFETCH(QString, antesDeAparar);
    QCOMPARE(NormalizaCodigo(digitado), esperado);
    QCOMPARE(NormalizaCodigoAntesDeAparar(digitado), antesDeAparar);
}

QUORVEL_TESTE(TstNormaliza)
#include "tst_normaliza.moc"
