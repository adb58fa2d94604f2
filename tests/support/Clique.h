#pragma once
// Cliques de mouse dos testes dentro do texto de uma caixa.
#include <QLineEdit>
#include <QPoint>

// O ponto da caixa em que um clique põe o cursor antes do caractere da posição dada (nulo: posição fora da caixa).
inline QPoint PontoDaPosicao(QLineEdit* caixa, int posicao)
{
    const int y = caixa->height() / 2;
    for (int x = 0; x < caixa->width(); ++x)
        if (caixa->cursorPositionAt(QPoint(x, y)) == posicao)
            return QPoint(x, y);
    return {};
}
