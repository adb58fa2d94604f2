#include "InstanciaUnica.h"

#include "Instalacao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

QString InstanciaUnica::nomeCanal(const QString& titulo)
{
    // Um canal por título, pasta de instalação e usuário do sistema: duas instalações do mesmo usuário
    // rodam lado a lado.
    const QFileInfo pasta(instalacao::PastaTarquen());
    const QString caminho = pasta.exists() ? pasta.canonicalFilePath() : pasta.absoluteFilePath();
    const QByteArray chave =
        titulo.toUtf8() + '\0' + caminho.toUtf8() + '\0' + QByteArray::number(static_cast<qulonglong>(getuid()));
    return QStringLiteral("quorvel-") +
           QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16));
}

InstanciaUnica::InstanciaUnica(const QString& titulo, QObject* parent) : QObject(parent)
{
    const QString nome = nomeCanal(titulo);
    {
        QLocalSocket outra;
        outra.connectToServer(nome);
        if (outra.waitForConnected(500)) {
            outra.write("frente\n");
            outra.waitForBytesWritten(500);
            outra.disconnectFromServer();
            m_jaExiste = true;
            return;
        }
    }
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(nome)) {
        // Canal órfão de uma execução que terminou sem fechá-lo.
        QLocalServer::removeServer(nome);
        m_servidor->listen(nome);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            trazParaFrente();
            Q_EMIT pedidoDeFrente();
        }
    });
}

void InstanciaUnica::trazParaFrente()
{
    QWidget* janela = m_janela ? m_janela.data() : QApplication::activeWindow();
    if (!janela)
        return;
    if (janela->isMinimized())
        janela->showMaximized();
    janela->raise();
    janela->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
