#pragma once
// Busca de fornecedor pelo começo do nome, na ordem dos nomes.
#include "BuscaNome.h"

class TFormBuscaFor : public TelaBuscaNome
{
    Q_OBJECT
public:
    explicit TFormBuscaFor(QWidget* parent = nullptr);
    db::Dataset* TabForne;
};
