#pragma once
// The settings a session on the PostgreSQL server opens with: the connection
// string's, and the program's defaults where neither it nor libpq's own
// defaults say otherwise.

#include "platform/sql/connectioninfo.h"

#include <QSqlDatabase>
#include <libpq-fe.h>

namespace sql {

// What the program gives a session where neither the connection string nor
// libpq's own defaults (its PG* environment variables, the service that
// PGSERVICE names) say otherwise; a string that names a service of its own
// is left to it, but for the name.
//
// A workstation whose network cable is pulled, or whose server's machine is
// switched off, is told nothing: left to the operating system, a session
// would wait two hours before hearing that its server is gone, and the
// clerk's screen with it. Keepalive probes after 5 seconds of quiet, every
// 2 seconds, 3 unanswered: a server gone quiet is found in about 11
// seconds; and data sent that the server has not acknowledged within 12
// seconds ends the session (what probes cannot see while a statement is
// being sent). A live server answers the probes from its kernel, so a long
// statement or a wait for another workstation's lock is never cut short.
// A server that does not answer a connection in 5 seconds is passed over
// for the next host (libpq's limit is per host). The session is named for
// the program and the workstation ("ENDO-WS3"), as other sessions and the
// administrator see it in pg_stat_activity.
std::vector<ConnectionInfo::Setting> sessionSettings(const ConnectionInfo& info);

// The name a session goes by when nothing names it: "ENDO-" and this
// machine's host name, in capitals.
QString workstationName();

// For tools beside the program (the benchmarks' statements by hand, the
// tests' fixtures), never the program itself, which speaks libpq alone
// (pgsession.h): opens `db`, a database of Qt's QPSQL driver, on
// sessionSettings(info); false with the driver's error in db.lastError(),
// as QSqlDatabase::open. Throws SqlError for a string libpq could not read,
// and for a semicolon in a setting Qt's driver cannot carry.
bool openServerSession(QSqlDatabase& db, const ConnectionInfo& info);

}  // namespace sql
