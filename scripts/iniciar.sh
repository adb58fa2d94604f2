#!/usr/bin/env bash
# Prepara tudo e inicia o Quorvel sobre o banco local (Firebird embutido).
# O banco local é criado com quorvel-banco quando ainda não existe.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/setup.sh"
bash "$raiz/scripts/compila.sh"

export TARQUEN_DIR="${TARQUEN_DIR:-$HOME/.local/share/tarquen}"
banco="$TARQUEN_DIR/Quorvel/ARMFBTARQ16.FDB"
mkdir -p "$TARQUEN_DIR/Quorvel/imagens"
if [ ! -f "$banco" ]; then
  "$raiz/build/tools/quorvel-banco" criar "$banco" \
    --empresa "${QUORVEL_EMPRESA:-MINHA EMPRESA}" --endereco "${QUORVEL_ENDERECO:-}" \
    --cidade "${QUORVEL_CIDADE:-}" --estado "${QUORVEL_ESTADO:-}"
fi
exec "$raiz/build/src/app/quorvel"
