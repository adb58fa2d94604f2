#pragma once
// Biblioteca cliente da instalação: qget devolve textos de configuração da instalação.
// O texto pertence à biblioteca; quem chama copia-o na hora e nunca o libera.

extern "C" const char* qget(int codigo);   // 6: endereço padrão do servidor do banco ("" quando não configurado)
