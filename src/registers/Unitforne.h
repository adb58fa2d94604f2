#pragma once
// Cadastro de fornecedores: o fornecedor é achado ou criado pelo código inteiro digitado (ou proposto por
// "Novo"); as colunas editadas nas caixas ligadas do quadro "Faturamento" e gravadas por "Confirme".
#include "CadastroCodigo.h"

class TFormForne : public TelaCadastroCodigo
{
    Q_OBJECT
public:
    explicit TFormForne(QWidget* parent = nullptr);

    db::Dataset* TabForne;
    QLineEdit* DBEdit1;  // Fornecedor (NOME)
    QLineEdit* DBEdit2;  // Endereço
    QLineEdit* DBEdit3;  // Cidade
    QLineEdit* DBEdit4;  // Estado
    QLineEdit* DBEdit5;  // CEP
    QLineEdit* DBEdit6;  // CNPJ/CPF
    QLineEdit* DBEdit7;  // I Estadual/Identidade
    QLineEdit* DBEdit8;  // Telefone
    QLineEdit* DBEdit9;  // Fax
    QLineEdit* DBEdit10; // Email (minúsculas)
    QLineEdit* DBEdit11; // homepage (minúsculas)
    QLineEdit* DBEdit12; // Contato
    QLineEdit* DBEdit13; // OPERADOR, só leitura

    void FormCreate();
    void Edit1Exit() override;
    void SpeedButton1Click() override; // Novo
    void BitBtn2Click() override;      // Confirme

protected:
    void aposExcluir(bool excluiu) override;
};
