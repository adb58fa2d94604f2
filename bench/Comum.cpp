/*
 * Shared helpers for the generator and the measurements: they find a tool's executable, create a
 * database by running an external tool, open it with the installation's user and password, and
 * switch forced writes with a direct Firebird attach. CriaBanco runs the tool that Ferramenta
 * resolves. AbreBanco and GravacaoSincrona read the same two configuration entries.
 */
#include "Comum.h"

#include "db/Erros.h"
#include "session/Esquema.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <ibase.h>

namespace bench {

// Tries the application's own folder first, then ../tools next to it, and returns the canonical
// path of the first executable it finds. Failing both, it uses the PATH lookup, and if that is
// empty too it returns the bare name unchanged.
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
    // Waits up to 300000 ms. A timeout, a crash or a nonzero exit code all throw, with the merged
    // stdout and stderr text as the message.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw db::Erro(QStringLiteral("quorvel-banco criar falhou: ") + QString::fromUtf8(p.readAll()).trimmed());
}

QSqlDatabase AbreBanco(const QString& nomeConexao, const QString& destino)
{
    return esquema::Abre(nomeConexao, destino, instalacao::Configuracao(QStringLiteral("usuario_banco")),
                         instalacao::Configuracao(QStringLiteral("senha_banco")));
}

void GravacaoSincrona(const QString& destino, bool sincrona)
{
    const QByteArray usuario = instalacao::Configuracao(QStringLiteral("usuario_banco")).toUtf8();
    const QByteArray senha = instalacao::Configuracao(QStringLiteral("senha_banco")).toUtf8();
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    // Each DPB item is a tag, one length byte and the value, so the user name and password must
    // each stay under 256 bytes.
    dpb.append(char(isc_dpb_user_name)).append(char(usuario.size())).append(usuario);
    dpb.append(char(isc_dpb_password)).append(char(senha.size())).append(senha);
    // The force-write item carries a one-byte value: 1 turns synchronous writes on and 0 turns
    // them off. The attach itself applies the change.
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(sincrona ? 1 : 0));
    const QByteArray caminho = destino.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle banco = 0;
    // A nonzero return means the attach failed. fb_interpret turns the first status message into
    // text for ErroBanco.
    if (isc_attach_database(status, 0, caminho.constData(), &banco, short(dpb.size()), dpb.constData())) {
        char texto[512];
        const ISC_STATUS* p = status;
        fb_interpret(texto, sizeof texto, &p);
        throw db::ErroBanco(QString::fromUtf8(texto));
    }
    // The connection exists only to carry the DPB setting, so it is detached at once, and the
    // detach status is not checked.
    isc_detach_database(status, &banco);
}

} // namespace bench
