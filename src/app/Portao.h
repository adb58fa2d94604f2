#pragma once
// O portão de acesso dos comandos: o bit na máscara do usuário logado, ou a confirmação de outro usuário.
#include "Comandos.h"

// true quando o comando pode abrir; senão mostra "Acesso não autorizado" e devolve false.
bool PassaPortao(Portao portao, int bit);

extern const char* const kAcessoNaoAutorizado;
