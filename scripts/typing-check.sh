#!/usr/bin/env bash
# Types requests into the client at machine speed on a virtual display with a
# window manager, and checks that the database stored what was typed.
#
#   bash scripts/typing-check.sh [CLIENT] [--delay MS] [--runs N] [--busy] [--keep]
#                                [--trace] [--look] [--display N] [--out DIR] [--timeout S]
#                                [--clock "YYYY-MM-DD HH:MM:SS"]
#
# CLIENT is the built client (default build/src/app/endoscopy); nothing is
# built here. Each run starts it on a fresh demo hospital in a folder of its
# own, under a clock that starts at --clock (default a Wednesday at 10:00)
# and runs on, so what the hour decides (a laboratory exam is STAT by default
# after 17:00 and on Saturdays) is the same at whatever hour the check runs;
# the stored values expected follow that clock. Keep it clear of 17:00 and of
# midnight by the few minutes a run takes. --busy keeps every core busy during
# the runs; --keep leaves the display
# (and every run's key log and screenshots) for inspection; --trace sends a
# line at a time with a screenshot after each, to see the key flow; --look
# keeps a screenshot of each request as typed, taken before its save key.
# Not part of the test command: it needs a display server; a run takes about
# ten seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

client="$root/build/src/app/endoscopy"
delay=5 runs=1 busy=0 keep=0 trace=0 look=0 display="" out="" timeout=20 clock="2026-12-16 10:00:00"
while (($#)); do
  case "$1" in
    --delay) delay="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    --busy) busy=1 ;;
    --keep) keep=1 ;;
    --trace) trace=1 ;;
    --look) look=1 ;;
    --display) display="${2#:}"; shift ;;
    --out) out="$2"; shift ;;
    --timeout) timeout="$2"; shift ;;
    --clock) clock="$2"; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) client="$1" ;;
  esac
  shift
done
[[ "$delay" =~ ^[0-9]+$ && "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--delay and --runs take whole numbers" >&2; exit 2; }
[[ "$clock" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || { echo "--clock takes \"YYYY-MM-DD HH:MM:SS\"" >&2; exit 2; }
[ -x "$client" ] || { echo "no client at $client (build it first: ENDO_BUILD_TARGET=endoscopy bash scripts/build.sh)" >&2; exit 2; }
client="$(cd "$(dirname "$client")" && pwd)/$(basename "$client")"

# What the display needs, installed only when missing.
need=()
# faketime runs the client on the clock of --clock.
for pair in Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils import:imagemagick python3:python3 faketime:faketime; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || need+=("${pair#*:}")
done
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
command -v faketime >/dev/null 2>&1 || {
  echo "faketime is missing (Debian package faketime): the client must run on a fixed clock" >&2
  exit 2
}

# A free display: the first number without a server's lock or socket.
if [ -z "$display" ]; then
  for n in $(seq 71 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display between :71 and :99" >&2; exit 1; }
fi
work="$(mktemp -d /tmp/typing-check.XXXXXX)"
out="${out:-$work/runs}"
mkdir -p "$out"

cleanup() {
  local rc=$?
  set +e
  if [ -n "${driver:-}" ]; then kill "$driver" 2>/dev/null; wait "$driver" 2>/dev/null; fi
  for p in "${busy_pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
  if ((keep)) && [ -n "${xvfb:-}" ]; then
    echo "Display :$display left running (kill $xvfb $wm to end it); runs in $out"
  else
    for p in "${wm:-}" "${xvfb:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
    wait 2>/dev/null || true
  fi
  # Folders of runs that differed are kept for their screenshots.
  if ! ((keep)) && [ -z "$(ls -A "$out" 2>/dev/null)" ]; then rm -rf "$work"; fi
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

setsid Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  xdpyinfo -display ":$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start on :$display" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$display"
# Openbox now and then fails to open a display that has just come up; without
# a window manager no window is activated as a person's click activates it,
# and keys go astray. It is started again until it manages the display.
wm=""
for _ in 1 2 3; do
  setsid openbox >>"$work/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start on :$display" >&2; cat "$work/wm.log" >&2; exit 1; }

load=quiet
busy_pids=()
if ((busy)); then
  load=busy
  for _ in $(seq "$(nproc)"); do
    yes >/dev/null &
    busy_pids+=($!)
  done
fi

echo "Typing at $delay ms a key on :$display ($load), $runs run(s), the clock from $clock; client $client"
args=(--client "$client" --delay "$delay" --runs "$runs" --out "$out" --timeout "$timeout" --load "$load" --clock "$clock")
((keep)) && args+=(--keep)
((trace)) && args+=(--trace)
((look)) && args+=(--look)
# In the background, so that a signal to this script ends the runs at once.
python3 "$root/scripts/typing-check.py" "${args[@]}" &
driver=$!
wait "$driver"
