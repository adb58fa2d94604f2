/*
 * Decides the server address: the first non-blank line of the setup file wins over the default. A
 * missing file is created holding the default when that has at least six trimmed characters, and
 * anything shorter means no server.
 */
#include "UnitVerRede.h"

#include "common/ArquivoLinhas.h"
#include "db/Erros.h"
#include "shell/ClienteServ.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QFileInfo>

QString TFormVerRede::DeterminaIPServidor(const QString& arquivo, const QString& padrao)
{
    QString ip = padrao;
    const bool temPadrao = padrao.trimmed().size() >= 6;
    if (QFileInfo::exists(arquivo)) {
        const QString primeira = arquivo::Linha(arquivo::LeLinhas(arquivo), 0);
        if (!primeira.trimmed().isEmpty())
            ip = primeira;
    } else if (temPadrao) {
        try {
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            arquivo::GravaLinhas(arquivo, {ip});
        } catch (const db::Erro&) {
            // sem o arquivo, o padrão vale para esta execução
        }
    }
    // A value such as " ab " trims to 2 characters and comes back empty.
    if (ip.trimmed().size() < 6)
        ip.clear();
    return ip;
}

QString TFormVerRede::DeterminaIPServidor()
{
    const QString padrao = QString::fromUtf8(qget(6));
    return DeterminaIPServidor(instalacao::ArquivoSetupRede(), padrao);
}
