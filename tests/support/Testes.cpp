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
    return true;
}
