#pragma once
// Impressão do pedido de compra: empresa, fornecedor, cabeçalho do pedido, um item por linha e os totais.
#include "report/model/Definicao.h"

#include <QVariantMap>

// O que a tela de compras passa: as linhas de EMPRESA e FORNECEDOR (campos pelo nome da coluna), o
// cabeçalho como está na tela e os três totais como estão nos rótulos.
struct DadosPedido
{
    QVariantMap empresa;
    QVariantMap fornecedor;
    QString pedido, data, entrega, prazo, obs;
    QString subtotal, ipi, total;
};

// Os campos de uma linha (a atual) pelo nome da coluna; vazio sem linha.
QVariantMap CamposDaLinha(const db::Registros& r, const QStringList& colunas);
QStringList ColunasEmpresa(); // EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL

// Bloco de endereço das folhas: "EMPRESA", "ENDEREÇO", "CIDADE", "ESTADO", "CNPJ", "INSC ESTADUAL" e os
// seis valores dados, a partir da altura y da banda.
void BlocoEndereco(relatorio::Banda& b, const QString& prefixo, double y, const QStringList& valores);

class TFormCompraQui
{
public:
    // itens: os itens do pedido (CODIGO, Nome, QUANT, CUSTO, ICM, IPI).
    TFormCompraQui(const db::Registros& itens, const DadosPedido& dados);

    relatorio::Definicao QuickRep1;
};
