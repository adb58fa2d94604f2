#pragma once
// Relatório dos kits: todos os kits (na ordem da tabela de kits) com os seus componentes.
#include "report/model/Definicao.h"

class TTabela;

class TFormImpKits
{
public:
    // Abre a tabela da empresa; fecha-a ao terminar.
    explicit TFormImpKits(TTabela& tabela);
    ~TFormImpKits();
    TFormImpKits(const TFormImpKits&) = delete;
    TFormImpKits& operator=(const TFormImpKits&) = delete;

    relatorio::Definicao QuickRep1;

private:
    TTabela& m_tabela;
};

// O bloco da empresa dos relatórios dos kits, em 8 pontos a partir de y: "EMPRESA", "ENDEREÇO", "CIDADE"
// (com o estado na mesma linha, com ou sem o rótulo "ESTADO") e "CNPJ", com os valores da linha da empresa.
void BlocoEmpresaKits(relatorio::Banda& banda, const db::Registros& empresa, double y, bool rotuloEstado);
