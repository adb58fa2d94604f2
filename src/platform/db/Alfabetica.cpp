#include "Alfabetica.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace db {

namespace {
// Um colador por thread: o QCollator se prepara na primeira comparação e não é para uso simultâneo.
const QCollator& colador()
{
    thread_local const QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return c;
}
} // namespace

int ComparaNomes(const QString& a, const QString& b)
{
    const int c = colador().compare(a, b);
    return c != 0 ? c : QString::compare(a, b);
}

void OrdenaNomes(QStringList& nomes)
{
    std::stable_sort(nomes.begin(), nomes.end(),
                     [](const QString& a, const QString& b) { return ComparaNomes(a, b) < 0; });
}

} // namespace db
