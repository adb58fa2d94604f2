#pragma once
// Módulo de dados do catálogo compartilhado: uma tabela por tabela compartilhada, que várias telas usam
// abertas ao mesmo tempo (posição, filtro e ordem são de todos). Todas começam fechadas.
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"

#include <QObject>

class TTabela : public QObject
{
    Q_OBJECT
public:
    explicit TTabela(QObject* parent = nullptr);
    ~TTabela() override;
    static TTabela* instancia();

    db::Dataset* TabProd;       // PRODUTOS; depois de gravar, fecha e reabre (relê só o que mudou)
    db::Dataset* TabTipos;      // TIPOS
    db::Dataset* TabEstFic;     // ESTFIC
    db::Dataset* TabSenha;      // TARQUEN
    db::Dataset* TabGenero;     // GENERO
    db::Dataset* TabEmpresa;    // EMPRESA (uma linha, sem ID)
    db::Dataset* TabForne;      // FORNECEDOR
    db::Dataset* TabCliente;    // CLIENTES
    db::Dataset* TabFoto;       // FOTOS
    db::Dataset* TabCompras;    // COMPRAS, com NomeForne
    db::Dataset* TabPedComp;    // COMPPED, com Nome e Total
    db::Dataset* TabForProd;    // FORNEPROD, por PROD
    db::Dataset* TabkitMaster;  // KITMASTER, por CODIGO; ID do banco
    db::Dataset* TabKitProd;    // KITPROD; ID do banco
    db::TabelaMemoria* TabPedido; // itens de pedido em memória, por Linha

    // Reabre a tabela de produtos; com código, posiciona nele (senão fica na primeira linha).
    void reabreProdutos(const QString& codigo = {});

private:
    db::Dataset* tabela(const QString& nome, const QString& gerador, const QString& chave = QStringLiteral("ID"));
};
