#pragma once
// Listagem de fornecedores em ordem de código ou alfabética.
#include "ListagemCadastro.h"

class TFormRelFor : public LancadorCadastro
{
    Q_OBJECT
public:
    explicit TFormRelFor(QWidget* parent = nullptr);

protected:
    void Mostra() override;
};
