#pragma once
// A ordem alfabética do português do Brasil, a de toda ordem por nome feita em memória: acentos e caixa
// não separam o que se lê junto ("ÁGUA" antes de "BOLA", "zinco" junto dos outros com Z).
#include <QString>
#include <QStringList>

namespace db {

// <0, 0 ou >0. Só textos iguais dão 0: os que o alfabeto empata seguem a ordem dos caracteres,
// para que textos iguais fiquem sempre juntos (quebras de grupo).
int ComparaNomes(const QString& a, const QString& b);
void OrdenaNomes(QStringList& nomes);

} // namespace db
