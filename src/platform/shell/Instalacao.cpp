#include "Instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

namespace instalacao {

namespace {

struct Chave
{
    const char* nome;
    const char* ambiente;
    const char* padrao;
};

const Chave kChaves[] = {
    {"usuario_banco", "QUORVEL_USUARIO_BANCO", "SYSDBA"},
    {"senha_banco", "QUORVEL_SENHA_BANCO", "brovintal"},
    {"senha_inicial", "QUORVEL_SENHA_INICIAL", "9736"},
    {"servidor_padrao", "QUORVEL_SERVIDOR_PADRAO", ""},
    {"caminho_servidor", "QUORVEL_CAMINHO_SERVIDOR", nullptr},
};

QString emQuorvel(const char* nome)
{
    return PastaQuorvel() + QLatin1Char('/') + QLatin1String(nome);
}

QHash<QString, QString> leArquivo()
{
    QHash<QString, QString> valores;
    QFile f(ArquivoConfiguracao());
    if (!f.open(QIODevice::ReadOnly))
        return valores;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (QByteArray linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        const int igual = linha.indexOf('=');
        if (igual <= 0)
            continue;
        valores.insert(QString::fromUtf8(linha.left(igual)).trimmed(), QString::fromUtf8(linha.mid(igual + 1)).trimmed());
    }
    return valores;
}

const Chave* procura(const QString& chave)
{
    for (const Chave& c : kChaves)
        if (chave == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

QString padrao(const Chave& c)
{
    return c.padrao ? QString::fromUtf8(c.padrao) : CaminhoBancoLocal();
}

} // namespace

QString PastaTarquen()
{
    const QString env = qEnvironmentVariable("TARQUEN_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share/tarquen");
}

QString PastaQuorvel() { return PastaTarquen() + QStringLiteral("/Quorvel"); }
QString PastaImagens() { return PastaQuorvel() + QStringLiteral("/imagens"); }
QString CaminhoBancoLocal() { return emQuorvel("ARMFBTARQ16.FDB"); }
QString ArquivoSetupRede() { return emQuorvel("SetupRede.Ini"); }
QString ArquivoTempLogo() { return emQuorvel("templogo.ini"); }
QString ArquivoTrqSetup() { return PastaTarquen() + QStringLiteral("/TRQSETUP.INI"); }
QString ArquivoPorta() { return emQuorvel("PORTA.INI"); }
QString ArquivoEtiqueta1() { return emQuorvel("etiqueta1.INI"); }
QString ArquivoEtiqueta2() { return emQuorvel("etiqueta2.INI"); }
QString ArquivoConfiguracao() { return emQuorvel("quorvel.conf"); }

QString Configuracao(const QString& chave)
{
    const Chave* c = procura(chave);
    if (!c)
        return {};
    if (qEnvironmentVariableIsSet(c->ambiente))
        return qEnvironmentVariable(c->ambiente);
    const QHash<QString, QString> valores = leArquivo();
    auto it = valores.constFind(chave);
    if (it != valores.constEnd())
        return it.value();
    return padrao(*c);
}

void GaranteConfiguracao()
{
    const QString caminho = ArquivoConfiguracao();
    QFile f(caminho);
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (f.exists()) {
        if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther))
            f.setPermissions(soDono);
        return;
    }
    QDir().mkpath(PastaQuorvel());
    QByteArray texto = "# Configuracoes da instalacao do Quorvel (somente o dono le este arquivo)\n";
    for (const Chave& c : kChaves)
        texto += QByteArray(c.nome) + '=' + padrao(c).toUtf8() + '\n';
    QSaveFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly))
        return;
    saida.setPermissions(soDono);
    saida.write(texto);
    if (saida.commit())
        QFile::setPermissions(caminho, soDono);
}

} // namespace instalacao
