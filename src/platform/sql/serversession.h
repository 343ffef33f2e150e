#pragma once
// A session on the PostgreSQL server, opened through Qt's driver on exactly
// the connection string's settings and the program's defaults.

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

// Opens `db`, a QPSQL database, on sessionSettings(info); false with the
// driver's error in db.lastError(), as QSqlDatabase::open. Every value
// reaches libpq as written: spaces, quotes, backslashes, semicolons and
// letters outside ASCII included. Throws SqlError for a string libpq could
// not read (ConnectionInfo::invalid()), and for a semicolon in a setting
// that neither Qt's driver nor libpq's environment can carry (sslpassword,
// the keepalive and time limits, which never hold one).
bool openServerSession(QSqlDatabase& db, const ConnectionInfo& info);

// Whether the server wants a password that nothing gave it (neither the
// string, PGPASSWORD nor the password file): libpq's own answer
// (PQconnectionNeedsPassword) to a connection tried afresh.
bool serverWantsPassword(const ConnectionInfo& info);

// A session of libpq's own on the same settings (sessionSettings), for work
// beside the program's session; the caller ends it with PQfinish. Null only
// when libpq could not make one at all: PQstatus tells whether it opened.
PGconn* connectServer(const ConnectionInfo& info);

}  // namespace sql
