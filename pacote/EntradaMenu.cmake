# Grava a entrada do menu na instalação (cmake --install ou CPack), com o caminho do iniciador do prefixo instalado.
# Variáveis: QUORVEL_BINDIR, QUORVEL_DESKTOP_MODELO, QUORVEL_DESKTOP_PASTA (relativas ao prefixo).
set(iniciador "${CMAKE_INSTALL_PREFIX}/${QUORVEL_BINDIR}/quorvel")
# Exec da especificação das entradas de menu: entre aspas quando o caminho tem algo além de letras, números e
# "/._+-", com \ " ` $ escapados; % dobrado; e a barra invertida dobrada de novo, por ser um valor de texto.
if(iniciador MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" iniciador "${iniciador}")
  set(iniciador "\"${iniciador}\"")
endif()
string(REPLACE "%" "%%" iniciador "${iniciador}")
string(REPLACE "\\" "\\\\" QUORVEL_EXEC "${iniciador}")

set(destino "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUORVEL_DESKTOP_PASTA}/quorvel.desktop")
file(READ "${QUORVEL_DESKTOP_MODELO}" modelo)
string(CONFIGURE "${modelo}" conteudo @ONLY)
if(EXISTS "${destino}")
  file(READ "${destino}" atual)
else()
  set(atual "")
endif()
if(atual STREQUAL conteudo)
  message(STATUS "Up-to-date: ${destino}")
else()
  message(STATUS "Installing: ${destino}")
  file(WRITE "${destino}" "${conteudo}")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destino}")
