#pragma once
// Uma execução do programa, do teste de instância única ao fim do laço de eventos.
// O main só cria a aplicação; os testes rodam a mesma execução num processo à parte.

// Devolve o código de saída do processo. Precisa de uma QApplication já criada.
int RodaPrograma();
