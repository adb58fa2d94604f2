#!/usr/bin/env bash
# Prepara tudo e roda todos os testes, os de servidor contra um Firebird em 127.0.0.1:3050.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/setup.sh"
bash "$raiz/scripts/compila.sh"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
senha="${QUORVEL_SENHA_BANCO:-brovintal}"
pasta_servidor="/tmp/quorvel-servidor"
pid_servidor=""

porta_aberta() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

para_servidor() {
  if [ -n "$pid_servidor" ]; then
    $SUDO pkill -TERM -P "$pid_servidor" 2>/dev/null || true
    $SUDO kill "$pid_servidor" 2>/dev/null || true
    for _ in $(seq 50); do porta_aberta || break; sleep 0.1; done
    wait "$pid_servidor" 2>/dev/null || true
  fi
}
trap para_servidor EXIT

# Um servidor que já responde só serve se aceitar a senha da configuração.
senha_aceita() {
  ! echo "quit;" | isql-fb -q -user SYSDBA -password "$senha" 127.0.0.1:/nao/existe.fdb 2>&1 |
    grep -qi "user name and password"
}
if porta_aberta && ! senha_aceita; then
  echo "O Firebird em 127.0.0.1:3050 não aceita a senha da configuração; parando-o para os testes."
  $SUDO service firebird3.0 stop >/dev/null 2>&1 || true
  $SUDO pkill -x firebird >/dev/null 2>&1 || true
  for _ in $(seq 50); do porta_aberta || break; sleep 0.1; done
fi

if porta_aberta; then
  echo "Firebird já responde em 127.0.0.1:3050; os testes de servidor usam esse servidor."
else
  # Senha do SYSDBA igual à configuração da instalação, e o servidor escutando só em 127.0.0.1.
  echo "create or alter user SYSDBA password '${senha//\'/\'\'}' using plugin Srp; commit;" |
    $SUDO isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
  $SUDO mkdir -p /run/firebird3.0
  $SUDO chown firebird:firebird /run/firebird3.0
  if [ -z "$SUDO" ]; then como_firebird=(runuser -u firebird --); else como_firebird=(sudo -u firebird); fi
  "${como_firebird[@]}" env FIREBIRD_LOCK=/run/firebird3.0 /usr/sbin/firebird >/tmp/quorvel-firebird.log 2>&1 &
  pid_servidor=$!
  for _ in $(seq 100); do porta_aberta && break; sleep 0.1; done
  porta_aberta || { echo "O servidor Firebird não iniciou:"; cat /tmp/quorvel-firebird.log; exit 1; }
fi
$SUDO mkdir -p "$pasta_servidor"
$SUDO chown firebird:firebird "$pasta_servidor"
$SUDO chmod 1777 "$pasta_servidor"

export QUORVEL_SERVIDOR_TESTE=127.0.0.1
export QUORVEL_SERVIDOR_PASTA="$pasta_servidor"
export QUORVEL_SENHA_BANCO="$senha"
cd "$raiz/build"
ctest --output-on-failure --parallel 2 --timeout 900
