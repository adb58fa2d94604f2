#pragma once
// O que as listagens de fornecedores e de clientes têm em comum: a ordem de impressão, a tabela do cadastro
// e o relatório de três linhas por registro.
#include "Lancador.h"
#include "db/Dataset.h"
#include "report/model/Definicao.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

// As três linhas de títulos e de dados de um cadastro (CODIGO, NOME, ENDERECO; CIDADE, ESTADO, CEP, CNPJ,
// ESTADUAL; FONE, FAX), em papel A4.
relatorio::Definicao ListagemCadastro(const QString& nome, const db::Registros& tabela, const QString& tituloNome);

class LancadorCadastro : public QDialog
{
    Q_OBJECT
public:
    lancador::RadioGroup* RadioGroup1; // | Ordem de Impressao |
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1; // &Imprimir
    QPushButton* BitBtn2; // &Retornar

    db::Dataset* Tabela; // FORNECEDOR ou CLIENTES
    db::Dataset* TabEmpresa;

    void BitBtn1Click();
    void done(int r) override;

protected:
    LancadorCadastro(const QString& nome, const QString& titulo, const QString& rotulo, const QString& tabela,
                     QWidget* parent);
    virtual void Mostra() = 0;
};
