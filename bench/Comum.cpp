#include "Comum.h"

#include "db/Erros.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace bench {

QString Ferramenta(const QString& nome)
{
    const QString aqui = QCoreApplication::applicationDirPath();
    for (const QString& c : {aqui + QLatin1Char('/') + nome, aqui + QStringLiteral("/../tools/") + nome})
        if (QFileInfo(c).isExecutable())
            return QFileInfo(c).canonicalFilePath();
    const QString noPath = QStandardPaths::findExecutable(nome);
    return noPath.isEmpty() ? nome : noPath;
}

void CriaBanco(const QString& destino)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Ferramenta(QStringLiteral("quorvel-banco")),
            {QStringLiteral("criar"), destino, QStringLiteral("--empresa"), QStringLiteral("COMERCIAL MEDIDAS LTDA"),
             QStringLiteral("--cidade"), QStringLiteral("SÃO PAULO"), QStringLiteral("--estado"),
             QStringLiteral("SP")});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw db::Erro(QStringLiteral("quorvel-banco criar falhou: ") + QString::fromUtf8(p.readAll()).trimmed());
}

QSqlDatabase AbreBanco(const QString& nomeConexao, const QString& destino)
{
    return esquema::Abre(nomeConexao, destino, instalacao::Configuracao(QStringLiteral("usuario_banco")),
                         instalacao::Configuracao(QStringLiteral("senha_banco")));
}

} // namespace bench
