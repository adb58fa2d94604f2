/*
 * Drives the servidor-proprio.sh script to run a private server for one test. The static helpers
 * check whether such a server can be started and run the script, returning its trimmed output.
 * inicia() must run first: it fills porta, raiz and pid, which every later method passes back to
 * the script. Any script failure ends the process through qFatal.
 */
#include "ServidorProprio.h"

#include "BancoTeste.h"

#include <QProcess>

#include <unistd.h>

QString ServidorProprio::Impedimento()
{
    if (!ServidorTeste::Configurado())
        return QStringLiteral("servidor de testes não configurado (QUORVEL_SERVIDOR_TESTE)");
    // sudo -n fails instead of prompting when a password would be needed, so this check never
    // blocks.
    if (::geteuid() != 0 &&
        QProcess::execute(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
        return QStringLiteral("sem root nem sudo para iniciar um servidor próprio");
    return {};
}

QString ServidorProprio::Roteiro()
{
    return QStringLiteral(QUORVEL_TESTES_SERVIDOR "/servidor-proprio.sh");
}

QString ServidorProprio::Roda(const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral("bash"), QStringList{Roteiro()} + argumentos);
    // Two-minute limit; the script's stderr goes into the fatal message.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qFatal("servidor-proprio.sh %s: %s", qPrintable(argumentos.join(u' ')), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void ServidorProprio::inicia()
{
    // Não uma porta qualquer do sistema (listen na porta 0): ela sairia das que ele sorteia para as conexões de
    // saída, e o programa que reconecta com o servidor morto poderia se ligar a si mesmo por ela.
    porta = Roda({QStringLiteral("porta")}).toInt();
    // The script must print exactly "raiz pid" separated by one space; any other shape is fatal.
    const QStringList r = Roda({QStringLiteral("inicia"), QString::number(porta)}).split(u' ');
    if (r.size() != 2)
        qFatal("servidor-proprio.sh inicia: %s", qPrintable(r.join(u' ')));
    raiz = r[0];
    pid = r[1];
}

QString ServidorProprio::criaBanco(const QString& arquivo)
{
    const QString destino = QStringLiteral("127.0.0.1/%1:%2/bancos/%3").arg(porta).arg(raiz, arquivo);
    QProcess criar;
    criar.start(ExecutavelProjeto(QStringLiteral("quorvel-banco")), {QStringLiteral("criar"), destino});
    if (!criar.waitForFinished(120000) || criar.exitCode() != 0) {
        const QByteArray erro = criar.readAllStandardError();
        // The server directory is removed before qFatal ends the process.
        apaga();
        qFatal("quorvel-banco criar %s: %s", qPrintable(destino), erro.constData());
    }
    return destino;
}

void ServidorProprio::para()
{
    Roda({QStringLiteral("para"), pid});
    pid.clear();
}

void ServidorProprio::sobe()
{
    pid = Roda({QStringLiteral("sobe"), raiz, QString::number(porta)});
}

void ServidorProprio::congela()
{
    Roda({QStringLiteral("sinal"), QStringLiteral("STOP"), pid});
}

void ServidorProprio::descongela()
{
    Roda({QStringLiteral("sinal"), QStringLiteral("CONT"), pid});
}

void ServidorProprio::apaga()
{
    // Before inicia() raiz is empty, so there is nothing to remove.
    if (!raiz.isEmpty())
        Roda({QStringLiteral("apaga"), raiz, pid});
    raiz.clear();
}
