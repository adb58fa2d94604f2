#!/usr/bin/env bash
# Instala os pacotes Debian de que o Quorvel precisa. Não faz nada quando tudo já está instalado.
set -euo pipefail

PACOTES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-ibase qt6-translations-l10n libgl-dev
  firebird3.0-server-core firebird3.0-utils firebird-dev firebird3.0-server
  libzint-dev libxlsxwriter-dev libsodium-dev
  zbar-tools zxing-cpp-tools poppler-utils fonts-liberation2
  xvfb xauth
  dpkg-dev file desktop-file-utils
)

# Uma consulta só ao dpkg: o iniciar.sh passa por aqui a cada partida.
declare -A instalado
while read -r p; do instalado["$p"]=1; done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACOTES[@]}" 2>/dev/null |
  sed -n 's/ install ok installed$//p')
faltando=()
for p in "${PACOTES[@]}"; do
  [ -n "${instalado[$p]:-}" ] || faltando+=("$p")
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instalando: ${faltando[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltando[@]}"
