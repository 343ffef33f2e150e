#!/usr/bin/env bash
# A PostgreSQL primary and its hot standby (streaming replication) on two
# loopback ports, to fail over by hand or from a test:
#
#   pg-failover.sh start DIR PRIMARY_PORT STANDBY_PORT [--sync]
#       A new primary in DIR/primary, a standby copied from it with
#       pg_basebackup -R in DIR/standby, both started; returns once the standby
#       streams. --sync: synchronous replication (synchronous_standby_names),
#       so that a commit is acknowledged only once the standby holds it.
#   pg-failover.sh failover DIR [immediate|fast]
#       Stops the primary (immediate: as a crash; fast: a clean shutdown) and
#       promotes the standby, returning once it takes writes.
#   pg-failover.sh stop-standby DIR / start-standby DIR
#       Stops the standby (fast), or starts it again, returning once it
#       streams again; under --sync the primary holds every commit meanwhile.
#   pg-failover.sh stop DIR
#       Stops both servers and removes DIR.
#
# Clients name both servers and let libpq find the one that takes writes:
#   postgresql://postgres@127.0.0.1:PRIMARY_PORT,127.0.0.1:STANDBY_PORT/postgres?target_session_attrs=read-write
# Exits 3 when PostgreSQL's server programs are not installed. The servers
# trust every local connection and skip fsync: a rig for trying, not a set-up.
set -euo pipefail

pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
for program in initdb pg_ctl pg_basebackup psql; do
  [ -x "$pgbin/$program" ] || { echo "PostgreSQL server programs not found" >&2; exit 3; }
done
as_pg=()
# The server refuses to run as root.
[ "$(id -u)" -eq 0 ] && as_pg=(runuser -u postgres --)

usage() { sed -n '2,21p' "$0" >&2; exit 2; }
[ $# -ge 2 ] || usage
command="$1"
dir="$2"

server_options() {
  echo "-p $1 -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=40"
}

sql() {
  "${as_pg[@]}" "$pgbin/psql" -X -q -t -A -h 127.0.0.1 -p "$1" -U postgres -d postgres -c "$2"
}

# Waits up to ten seconds for a query on the primary to answer t.
await() {
  for _ in $(seq 100); do
    [ "$(sql "$1" "$2" 2>/dev/null || true)" = "t" ] && return 0
    sleep 0.1
  done
  echo "pg-failover: gave up waiting for: $2" >&2
  return 1
}

case "$command" in
start)
  [ $# -ge 4 ] || usage
  primary_port="$3"
  standby_port="$4"
  sync="${5:-}"
  mkdir -p "$dir"
  [ ${#as_pg[@]} -gt 0 ] && chown postgres:postgres "$dir"
  echo "$primary_port $standby_port" >"$dir/ports"
  "${as_pg[@]}" "$pgbin/initdb" -N -D "$dir/primary" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/primary" -l "$dir/primary.log" -w -o "$(server_options "$primary_port")" start >/dev/null
  "${as_pg[@]}" "$pgbin/pg_basebackup" -h 127.0.0.1 -p "$primary_port" -U postgres -D "$dir/standby" -R -X stream -c fast
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -l "$dir/standby.log" -w -o "$(server_options "$standby_port")" start >/dev/null
  if [ "$sync" = "--sync" ]; then
    # Set after the copy, which would otherwise carry it to the standby: once
    # promoted, it would wait for a standby of its own that never comes.
    sql "$primary_port" "ALTER SYSTEM SET synchronous_standby_names = '*'" >/dev/null
    sql "$primary_port" "SELECT pg_reload_conf()" >/dev/null
    await "$primary_port" "SELECT EXISTS (SELECT 1 FROM pg_stat_replication WHERE sync_state = 'sync')"
  else
    await "$primary_port" "SELECT EXISTS (SELECT 1 FROM pg_stat_replication WHERE state = 'streaming')"
  fi
  ;;
failover)
  mode="${3:-immediate}"
  read -r _ standby_port <"$dir/ports"
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/primary" -m "$mode" -w stop >/dev/null
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -w promote >/dev/null
  await "$standby_port" "SELECT NOT pg_is_in_recovery()"
  ;;
stop-standby)
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -m fast -w stop >/dev/null
  ;;
start-standby)
  read -r primary_port standby_port <"$dir/ports"
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -l "$dir/standby.log" -w -o "$(server_options "$standby_port")" start >/dev/null
  await "$primary_port" "SELECT EXISTS (SELECT 1 FROM pg_stat_replication WHERE state = 'streaming')"
  ;;
stop)
  for server in primary standby; do
    [ -d "$dir/$server" ] && { "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/$server" -m immediate -w stop >/dev/null 2>&1 || true; }
  done
  rm -rf "$dir"
  ;;
*) usage ;;
esac
