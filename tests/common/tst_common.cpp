// Rotinas auxiliares, senhas e arquivos de linhas.
#include "common/ArquivoLinhas.h"
#include "common/Senha.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Erros.h"

#include <QTemporaryDir>
#include "Testes.h"

#include <QtTest>

class TstCommon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fixes db's current time at 15 December 2026 10:00 for the whole class, so the dataSql "sem
    // ano" row gets 2026 on any day it runs. cleanupTestCase passes an empty QDateTime.
    void initTestCase() { db::FixaAgora(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }
    void cleanupTestCase() { db::FixaAgora({}); }

    void figuras_data();
    void figuras();
    void floatPonto3_data();
    void floatPonto3();
    void temAcesso_data();
    void temAcesso();
    void dataSql_data();
    void dataSql();
    void dataSqlInvalida_data();
    void dataSqlInvalida();
    void ehNumeroEhData_data();
    void ehNumeroEhData();
    void inteiros_data();
    void inteiros();
    void numerosQueVaoParaUmaLinha_data();
    void numerosQueVaoParaUmaLinha();
    void milesimosComoAFigura_data();
    void milesimosComoAFigura();
    void alinhamentos_data();
    void alinhamentos();
    void senhas_data();
    void senhas();
    void arquivoLinhas();
};

// In the picture, '.' marks the decimals and ',' grouping, while the output uses a decimal comma
// and a thousands point. '0' forces a digit and '#' makes it optional. For example, "##,##0.00"
// with 5678.5 gives "5.678,50".
void TstCommon::figuras_data()
{
    QTest::addColumn<QString>("figura");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("0.# inteiro") << "0.#" << 12.0 << "12";
    QTest::newRow("0.# fração") << "0.#" << 12.46 << "12,5";
    QTest::newRow("0.0") << "0.0" << 0.04 << "0,0";
    // 2.675 is stored slightly below 2.675 in binary, yet the expected result is 2,68. Rounding
    // therefore follows the decimal value, and −2.675 goes to −2,68, away from zero.
    QTest::newRow("0.00 meio sobe") << "0.00" << 2.675 << "2,68";
    QTest::newRow("0.00 meio negativo") << "0.00" << -2.675 << "-2,68";
    QTest::newRow("0.000") << "0.000" << 5678.5 << "5678,500";
    QTest::newRow("0.0000") << "0.0000" << 1.0 / 3 << "0,3333";
    QTest::newRow("#0") << "#0" << 124.0 << "124";
    QTest::newRow("#0 zero") << "#0" << 0.0 << "0";
    QTest::newRow("#0.00") << "#0.00" << 7.5 << "7,50";
    QTest::newRow("000000") << "000000" << 12.0 << "000012";
    QTest::newRow("000000 negativo") << "000000" << -5.0 << "-000005";
    // More digits than the picture holds are kept, never cut.
    QTest::newRow("000000 longo") << "000000" << 987654321.0 << "987654321";
    QTest::newRow("0000") << "0000" << 7.0 << "0007";
    QTest::newRow("#000") << "#000" << 7.0 << "007";
    // 1234567.25 is exactly representable, so one decimal is a true half and rounds up to ,3.
    QTest::newRow("##,##0.0") << "##,##0.0" << 1234567.25 << "1.234.567,3";
    QTest::newRow("##,##0.00") << "##,##0.00" << 5678.5 << "5.678,50";
    QTest::newRow("##,##0.00 pequeno") << "##,##0.00" << 0.5 << "0,50";
    QTest::newRow("##,##0.00 negativo") << "##,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("####0.00") << "####0.00" << 12345.678 << "12345,68";
    QTest::newRow("0.0%") << "0.0%" << 50.0 << "50,0%";
    QTest::newRow("0.0## três") << "0.0##" << 12.5 << "12,5";
    QTest::newRow("0.0## inteiro") << "0.0##" << 3.0 << "3,0";
    QTest::newRow("#,##0.00000000") << "#,##0.00000000" << 2.0 << "2,00000000";
    // −0.01 rounds to zero and must print without a minus sign; the next row shows 9.999 carrying
    // into the integer part.
    QTest::newRow("arredonda para zero sem sinal") << "0.0" << -0.01 << "0,0";
    QTest::newRow("vai-um na parte inteira") << "0.00" << 9.999 << "10,00";
}

void TstCommon::figuras()
{
    QFETCH(QString, figura);
    QFETCH(double, x);
    QFETCH(QString, esperado);
    QCOMPARE(FormataFigura(figura, x), esperado);
}

// FloatPonto3 always writes three decimals with '.' and no grouping. 1.0005 is slightly under in
// binary but still becomes 1.001.
void TstCommon::floatPonto3_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zero") << 0.0 << "0.000";
    QTest::newRow("fração") << 5678.5 << "5678.500";
    QTest::newRow("negativo") << -2.0 << "-2.000";
    QTest::newRow("arredonda") << 1.0005 << "1.001";
    QTest::newRow("sem milhar") << 1234567.0 << "1234567.000";
}

void TstCommon::floatPonto3()
{
    QFETCH(double, x);
    QFETCH(QString, esperado);
    QCOMPARE(FloatPonto3(x), esperado);
}

// Rows give a mask, a bit and the expected "S" or "N". For non-negative masks below 256 the
// answers match a plain bit test: 21 = 16 + 4 + 1 grants 16, 4 and 1 but not 2.
void TstCommon::temAcesso_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("127 dá 64") << 127 << 64 << "S";
    QTest::newRow("0 nega 1") << 0 << 1 << "N";
    QTest::newRow("1 dá 1") << 1 << 1 << "S";
    QTest::newRow("21 dá 16") << 21 << 16 << "S";
    QTest::newRow("21 dá 4") << 21 << 4 << "S";
    QTest::newRow("21 dá 1") << 21 << 1 << "S";
    QTest::newRow("21 nega 2") << 21 << 2 << "N";
    QTest::newRow("256 nega 1") << 256 << 1 << "N";
    QTest::newRow("256 dá 2") << 256 << 2 << "S";
    QTest::newRow("3 dá 1") << 3 << 1 << "S";
    QTest::newRow("2 nega 1") << 2 << 1 << "N";
    QTest::newRow("negativa nega") << -1 << 1 << "N";
    QTest::newRow("128 dá 128") << 128 << 128 << "S";
    QTest::newRow("64 nega 128") << 64 << 128 << "N";
}

void TstCommon::temAcesso()
{
    QFETCH(int, mascara);
    QFETCH(int, bit);
    QFETCH(QString, esperado);
    QCOMPARE(TemAcesso(mascara, bit), esperado);
}

// DataSQL turns day/month/year text into a quoted month/day/four-digit-year literal. Two-digit
// years 00–75 become 20xx and 76–99 become 19xx. A missing year takes the fixed year 2026, and
// single digits are padded: "1/2/3" gives '02/01/2003'.
void TstCommon::dataSql_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("natal") << "25/12/26" << "'12/25/2026'";
    QTest::newRow("início dos saldos") << "01/01/01" << "'01/01/2001'";
    QTest::newRow("99 é 1999") << "31/12/99" << "'12/31/1999'";
    QTest::newRow("75 é 2075") << "01/01/75" << "'01/01/2075'";
    QTest::newRow("76 é 1976") << "01/01/76" << "'01/01/1976'";
    QTest::newRow("ano de quatro dígitos") << "05/06/1980" << "'06/05/1980'";
    QTest::newRow("sem ano") << "05/06" << "'06/05/2026'";
    QTest::newRow("dígito único") << "1/2/3" << "'02/01/2003'";
}

void TstCommon::dataSql()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(DataSQL(texto), esperado);
    // Both converters must give the identical literal.
    QCOMPARE(DataSQLFmt(texto), esperado);
}

// A blank mask, a half-filled mask, an impossible day, empty text and letters must all make
// DataSQL throw db::ErroConversao and EhData answer "N".
void TstCommon::dataSqlInvalida_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("máscara vazia") << "  /  /  ";
    QTest::newRow("meia máscara") << "12/  /  ";
    QTest::newRow("31 de fevereiro") << "31/02/26";
    QTest::newRow("vazio") << "";
    QTest::newRow("letras") << "ab/cd/ef";
}

void TstCommon::dataSqlInvalida()
{
    QFETCH(QString, texto);
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, DataSQL(texto));
    QCOMPARE(EhData(texto), QStringLiteral("N"));
}

// EhNumero accepts a comma decimal, a sign, an exponent and surrounding blanks. It rejects '.' as
// a decimal and the thousands point.
void TstCommon::ehNumeroEhData_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::newRow("vírgula decimal") << "12,5" << "S" << "N";
    QTest::newRow("ponto decimal") << "12.5" << "N" << "N";
    QTest::newRow("vazio") << "" << "N" << "N";
    QTest::newRow("negativo") << "-3" << "S" << "N";
    QTest::newRow("expoente") << "1,5E3" << "S" << "N";
    QTest::newRow("brancos nas pontas") << " 7 " << "S" << "N";
    QTest::newRow("milhar não") << "1.234,5" << "N" << "N";
    QTest::newRow("data") << "01/02/25" << "N" << "S";
    QTest::newRow("texto") << "abc" << "N" << "N";
    // Only ASCII digits count: Arabic-Indic and full-width digits give "N" for both number and
    // date.
    QTest::newRow("algarismos arábicos") << "١٢" << "N" << "N";
    QTest::newRow("data em algarismos largos") << "０１/０２/２５" << "N" << "N";
}

void TstCommon::ehNumeroEhData()
{
    QFETCH(QString, texto);
    QFETCH(QString, numero);
    QFETCH(QString, data);
    QCOMPARE(EhNumero(texto), numero);
    QCOMPARE(EhData(texto), data);
}

// LeInteiro reports failure through ok with value 0 and never wraps. Hex above 7FFFFFFF fails even
// when it would fit 32 unsigned bits. Leading blanks pass, while a trailing blank or a lone sign
// fails.
void TstCommon::inteiros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("valor");
    QTest::newRow("maior") << "2147483647" << true << 2147483647;
    QTest::newRow("menor") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("acima do maior") << "2147483648" << false << 0;
    QTest::newRow("abaixo do menor") << "-2147483649" << false << 0;
    QTest::newRow("muitos dígitos") << "99999999999999999999" << false << 0;
    QTest::newRow("$7FFFFFFF") << "$7FFFFFFF" << true << 2147483647;
    QTest::newRow("-$7FFFFFFF") << "-$7FFFFFFF" << true << -2147483647;
    // Hexadecimal não dá a volta nos 32 bits.
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << false << 0;
    QTest::newRow("$80000000") << "$80000000" << false << 0;
    QTest::newRow("-$80000000") << "-$80000000" << false << 0;
    QTest::newRow("0XFFFFFFFF") << "0XFFFFFFFF" << false << 0;
    QTest::newRow("X1F") << "X1F" << true << 31;
    QTest::newRow("brancos à esquerda") << "  12" << true << 12;
    QTest::newRow("branco à direita") << "12 " << false << 0;
    QTest::newRow("só sinal") << "-" << false << 0;
}

void TstCommon::inteiros()
{
    QFETCH(QString, texto);
    // Starts true, so a false ok in a row proves LeInteiro itself cleared it.
    bool ok = true;
    const int v = db::LeInteiro(texto, &ok);
    QTEST(ok, "ok");
    QTEST(v, "valor");
}

// LeValor and LeQuantidade share the range limit of ±999999999999,999, and values beyond it are
// ForaDaFaixa. A quantity must also be positive, with the cut at half a thousandth: 0,0004 is
// NaoPositivo while 0,0005 is valid.
void TstCommon::numerosQueVaoParaUmaLinha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");      // db::Numero de LeValor
    QTest::addColumn<int>("quantidade"); // db::Numero de LeQuantidade
    QTest::addColumn<double>("lido");
    const int v = int(db::Numero::Valido), n = int(db::Numero::NaoNumero), f = int(db::Numero::ForaDaFaixa),
              p = int(db::Numero::NaoPositivo);
    QTest::newRow("vazio") << "" << n << n << 0.0;
    QTest::newRow("abc") << "abc" << n << n << 0.0;
    QTest::newRow("zero") << "0" << v << p << 0.0;
    QTest::newRow("negativo") << "-5" << v << p << -5.0;
    // Valid as a value but not as a quantity, so the two columns differ here.
    QTest::newRow("meio milésimo abaixo") << "0,0004" << v << p << 0.0004;
    QTest::newRow("meio milésimo") << "0,0005" << v << v << 0.0005;
    QTest::newRow("1e308") << "1e308" << f << f << 0.0;
    QTest::newRow("1e400") << "1e400" << f << f << 0.0;
    QTest::newRow("-1e308") << "-1e308" << f << f << 0.0;
    QTest::newRow("no limite") << "999999999999,999" << v << v << 999999999999.999;
    QTest::newRow("negativo no limite") << "-999999999999,999" << v << p << -999999999999.999;
    QTest::newRow("acima do limite") << "1000000000000" << f << f << 0.0;
    // Beyond the limit once rounded to thousandths, so both readers reject it.
    QTest::newRow("um milésimo acima") << "999999999999,9995" << f << f << 0.0;
    QTest::newRow("12,5") << "12,5" << v << v << 12.5;
    QTest::newRow("+3") << "+3" << v << v << 3.0;
    QTest::newRow("expoente") << "1,5E3" << v << v << 1500.0;
}

// The value read back must equal lido only when the situation is Valido; any rejected text must
// leave 0.
void TstCommon::numerosQueVaoParaUmaLinha()
{
    QFETCH(QString, texto);
    QFETCH(double, lido);
    const db::NumeroLido valor = db::LeValor(texto);
    QTEST(int(valor.situacao), "valor");
    // A rejected reading must carry 0, never a partial number.
    QCOMPARE(valor.valor, valor.valido() ? lido : 0.0);
    const db::NumeroLido quantidade = db::LeQuantidade(texto);
    QTEST(int(quantidade.situacao), "quantidade");
    QCOMPARE(quantidade.valor, quantidade.valido() ? lido : 0.0);
    // O número já convertido passa pela mesma regra.
    if (valor.valido())
        QCOMPARE(db::VerificaQuantidade(lido).situacao, quantidade.situacao);
}

void TstCommon::milesimosComoAFigura_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("2,0005 sobe, embora abaixo em binário") << 2.0005;
    QTest::newRow("-2,0005") << -2.0005;
    QTest::newRow("1,0005") << 1.0005;
    QTest::newRow("12,3456") << 12.3456;
    QTest::newRow("0,0004") << 0.0004;
    QTest::newRow("inteiro grande") << 999999999999.0;
    QTest::newRow("no limite") << 999999999999.999;
    QTest::newRow("1/3") << 1.0 / 3;
}

// ArredondaMilesimos must equal the double parsed back from FloatPonto3's text. Three-place
// rounding thus follows the decimal digits, as in 2.0005 becoming 2.001.
void TstCommon::milesimosComoAFigura()
{
    // O número arredondado em três casas é o que a figura "0.000" escreveria.
    QFETCH(double, x);
    QCOMPARE(db::ArredondaMilesimos(x), FloatPonto3(x).toDouble());
}

// The values are computed here and only compared in alinhamentos. AlinhaDir formats with a picture
// and pads on the left, never cutting a longer result ("12345,00" at width 3). Width 31 yields
// only 19 blanks before "1".
void TstCommon::alinhamentos_data()
{
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("AlinhaDir brasileiro") << AlinhaDir(QStringLiteral("##,##0.00"), 12, 5678.5) << "    5.678,50";
    QTest::newRow("AlinhaDir sem corte") << AlinhaDir(QStringLiteral("0.00"), 3, 12345.0) << "12345,00";
    // AlinhaEsq pads on the right or cuts to the width, with padding stopping at 150 blanks.
    // RepeteTexto with 0 copies is empty.
    QTest::newRow("AlinhaDir no máximo 19") << AlinhaDir(QStringLiteral("0"), 31, 1.0) << QString(19, u' ') + "1";
    QTest::newRow("AlinhaDir largura exata") << AlinhaDir(QStringLiteral("000000"), 6, 12.0) << "000012";
    QTest::newRow("AlinhaEsq completa") << AlinhaEsq(QStringLiteral("ABC"), 5) << "ABC  ";
    QTest::newRow("AlinhaEsq corta") << AlinhaEsq(QStringLiteral("ABCDEF"), 3) << "ABC";
    QTest::newRow("AlinhaEsq zero") << AlinhaEsq(QStringLiteral("ABC"), 0) << "";
    QTest::newRow("AlinhaEsq até 150 brancos") << AlinhaEsq(QString(), 200) << QString(150, u' ');
    QTest::newRow("RepeteTexto") << RepeteTexto(QStringLiteral("ab"), 3) << "ababab";
    QTest::newRow("RepeteTexto zero") << RepeteTexto(QStringLiteral("ab"), 0) << "";
}

void TstCommon::alinhamentos()
{
    QFETCH(QString, resultado);
    QFETCH(QString, esperado);
    QCOMPARE(resultado, esperado);
}

// The stored password may be an argon2id hash or plain text. Both kinds ignore case and
// surrounding blanks: the hash of "  abc9 " accepts "ABC9" and " ABC9  ". An empty password after
// trimming never matches, whether stored or typed.
void TstCommon::senhas_data()
{
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("confere");
    const QString hash = senha::Hash(QStringLiteral("  abc9 "));
    QTest::newRow("hash, mesma senha em maiúsculas") << hash << "ABC9" << true;
    QTest::newRow("hash, brancos nas pontas") << hash << " ABC9  " << true;
    QTest::newRow("hash, minúsculas digitadas") << hash << "abc9" << true;
    QTest::newRow("hash, outra senha") << hash << "ABC8" << false;
    QTest::newRow("hash, vazia") << hash << "" << false;
    QTest::newRow("texto minúsculo com brancos") << "abc9   " << "ABC9" << true;
    QTest::newRow("texto, outra senha") << "abc9" << "ABC" << false;
    // Senha vazia nunca entra, guardada ou digitada.
    QTest::newRow("texto vazio, senha vazia") << "" << "" << false;
    QTest::newRow("só brancos, senha vazia") << "   " << "" << false;
    QTest::newRow("texto vazio, senha digitada") << "" << "ABC9" << false;
    QTest::newRow("texto, senha vazia") << "abc9" << "  " << false;
    QTest::newRow("hash da senha vazia, senha vazia") << senha::Hash(QString()) << "" << false;
    // Case folding only touches a–z: 'ç' and 'ã' are equal on both sides, and "o"/"O" differ only
    // in case.
    QTest::newRow("texto só troca a-z") << "ação" << "AçãO" << true;
}

void TstCommon::senhas()
{
    QFETCH(QString, armazenada);
    QFETCH(QString, digitada);
    QFETCH(bool, confere);
    QCOMPARE(senha::Confere(digitada, armazenada), confere);
    // EhHash must be true exactly for texts that begin with "$argon2id$".
    QCOMPARE(senha::EhHash(armazenada), armazenada.startsWith(QLatin1String("$argon2id$")));
}

// LeLinhas returns no value for a missing file and an empty list for an empty one. Linha picks a
// line by index from that result.
void TstCommon::arquivoLinhas()
{
    QTemporaryDir dir;
    const QString caminho = dir.path() + QStringLiteral("/a.ini");
    QVERIFY(!arquivo::LeLinhas(caminho).has_value());
    arquivo::GravaLinhas(caminho, {QStringLiteral("192.168.0.1"), QStringLiteral(" dois ")});
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each line is written with CRLF, and blanks inside lines are kept.
    QCOMPARE(f.readAll(), QByteArray("192.168.0.1\r\n dois \r\n"));
    f.close();
    QCOMPARE(*arquivo::LeLinhas(caminho), (QStringList{QStringLiteral("192.168.0.1"), QStringLiteral(" dois ")}));
    // LF só também se lê; arquivo vazio não tem linha.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("um\ndois");
    f.close();
    QCOMPARE(arquivo::Linha(arquivo::LeLinhas(caminho), 1), QStringLiteral("dois"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(arquivo::LeLinhas(caminho)->isEmpty());
    // Writing into a directory that does not exist throws db::Erro rather than failing silently.
    QVERIFY_THROWS_EXCEPTION(db::Erro, arquivo::GravaLinhas(dir.path() + QStringLiteral("/nao/existe/x.ini"), {}));
}

QUORVEL_TESTE(TstCommon)
#include "tst_common.moc"
