#include "Programa.h"

#include "UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "session/Encerramento.h"
#include "session/UnitLogON.h"
#include "shell/Gravacao.h"
#include "shell/Instalacao.h"
#include "shell/InstanciaUnica.h"
#include "ui/Foco.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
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

// Fecha a conexão do banco: o arquivo fica limpo e nada mais é gravado depois do fim pedido.
void fechaBanco()
{
    QSqlDatabase banco = db::Conexao();
    if (banco.isOpen())
        banco.close();
}
} // namespace

int RodaPrograma()
{
    QApplication::setApplicationName(QStringLiteral("Quorvel 16"));
    // SIGTERM e SIGINT chegam ao laço de eventos, e não ao motor do banco, desde o início.
    AvisoDeEncerramento aviso;

    // Uma segunda execução traz a primeira para a frente e termina antes de criar qualquer janela.
    InstanciaUnica instancia(QStringLiteral("Quorvel 16"));
    if (instancia.jaExiste() || encerramento::SinalRecebido())
        return 0;

    // O que uma gravação morta à força deixou nas pastas da instalação sai na partida.
    for (const QString& pasta : {instalacao::PastaTarquen(), instalacao::PastaQuorvel(), instalacao::PastaImagens()})
        arquivo::LimpaTemporarios(pasta);

    sessao::SeparadorData = separadorDataDoSistema();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    ui::SelecaoAoEntrar();

    int codigo = 0;
    {
        // O sinal vale desde o primeiro diálogo da partida (servidor fora do ar, configuração recusada), antes de a
        // janela principal existir: fecha o diálogo aberto e nada mais aparece.
        QPointer<TForm1> janela;
        QObject ciclo;
        QObject::connect(&aviso, &AvisoDeEncerramento::pedido, &ciclo, [&janela] {
            if (janela)
                janela->EncerraPorSinal();
            else
                sessao::EncerraPrograma();
            fechaBanco();
        });
        TLOGON logon;
        TTabela tabela;
        TForm1 principal;
        janela = &principal;
        instancia.defineJanela(&principal);
        if (!sessao::EncerramentoPedido() && !encerramento::SinalRecebido())
            principal.Inicia();
        if (!sessao::EncerramentoPedido() && !encerramento::SinalRecebido()) {
            // Sem gerenciador de janelas, maximizar não tem efeito: a janela já nasce do tamanho da tela.
            if (QScreen* tela = QGuiApplication::primaryScreen())
                principal.setGeometry(tela->availableGeometry());
            principal.showMaximized();
            codigo = QApplication::exec();
        } else if (encerramento::SinalRecebido()) {
            // O sinal chegou antes do laço principal (durante a entrada, por exemplo).
            principal.EncerraPorSinal();
        }
    }
    fechaBanco();
    return codigo;
}
