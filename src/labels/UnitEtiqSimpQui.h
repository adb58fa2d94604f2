#pragma once
// Relatório das etiquetas pequenas, cinco por linha: nome, preço e o código em Code 39.
// As posições vêm de etiqueta2.INI (linhas 0 a 5 e 8), lido quando o relatório é criado.
#include "report/model/Definicao.h"

class TFormEtiqSimpQui
{
public:
    TFormEtiqSimpQui(const db::Registros& table1, bool a4);

    relatorio::Definicao QuickRep1;

    static const QList<int>& Padroes(); // linhas 0 a 8; sem o arquivo e para a linha que falta ou não é número
};
