#!/usr/bin/env bash
# Confere que scripts/testar.sh não toca no Firebird da máquina: com um servidor escutando em 127.0.0.1:3050
# com outra senha do SYSDBA, roda os testes e confere que esse servidor continua no ar, com o mesmo pid e
# a mesma senha. Sem o serviço da máquina no ar, faz as vezes dele um servidor próprio com uma senha sorteada.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=servidor-teste.sh
source "$raiz/scripts/servidor-teste.sh"

FB_RAIZ=""
FB_PID=""
trap para_servidor_particular EXIT
outra_senha="${QUORVEL_SENHA_SERVICO:-}"
if porta_aberta 3050; then
  echo "Um Firebird já escuta em 127.0.0.1:3050; ele não será tocado."
else
  outra_senha="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  FB_RAIZ="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-servico.XXXXXX")"
  inicia_servidor_particular 3050 "$outra_senha"
  echo "Servidor no lugar do serviço da máquina: 127.0.0.1:3050, pid $FB_PID."
fi
pid_antes="$(ss -ltnpH 'sport = :3050' | grep -o 'pid=[0-9]*' | head -1)"

bash "$raiz/scripts/testar.sh"

pid_depois="$(ss -ltnpH 'sport = :3050' | grep -o 'pid=[0-9]*' | head -1)"
[ -n "$pid_antes" ] && [ "$pid_antes" = "$pid_depois" ] || {
  echo "FALHA: o servidor de 127.0.0.1:3050 mudou ($pid_antes -> $pid_depois)."
  exit 1
}
if [ -n "$outra_senha" ]; then
  aceita_senha 127.0.0.1 "$outra_senha" || { echo "FALHA: o servidor da porta 3050 perdeu a sua senha."; exit 1; }
  if aceita_senha 127.0.0.1 brovintal; then
    echo "FALHA: o servidor da porta 3050 passou a aceitar a senha padrão da instalação."
    exit 1
  fi
fi
echo "OK: o servidor de 127.0.0.1:3050 continua no ar ($pid_depois) com a sua senha."
