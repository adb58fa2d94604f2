// Quorvel: controle de estoque.
#include "UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "session/UnitLogON.h"
#include "shell/InstanciaUnica.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace {
// Separador de datas das configurações regionais da estação.
QChar separadorDataDoSistema()
{
    // O locale C não tem configuração regional de datas.
    if (QLocale::system().language() == QLocale::C)
        return QLatin1Char('/');
    const QString formato = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (QChar c : formato)
        if (!c.isLetter())
            return c;
    return QLatin1Char('/');
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel 16"));

    // Uma segunda execução traz a primeira para a frente e termina antes de criar qualquer janela.
    InstanciaUnica instancia(QStringLiteral("Quorvel 16"));
    if (instancia.jaExiste())
        return 0;

    sessao::SeparadorData = separadorDataDoSistema();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    TLOGON logon;
    TTabela tabela;
    TForm1 principal;
    instancia.defineJanela(&principal);
    if (!sessao::EncerramentoPedido())
        principal.Inicia();
    if (sessao::EncerramentoPedido())
        return 0;
    // Sem gerenciador de janelas, maximizar não tem efeito: a janela já nasce do tamanho da tela.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    return app.exec();
}
