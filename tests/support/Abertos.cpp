/*
 * While alive, routes file URLs opened through QDesktopServices to abre, which only records their
 * local paths in arquivos.
 */
#include "Abertos.h"

#include <QDesktopServices>
#include <QUrl>

Abertos::Abertos()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
}

Abertos::~Abertos()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void Abertos::abre(const QUrl& url)
{
    arquivos << url.toLocalFile();
}
