/*
 * Builds EAN-13 module patterns from local tables, paints a module string as one-pixel columns on
 * an image, checks EAN-13 check digits and chooses the symbol a label prints. ModulosEAN13 encodes
 * the digits as given, without checking them. SimboloEtiqueta and SimboloCode39 leave the encoding
 * to the barras functions and turn a failed encoding into empty modules.
 */
#include "CodigoBarras.h"

#include "barcode/Barras.h"
#include "db/Banco.h"
#include "db/Erros.h"

#include <QImage>
#include <QPainter>

namespace {

// Conjuntos A (ímpar, à esquerda), B (par, à esquerda) e C (à direita) da norma, por dígito.
const char* const kConjuntoA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kConjuntoB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                    "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kConjuntoC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                    "1001110", "1010000", "1000100", "1001000", "1110100"};
// Paridade da metade esquerda pelo primeiro dígito.
const char* const kParidade[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Accepts only ASCII '0' to '9'; other Unicode digits are rejected.
bool ehAlgarismo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns the digit at posicao or throws ErroConversao quoting the first character of the rest of
// the code; ModulosEAN13 uses it for positions 2 to 13.
int digito(const QString& codigo, int posicao)
{
    if (posicao >= codigo.size() || !ehAlgarismo(codigo.at(posicao)))
        throw db::ErroConversao(QStringLiteral("'") + db::Caracteres(codigo.mid(posicao)).value(0) +
                                QStringLiteral("' não é um valor inteiro válido"));
    return codigo.at(posicao).unicode() - '0';
}

} // namespace

QString ModulosEAN13(const QString& codigo)
{
    // An empty code or a non-digit first character selects parity row 0 instead of throwing.
    const int primeiro = !codigo.isEmpty() && ehAlgarismo(codigo.at(0)) ? codigo.at(0).unicode() - '0' : 0;
    // Twelve letters: six from the parity row for the left half, six 'C' for the right;
    // seletor.at(i) picks the table for the digit at position i + 1.
    const QString seletor = QLatin1String(kParidade[primeiro]) + QStringLiteral("CCCCCC");
    QString m = QStringLiteral("101");
    // Layout: "101" start, six 7-module left digits, "01010" centre after the sixth (i == 5), six
    // 7-module right digits, "101" end: 3 + 42 + 5 + 42 + 3 = 95 modules.
    for (int i = 0; i < 12; ++i) {
        const int d = digito(codigo, i + 1);
        const QChar conjunto = seletor.at(i);
        m += QLatin1String(conjunto == QLatin1Char('A')   ? kConjuntoA[d]
                           : conjunto == QLatin1Char('B') ? kConjuntoB[d]
                                                          : kConjuntoC[d]);
        if (i == 5)
            m += QStringLiteral("01010");
    }
    return m + QStringLiteral("101");
}

void DesenhaEAN13(const QString& codigo, QImage& figura)
{
    // When ModulosEAN13 throws, the painter is never created, so the image stays untouched.
    DesenhaBarras(ModulosEAN13(codigo), figura);
}

void DesenhaBarras(const QString& modulos, QImage& figura)
{
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing, false);
    // One unit per module from x = 10, height 86: 95 modules cover columns 10 to 104.
    barras::PintaModulos(p, QRectF(10, 0, modulos.size(), 86), modulos, {.larguraModulo = 1, .espacosBrancos = true});
}

bool EhEAN13(const QString& codigo)
{
    // The check digit uses weight 1 at even indexes and 3 at odd ones: "4006381333931" sums to 89,
    // and (10 − 9) % 10 = 1 matches the last digit.
    if (codigo.size() != 13)
        return false;
    int soma = 0;
    for (int i = 0; i < 13; ++i) {
        if (!ehAlgarismo(codigo.at(i)))
            return false;
        if (i < 12)
            soma += (codigo.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    }
    return (10 - soma % 10) % 10 == codigo.at(12).unicode() - '0';
}

barras::Simbolo SimboloEtiqueta(const QString& codigo, Alternativo alternativo)
{
    using barras::Simbologia;
    // EAN-13 is tried first on the trimmed code, whatever alternativo says.
    const QString aparado = codigo.trimmed();
    if (EhEAN13(aparado))
        return {Simbologia::EAN13, barras::ModulosEAN13(aparado).value_or(QString())};
    if (alternativo == Alternativo::Code39)
        return SimboloCode39(aparado);
    // Any alternativo other than Code39 gives Code 93.
    return {Simbologia::Code93, barras::ModulosCode93(aparado).value_or(QString())};
}

barras::Simbolo SimboloCode39(const QString& codigo)
{
    return {barras::Simbologia::Code39, barras::ModulosCode39(codigo.trimmed()).value_or(QString())};
}
