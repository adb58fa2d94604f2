#pragma once
// Relatório das etiquetas de folha, quatro por linha: empresa, nome, código com preço e o código de barras
// (EAN-13 ou Code 39). As posições vêm de etiqueta1.INI, lido quando o relatório é criado.
#include "report/model/Definicao.h"

class TFormEtiqBar
{
public:
    // posicoes: etiquetas por linha menos um (0 a 3); empresa: o texto impresso em toda etiqueta.
    TFormEtiqBar(const db::Registros& table1, bool a4, int posicoes, const QString& empresa);

    relatorio::Definicao QuickRep1;

    static const QList<int>& Padroes();  // sem o arquivo
    static const QList<int>& Reservas(); // linha que falta ou não é número
};
