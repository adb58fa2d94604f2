#pragma once
// Roteiros das telas de entrada e de confirmação usados pelos testes dos comandos do menu.
#include "InteracaoTeste.h"
#include "app/UnSenha.h"
#include "app/UnitAcessos.h"

#include <QLineEdit>
#include <QPushButton>

namespace roteiro {

// A entrada do programa: entra o TARQUEN com a senha inicial.
inline void EntraTarquen(InteracaoTeste& i)
{
    i.roteiros["FormProtecao"] = [](QDialog& d) {
        auto& f = static_cast<TFormProtecao&>(d);
        f.EditNome->setText("TARQUEN");
        f.EditSenha->setText("9736");
        f.BitBtn1->click();
        return d.result();
    };
}

// Quem confirmaria um comando restrito desiste.
inline void ConfirmacaoDesiste(InteracaoTeste& i)
{
    i.roteiros["FormAcessos"] = [](QDialog& d) {
        static_cast<TFormAcessos&>(d).BitBtn2->click();
        return d.result();
    };
}

} // namespace roteiro
