# Quando entra ou sai um arquivo da pasta, o moc precisa rodar de novo em toda a pasta
# (o passo de geração do Qt só olha as datas dos arquivos que já conhecia).
function(quorvel_moc_refeito nome fontes)
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/fontes.txt)
  set(antes "")
  if(EXISTS ${lista})
    file(READ ${lista} antes)
  endif()
  if(NOT antes STREQUAL fontes)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${nome}_autogen/timestamp)
    file(WRITE ${lista} "${fontes}")
  endif()
endfunction()

# Uma biblioteca estática por pasta de src/.
function(quorvel_biblioteca nome)
  file(GLOB_RECURSE fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER fontes EXCLUDE REGEX "/main\\.cpp$")
  if(NOT fontes)
    # Pasta ainda sem fontes: uma unidade vazia mantém a biblioteca estática.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/vazio.cpp "// sem fontes\n")
    set(fontes ${CMAKE_CURRENT_BINARY_DIR}/vazio.cpp)
  endif()
  add_library(${nome} STATIC ${fontes})
  target_include_directories(${nome} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nome} PUBLIC ${ARGN})
  quorvel_moc_refeito(${nome} "${fontes}")
endfunction()

# Um executável Qt Test por pasta de tests/, com seus rótulos (unit, db, gui, server).
function(quorvel_teste nome)
  cmake_parse_arguments(T "" "" "LABELS;LIBS" ${ARGN})
  file(GLOB fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT fontes)
    return()
  endif()
  add_executable(${nome} ${fontes})
  target_link_libraries(${nome} PRIVATE quorvel_testsupport ${T_LIBS} Qt6::Test)
  quorvel_moc_refeito(${nome} "${fontes}")
  # Sem main próprio, usa o main comum que roda todas as classes registradas.
  set(temMain "")
  foreach(f ${fontes})
    file(STRINGS ${f} achou REGEX "^int main\\(")
    list(APPEND temMain ${achou})
  endforeach()
  if(NOT temMain)
    target_sources(${nome} PRIVATE $<TARGET_OBJECTS:quorvel_testmain>)
  endif()
  add_test(NAME ${nome} COMMAND ${nome})
  set_tests_properties(${nome} PROPERTIES
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVEL_BIN=${CMAKE_BINARY_DIR}"
    TIMEOUT 600)
endfunction()
