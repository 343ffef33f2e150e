#!/usr/bin/env bash
# Four workstations at their everyday saves (out- and in-patient postings,
# ward requests, clinical sends) on PostgreSQL while their server is
# restarted under them, cleanly and as after a crash, then through a
# connection pooler (pgbouncer, per transaction and per connection) while
# the server behind it is restarted, and then while a primary with a
# synchronous standby is failed over: the suites' trial, run for as long as
# asked.
#
#   fault-trial.sh [RESTARTS] [FAILOVERS] [LOAD_MS] [POOLED_RESTARTS]
#       RESTARTS   restarts of the server (default 40; the suite makes 4)
#       FAILOVERS  failovers, each on a new primary and standby (default 3)
#       LOAD_MS    how long the desks save before and after each failover
#                  (default 5000; the suite's 1000)
#       POOLED_RESTARTS  restarts behind the pooler, in each of its modes
#                  (default 20; the suite makes 2); 0 leaves the pooler
#                  out. Needs pgbouncer (scripts/setup.sh installs it).
#
# Prints, per trial, the saves told saved, not saved and in doubt of each
# kind, and each desk's first save after each return of the server; exits
# non-zero when a desk was told anything the server does not hold, was shown
# words not the program's own, or took a second or longer to save again.
# It builds nothing: it runs the built test program ($ENDO_BUILD_DIR, else
# build/, tests/test_ordering) on servers of its own (under /tmp, on free
# loopback ports; the server programs of /usr/lib/postgresql), which it
# stops when done. The server's and the driver's own notes go to the file
# it names at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ENDO_BUILD_DIR:-$root/build}"
program="$build/tests/test_ordering"
[ -x "$program" ] || { echo "fault-trial: $program is not built (scripts/build.sh)" >&2; exit 2; }
restarts="${1:-40}"
failovers="${2:-3}"
load_ms="${3:-5000}"
pooled="${4:-20}"
notes="$(mktemp /tmp/endo-fault-trial.XXXXXX.log)"

# Alone on the machine, each desk's first save after a return within a second.
export ENDO_TEST_BACKEND=postgresql QT_QPA_PLATFORM=offscreen ENDO_TRIAL_FIRST_SAVE_MS=1000
status=0
run() {
  # The tallies are the test's own lines; GoogleTest's verdict follows them.
  (cd "$build" && "$program" --gtest_brief=1 "$@" 2>>"$notes") || status=1
}
echo "== $restarts restarts, alternately -m fast and -m immediate"
ENDO_TRIAL_RESTARTS="$restarts" run --gtest_filter='ProgramSavesUnderFaults.*ServerRestarts*'
if [ "$pooled" -gt 0 ]; then
  echo "== $pooled restarts behind a pooler, in each of its modes"
  ENDO_TRIAL_POOLED_RESTARTS="$pooled" run --gtest_filter='ProgramSavesUnderFaults.*Pooler*'
fi
for n in $(seq "$failovers"); do
  echo "== failover $n of $failovers, ${load_ms} ms of saves before and after"
  ENDO_TRIAL_FAILOVER_LOAD_MS="$load_ms" run --gtest_filter='ProgramSavesUnderFaults.*Failover*'
done
echo "== the server's and the driver's notes: $notes"
[ $status -eq 0 ] && echo "every desk was told what the server holds" || echo "FAILED" >&2
exit $status
