// Roda, uma depois da outra, todas as classes de teste registradas no executável.
#include "Testes.h"
#include "ui/Foco.h"

#include <QApplication>
#include <QtTest>

QList<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>>& Registrados();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // As telas dos testes entram nos campos como no programa.
    ui::SelecaoAoEntrar();
    if (argc >= 3 && QByteArray(argv[1]) == "--estacao")
        return RodaEstacao(QString::fromLocal8Bit(argv[2]), QCoreApplication::arguments().mid(3));
    QTEST_SET_MAIN_SOURCE_PATH
    int falhas = 0;
    for (auto& [nome, fabrica] : Registrados()) {
        std::unique_ptr<QObject> teste = fabrica();
        falhas += QTest::qExec(teste.get(), argc, argv);
    }
    return falhas > 0 ? 1 : 0;
}
