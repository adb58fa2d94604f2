#!/usr/bin/env bash
# O pacote Debian desta árvore: montado por scripts/pacote.sh, instalado com apt, a entrada do menu conferida, o
# programa instalado aberto até a entrada pelo menu e pelo PATH (offscreen, numa instalação e numa casa temporárias),
# o que ele carrega vindo das dependências declaradas; no fim, o pacote é removido e a máquina fica como estava.
# Também a instalação do usuário (a do iniciar.sh), num prefixo temporário.
# Uso: testa-pacote.sh PASTA_DE_COMPILAÇÃO PASTA_DOS_PLUGINS_DE_TESTE
set -euo pipefail
build="$(cd "$1" && pwd)"
plugins="$2"
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"; }

falha() {
  echo "FALHA: $*" >&2
  exit 1
}

# Uma execução deste teste por vez na máquina: o pacote instalado é um só.
travas=/run/lock
[ -d "$travas" ] || travas="${TMPDIR:-/tmp}"
exec 9>>"$travas/quorvel-teste-pacote.lock"
flock -w 900 9 || falha "outro teste do pacote não terminou em 15 minutos"

if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'ok installed'; then
  echo "O pacote quorvel já está instalado nesta máquina; o teste não o troca (apt remove quorvel, para testar)."
  exit 77
fi

tmp="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-pacote.XXXXXX")"
chmod 0755 "$tmp" # o apt lê o pacote como o usuário _apt
instalados=()
pid=""
limpa() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  if [ ${#instalados[@]} -gt 0 ]; then
    apt_get remove -y "${instalados[@]}" >/dev/null || echo "Não foi possível remover: ${instalados[*]}" >&2
  fi
  rm -rf "$tmp"
}
trap limpa EXIT

# --- O pacote, montado como o README manda, sem nada de compilação nas dependências.
pacote="$(bash "$raiz/scripts/pacote.sh" "$tmp/pacote" "$build" | sed -n 's/^Pacote: //p')"
[ -f "$pacote" ] || falha "scripts/pacote.sh não montou o pacote"
depende="$(dpkg-deb -f "$pacote" Depends)"
echo "Depends: $depende"
# Numa estação sem nada instalado (um status do dpkg vazio), o apt resolve o pacote só com o arquivo do Debian e
# não traz compilador nem pacote de desenvolvimento.
: >"$tmp/status-vazio"
nova="$(apt-get -s -q -o Dir::State::status="$tmp/status-vazio" install "$pacote" 2>&1)" ||
  falha "numa estação nova, o apt não resolve as dependências do pacote: $(tail -n 20 <<<"$nova")"
compilacao="$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<<"$nova" |
  grep -E -e '-dev$' -e '^(gcc|g\+\+|cpp|clang)(-[0-9]+)?$' -e '^(cmake|ninja-build|make|build-essential)$' || true)"
[ -z "$compilacao" ] || falha "numa estação nova, o pacote traria pacotes de compilação: $compilacao"

# --- Instalado com apt; o que o apt traz junto (nada, numa máquina já preparada) sai de novo no fim.
simulacao="$(apt_get install -s "$pacote")"
mapfile -t instalados < <(sed -n 's/^Inst \([^ ]*\) (.*/\1/p' <<<"$simulacao")
[[ " ${instalados[*]} " == *" quorvel "* ]] || falha "o apt não instalaria o pacote: $simulacao"
apt_get install -y "$pacote" >"$tmp/apt.txt" 2>&1 || { cat "$tmp/apt.txt" >&2; falha "o apt não instalou o pacote"; }

# --- A entrada do menu e o ícone.
confere_entrada() { # confere_entrada ARQUIVO INICIADOR PASTA_DOS_ICONES
  local entrada="$1" esperado="$2" icones="$3" validacao
  [ -f "$entrada" ] || falha "sem a entrada do menu $entrada"
  validacao="$(desktop-file-validate "$entrada" 2>&1)" || falha "desktop-file-validate recusa $entrada: $validacao"
  [ -z "$validacao" ] || falha "desktop-file-validate reclama de $entrada: $validacao"
  [ "$(sed -n 's/^Exec=//p' "$entrada")" = "$esperado" ] || falha "Exec de $entrada não é $esperado"
  [ -x "$esperado" ] || falha "o Exec de $entrada ($esperado) não é executável"
  local icone tamanho
  icone="$(sed -n 's/^Icon=//p' "$entrada")"
  for tamanho in 48x48/apps/"$icone".png 256x256/apps/"$icone".png scalable/apps/"$icone".svg; do
    [ -s "$icones/hicolor/$tamanho" ] || falha "sem o ícone $icones/hicolor/$tamanho"
  done
}
entrada=/usr/share/applications/quorvel.desktop
confere_entrada "$entrada" /usr/bin/quorvel /usr/share/icons
[ "$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v quorvel)" = /usr/bin/quorvel ] || falha "quorvel não está no PATH"
[ "$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v quorvel-banco)" = /usr/bin/quorvel-banco ] ||
  falha "quorvel-banco não está no PATH"

# --- O programa instalado, aberto como por uma sessão sem nada além do básico: casa e instalação temporárias.
casa="$tmp/casa"
instalacao="$tmp/instalacao"
mkdir -m 0700 "$casa" "$tmp/xdg"
# Numa compilação com sanitizadores, as opções deles valem também para o programa instalado.
sanitizadores=()
for nome in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  if [ -n "${!nome:-}" ]; then sanitizadores+=("$nome=${!nome}"); fi
done
# abre SAIDA EMPRESA COMANDO...: roda até a primeira janela; ela tem de ser a entrada. Fica em $pid.
abre() {
  local saida="$1" empresa="$2"
  shift 2
  env -i HOME="$casa" TARQUEN_DIR="$instalacao" XDG_RUNTIME_DIR="$tmp/xdg" LANG=C.UTF-8 \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=quorvelvigia \
    QUORVEL_EMPRESA="$empresa" QUORVEL_ENDERECO="RUA DAS FLORES, 12" QUORVEL_CIDADE="SÃO JOÃO DEL REI" \
    QUORVEL_ESTADO=MG ${sanitizadores[@]+"${sanitizadores[@]}"} "$@" >"$saida" 2>"$saida.erros" &
  pid=$!
  # Sem prazo apertado: numa máquina carregada a primeira partida cria o banco antes.
  for _ in $(seq 1800); do
    grep -q '^janela ' "$saida" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  local primeira
  primeira="$(grep -m 1 '^janela ' "$saida" || true)"
  if [ "$primeira" != "janela FormProtecao" ]; then
    cat "$saida" "$saida.erros" >&2
    falha "$* não chegou à entrada (primeira janela: '${primeira:-nenhuma}')"
  fi
  [ "$(readlink "/proc/$pid/exe")" = /usr/libexec/quorvel/quorvel ] ||
    falha "quem chegou à entrada não é o programa instalado: $(readlink "/proc/$pid/exe")"
}
# fecha: SIGTERM na entrada; o programa termina sozinho, num fim limpo.
fecha() {
  kill -TERM "$pid"
  local codigo=0
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && falha "o programa não terminou com SIGTERM na entrada"
  wait "$pid" || codigo=$?
  pid=""
  [ "$codigo" -eq 0 ] || falha "o programa terminou com o código $codigo depois de SIGTERM"
}
empresa() { # a linha da empresa do banco local
  echo "SET LIST ON; SELECT EMPRESA, ENDERECO, CIDADE, ESTADO FROM EMPRESA;" |
    isql-fb -q -ch UTF8 -user SYSDBA "$instalacao/Quorvel/ARMFBTARQ16.FDB" | sed -e 's/  */ /g' -e 's/ $//' -e '/^$/d'
}
esperada="$(printf '%s\n' 'EMPRESA PADARIA SÃO JOÃO' 'ENDERECO RUA DAS FLORES, 12' 'CIDADE SÃO JOÃO DEL REI' 'ESTADO MG')"

# Primeira partida, pelo comando da entrada do menu: o banco local é criado com a empresa do ambiente.
mapfile -t comando < <(sed -n 's/^Exec=//p' "$entrada")
abre "$tmp/menu.txt" "PADARIA SÃO JOÃO" "${comando[@]}"
# O que o programa carregou até a entrada: cada arquivo de pacote vem das dependências declaradas.
mapfile -t carregados < <(awk '$6 ~ /^\// {print $6}' "/proc/$pid/maps" | sort -u | grep -v -e "^$tmp/" -e "^$plugins/")
fecha
[ "$(empresa)" = "$esperada" ] || falha "o banco criado na primeira partida tem outra empresa: $(empresa)"

# Segunda partida, pelo PATH, com outra empresa no ambiente: o banco que já existe fica como estava.
abre "$tmp/path.txt" "OUTRA EMPRESA" quorvel
fecha
[ "$(empresa)" = "$esperada" ] || falha "a segunda partida mexeu no banco local: $(empresa)"

# Dependências: o pacote de cada arquivo carregado é uma dependência (direta ou não) do quorvel, ou essencial.
dependencias="$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances quorvel | sed -e 's/^ *[|]\{0,1\}[A-Za-z]*: //' -e 's/[<>]//g' -e 's/:.*//' | sort -u)"
essenciais="$(dpkg-query -W -f='${Package} ${Essential}\n' | sed -n 's/ yes$//p')"
# O dono de cada caminho numa chamada só do dpkg; com o /usr fundido, o dpkg pode conhecer o caminho sem o /usr.
candidatos=()
for arquivo in "${carregados[@]}"; do
  # Fora de /usr, /etc e /opt, só o estado da execução (as travas do motor em /tmp, os caches do fontconfig).
  case "$arquivo" in
    /usr/* | /etc/* | /opt/*) candidatos+=("$arquivo" "${arquivo#/usr}") ;;
  esac
done
declare -A dono_de
while IFS= read -r linha; do
  pacotes="${linha%%: /*}"
  dono_de["/${linha#*: /}"]="${pacotes%%[,:]*}"
done < <(dpkg -S "${candidatos[@]}" 2>/dev/null | grep '^[^ ]*: /' || true)
conferidos=0
for arquivo in "${carregados[@]}"; do
  case "$arquivo" in
    /usr/* | /etc/* | /opt/*) ;;
    *) continue ;;
  esac
  dono="${dono_de[$arquivo]:-${dono_de[${arquivo#/usr}]:-}}"
  if [ -z "$dono" ]; then
    # As localidades geradas na máquina não são de pacote nenhum.
    [ "$arquivo" = /usr/lib/locale/locale-archive ] && continue
    falha "$arquivo, carregado pelo programa, não é de pacote nenhum"
  fi
  conferidos=$((conferidos + 1))
  [ "$dono" = quorvel ] || grep -qx "$dono" <<<"$dependencias" || grep -qx "$dono" <<<"$essenciais" ||
    falha "$arquivo, carregado pelo programa, é do pacote $dono, que o quorvel não declara"
done
[ "$conferidos" -gt 20 ] || falha "só $conferidos arquivos de pacotes carregados: a leitura de /proc/PID/maps falhou?"
echo "Arquivos de pacotes carregados até a entrada: $conferidos, todos das dependências."

# --- A instalação do usuário (a do iniciar.sh), num prefixo temporário: o iniciador do próprio prefixo no menu.
prefixo="$tmp/usuario"
cmake --install "$build" --prefix "$prefixo" >/dev/null
for arquivo in bin/quorvel bin/quorvel-banco libexec/quorvel/quorvel; do
  [ -x "$prefixo/$arquivo" ] || falha "a instalação do usuário não tem $arquivo"
done
confere_entrada "$prefixo/share/applications/quorvel.desktop" "$prefixo/bin/quorvel" "$prefixo/share/icons"

echo "Pacote $(basename "$pacote"): instalado, aberto até a entrada pelo menu e pelo PATH, e removido."
