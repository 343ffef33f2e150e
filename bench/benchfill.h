#pragma once
// Filling a benchmark database fast: many rows per INSERT, values bound.

#include "benchserver.h"
#include "batchinsert.h"
#include "platform/sql/connection.h"
#include "server/database.h"

#include <QTemporaryDir>
#include <memory>

#include <functional>

namespace bench {

// The benchmark's database of one backend, opened and filled on first use and
// kept for the run: SQLite in a temporary folder (or the folder
// ENDO_BENCH_SQLITE names, kept and reused), PostgreSQL at ENDO_BENCH_PG.
struct Backend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
};
inline Backend& backendOf(bool pg) {
  static Backend lite, server;
  return pg ? server : lite;
}

inline sql::Connection& database(bool pg, void (*fill)(sql::Connection&)) {
  Backend& b = backendOf(pg);
  if (!b.conn) {
    QString where = qEnvironmentVariable("ENDO_BENCH_SQLITE");
    if (!pg && where.isEmpty()) {
      b.dir = std::make_unique<QTemporaryDir>();
      where = b.dir->path();
    }
    b.conn = server::openHospital(pg ? ownServer() : sql::ConnectionInfo::parse(where), {.demoDataWhenNew = false});
    fill(*b.conn);
  }
  return *b.conn;
}

// Closes both, before the application object goes (a database connection
// must not outlive it).
inline void closeDatabases() {
  for (bool pg : {false, true}) {
    backendOf(pg).conn.reset();
    backendOf(pg).dir.reset();
  }
}

}  // namespace bench
