#pragma once
// Cadastro de clientes: o cliente é achado ou criado pelo código inteiro digitado; oito colunas editadas
// nas caixas ligadas e gravadas por "Confirma / Alterar"; um rótulo conta os clientes.
#include "CadastroCodigo.h"

class TFormCliente : public TelaCadastroCodigo
{
    Q_OBJECT
public:
    explicit TFormCliente(QWidget* parent = nullptr);

    db::Dataset* TabCliente;
    QLineEdit* DBEdit1;  // Cliente (NOME)
    QLineEdit* DBEdit2;  // Endereço
    QLineEdit* DBEdit3;  // Cidade
    QLineEdit* DBEdit4;  // Estado
    QLineEdit* DBEdit5;  // CEP
    QLineEdit* DBEdit6;  // CPF (CNPJ)
    QLineEdit* DBEdit7;  // Identitade (ESTADUAL)
    QLineEdit* DBEdit16; // Fone (a coluna FAX)
    QLabel* Label7;      // Quant Clientes.:

    void FormCreate();
    void Edit1Exit() override;
    void SpeedButton1Click() override; // Novo
    void BitBtn2Click() override;      // Confirma / Alterar

protected:
    void aposExcluir(bool excluiu) override;

private:
    void mostraContagem();
};
