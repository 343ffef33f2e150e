#pragma once
// What every benchmark program reads of its environment before it starts.

#include <QtGlobal>
#include <vector>

namespace bench {

// Without TZ, the C library reads the zone file again at every local-time
// conversion, and that would be timed with every date read.
inline void zoneFromSystem() {
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

// The backends to run on, false for SQLite and true for PostgreSQL: SQLite
// always, PostgreSQL too when ENDO_BENCH_PG names a server.
inline std::vector<bool> backendsFromEnvironment() {
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  return backends;
}

}  // namespace bench
