/*
 * Reads small text files into a list of lines, accepting LF, CR LF or a lone CR as the break, and
 * writes a list back with CR LF after every line.
 */
#include "ArquivoLinhas.h"

#include "shell/Gravacao.h"

#include <QFile>

namespace arquivo {

std::optional<QStringList> LeLinhas(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString texto = QString::fromUtf8(f.readAll());
    // CR LF is replaced first and a lone CR second, so each CR LF pair becomes one break and not
    // two.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.isEmpty())
        return QStringList();
    // Only one final break is dropped, so "a\n" gives ["a"] and not ["a", ""].
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto.split(QLatin1Char('\n'));
}

QString Linha(const std::optional<QStringList>& linhas, int n)
{
    // value() gives an empty string for an n outside the list, so a short file reads as missing
    // values rather than failing.
    return linhas ? linhas->value(n) : QString();
}

void GravaLinhas(const QString& caminho, const QStringList& linhas)
{
    QByteArray texto;
    for (const QString& l : linhas)
        texto += l.toUtf8() + "\r\n";
    Grava(caminho, texto);
}

} // namespace arquivo
