#!/usr/bin/env bash
# Configura e compila o Quorvel em build/, ou na pasta dada (com opções do cmake depois dela).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="${1:-$raiz/build}"
shift || true
cmake -S "$raiz" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$pasta" --parallel
