#!/usr/bin/env bash
# Prepara tudo, instala o Quorvel para o usuário e o abre sobre o banco local (Firebird embutido).
# A instalação fica em ~/.local: o comando quorvel (em ~/.local/bin) e a entrada no menu de aplicativos, com o ícone.
# O banco local é criado pelo comando quorvel quando ainda não existe, com a empresa de QUORVEL_EMPRESA,
# QUORVEL_ENDERECO, QUORVEL_CIDADE e QUORVEL_ESTADO; pelo menu ou pelo PATH, a partida é a mesma.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
prefixo="$HOME/.local"
bash "$raiz/scripts/setup.sh"
bash "$raiz/scripts/compila-programa.sh"
cmake --install "$raiz/build" --prefix "$prefixo" | { grep -v -e '^-- Up-to-date:' -e '^-- Install configuration:' || true; }
case ":$PATH:" in
  *":$prefixo/bin:"*) ;;
  *) echo "O comando quorvel ficou em $prefixo/bin, que entra no PATH na próxima sessão do usuário." ;;
esac
exec "$prefixo/bin/quorvel"
