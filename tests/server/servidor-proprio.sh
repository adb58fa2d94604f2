#!/usr/bin/env bash
# Servidor Firebird próprio de um teste, que o teste para e inicia de novo no meio da sessão (pelas funções do
# servidor particular dos testes). A senha do SYSDBA vem de QUORVEL_SENHA_BANCO, nunca da linha de comando.
#   porta              -> imprime uma porta livre, fora das que o sistema sorteia para conexões de saída
#   inicia PORTA       -> imprime "RAIZ PID"
#   para PID           -> para o processo, a pasta fica
#   sobe RAIZ PORTA    -> imprime o PID novo
#   apaga RAIZ PID     -> para o processo e apaga a pasta
#   matador            -> lê pids da entrada, um por linha, e mata cada um com SIGKILL na hora em que chega
#   sinal STOP|CONT PID -> congela ou descongela o processo do servidor
set -euo pipefail
# shellcheck source=../../scripts/servidor-teste.sh
source "$(dirname "$0")/../../scripts/servidor-teste.sh"
case "$1" in
porta)
  porta_livre
  ;;
inicia)
  FB_RAIZ="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-firebird-teste.XXXXXX")"
  inicia_servidor_particular "$2" "$QUORVEL_SENHA_BANCO" >&2
  echo "$FB_RAIZ $FB_PID"
  ;;
para)
  FB_PID="$2"
  para_processo_particular
  ;;
sobe)
  FB_RAIZ="$2"
  sobe_servidor_particular "$3" >&2
  echo "$FB_PID"
  ;;
matador)
  # O teste que derruba o servidor num instante sorteado escreve aqui o pid: sem um processo novo por morte.
  exec $SUDO bash -c 'while read -r p; do kill -KILL "$p"; done'
  ;;
sinal)
  case "$2" in STOP | CONT) ;; *) exit 2 ;; esac
  $SUDO kill -"$2" "$3"
  ;;
apaga)
  FB_RAIZ="$2"
  FB_PID="${3:-}"
  # Congelado, o servidor não atenderia o SIGTERM.
  [ -z "$FB_PID" ] || $SUDO kill -CONT "$FB_PID" 2>/dev/null || true
  para_servidor_particular
  ;;
esac
