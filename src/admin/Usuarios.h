#pragma once
// Regras da gravação de um usuário (TARQUEN), valendo em todo caminho que grava a linha: "Confirmar",
// mudar de linha, "Novo". Uma regra que não se cumpre levanta db::Recusa com a razão e nada é gravado.
#include "db/Dataset.h"

#include <QString>

namespace usuarios {

// O usuário 'id', como está gravado, é master e nenhum outro é.
bool EhUltimoMaster(const QSqlDatabase& banco, const QVariant& id);

// Antes de gravar a linha em edição de 'tabela': a senha digitada vira hash (vazia ou só brancos, fica a
// guardada). Recusa tirar o tipo master do último master, um usuário sem senha e um hash que não cabe.
void PreparaGravacao(db::Dataset& tabela, const QString& senhaDigitada);

// Antes de excluir a linha atual: recusa excluir o último master.
void ConfereExclusao(db::Dataset& tabela);

} // namespace usuarios
