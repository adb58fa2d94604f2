/*
 * Formatting and parsing helpers. FormataFigura renders a number through a picture pattern of '0',
 * '#', '.' and ',' marks; it rounds on decimal digit text rather than on binary fractions. The
 * other helpers build on it or on the db conversions: dates become quoted SQL literals, S/N
 * answers tell whether text parses, access bits are tested in a mask, and text is padded or
 * uppercased.
 */
#include "UnitBiblioteca.h"

#include "db/Conversao.h"
#include "db/Erros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Dígitos decimais de |x| com 15 algarismos significativos: parte inteira e fração.
void Digitos(double ax, QString& inteiro, QString& fracao)
{
    // Zero, infinity and NaN all give a plain "0" with no fraction.
    if (ax == 0 || !std::isfinite(ax)) {
        inteiro = QStringLiteral("0");
        fracao.clear();
        return;
    }
    char buf[64];
    // %.14e keeps 15 significant digits. For example, 1234.5 gives "1.23450000000000e+03", which
    // yields mantissa "123450000000000" and exponent 3, so inteiro is "1234" and fracao is
    // "50000000000".
    std::snprintf(buf, sizeof buf, "%.14e", ax);
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(e);
    mantissa.remove(QLatin1Char('.'));
    const int expoente = s.mid(e + 1).toInt();
    if (expoente >= 0) {
        const int nInteiro = expoente + 1;
        if (mantissa.size() < nInteiro)
            mantissa += QString(nInteiro - mantissa.size(), QLatin1Char('0'));
        inteiro = mantissa.left(nInteiro);
        fracao = mantissa.mid(nInteiro);
    } else {
        inteiro = QStringLiteral("0");
        // For 0.05, "5.00000000000000e-02" gives one leading zero, so fracao becomes
        // "0500000000000000".
        fracao = QString(-expoente - 1, QLatin1Char('0')) + mantissa;
    }
}

// Soma um na última posição de um texto de dígitos; devolve true quando sobra um vai-um.
bool SomaUm(QString& d)
{
    // "199" becomes "200" and returns false; "99" becomes "00" and returns true.
    for (int i = d.size() - 1; i >= 0; --i) {
        if (d[i] == QLatin1Char('9')) {
            d[i] = QLatin1Char('0');
        } else {
            d[i] = QChar(d[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

bool EhMarca(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

} // namespace

QString FormataFigura(const QString& figura, double x)
{
    // The body runs from the first mark, '.' or ',' to the last one, and the text around it is
    // kept as prefix and suffix. For example, "R$ #,##0.00" has the prefix "R$ ".
    int primeiro = -1, ultimo = -1;
    for (int i = 0; i < figura.size(); ++i) {
        const QChar c = figura.at(i);
        if (EhMarca(c) || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    // A pattern with no marks is returned unchanged and x is ignored.
    if (primeiro < 0)
        return figura;
    const QString prefixo = figura.left(primeiro);
    const QString sufixo = figura.mid(ultimo + 1);
    const QString corpo = figura.mid(primeiro, ultimo - primeiro + 1);
    const int ponto = corpo.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? corpo : corpo.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    const bool milhar = parteInteira.contains(QLatin1Char(','));
    const int minInteiro = parteInteira.count(QLatin1Char('0'));
    int maxDecimais = 0, minDecimais = 0;
    // Every mark after '.' allows one decimal, and the last '0' sets how many are always shown:
    // ".0#" shows one or two, and ".#0" always shows two.
    for (QChar c : parteDecimal) {
        if (EhMarca(c)) {
            ++maxDecimais;
            if (c == QLatin1Char('0'))
                minDecimais = maxDecimais;
        }
    }

    const bool negativo = x < 0;
    QString inteiro, fracao;
    Digitos(std::fabs(x), inteiro, fracao);
    // Arredonda em maxDecimais, meio para longe do zero.
    if (fracao.size() > maxDecimais) {
        // For 9.996 with two decimals, fracao "99600000000000" has '6' at the cut, so "99" rolls
        // over to "00". The carry moves into inteiro "9", and out of it a 1 is prepended, giving
        // 10,00.
        const bool sobe = fracao.at(maxDecimais) >= QLatin1Char('5');
        fracao.truncate(maxDecimais);
        if (sobe && SomaUm(fracao) && SomaUm(inteiro))
            inteiro.prepend(QLatin1Char('1'));
    }
    // The fraction is padded to the maximum and then trimmed back to the minimum. With "0.0#", 1.5
    // gives "1,5" and 1.25 gives "1,25".
    fracao = fracao.leftJustified(maxDecimais, QLatin1Char('0'));
    while (fracao.size() > minDecimais && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    // Without a '0' in the integer part, a zero integer disappears: "#.00" renders 0.5 as ",50".
    if (inteiro == QLatin1String("0") && minInteiro == 0)
        inteiro.clear();
    if (inteiro.size() < minInteiro)
        inteiro = QString(minInteiro - inteiro.size(), QLatin1Char('0')) + inteiro;
    if (milhar)
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    // A value that rounds to all zeros gets no minus sign: -0.001 with "0.00" gives "0,00".
    bool zero = true;
    for (QChar c : inteiro + fracao)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    QString r = prefixo + inteiro;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    r += sufixo;
    if (negativo && !zero)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString FloatPonto3(double x)
{
    const QString t = FormataFigura(QStringLiteral("0.000"), x);
    // The last three characters are taken as the decimals, so 1234.5 becomes "1234,500" and then
    // "1234.500".
    return t.left(t.size() - 4) + QLatin1Char('.') + t.right(3);
}

// Bits from 128 down to 2 are removed by subtraction, and the remainder is then checked for bit 1.
// This reads the mask as 0–255. Any bit that is not a single power of two from 1 to 128 never
// gives "S". For example, with mask 5 and bit 4, the 4 is subtracted and matches, leaving 1.
QString TemAcesso(int mascara, int bit)
{
    QString resposta = QStringLiteral("N");
    for (int passo = 128; passo >= 2; passo /= 2) {
        if (mascara >= passo) {
            mascara -= passo;
            if (bit == passo)
                resposta = QStringLiteral("S");
        }
    }
    if (mascara == 1 && bit == 1)
        resposta = QStringLiteral("S");
    return resposta;
}

QDate LeDataTexto(const QString& texto)
{
    bool ok = false;
    const QDate d = db::LeData(texto, &ok);
    // A failed parse throws a conversion error, so the SQL date helpers never emit a literal for
    // bad text.
    if (!ok)
        throw db::ErroConversao(db::TextoDataInvalida(texto));
    return d;
}

QString DataCurta(const QDate& data) { return db::TextoData(data); }

QString DataSQL(const QString& data)
{
    // The result is month first with a four-digit year, inside single quotes, whatever order the
    // input text used.
    return QLatin1Char('\'') + LeDataTexto(data).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString DataSQLFmt(const QString& data)
{
    // O separador regional de datas do sistema é sempre '/'.
    return QLatin1Char('\'') + LeDataTexto(data).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString EhData(const QString& texto)
{
    bool ok = false;
    db::LeData(texto, &ok);
    // The answer is "S" or "N" text, and the parsed value is discarded.
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString EhNumero(const QString& texto)
{
    bool ok = false;
    db::LeReal(texto, &ok);
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString AlinhaDir(const QString& figura, int largura, double x)
{
    const QString t = FormataFigura(figura, x);
    // Left padding stops at 19 blanks: width 30 with a 5-character result gets 19 blanks, not 25.
    const int brancos = std::clamp(largura - int(t.size()), 0, 19);
    return QString(brancos, QLatin1Char(' ')) + t;
}

QString RepeteTexto(const QString& texto, int n) { return n <= 0 ? QString() : texto.repeated(n); }

QString AlinhaEsq(const QString& texto, int largura)
{
    if (largura <= 0)
        return {};
    // At most 150 blanks are added before cutting, so a width beyond the text length plus 150
    // gives a shorter string.
    return (texto + RepeteTexto(QStringLiteral(" "), 150)).left(largura);
}

QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    // Only ASCII a–z letters change; accented letters such as 'é' keep their case whatever the
    // locale.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}
