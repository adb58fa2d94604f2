/*
 * Starts the first calculator found on the PATH, trying the listed names in order, and opens a
 * local file with the application the desktop associates with its type.
 */
#include "Programas.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace programas {

QStringList Calculadoras()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

bool IniciaCalculadora()
{
    for (const QString& nome : Calculadoras()) {
        const QString caminho = QStandardPaths::findExecutable(nome);
        // The first name found decides: its launch result is returned without trying the later
        // names.
        if (!caminho.isEmpty())
            return QProcess::startDetached(caminho, {});
    }
    return false;
}

bool AbreComAplicativo(const QString& arquivo)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

} // namespace programas
