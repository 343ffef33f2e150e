#pragma once
// A benchmark's database of one backend with, beside the program's own
// connection, a session of its own on the same files or server for the
// statements run by hand (handsession.h). Made at first use, filled once,
// and released before the application object goes (a database connection
// must not outlive it).

#include "benchserver.h"
#include "handsession.h"
#include "platform/sql/connection.h"
#include "server/database.h"
#include "server/schema.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace bench {

struct HandBackend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
  std::unique_ptr<HandSession> byHand;
};

// SQLite in a temporary folder or the folder ENDO_BENCH_SQLITE names (the
// hand connection attaches the databases named), or PostgreSQL in the
// benchmark's own database on ENDO_BENCH_PG's server (see benchserver.h); a
// variant beside either when given.
inline HandBackend& handBackend(std::unique_ptr<HandBackend>& slot, bool pg, void (*fill)(sql::Connection&), const QString& name,
                                const QStringList& attach, const QString& variant = QString()) {
  if (slot) return *slot;
  slot = std::make_unique<HandBackend>();
  HandBackend& b = *slot;
  sql::ConnectionInfo info;
  if (pg) {
    info = ownServer(variant);
  } else if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_SQLITE")) {
    // A folder kept from an earlier run: filled once, reused.
    const QString folder = qEnvironmentVariable("ENDO_BENCH_SQLITE") + (variant.isEmpty() ? QString() : QLatin1Char('-') + variant);
    QDir().mkpath(folder);
    info = sql::ConnectionInfo::parse(folder);
  } else {
    b.dir = std::make_unique<QTemporaryDir>();
    info = sql::ConnectionInfo::parse(b.dir->path());
  }
  b.conn = server::openHospital(info, {.demoDataWhenNew = false});
  fill(*b.conn);
  if (pg) {
    // A libpq session of its own with the program's settings.
    b.byHand = std::make_unique<HandSession>(info);
    return b;
  }
  QSqlDatabase lite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  lite.setDatabaseName(QDir(info.folder).filePath(QStringLiteral("CLINICAL_AREA.db")));
  if (!lite.open()) qFatal("by hand: %s", qPrintable(lite.lastError().text()));
  if (!sql::addSqliteFunctions(name)) qFatal("by hand: the driver refuses the schema's functions");
  // The program's session settings on each file, so that a save by hand
  // pays for the same journal and cache as the program's.
  const auto tune = [&](const QString& db) {
    for (const char* setting : {"journal_mode = DELETE", "cache_size = -32768", "mmap_size = 268435456"}) {
      QSqlQuery q(lite);
      if (!q.exec(QStringLiteral("PRAGMA ") + db + QLatin1Char('.') + QString::fromLatin1(setting)))
        qFatal("pragma: %s", qPrintable(q.lastError().text()));
    }
  };
  tune(QStringLiteral("main"));
  for (const QString& db : attach) {
    QSqlQuery q(lite);
    // The names are the bench's own database names, never input.
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + db);
    q.addBindValue(QDir(info.folder).filePath(db + QStringLiteral(".db")));
    if (!q.exec()) qFatal("attach: %s", qPrintable(q.lastError().text()));
    tune(db);
  }
  b.byHand = std::make_unique<HandSession>(lite);
  return b;
}

// The embedded database's session triggers (copies of names kept current
// across its files) on the plain session too, so that a write by hand pays
// for what the program's writes pay for; the session must have attached
// every file they name. Nothing on the server, whose triggers are its own.
inline void addSessionTriggers(HandBackend& b) {
  if (b.byHand->server()) return;
  for (const QString& statement : server::sessionTriggers(*b.conn)) b.byHand->exec(b.conn->dialect().ddl(statement));
}

inline void releaseHandBackend(std::unique_ptr<HandBackend>& slot) {
  if (!slot) return;
  if (slot->byHand && !slot->byHand->server()) {
    const QString name = slot->byHand->lite().connectionName();
    slot->byHand->lite().close();
    slot->byHand.reset();
    QSqlDatabase::removeDatabase(name);
  }
  slot.reset();
}

// The program's own connection to each backend alone (statements by hand run
// on it too): made at first use in a temporary folder (or the folder
// ENDO_BENCH_SQLITE names) or in its own database at ENDO_BENCH_PG's server,
// and filled once. reset()
// lets them go before the application object does.
class FilledBackends {
public:
  explicit FilledBackends(void (*fill)(sql::Connection&)) : m_fill(fill) {}
  sql::Connection& get(bool pg) {
    std::unique_ptr<sql::Connection>& conn = pg ? m_server : m_lite;
    if (!conn) {
      if (pg) {
        conn = server::openHospital(ownServer(), {.demoDataWhenNew = false});
      } else if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_SQLITE")) {
        // A folder kept from an earlier run: filled once, reused.
        QDir().mkpath(qEnvironmentVariable("ENDO_BENCH_SQLITE"));
        conn = server::openHospital(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_SQLITE")), {.demoDataWhenNew = false});
      } else {
        m_dir = std::make_unique<QTemporaryDir>();
        conn = server::openHospital(sql::ConnectionInfo::parse(m_dir->path()), {.demoDataWhenNew = false});
      }
      m_fill(*conn);
    }
    return *conn;
  }
  void reset() {
    m_lite.reset();
    m_server.reset();
  }

private:
  void (*m_fill)(sql::Connection&);
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<sql::Connection> m_lite, m_server;
};

}  // namespace bench
