#!/usr/bin/env bash
# The client's windows while its server stops answering, measured on a
# virtual display with a window manager by the client's own paint probe
# (ENDO_PAINT_PROBE: the longest gap between two paints while a light in its
# status bar asks to be painted every 16 ms), and the first action after the
# server is back, timed.
#
#   bash scripts/hang-check.sh [CLIENT] [--seconds S] [--display N] [--look] [--keep] [--out DIR]
#
# The server (a PostgreSQL of its own, with a demo hospital) and the client
# each run in a network namespace of their own, joined by a veth pair: the
# network between them is theirs alone. Each way of not answering gets a
# client of its own, logged in as SUPER, for S seconds (default 60):
#   - the server process of the client's session stopped (kill -STOP);
#   - the cable pulled: nftables in the client's namespace drops every packet
#     to and from the server, both ways;
#   - a host that takes the connection and never answers: the server's
#     postmaster stopped (the system still takes connections for it) and the
#     client's session ended, so that it opens a new one.
# Then the path comes back, "List of Discharges" is pressed (again each
# second while nothing shows) and the time until its window shows is the
# first action's; then the client is closed and its probe read. Each line of
# the result says the longest gap while the server was away (the probe's
# gaps that overlap it), the longest of the whole run (log-in, the first
# action's window and the close included), and the first action's time.
# --look keeps screenshots 2 and 20 seconds into each silence and after the
# first action; `import` holds the display while it reads it, which the
# probe counts as gaps of 100 ms to a second, so the figures of such a run
# are not the program's. A window that does not show, or a client that does
# not close, is shot whatever the option.
# Needs root (namespaces, nftables). CLIENT is the built client (default
# build/src/app/endoscopy); nothing is built here. Not part of the test
# command: a run takes about S * 3 seconds and a minute more.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

client="$root/build/src/app/endoscopy"
seconds=60 display="" keep=0 look=0 out=""
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --display) display="${2#:}"; shift ;;
    --keep) keep=1 ;;
    --look) look=1 ;;
    --out) out="$2"; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) client="$1" ;;
  esac
  shift
done
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "--seconds takes a whole number" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "hang-check needs root: network namespaces and nftables" >&2; exit 2; }
[ -x "$client" ] || { echo "no client at $client (build it first: ENDO_BUILD_TARGET=endoscopy bash scripts/build.sh)" >&2; exit 2; }
client="$(cd "$(dirname "$client")" && pwd)/$(basename "$client")"
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL's server programs are not installed" >&2; exit 2; }

need=()
for pair in Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils import:imagemagick nft:nftables ip:iproute2 bc:bc; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || need+=("${pair#*:}")
done
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

if [ -z "$display" ]; then
  for n in $(seq 71 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display between :71 and :99" >&2; exit 1; }
fi
work="$(mktemp -d /tmp/hang-check.XXXXXX)"
# The server runs as postgres, in a folder of this one.
chmod 755 "$work"
out="${out:-$work}"
mkdir -p "$out"
tag="$$"
srv="endohs$tag" ws="endohw$tag"
server_ip=10.213.0.1 ws_ip=10.213.0.2
pgdir="$work/pg"
as_pg=(runuser -u postgres --)

cleanup() {
  local rc=$?
  set +e
  [ -n "${client_pid:-}" ] && kill "$client_pid" 2>/dev/null
  if [ -n "${postmaster:-}" ]; then kill -CONT "$postmaster" 2>/dev/null; fi
  for pid in ${stopped:-}; do kill -CONT "$pid" 2>/dev/null; done
  if [ -d "$pgdir/data" ]; then ip netns exec "$srv" "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate -w stop >/dev/null 2>&1; fi
  ip netns del "$ws" 2>/dev/null
  ip netns del "$srv" 2>/dev/null
  if ((keep)) && [ -n "${xvfb:-}" ]; then
    echo "Display :$display left running (kill $xvfb $wm to end it); files in $out"
  else
    for p in "${wm:-}" "${xvfb:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    [ "$out" = "$work" ] || rm -rf "$work"
  fi
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The network: the server's namespace and the workstation's, one cable.
ip netns add "$srv"
ip netns add "$ws"
ip link add "ehs$tag" netns "$srv" type veth peer name "ehw$tag" netns "$ws"
ip -n "$srv" addr add "$server_ip/30" dev "ehs$tag"
ip -n "$ws" addr add "$ws_ip/30" dev "ehw$tag"
for n in "$srv" "$ws"; do ip -n "$n" link set lo up; done
ip -n "$srv" link set "ehs$tag" up
ip -n "$ws" link set "ehw$tag" up

# The server, on its side of the cable.
mkdir -p "$pgdir"
chown postgres:postgres "$pgdir"
"${as_pg[@]}" "$pgbin/initdb" -N -D "$pgdir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
echo "host all all $ws_ip/32 trust" >>"$pgdir/data/pg_hba.conf"
ip netns exec "$srv" "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w \
  -o "-p 5432 -k $pgdir -c listen_addresses=$server_ip -c fsync=off" start >/dev/null
psql() { ip netns exec "$srv" "${as_pg[@]}" "$pgbin/psql" -X -q -A -t -h "$pgdir" -U postgres "$@"; }
psql -c "CREATE DATABASE hospital"
postmaster="$(head -n 1 "$pgdir/data/postmaster.pid")"

setsid Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  xprop -display ":$display" -root >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=":$display"
setsid openbox >"$work/wm.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

now() { date +%s.%N; }
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1; }
await_window() {  # title, seconds
  local until
  until=$(echo "$(now) + $2" | bc)
  while (($(echo "$(now) < $until" | bc))); do
    [ -n "$(window "$1")" ] && return 0
    sleep 0.02
  done
  return 1
}
shot() { import -window root "$out/$1.png" 2>/dev/null || true; }
# The client's sessions on the server.
sessions() { psql -d hospital -c "SELECT pid FROM pg_stat_activity WHERE datname = 'hospital' AND application_name LIKE 'ENDO-%'"; }

start_client() {  # name, extra arguments
  ip netns exec "$ws" env DISPLAY=":$display" HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    ENDO_PAINT_PROBE="$out/paints-$1.txt" setsid "$client" --database "postgresql://postgres@$server_ip:5432/hospital" "${@:2}" \
    >"$out/client-$1.log" 2>&1 &
  client_pid=$!
  await_window '^Log In$' 120 || { echo "no log-in window" >&2; shot "$1-no-login"; return 1; }
  xdotool windowactivate --sync "$(window '^Log In$')" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 20 S U P E R Tab d e m o Return
  await_window '^ENDOSCOPY - ' 120 || { echo "no main window" >&2; shot "$1-no-main"; return 1; }
  main="$(window '^ENDOSCOPY - ')"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  # The main window's polls under way before anything goes.
  sleep 3
}

# "List of Discharges", pressed again each second until its window shows;
# prints the seconds from `since` and the presses.
first_action() {  # since
  local presses=0 next=0 t
  while :; do
    t=$(now)
    if (($(echo "$t >= $next" | bc))); then
      xdotool key --clearmodifiers alt+l
      presses=$((presses + 1))
      next=$(echo "$t + 1" | bc)
    fi
    if [ -n "$(window '^Discharge Notice$')" ]; then
      echo "$(echo "$(now) - $1" | bc) $presses"
      xdotool key --clearmodifiers alt+c
      return 0
    fi
    (($(echo "$t - $1 > 60" | bc))) && { echo "never 0"; return 1; }
    sleep 0.02
  done
}

stop_client() {  # name
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 300); do
    kill -0 "$client_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$client_pid" 2>/dev/null; then
    shot "$1-not-closed"
    kill "$client_pid"
    echo "the client did not close: no probe" >&2
  fi
  client_pid=""
}

results=()
strike() {  # name, what, how, heal
  local name="$1"
  echo "== $2, $seconds s"
  start_client "$name" ${first:-}
  first=""
  local from
  from=$(now)
  eval "$3"
  sleep 2
  ((look)) && shot "$name-2s"
  sleep $((seconds > 20 ? 18 : seconds - 2))
  ((look)) && shot "$name-20s"
  sleep $((seconds > 20 ? seconds - 20 : 0))
  eval "$4"
  local back action
  back=$(now)
  action=$(first_action "$back") || true
  ((look)) && shot "$name-after"
  stop_client "$name"
  # The probe lists each gap of 100 ms or more with when it ended: those
  # that overlap the silence, from its start to the path's return, are its
  # own; the others came with log-in, the first action's window or the close.
  local gap=0 whole inside=() at ms ended
  whole=$(sed -n 's/^longest gap between paints: \([0-9]*\) ms.*/\1/p' "$out/paints-$name.txt" 2>/dev/null)
  while read -r ms at; do
    ended=$(date -d "$at" +%s.%N)
    if (($(echo "$ended > $from && $ended - $ms / 1000 < $back" | bc))); then
      inside+=("$ms")
      ((ms > gap)) && gap=$ms
    fi
  done < <(sed -n 's/^  \([0-9]*\) ms, ended \(.*\)$/\1 \2/p' "$out/paints-$name.txt" 2>/dev/null)
  ((${#inside[@]})) && gap="$gap (${#inside[@]} of 100 ms or more)" || gap="under 100"
  [ -n "$whole" ] || gap="?"
  results+=("$(printf '%-50s %-26s %-10s %s s (%s press(es))' "$2" "$gap ms" "${whole:-?} ms" "${action%% *}" "${action##* }")")
  echo "${results[-1]}"
}

# The first client makes the demo hospital.
first="--demo"
strike process "the server process of the session stopped" \
  'stopped="$(sessions)"; kill -STOP $stopped' \
  'kill -CONT $stopped; stopped=""'
strike cable "the cable pulled (nftables drops both ways)" \
  'ip netns exec "$ws" nft -f - <<<"table inet endocable { chain in { type filter hook input priority 0; ip saddr $server_ip drop; }; chain out { type filter hook output priority 0; ip daddr $server_ip drop; }; }"' \
  'ip netns exec "$ws" nft delete table inet endocable'
strike silent-host "a host that takes the connection, never answers" \
  'ended="$(sessions)"; kill -STOP "$postmaster"; kill -TERM $ended' \
  'kill -CONT "$postmaster"'

echo
printf '%-50s %-26s %-10s %s\n' "way the server stopped answering" "longest gap in the silence" "whole run" "first action after the path came back"
printf '%s\n' "${results[@]}"
echo "probe files, client logs and screenshots: $out"
