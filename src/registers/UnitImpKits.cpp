/*
 * Report definitions for the listing of all kits. BlocoEmpresaKits, which the technical sheet also
 * uses, writes the company lines into a band. The TFormImpKits constructor opens the company table
 * and builds a definition over TabkitMaster: a page header with the company block and column
 * titles, a detail band for each kit, and a sub-detail of TabKitProd rows matched to the kit
 * through CODIGO. The destructor closes the company table again.
 */
#include "UnitImpKits.h"

#include "data/UnitTabela.h"
#include "db/Conversao.h"

using namespace relatorio;

void BlocoEmpresaKits(Banda& banda, const db::Registros& empresa, double y, bool rotuloEstado)
{
    const Fonte f8 = Fonte().tamanho(8);
    // While the company table is closed or empty, every value prints blank but the captions still
    // print.
    auto valor = [&empresa](const QString& coluna) {
        return empresa.ativo() && !empresa.vazio() ? empresa.texto(coluna) : QString();
    };
    // Each entry holds the printed caption, the element name (its caption element gets the "Rot"
    // prefix) and the column to read.
    const struct
    {
        const char* rotulo;
        const char* nome;
        const char* coluna;
    } linhas[] = {{"EMPRESA", "Empresa", "EMPRESA"},
                  {"ENDEREÇO", "Endereco", "ENDERECO"},
                  {"CIDADE", "Cidade", "CIDADE"},
                  {"CNPJ", "CNPJ", "CNPJ"}};
    for (const auto& l : linhas) {
        const QString nome = QString::fromUtf8(l.nome);
        banda.com(Rotulo(QStringLiteral("Rot") + nome, 0, y, QString::fromUtf8(l.rotulo), f8))
            .com(Rotulo(nome, 20, y, valor(QString::fromUtf8(l.coluna)), f8));
        // The state goes on the city line: either its value alone at x 70, or the caption "ESTADO"
        // at 70 and the value at 84 when rotuloEstado is set.
        if (nome == QLatin1String("Cidade")) {
            if (rotuloEstado)
                banda.com(Rotulo(QStringLiteral("RotEstado"), 70, y, QStringLiteral("ESTADO"), f8));
            banda.com(Rotulo(QStringLiteral("Estado"), rotuloEstado ? 84 : 70, y, valor(QStringLiteral("ESTADO")), f8));
        }
        // Lines are 3.5 apart, so starting from y 7 the four lines fall at 7, 10.5, 14 and 17.5,
        // all above the rule this report draws at 22.5.
        y += 3.5;
    }
}

TFormImpKits::TFormImpKits(TTabela& tabela) : m_tabela(tabela)
{
    m_tabela.TabEmpresa->abre();
    Definicao& d = QuickRep1;
    d.nome = QStringLiteral("Relatorio dos Kits");
    d.dados = tabela.TabkitMaster;
    d.pagina.papel = QPageSize(QPageSize::A4);
    d.exportacoes = {Formato::Planilha, Formato::Rtf, Formato::Texto};

    const Fonte f8 = Fonte().tamanho(8), f12 = Fonte().tamanho(12);
    const auto dir = Alinhamento::Direita;
    Banda cabecalho(34);
    cabecalho.com(Rotulo(QStringLiteral("QRLabel1"), 0, 0,
                         QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"),
                         Fonte().tamanho(11).emNegrito()));
    BlocoEmpresaKits(cabecalho, *tabela.TabEmpresa, 7, false);
    cabecalho.com(LinhaH(QStringLiteral("QRShape1"), 0, 22.5, 190))
        .com(Rotulo(QStringLiteral("QRLabel2"), 0, 25, QStringLiteral("CODIGO"), f12))
        .com(Rotulo(QStringLiteral("QRLabel3"), 30, 25, QStringLiteral("DESCRIÇÃO"), f12))
        .com(Rotulo(QStringLiteral("QRLabel4"), 150, 25, QStringLiteral("VALOR"), f12, dir, 40));
    d.cabecalhoPagina = cabecalho;

    // Each kit band prints CODIGO, NOME and VALOT right-aligned in a 40-wide column ending at 190,
    // then small captions and a rule over its component lines.
    d.detalhe = Banda(13, {CampoDado(QStringLiteral("QRDBText1"), 0, 0.5, QStringLiteral("CODIGO"), f12),
                           CampoDado(QStringLiteral("QRDBText2"), 30, 0.5, QStringLiteral("NOME"), f12),
                           CampoDado(QStringLiteral("QRDBText3"), 150, 0.5, QStringLiteral("VALOT"), f12, dir, 40),
                           Rotulo(QStringLiteral("QRLabel5"), 10, 7, QStringLiteral("Codigo"), f8),
                           Rotulo(QStringLiteral("QRLabel6"), 40, 7, QStringLiteral("Produto"), f8),
                           Rotulo(QStringLiteral("QRLabel7"), 120, 7, QStringLiteral("Quantidade"), f8, dir, 30),
                           LinhaH(QStringLiteral("QRShape2"), 10, 11.5, 140)});

    // As linhas de cada kit: as de KITPROD com o código do kit, como estão gravadas.
    SubDetalhe s;
    s.dados = tabela.TabKitProd;
    // Master and detail are matched by the same column name: KITPROD.CODIGO holds the kit's code.
    s.campoMestre = QStringLiteral("CODIGO");
    s.campoDetalhe = QStringLiteral("CODIGO");
    s.detalhe = Banda(4, {CampoDado(QStringLiteral("QRDBText4"), 10, 0, QStringLiteral("CODPROD"), f8),
                          CampoDado(QStringLiteral("QRDBText5"), 40, 0, QStringLiteral("NOME"), f8),
                          CampoDado(QStringLiteral("QRDBText6"), 120, 0, QStringLiteral("QUANT"), f8, dir, 30)});
    s.imprimeVazio = true;
    d.subDetalhes.append(s);
}

// Matches the abre() in the constructor, so the company table is closed even when the report was
// never shown.
TFormImpKits::~TFormImpKits()
{
    m_tabela.TabEmpresa->fecha();
}
