#!/usr/bin/env bash
# Prepara tudo e roda todos os testes; os de servidor contra um Firebird particular desta execução,
# numa porta livre de 127.0.0.1. O serviço Firebird da máquina não é tocado.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/setup.sh"
# --sanitizadores: tudo compilado com AddressSanitizer e UndefinedBehaviorSanitizer, em build-san/; um achado
# encerra o executável de teste com erro.
pasta="$raiz/build"
filtro=()
if [ "${1:-}" = "--sanitizadores" ]; then
  pasta="$raiz/build-san"
  # O pacote leva o programa de build/, como as estações o recebem; o dos sanitizadores não é pacote.
  filtro=(-LE pacote)
  bash "$raiz/scripts/compila.sh" "$pasta" -DQUORVEL_SANITIZADORES=ON
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # use_tls=0: o LeakSanitizer do GCC 12 cai (Tracer caught signal 11) ao varrer o TLS das linhas com o motor do
  # Firebird carregado; os vazamentos de fora do projeto ficam no arquivo de supressões.
  export LSAN_OPTIONS="use_tls=0:suppressions=$raiz/tests/sanitizadores.supp:print_suppressions=0"
else
  bash "$raiz/scripts/compila.sh"
fi
# shellcheck source=servidor-teste.sh
source "$raiz/scripts/servidor-teste.sh"

# As travas do Firebird embutido dos testes numa pasta desta execução: um processo de teste morto com um mutex da
# memória compartilhada do motor fechado (o motor não os recupera) prenderia todo outro uso do motor embutido na
# pasta padrão da máquina, de outras execuções e de programas.
FIREBIRD_LOCK="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-travas.XXXXXX")"
export FIREBIRD_LOCK

# Senha do SYSDBA do servidor particular: a da configuração dos testes, ou uma nova a cada execução.
senha="${QUORVEL_SENHA_BANCO:-$(head -c 18 /dev/urandom | base64 | tr -d '/+=')}"
FB_RAIZ="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-firebird.XXXXXX")"
FB_PID=""
trap 'para_servidor_particular; rm -rf "$FIREBIRD_LOCK"' EXIT
porta="$(porta_livre)"
inicia_servidor_particular "$porta" "$senha"
echo "Servidor Firebird particular dos testes em 127.0.0.1/$porta (pid $FB_PID)."

export QUORVEL_SERVIDOR_TESTE="127.0.0.1/$porta"
export QUORVEL_SERVIDOR_PASTA="$FB_RAIZ/bancos"
export QUORVEL_SENHA_BANCO="$senha"
cd "$pasta"
ctest --output-on-failure --parallel 2 --timeout 900 "${filtro[@]}"
