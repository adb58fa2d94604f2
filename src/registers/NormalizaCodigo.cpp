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
    bool ok = false;
    const int n = soAscii(testado) ? db::LeInteiro(testado, &ok) : 0;
    return ok ? FormataFigura(QStringLiteral("000000"), n) : aparado;
}
} // namespace

QString NormalizaCodigo(const QString& codigo)
{
    const QString aparado = codigo.trimmed();
    return normaliza(aparado, aparado);
}

QString NormalizaCodigoAntesDeAparar(const QString& codigo) { return normaliza(codigo, codigo.trimmed()); }
