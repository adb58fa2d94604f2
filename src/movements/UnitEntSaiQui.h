#pragma once
// Ordem de entrada de mercadoria: a empresa e, por linha da lista, código, produto e quantidade.
#include "report/model/Definicao.h"

#include <QVariantMap>

// A banda de título das duas ordens: o título, o bloco da empresa e, a partir de yColunas, os títulos
// das colunas (código, produto, quantidade e as colunas extras dadas, à direita).
relatorio::Banda TituloOrdem(const QString& titulo, const QVariantMap& empresa, double yColunas,
                             const QString& rotuloQuantidade, const QStringList& extras = {});
// Colunas das ordens (mm): código, produto, quantidade, custo, total e o fim.
namespace ordem {
constexpr double Codigo = 0, Produto = 30, Quantidade = 120, Custo = 145, Total = 168, Fim = 190;
}

class TFormEntSaiQui
{
public:
    // tabPedido: a lista da tela (Codigo, Nome, Quantidade); empresa: a linha de EMPRESA.
    TFormEntSaiQui(const db::Registros& tabPedido, const QVariantMap& empresa, const QString& titulo,
                   const QString& rotuloQuantidade);

    relatorio::Definicao QuickRep1;
};
