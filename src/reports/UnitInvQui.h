#pragma once
// Relatório do inventário: os produtos com ESTGERAL diferente de 0, por grupo, com o valor pelo preço
// escolhido, total do grupo e total geral.
#include "Lancador.h"
#include "report/model/Definicao.h"

class TFormInvQui
{
public:
    enum class Preco { Medio = 0, Custo = 1, Venda = 2 }; // "Cusro Medio", "Custo Real", "Venda"

    // qProd: os produtos já ordenados por CLASSE e NOME; data: o texto digitado.
    TFormInvQui(const db::Registros& qProd, const lancador::DadosEmpresa& empresa, const QString& data, Preco preco);

    relatorio::Definicao QuickRep1;
};
