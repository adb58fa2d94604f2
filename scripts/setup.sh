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
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instalando: ${faltando[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltando[@]}"
