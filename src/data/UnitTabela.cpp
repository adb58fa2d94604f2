/*
 * Builds the shared catalog data module: the constructor creates one dataset per shared table, all
 * with this module as parent, records itself as the instance that instancia() returns, and wires
 * each table's behaviour. That behaviour covers generated IDs after insert, a hidden password
 * column, sort orders, incremental rereading of products, and computed name and total columns. The
 * computed columns and the post-save reopen capture this. They therefore read TabForne and TabProd
 * as those pointers stand when a row is computed or saved. The in-memory order-item table is
 * declared field by field at the end.
 */
#include "UnitTabela.h"

#include "session/UnitLogON.h"

namespace {
// Set by the constructor and cleared by the destructor only while it still points at the dying
// object, so a second TTabela replaces the first as the one instancia() returns.
TTabela* g_instancia = nullptr;
}

TTabela::TTabela(QObject* parent) : QObject(parent)
{
    g_instancia = this;
    // The second argument is the generator name given to GeraNovoId after each insert; an empty
    // one means the dataset generates no ID.
    TabProd = tabela(QStringLiteral("PRODUTOS"), QStringLiteral("PRODUTO"));
    TabTipos = tabela(QStringLiteral("TIPOS"), QStringLiteral("Tipo"));
    TabEstFic = tabela(QStringLiteral("ESTFIC"), QStringLiteral("EstFic"));
    TabSenha = tabela(QStringLiteral("TARQUEN"), QStringLiteral("SENHA"));
    TabGenero = tabela(QStringLiteral("GENERO"), QStringLiteral("Genero"));
    // EMPRESA passes an empty key as well, overriding the default "ID" key column, and gets no
    // generator.
    TabEmpresa = tabela(QStringLiteral("EMPRESA"), {}, {});
    TabForne = tabela(QStringLiteral("FORNECEDOR"), QStringLiteral("Forne"));
    TabCliente = tabela(QStringLiteral("CLIENTES"), QStringLiteral("Cliente"));
    TabFoto = tabela(QStringLiteral("FOTOS"), QStringLiteral("Foto"));
    TabCompras = tabela(QStringLiteral("COMPRAS"), QStringLiteral("Compras"));
    TabPedComp = tabela(QStringLiteral("COMPPED"), QStringLiteral("PedCompras"));
    TabForProd = tabela(QStringLiteral("FORNEPROD"), QStringLiteral("ForProd"));
    // KITMASTER and KITPROD keep the default "ID" key but pass no generator, so inserting into
    // them calls no GeraNovoId.
    TabkitMaster = tabela(QStringLiteral("KITMASTER"), {});
    TabKitProd = tabela(QStringLiteral("KITPROD"), {});

    // O hash da senha não aparece em frase nenhuma.
    TabSenha->defineSigiloso(QStringLiteral("SENHA"));
    TabForProd->defineOrdem({QStringLiteral("PROD")});
    TabkitMaster->defineOrdem({QStringLiteral("CODIGO")});

    // Depois de gravar, a tabela de produtos mostra o banco como ele está, na primeira linha. Ela é reaberta a
    // cada busca de produto e a cada gravação: só o que mudou vem de novo do banco, e o blob das notas (COMPL)
    // só da linha em que é lido.
    TabProd->defineReleituraIncremental();
    // The lambda reads TabProd when the save happens, so it reopens whichever dataset the member
    // holds then.
    TabProd->aposGravar = [this] { TabProd->reabre(); };

    // Computed per row: the FORNE code is looked up in TabForne's CODIGO column and the NOME found
    // is cut to 30 characters, so the result depends on what TabForne holds at that moment.
    TabCompras->adicionaCalculado(QStringLiteral("NomeForne"), db::Tipo::Texto, [this](const db::Linha& l) {
        return QVariant(db::Corta(
            TabForne->procura(QStringLiteral("CODIGO"), l[QStringLiteral("FORNE")], QStringLiteral("NOME")).toString(),
            30));
    });
    // Same lookup for COMPPED rows, against TabProd: product NOME by CODIGO, cut to 30 characters.
    TabPedComp->adicionaCalculado(QStringLiteral("Nome"), db::Tipo::Texto, [this](const db::Linha& l) {
        return QVariant(db::Corta(
            TabProd->procura(QStringLiteral("CODIGO"), l[QStringLiteral("CODIGO")], QStringLiteral("NOME")).toString(),
            30));
    });
    // Row total: CUSTO 2.5 with QUANT 4 gives 10.
    TabPedComp->adicionaCalculado(QStringLiteral("Total"), db::Tipo::Real, [](const db::Linha& l) {
        return QVariant(l.real(QStringLiteral("CUSTO")) * l.real(QStringLiteral("QUANT")));
    });

    // Field widths set here (Nome 40, Codigo 14) bound what the order-item rows can hold.
    TabPedido = new db::TabelaMemoria(this);
    TabPedido->campo(QStringLiteral("ID"), db::Tipo::Inteiro)
        .campo(QStringLiteral("Nome"), db::Tipo::Texto, 40)
        .campo(QStringLiteral("Vendedor"), db::Tipo::Inteiro)
        .campo(QStringLiteral("Linha"), db::Tipo::Inteiro)
        .campo(QStringLiteral("Quantidade"), db::Tipo::Real)
        .campo(QStringLiteral("Valor"), db::Tipo::Real)
        .campo(QStringLiteral("Codigo"), db::Tipo::Texto, 14);
    // Tot is Valor × Quantidade for each row, e.g. 3 units at 1.5 give 4.5.
    TabPedido->adicionaCalculado(QStringLiteral("Tot"), db::Tipo::Real, [](const db::Linha& l) {
        return QVariant(l.real(QStringLiteral("Valor")) * l.real(QStringLiteral("Quantidade")));
    });
    TabPedido->defineOrdem({QStringLiteral("Linha")});
}

TTabela::~TTabela()
{
    if (g_instancia == this)
        g_instancia = nullptr;
}

TTabela* TTabela::instancia() { return g_instancia; }

// Creates a dataset named "Tab" plus the table name (e.g. "TabPRODUTOS") and bound to the given
// key column. With a generator name, every insertion calls GeraNovoId with that name on the
// dataset's own connection. The lambda holds the raw pointer d, which the dataset stores itself,
// so the pointer lives exactly as long as the lambda does.
db::Dataset* TTabela::tabela(const QString& nome, const QString& gerador, const QString& chave)
{
    auto* d = new db::Dataset(this);
    d->setObjectName(QStringLiteral("Tab") + nome);
    d->defineTabela(nome, chave);
    if (!gerador.isEmpty())
        d->aposInserir = [d, gerador] { GeraNovoId(*d, gerador, d->banco()); };
    return d;
}

void TTabela::reabreProdutos(const QString& codigo)
{
    // Reopens first, so the following locate searches the freshly read rows.
    TabProd->reabre();
    if (!codigo.isEmpty())
        TabProd->localiza(QStringLiteral("CODIGO"), codigo);
}
