#!/usr/bin/env bash
# Installs what is missing, builds, and runs every suite twice: on SQLite, then
# on a throwaway PostgreSQL server started on a loopback port and stopped after.
# Exits non-zero when anything fails.
#
# ENDO_SANITIZE=1 builds into build-asan/ with the address and undefined-behaviour
# sanitizers instead (no benchmarks) and fails a suite on any finding, a leak of
# ours included; what Qt and the database drivers keep until exit is listed in
# scripts/lsan.supp.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [ -n "${ENDO_SANITIZE:-}" ]; then
  build="${ENDO_BUILD_DIR:-$root/build-asan}"
  ENDO_BUILD_DIR="$build" ENDO_OPT_FLAGS="${ENDO_OPT_FLAGS:--O1 -g}" "$root/scripts/build.sh" -DENDO_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -O1 -g" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
else
  build="${ENDO_BUILD_DIR:-$root/build}"
  # The benchmarks are built too, so they keep compiling; they are run by hand.
  "$root/scripts/build.sh" -DENDO_BUILD_BENCH=ON
fi

pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }
pgdir="$(mktemp -d /tmp/endo-pg.XXXXXX)"
port="${ENDO_TEST_PG_PORT:-$((20000 + RANDOM % 20000))}"
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  # The server refuses to run as root.
  chown postgres:postgres "$pgdir"
  as_pg=(runuser -u postgres --)
fi
stop_pg() {
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
trap stop_pg EXIT
"${as_pg[@]}" "$pgbin/initdb" -D "$pgdir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
# One role must give a password (the tests of the password prompt); every
# other is trusted.
hba="$pgdir/data/pg_hba.conf"
{ echo "host all endo_password_test 127.0.0.1/32 scram-sha-256"; cat "$hba"; } >"$hba.new"
mv "$hba.new" "$hba"
# The tests that stop and restart a server of their own copy these files
# instead of running initdb again (tests/support/privateserver.h).
"${as_pg[@]}" cp -a "$pgdir/data" "$pgdir/pristine"
export ENDO_TEST_PG_PRISTINE="$pgdir/pristine"
# TLS for the tests that ask for it (sslmode=verify-full against this
# certificate); the suites' own sessions go without (sslmode=disable below).
# Valid for a month: the suites also run on a clock set days ahead (faketime).
tls=()
if command -v openssl >/dev/null; then
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 -keyout "$pgdir/server.key" -out "$pgdir/server.crt" 2>/dev/null
  chmod 600 "$pgdir/server.key"
  tls=(-c ssl=on -c "ssl_cert_file=$pgdir/server.crt" -c "ssl_key_file=$pgdir/server.key")
  export ENDO_TEST_PG_ROOTCERT="$pgdir/server.crt"
fi
[ ${#as_pg[@]} -gt 0 ] && chown -R postgres:postgres "$pgdir"
"${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w \
  -o "-p $port -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 ${tls[*]}" \
  start >/dev/null

status=0
echo "== Suites on SQLite"
(cd "$build" && ENDO_TEST_BACKEND=sqlite ctest --output-on-failure -j"$(nproc)") || status=1
echo "== Suites on PostgreSQL (port $port)"
# Twice as many suites as cores: a PostgreSQL test spends much of its time
# waiting on the server and on new connections.
(cd "$build" && ENDO_TEST_BACKEND=postgresql ENDO_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres?sslmode=disable" \
  ctest --output-on-failure -j"$(( $(nproc) * 2 ))") || status=1
exit $status
