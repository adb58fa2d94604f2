// Roda, uma depois da outra, todas as classes de teste registradas no executável. Com "Classe" ou
// "Classe::funcao" no primeiro argumento, só essa classe (e só essa função); o resto vai ao Qt Test.
#include "Testes.h"
#include "ui/Foco.h"

#include <QApplication>
#include <QtTest>

#include <vector>

QList<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>>& Registrados();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // As telas dos testes entram nos campos como no programa.
    ui::SelecaoAoEntrar();
    if (argc >= 3 && QByteArray(argv[1]) == "--estacao")
        return RodaEstacao(QString::fromLocal8Bit(argv[2]), QCoreApplication::arguments().mid(3));
    QTEST_SET_MAIN_SOURCE_PATH
    QByteArray so, funcao;
    if (argc >= 2) {
        const QByteArray a(argv[1]);
        const qsizetype fim = a.indexOf("::");
        const QByteArray classe = fim < 0 ? a : a.left(fim);
        for (const auto& [nome, fabrica] : Registrados())
            if (classe == nome) {
                so = classe;
                funcao = fim < 0 ? QByteArray() : a.mid(fim + 2);
            }
    }
    std::vector<char*> argumentos(argv, argv + argc);
    if (!so.isEmpty()) {
        if (funcao.isEmpty())
            argumentos.erase(argumentos.begin() + 1);
        else
            argumentos[1] = funcao.data();
    }
    int falhas = 0;
    for (auto& [nome, fabrica] : Registrados()) {
        if (!so.isEmpty() && so != nome)
            continue;
        std::unique_ptr<QObject> teste = fabrica();
        falhas += QTest::qExec(teste.get(), int(argumentos.size()), argumentos.data());
    }
    return falhas > 0 ? 1 : 0;
}
