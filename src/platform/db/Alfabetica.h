#pragma once
// A ordem alfabética do português do Brasil, a de toda ordem por nome feita em memória: acentos e caixa
// não separam o que se lê junto ("ÁGUA" antes de "BOLA", "zinco" junto dos outros com Z).
#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

namespace db {

// <0, 0 ou >0. Só textos iguais dão 0: os que o alfabeto empata seguem a ordem dos caracteres,
// para que textos iguais fiquem sempre juntos (quebras de grupo).
int ComparaNomes(const QString& a, const QString& b);
void OrdenaNomes(QStringList& nomes);

// Chave de um texto para ordenar muitas linhas: a colação roda uma vez por texto, não a cada comparação.
class ChaveNome
{
public:
    explicit ChaveNome(const QString& texto);
    int compara(const ChaveNome& outra) const;

private:
    QCollatorSortKey m_chave;
    QString m_texto;
};

} // namespace db
