#pragma once
// Fixtura comum das listagens: grupos, produtos e movimentos, e a execução de um lançador com a prévia
// roteirizada.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "report/layout/Documento.h"
#include "report/preview/VisualizarImpressao.h"

#include <QAbstractButton>
#include <QDialog>

// Grupos 1 FERRAGENS e 2 ELETRICA (o 9 não existe). Produtos 000001 PARAFUSO e 000002 ARRUELA (grupo 1),
// 000003 FIO e 000005 ÁGUA (grupo 2), 000004 LAMPADA (grupo 9, sem movimento e sem custo).
// Movimentos: 000001 +100 em 31/12/2000, +10 em 10/01/26, −4 em 10/02/26, +5 em 10/03/26;
// 000002 +3 e −3; 000003 −2; 000005 +1; 999999 +100 e 888888 −1 (códigos sem produto).
inline void FixturaListagens(const BancoTeste& b)
{
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'FERRAGENS')");
    b.executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 2, 'ELETRICA')");
    // ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, UNIDADE, MINIMO, LOCACAO, FORNECEDOR, VALIDADE, REFERENCIA
    const QList<QVariantList> produtos = {
        {1, "000001", "PARAFUSO", "000001", 2.0, 3.0, 2.5, "UN", 5.0, "A1", 7, QDate(2025, 12, 31), "R-1"},
        {2, "000002", "ARRUELA", "000001", 1.0, 1.5, 1.2, "UN", 10.0, "A2", 7, QDate(2026, 1, 1), "R-2"},
        {3, "000003", "FIO", "000002", 10.0, 20.0, 15.0, "MT", 0.0, "B1", 8, QDate(2000, 6, 1), ""},
        {4, "000004", "LAMPADA", "000009", QVariant(), 5.0, 4.5, "PC", 1.0, "", QVariant(), QVariant(), ""},
        {5, "000005", "ÁGUA", "000002", 3.0, 4.0, 3.5, "LT", 2.0, "C1", 9, QDate(2026, 2, 28), ""},
    };
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, UNIDADE, MINIMO, LOCACAO, "
                  "FORNECEDOR, VALIDADE, REFERENCIA, ESTGERAL, ESTOQUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "99, 77)",
                  p);
    // ID, CODIGO, DATA, ENTRADA, SAIDA, VALOR, NFISCAL
    const QList<QVariantList> movimentos = {
        {1, "000001", QDate(2000, 12, 31), 100.0, 0.0, 1.0, 50}, {2, "000001", QDate(2026, 1, 10), 10.0, 0.0, 2.0, 100},
        {3, "000001", QDate(2026, 2, 10), 0.0, 4.0, 2.0, 300},   {4, "000001", QDate(2026, 3, 10), 5.0, 0.0, 2.0, 400},
        {5, "000002", QDate(2026, 1, 15), 3.0, 0.0, 1.0, 200},   {6, "000002", QDate(2026, 1, 20), 0.0, 3.0, 1.0, 300},
        {7, "000003", QDate(2026, 1, 5), 0.0, 2.0, 10.0, 301},   {8, "000005", QDate(2026, 1, 10), 1.0, 0.0, 3.0, 150},
        {9, "999999", QDate(2026, 1, 10), 100.0, 0.0, 0.5, 120}, {10, "888888", QDate(2026, 1, 25), 0.0, 1.0, 5.0, 300},
    };
    for (const QVariantList& m : movimentos)
        b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, VALOR, NFISCAL) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  m);
}

struct Previa
{
    relatorio::Documento doc;
    int vezes = 0;
};

// Clica o botão com a prévia roteirizada; devolve o documento que a prévia mostrou.
inline Previa Executa(InteracaoTeste& i, QAbstractButton* botao)
{
    Previa p;
    i.roteiros[QStringLiteral("VisualizarImpressao")] = [&](QDialog& d) {
        p.doc = static_cast<relatorio::VisualizarImpressao&>(d).documento();
        ++p.vezes;
        return 1;
    };
    botao->click();
    return p;
}
