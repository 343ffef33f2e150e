#!/usr/bin/env bash
# Configures and builds into build/ (or $ENDO_BUILD_DIR). ENDO_BUILD_TYPE picks
# the build type (RelWithDebInfo); ENDO_OPT_FLAGS, when set, replaces that
# type's optimisation and debug flags (CI builds without debug information).
# ENDO_BUILD_TARGET, when set, builds only that target and what it needs (the
# run command builds the client alone, not the test programs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ENDO_BUILD_DIR:-$root/build}"
type="${ENDO_BUILD_TYPE:-RelWithDebInfo}"
extra=()
if [ -n "${ENDO_OPT_FLAGS:-}" ]; then
  extra+=("-DCMAKE_CXX_FLAGS_${type^^}=${ENDO_OPT_FLAGS}")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${extra[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" ${ENDO_BUILD_TARGET:+--target "$ENDO_BUILD_TARGET"}
