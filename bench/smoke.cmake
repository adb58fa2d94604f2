# Banco mínimo, gerado e medido: mostra que o gerador e as medidas ainda rodam, embutido e, com o servidor dos
# testes configurado e a sua pasta acessível daqui, pelo servidor (os tempos não contam).
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA})
set(ENV{TARQUEN_DIR} ${PASTA})
set(tamanho --produtos 300 --grupos 5 --fornecedores 10 --clientes 20 --movimentos 5000 --anos 2)
set(menor --produtos 100 --grupos 5 --fornecedores 10 --clientes 20 --movimentos 1500 --anos 2)
set(caminhos "Saída com teste de estoque (seletividade antiga, gravação síncrona)"
    "Saída com teste de estoque (seletividade recalculada, assíncrona)" "instruções por lançamento"
    "Posição do estoque" "Busca pelo nome" "Busca pelo código" "Fechar a busca no cadastro de produto"
    "Fechar a busca na tela de movimento, outro gravado antes" "Gravar um produto" "Balancete mensal"
    "Entradas e saídas por fornecedor" "Saídas por centro de custo" "Saídas por cliente" "Ficha de movimento"
    "páginas/s" "no banco menor")

function(mede nome banco)
  execute_process(COMMAND ${BENCH} ${banco} --repeticoes 3 ${ARGN} RESULT_VARIABLE r OUTPUT_VARIABLE saida
                  ERROR_VARIABLE erro)
  message("${saida}${erro}")
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "quorvel-bench ${nome} falhou (${r})")
  endif()
  foreach(caminho IN LISTS caminhos)
    string(FIND "${saida}" "${caminho}" achou)
    if(achou EQUAL -1)
      message(FATAL_ERROR "faltou a medida ${nome}: ${caminho}")
    endif()
  endforeach()
  if(saida MATCHES "saídas recusadas|mensagens mostradas")
    message(FATAL_ERROR "quorvel-bench ${nome}: um caminho medido não fez o seu trabalho")
  endif()
endfunction()

execute_process(COMMAND ${GERADOR} ${PASTA}/PEQUENO.FDB ${tamanho} RESULT_VARIABLE r)
execute_process(COMMAND ${GERADOR} ${PASTA}/MENOR.FDB ${menor} RESULT_VARIABLE r2)
if(NOT r EQUAL 0 OR NOT r2 EQUAL 0)
  message(FATAL_ERROR "quorvel-gerador falhou (${r}, ${r2})")
endif()
mede(embutido ${PASTA}/PEQUENO.FDB --menor ${PASTA}/MENOR.FDB)

# Pelo servidor: o banco gerado na pasta do servidor, medido numa cópia ao lado dele.
set(servidor "$ENV{QUORVEL_SERVIDOR_TESTE}")
set(pasta_servidor "$ENV{QUORVEL_SERVIDOR_PASTA}")
if(servidor AND pasta_servidor)
  string(RANDOM LENGTH 8 sufixo)
  set(banco ${pasta_servidor}/MEDIDAS-PEQUENO-${sufixo}.FDB)
  set(banco_menor ${pasta_servidor}/MEDIDAS-MENOR-${sufixo}.FDB)
  execute_process(COMMAND ${GERADOR} ${servidor}:${banco} ${tamanho} RESULT_VARIABLE r)
  execute_process(COMMAND ${GERADOR} ${servidor}:${banco_menor} ${menor} RESULT_VARIABLE r2)
  if(NOT r EQUAL 0 OR NOT r2 EQUAL 0)
    message(FATAL_ERROR "quorvel-gerador pelo servidor falhou (${r}, ${r2})")
  endif()
  if(EXISTS ${banco} AND EXISTS ${banco_menor})
    mede("pelo servidor" ${banco} --servidor ${servidor} --menor ${banco_menor})
  else()
    message("A pasta do servidor não é acessível daqui: medidas pelo servidor puladas.")
  endif()
  file(REMOVE ${banco} ${banco_menor})
endif()
file(REMOVE_RECURSE ${PASTA})
