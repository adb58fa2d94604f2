// Quorvel: controle de estoque.
#include "common/Sessao.h"
#include "session/UnitLogON.h"
#include "shell/InstanciaUnica.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel 16"));

    // Uma segunda execução traz a primeira para a frente e termina antes de criar qualquer janela.
    InstanciaUnica instancia(QStringLiteral("Quorvel 16"));
    if (instancia.jaExiste())
        return 0;

    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    TLOGON logon;
    if (sessao::EncerramentoPedido())
        return 0;
    return 0;
}
