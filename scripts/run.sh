#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client. Without --database
# it uses the embedded database in the user's data folder, created with a demo
# hospital on first start.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${ENDO_BUILD_DIR:-$root/build}/src/app/endoscopy" "$@"
