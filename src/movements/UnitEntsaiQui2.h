#pragma once
// Ordem de saída de mercadoria: empresa, centro de custo, cliente, data e, por linha, código, produto,
// quantidade, custo e total, com o total da lista e as assinaturas.
#include "report/model/Definicao.h"

#include <QVariantMap>

// Textos que a tela de saída põe na folha.
struct TextosSaida
{
    QString centroCusto; // "C CUSTO: " ...
    QString cliente;     // "CLIENTE: " ...; vazio: fica o texto "CLIENTE"
    QString data;        // "DATA:" ... " Hora:" ...
    QString observacao;  // histórico, documento e pedido
    QString assinatura2; // nome do cliente; vazio: "Almoxarife"
};

class TFormEntSaiqui2
{
public:
    TFormEntSaiqui2(const db::Registros& tabPedido, const QVariantMap& empresa, const QString& titulo,
                    const QString& rotuloQuantidade, const TextosSaida& textos);

    relatorio::Definicao QuickRep1;
};
