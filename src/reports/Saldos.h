#pragma once
// Saldos por produto a partir das linhas de ESTFIC, sempre em instruções agrupadas (nunca uma consulta
// por produto), e as regravações dos saldos guardados em PRODUTOS. Sem interface: os lançadores e os
// testes chamam estas funções.
#include "db/Dataset.h"

#include <QDate>
#include <functional>
#include <optional>

namespace saldos {

// Primeiro dia dos saldos "desde o início" (digitado 01/01/01).
QDate Inicio();

// Abre q com uma linha por código de ESTFIC: CODIGO, TENT e TSAI (somas nulas valem 0), das linhas com
// data entre de e ate (ambas incluídas); sem datas, de todas as linhas.
void AbreSomas(db::Dataset& q, const std::optional<QDate>& de = {}, const std::optional<QDate>& ate = {});

// Junta cada linha das somas ao produto de mesmo código (procurado pelo código exato de produtos, sem
// distinção de nada mais; com apara, o código das somas sem brancos nas pontas), na ordem das somas;
// códigos sem produto ficam de fora. faz(linha da soma, linha do produto, saldo = TENT − TSAI).
void JuntaProdutos(const db::Registros& somas, const db::Registros& produtos, bool apara,
                   const std::function<void(int, int, double)>& faz);

// Inventário: ESTGERAL de todo produto passa a ser o saldo das linhas de Inicio() até a data (0 sem
// linhas), numa transação: um erro deixa todo ESTGERAL como estava.
void GravaInventario(const QDate& data, const QSqlDatabase& banco = db::Conexao());

// Validade: ESTOQUE de todo produto com VALIDADE de Inicio() até a data passa a ser o saldo de todas as
// suas linhas, qualquer que seja a data delas; numa transação.
void GravaEstoqueValidade(const QDate& data, const QSqlDatabase& banco = db::Conexao());

// Textos das instruções acima (com os parâmetros '?'), para quem lê o seu plano.
QString SqlSomas(bool comDatas);
QString SqlInventario();
QString SqlValidade();

} // namespace saldos
