#pragma once
// O que os cadastros de código inteiro gravam, sem tela: grupos, centros de custo, clientes e fornecedores
// (criação pelo código, alteração do nome pelo código, exclusão) e os vínculos fornecedor x produto.
// O código é conferido no banco na hora de gravar, nunca só na cópia que a tela leu.
#include "db/Banco.h"
#include "db/Recusas.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace cadastro {

// Tabela de um cadastro de código inteiro: a tabela, o gerador do ID e a coluna do nome.
struct TabelaCodigo
{
    QString tabela;
    QString gerador;
    QString colunaNome;
};

const TabelaCodigo& Grupos();       // TIPOS, gerador Tipo, NOME
const TabelaCodigo& CentrosCusto(); // GENERO, gerador Genero, GENERO
const TabelaCodigo& Clientes();     // CLIENTES, gerador CLIENTE, NOME
const TabelaCodigo& Fornecedores(); // FORNECEDOR, gerador Forne, NOME
const TabelaCodigo& Vinculos();     // FORNEPROD (fornecedor x produto), gerador ForProd; só a exclusão

// O código digitado como inteiro de 32 bits pela conversão comum (brancos nas pontas aparados);
// nada quando não é um número inteiro nessa faixa ("2,5", "1e3", "ABC", "99999999999").
std::optional<int> CodigoInteiro(const QString& texto);

// ID da linha com o código, como está no banco agora (a de menor ID quando há mais de uma); nulo quando não há.
QVariant IdDoCodigo(const TabelaCodigo& t, int codigo, const QSqlDatabase& banco = db::Conexao());

// Localiza ou insere: a linha do código (no banco, agora) recebe o nome; sem linha, uma nova é inserida com
// ID do gerador, o código e o nome. true quando inseriu. lido: o nome que a tela leu para o código (nada: ela
// não tinha linha com ele). O nome só é gravado onde ainda é o lido: quando outra estação o mudou, criou o
// código ou excluiu a linha depois da leitura, nada é gravado e sobe db::RegistroMudou (a frase nomeia o campo
// pelas legendas dadas).
bool GravaCodigoNome(const TabelaCodigo& t, int codigo, const QString& nome, const std::optional<QVariant>& lido,
                     const db::Legendas& legendas = {}, const QSqlDatabase& banco = db::Conexao());

// Cria a linha só com ID e CODIGO. Quando o código já existe no banco (outra estação o cadastrou depois que
// a tela leu os seus), db::Erro com a explicação e nada é inserido.
void CriaCodigo(const TabelaCodigo& t, int codigo, const QSqlDatabase& banco = db::Conexao());

// Exclui a linha pelo ID (só ela).
void ExcluiRegistro(const TabelaCodigo& t, const QVariant& id, const QSqlDatabase& banco = db::Conexao());

} // namespace cadastro
