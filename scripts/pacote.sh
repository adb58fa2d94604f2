#!/usr/bin/env bash
# Monta o pacote Debian do Quorvel (quorvel_VERSÃO_ARQUITETURA.deb), que se instala com apt nas outras estações.
# Uso: scripts/pacote.sh [PASTA_DO_PACOTE [PASTA_DE_COMPILAÇÃO]]  (padrões: build/pacote e build/)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$raiz/build}"
saida="${1:-$build/pacote}"
bash "$raiz/scripts/setup.sh"
bash "$raiz/scripts/compila-programa.sh" "$build"
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
relato="$(cd "$build" && cpack -G DEB -B "$saida")" || { echo "$relato" >&2; exit 1; }
rm -rf "$saida/_CPack_Packages"
# "CPack: - package: CAMINHO generated."
pacote="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$relato")"
[ -f "$pacote" ] || { echo "$relato" >&2; echo "O CPack não disse onde deixou o pacote." >&2; exit 1; }
echo "Pacote: $pacote"
