/*
 * Turns product codes into a number or normalized text. NumeroDoCodigo rejects non-ASCII text,
 * then parses with db::LeInteiro. Both normalizers go through normaliza, which formats a parsed
 * number with the "000000" figure and otherwise returns the trimmed text. The two differ only in
 * whether the parse sees trimmed or untrimmed text.
 */
#include "NormalizaCodigo.h"

#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"

namespace {
// A conversão só vale para texto ASCII: dígitos de outras escritas ("١٢", "１２") não fazem um código numérico.
bool soAscii(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

QString normaliza(const QString& testado, const QString& aparado)
{
    const std::optional<int> n = NumeroDoCodigo(testado);
    return n ? FormataFigura(QStringLiteral("000000"), *n) : aparado;
}
} // namespace

std::optional<int> NumeroDoCodigo(const QString& codigo)
{
    if (!soAscii(codigo))
        return std::nullopt;
    bool ok = false;
    const int n = db::LeInteiro(codigo, &ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString NormalizaCodigo(const QString& codigo)
{
    const QString aparado = codigo.trimmed();
    return normaliza(aparado, aparado);
}

QString NormalizaCodigoAntesDeAparar(const QString& codigo) { return normaliza(codigo, codigo.trimmed()); }
