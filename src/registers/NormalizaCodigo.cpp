#include "NormalizaCodigo.h"

#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"

namespace {
QString normaliza(const QString& testado, const QString& aparado)
{
    bool ok = false;
    const int n = db::LeInteiro(testado, &ok);
    return ok ? FormataFigura(QStringLiteral("000000"), n) : aparado;
}
} // namespace

QString NormalizaCodigo(const QString& codigo)
{
    const QString aparado = codigo.trimmed();
    return normaliza(aparado, aparado);
}

QString NormalizaCodigoAntesDeAparar(const QString& codigo) { return normaliza(codigo, codigo.trimmed()); }
