#pragma once
// Relatório da página de códigos digitados: quinze linhas de quatro etiquetas iguais, com a empresa, o
// código, o preço, o nome e o código em Code 39. As posições vêm de etiqueta1.INI (linhas 0 a 5).
#include "report/model/Definicao.h"

class TFormEtiqBar3
{
public:
    // empresa: EMPRESA.EMPRESA da linha da empresa.
    TFormEtiqBar3(const db::Registros& table1, const QString& empresa);

    relatorio::Definicao QuickRep1;

    static const QList<int>& Padroes(); // sem o arquivo e para a linha que falta ou não é número
};
