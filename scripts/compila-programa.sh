#!/usr/bin/env bash
# Compila só o que o programa precisa (quorvel e quorvel-banco) na pasta de compilação dada (padrão build/).
# O cmake só roda quando a pasta ainda não foi configurada; depois, o próprio ninja o chama quando algo mudou.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel --target quorvel quorvel-banco
