/*
 * Keeps two process-wide registries filled by static initializers: test class factories in
 * registration order, and station functions by name for the re-executed test binary. Both live in
 * function-local statics, so they exist before the first registration whatever the initialization
 * order across files. TravasProprias gives a launched process its own Firebird lock folder through
 * its environment.
 */
#include "Testes.h"

#include <QList>
#include <utility>

QList<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>>& Registrados()
{
    static QList<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>> lista;
    return lista;
}

bool RegistraTeste(const char* nome, std::function<std::unique_ptr<QObject>()> fabrica)
{
    Registrados().append({nome, std::move(fabrica)});
    // Returning a value lets QUORVEL_TESTE run the registration while initializing a static bool.
    return true;
}

#include <QHash>
#include <QString>
#include <QStringList>

namespace {
QHash<QString, std::function<int(const QStringList&)>>& Estacoes()
{
    static QHash<QString, std::function<int(const QStringList&)>> e;
    return e;
}
} // namespace

bool RegistraEstacao(const char* nome, std::function<int(const QStringList&)> estacao)
{
    // A repeated name replaces the earlier station.
    Estacoes().insert(QString::fromUtf8(nome), std::move(estacao));
    return true;
}

int RodaEstacao(const QString& nome, const QStringList& argumentos)
{
    auto it = Estacoes().find(nome);
    return it == Estacoes().end() ? -1 : it.value()(argumentos);
}

#include <QProcess>
#include <QTemporaryDir>

TravasProprias::TravasProprias() : m_pasta(std::make_unique<QTemporaryDir>()) {}

TravasProprias::~TravasProprias() = default;

void TravasProprias::aplica(QProcess& processo) const
{
    QProcessEnvironment ambiente = processo.processEnvironment();
    // An empty environment means the child inherits the parent's; starting from the system
    // environment keeps those variables instead of leaving only FIREBIRD_LOCK.
    if (ambiente.isEmpty())
        ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_pasta->path());
    processo.setProcessEnvironment(ambiente);
}
