#pragma once
// The benchmark's own database on the PostgreSQL server ENDO_BENCH_PG names.
// Every benchmark fills the tables it measures with rows of its own making,
// numbers and keys included, so two benchmarks on one database collide (one
// dies on the other's keys, another reads and times rows it never wrote).
// Each therefore runs on a database of its own beside the one named: that
// name, "_" and the benchmark's program name ("bench_chart" gives
// "bench_bench_chart"), made when missing and kept, filled, for its next run.

#include "platform/sql/connectioninfo.h"
#include "platform/sql/pgopen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <libpq-fe.h>
#include <memory>

namespace bench {

// The database named as the one `info` names, "_" and `suffix`, made on that
// server when missing.
inline sql::ConnectionInfo serverVariant(sql::ConnectionInfo info, const QString& suffix) {
  const QString name = info.database() + QLatin1Char('_') + suffix;
  {
    // On libpq, as the program speaks to the server.
    const std::atomic<bool> stop{false};
    const sql::PgOpened opened = sql::openPgSession(info, QStringLiteral("bench-admin"), stop);
    if (!opened.conn) qFatal("bench database: %s", qPrintable(opened.failure.detail));
    const std::unique_ptr<PGconn, void (*)(PGconn*)> admin(opened.conn, PQfinish);
    const QByteArray named = name.toUtf8();
    const char* values[] = {named.constData()};
    const std::unique_ptr<PGresult, void (*)(PGresult*)> found(
        PQexecParams(admin.get(), "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values, nullptr, nullptr, 0), PQclear);
    if (PQresultStatus(found.get()) != PGRES_TUPLES_OK) qFatal("bench database: %s", PQerrorMessage(admin.get()));
    if (PQntuples(found.get()) == 0) {
      // The name is the named database's, the program's own name and fixed
      // words, never input.
      const QByteArray create = "CREATE DATABASE \"" + named + '"';
      const std::unique_ptr<PGresult, void (*)(PGresult*)> made(PQexec(admin.get(), create.constData()), PQclear);
      if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) qFatal("bench database: %s", PQerrorMessage(admin.get()));
    }
  }
  info.setDatabase(name);
  return info;
}

// The running benchmark's own database (see above); `variant`, when given,
// names a second one of the same benchmark ("_hospital" after its name).
inline sql::ConnectionInfo ownServer(const QString& variant = QString()) {
  if (!QCoreApplication::instance()) qFatal("bench database: the application object names the benchmark and must come first");
  // The program's file name: an application name set for the program's own
  // settings (the start-up benchmark's) would name another benchmark's too.
  const QString own =
      QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + (variant.isEmpty() ? QString() : QLatin1Char('_') + variant);
  return serverVariant(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_PG")), own);
}

// The same database as connection text, password kept, for a child process.
inline QString ownServerText(const QString& variant = QString()) {
  const sql::ConnectionInfo info = ownServer(variant);
  QUrl url(qEnvironmentVariable("ENDO_BENCH_PG").trimmed());
  url.setPath(QLatin1Char('/') + info.database());
  return url.toString();
}

}  // namespace bench
