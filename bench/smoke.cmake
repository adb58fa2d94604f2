# Banco mínimo, gerado e medido: mostra que o gerador e as medidas ainda rodam (os tempos não contam).
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA})
set(ENV{TARQUEN_DIR} ${PASTA})
execute_process(COMMAND ${GERADOR} ${PASTA}/PEQUENO.FDB --produtos 300 --grupos 5 --fornecedores 10
                        --clientes 20 --movimentos 5000 --anos 2
                RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "quorvel-gerador falhou (${r})")
endif()
execute_process(COMMAND ${BENCH} ${PASTA}/PEQUENO.FDB --repeticoes 3 RESULT_VARIABLE r OUTPUT_VARIABLE saida)
message("${saida}")
if(NOT r EQUAL 0)
  message(FATAL_ERROR "quorvel-bench falhou (${r})")
endif()
foreach(caminho "Saída com teste de estoque" "Posição do estoque" "Busca pelo nome" "Busca pelo código"
        "Fechar a busca" "Balancete mensal" "Entradas e saídas por fornecedor" "Saídas por centro de custo"
        "Saídas por cliente" "Ficha de movimento" "páginas/s")
  string(FIND "${saida}" "${caminho}" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "faltou a medida: ${caminho}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PASTA})
