#pragma once
// Listagem de clientes em ordem de código ou alfabética.
#include "ListagemCadastro.h"

class TFormRelCli : public LancadorCadastro
{
    Q_OBJECT
public:
    explicit TFormRelCli(QWidget* parent = nullptr);

protected:
    void Mostra() override;
};
