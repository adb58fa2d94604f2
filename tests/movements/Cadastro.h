/*
 * Helpers that insert the test rows for products, stock movements, suppliers, clients, GENERO,
 * kits and the EMPRESA counter, each through BancoTeste::executa with positional parameters. Every
 * insert that has an ID column gets it from GeraNovoId under its own name, so rows can be added in
 * any order without the test choosing IDs.
 */
#pragma once
// Linhas de cadastro e de movimento para montar os casos dos testes de movimento.
#include "BancoTeste.h"
#include "session/UnitLogON.h"

#include <QDate>
#include <QVariant>

namespace cadastro {

// medio is a QVariant rather than a double, so a caller can leave it without a value instead of
// forcing 0; the other optional columns default to zero or an empty string.
inline void Produto(const BancoTeste& b, const QString& codigo, const QString& nome, double custo = 0,
                    QVariant medio = {}, double minimo = 0, int fornecedor = 0, const QString& locacao = {})
{
    b.executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, MEDIO, MINIMO, FORNECEDOR, LOCACAO) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {GeraNovoId("PRODUTO", b.banco()), codigo, nome, custo, medio, minimo, fornecedor, locacao});
}

inline void Movimento(const BancoTeste& b, const QString& codigo, const QDate& data, double entrada, double saida = 0)
{
    // SDATA is always written as the literal '0'; only code, date, entry and exit come from the
    // caller, and a row with both quantities at zero is allowed.
    b.executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, SDATA) VALUES (?, ?, ?, ?, ?, '0')",
              {GeraNovoId("EstFic", b.banco()), codigo, data, entrada, saida});
}

inline void Fornecedor(const BancoTeste& b, int codigo, const QString& nome)
{
    b.executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (?, ?, ?)",
              {GeraNovoId("Forne", b.banco()), codigo, nome});
}

inline void Cliente(const BancoTeste& b, int codigo, const QString& nome)
{
    b.executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (?, ?, ?)",
              {GeraNovoId("Cliente", b.banco()), codigo, nome});
}

inline void CentroCusto(const BancoTeste& b, int codigo, const QString& nome)
{
    b.executa("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (?, ?, ?)",
              {GeraNovoId("Genero", b.banco()), codigo, nome});
}

inline void Kit(const BancoTeste& b, const QString& codigo, const QString& nome, double valot,
                const QList<QPair<QString, QVariant>>& linhas)
{
    // Unlike the other tables, KITMASTER gets no ID; each pair in linhas becomes one KITPROD row
    // under the kit's code, and an empty list leaves the kit with no lines.
    b.executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (?, ?, ?)", {codigo, nome, valot});
    for (const auto& [produto, quant] : linhas)
        b.executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES (?, ?, ?)", {codigo, produto, quant});
}

inline void Scl1(const BancoTeste& b, int valor)
{
    // The UPDATE has no WHERE, so it sets SCL1 on every EMPRESA row.
    b.executa("UPDATE EMPRESA SET SCL1 = ?", {valor});
}

} // namespace cadastro
