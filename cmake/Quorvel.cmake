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
  # A lista de fontes muda de data só quando muda de conteúdo; o moc roda de novo quando um arquivo entra.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/fontes.txt CONTENT "${fontes}")
  set_property(TARGET ${nome} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/fontes.txt)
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
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/fontes.txt CONTENT "${fontes}")
  set_property(TARGET ${nome} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/fontes.txt)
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
