# Funções de um servidor Firebird particular de uma execução de testes (para usar com "source").
# O serviço Firebird da máquina nunca é parado, morto nem tem a senha trocada: o servidor particular tem a sua
# pasta raiz (FIREBIRD) com firebird.conf, banco de segurança e pasta de travas próprios, escuta uma porta livre
# só em 127.0.0.1, roda como o usuário firebird e é parado pelo seu pid.
# Nenhuma senha vai numa linha de comando: ela passa pela entrada padrão do isql.

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Pasta do motor: a que tem plugins/libEngine12.so.
motor_firebird() {
  local engine
  engine="$(find /usr/lib /usr/local/lib /opt -path '*/firebird/3.0/plugins/libEngine12.so' -print -quit 2>/dev/null || true)"
  [ -n "$engine" ] || { echo "Motor do Firebird 3 não encontrado." >&2; return 1; }
  dirname "$(dirname "$engine")"
}

porta_aberta() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Uma porta sem ninguém escutando em 127.0.0.1, abaixo das que o sistema sorteia para as conexões de saída
# (ip_local_port_range): com o servidor parado, o cliente que tenta reconectar pode sair pela mesma porta que procura e
# se ligar a si mesmo (a abertura simultânea do TCP), e o servidor, ao subir de novo, acharia a porta ocupada.
porta_livre() {
  local p baixa
  baixa="$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true)"
  [[ "$baixa" =~ ^[0-9]+$ ]] && [ "$baixa" -gt 11000 ] || baixa=32768
  for _ in $(seq 200); do
    p=$((10000 + RANDOM % (baixa - 10000)))
    porta_aberta "$p" || { echo "$p"; return 0; }
  done
  return 1
}

# Executa como o usuário firebird, com o ambiente do servidor particular.
como_firebird() {
  $SUDO setpriv --reuid=firebird --regid=firebird --init-groups -- \
    env FIREBIRD="$FB_RAIZ" FIREBIRD_LOCK="$FB_RAIZ/travas" LANG=C "$@"
}

# inicia_servidor_particular PORTA SENHA: prepara FB_RAIZ (já criada) e inicia o servidor.
# Define FB_PID. A pasta FB_RAIZ/bancos é onde o servidor pode criar bancos.
inicia_servidor_particular() {
  local porta="$1" senha="$2" motor
  motor="$(motor_firebird)"
  $SUDO chown firebird:firebird "$FB_RAIZ"
  $SUDO chmod 0700 "$FB_RAIZ"
  como_firebird mkdir -m 0700 "$FB_RAIZ/travas" "$FB_RAIZ/bancos"
  for item in plugins intl lib UDF firebird.msg; do
    [ -e "$motor/$item" ] && como_firebird ln -s "$motor/$item" "$FB_RAIZ/$item"
  done
  como_firebird sh -c 'umask 077; cat > "$FIREBIRD/firebird.conf"' <<CONF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_RAIZ/security3.fdb
ServerMode = Super
CONF
  como_firebird sh -c 'umask 077; cat > "$FIREBIRD/databases.conf"' <<CONF
security.db = $FB_RAIZ/security3.fdb
{
	RemoteAccess = false
}
CONF
  # Banco de segurança próprio: feito do roteiro do pacote, como a instalação do Firebird o faz;
  # sem ele, uma cópia do banco de segurança do sistema.
  local roteiro=/usr/share/firebird/3.0/security.sql
  if [ -r "$roteiro" ]; then
    echo "create database '$FB_RAIZ/security3.fdb';" | como_firebird isql-fb -q >/dev/null
    como_firebird isql-fb -q -user SYSDBA -i "$roteiro" "$FB_RAIZ/security3.fdb" >/dev/null
  else
    $SUDO cat /var/lib/firebird/3.0/system/security3.fdb | como_firebird sh -c 'umask 077; cat > "$FIREBIRD/security3.fdb"'
  fi
  local sql="${senha//\'/\'\'}"
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$sql" |
    como_firebird isql-fb -q -user SYSDBA "$FB_RAIZ/security3.fdb" >/dev/null
  sobe_servidor_particular "$porta"
}

# sobe_servidor_particular PORTA: inicia o processo do servidor de FB_RAIZ já preparada (de novo, depois de
# parado por para_processo_particular). Define FB_PID.
sobe_servidor_particular() {
  local porta="$1" tentativa
  # Um servidor anterior que ainda está saindo segura a porta (e a pasta de travas): espera ele a soltar.
  for _ in $(seq 200); do
    porta_aberta "$porta" || break
    sleep 0.1
  done
  # Um servidor morto pode ter deixado fechado um mutex da memória compartilhada do motor (o motor não os recupera):
  # o novo esperaria por ele para sempre, sem abrir a porta. Só o servidor desta raiz usa estas travas.
  $SUDO find "$FB_RAIZ/travas" -mindepth 1 -delete 2>/dev/null || true
  # Numa máquina carregada, logo depois de o servidor anterior ser morto, o novo pode sair sem abrir a porta (ou
  # demorar a abri-la): até três tentativas, cada uma com 20 segundos.
  for tentativa in 1 2 3; do
    # exec: o pid guardado é o do próprio servidor (setpriv e env também se substituem pelo programa).
    (exec $SUDO setpriv --reuid=firebird --regid=firebird --init-groups -- \
      env FIREBIRD="$FB_RAIZ" FIREBIRD_LOCK="$FB_RAIZ/travas" LANG=C /usr/sbin/firebird) >>"$FB_RAIZ.log" 2>&1 &
    FB_PID=$!
    for _ in $(seq 200); do
      porta_aberta "$porta" && return 0
      $SUDO kill -0 "$FB_PID" 2>/dev/null || break
      sleep 0.1
    done
    porta_aberta "$porta" && return 0
    echo "O servidor Firebird particular não abriu a porta $porta (tentativa $tentativa$($SUDO kill -0 "$FB_PID" 2>/dev/null && echo ', no ar' || echo ', saiu'))." >&2
    # Para saber por quê: o registro do servidor e quem usa a porta.
    $SUDO tail -n 5 "$FB_RAIZ/firebird.log" >&2 2>/dev/null || true
    ss -tan "( sport = :$porta )" 2>/dev/null | tail -n +2 | head -n 5 >&2 || true
    para_processo_particular
    sleep 1
  done
  echo "O servidor Firebird particular não iniciou:" >&2
  cat "$FB_RAIZ.log" >&2
  $SUDO tail -n 30 "$FB_RAIZ/firebird.log" >&2 2>/dev/null || true
  return 1
}

# Para o servidor particular pelo seu pid e apaga a sua pasta. O Firebird recusa o SIGTERM enquanto não consegue
# desligar as conexões a tempo; depois de 20 segundos, o servidor (só desta execução) é morto pelo pid.
para_servidor_particular() {
  para_processo_particular
  if [ -n "${FB_RAIZ:-}" ] && [ -d "$FB_RAIZ" ]; then
    $SUDO rm -rf "$FB_RAIZ"
    rm -f "$FB_RAIZ.log"
  fi
}

# Para só o processo do servidor particular (pelo pid FB_PID), deixando a pasta: sobe_servidor_particular o
# inicia de novo com os mesmos bancos.
para_processo_particular() {
  if [ -n "${FB_PID:-}" ]; then
    $SUDO kill -TERM "$FB_PID" 2>/dev/null || true
    for _ in $(seq 200); do
      $SUDO kill -0 "$FB_PID" 2>/dev/null || break
      sleep 0.1
    done
    if $SUDO kill -0 "$FB_PID" 2>/dev/null; then
      echo "O servidor Firebird particular (pid $FB_PID) não parou com SIGTERM; parando com SIGKILL." >&2
      $SUDO kill -KILL "$FB_PID" 2>/dev/null || true
    fi
    for _ in $(seq 100); do
      $SUDO kill -0 "$FB_PID" 2>/dev/null || break
      sleep 0.1
    done
    wait "$FB_PID" 2>/dev/null || true
    FB_PID=""
  fi
}

# aceita_senha ENDERECO SENHA: o servidor aceita SYSDBA com a senha (pela variável ISC_PASSWORD).
aceita_senha() {
  local saida
  saida="$(echo "quit;" | ISC_USER=SYSDBA ISC_PASSWORD="$2" isql-fb -q "$1:/nao/existe.fdb" 2>&1 || true)"
  ! grep -qi "user name and password" <<<"$saida"
}
