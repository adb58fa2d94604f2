#pragma once
// Relatório das etiquetas da impressora Argox: cada página é uma tira de três etiquetas com o nome, o código
// de barras (EAN-13 ou Code 93), o código e o preço.
#include "report/model/Definicao.h"

class TFormArgQui
{
public:
    explicit TFormArgQui(const db::Registros& etiqueta2);

    relatorio::Definicao QuickRep1;
};
