// Quorvel: controle de estoque.
#include "Programa.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RodaPrograma();
}
