#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client. Without --database
# (and without ENDO_DATABASE) it uses the embedded database in the user's data
# folder, created with a demo hospital on first start; any other new database
# starts empty unless --demo is given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
ENDO_BUILD_TARGET=endoscopy "$root/scripts/build.sh"
demo=(--demo)
for a in "$@"; do
  case "$a" in --database|--database=*) demo=() ;; esac
done
[ -n "${ENDO_DATABASE:-}" ] && demo=()
exec "${ENDO_BUILD_DIR:-$root/build}/src/app/endoscopy" "${demo[@]}" "$@"
