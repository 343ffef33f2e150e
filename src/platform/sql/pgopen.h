#pragma once
// Opening a session on the PostgreSQL server: libpq's own connection string,
// its hosts tried in turn, each within its time, and what the server or the
// network said of a host that would not take the session, in the program's
// words.
//
// libpq goes on to the next host of a string only for some refusals: a host
// that answers "too many clients", "no such database" (a standby that has
// not yet replayed its creation), "starting up" or "no entry for this host"
// would stop the log-in there while the next host stands ready. So each host
// is tried alone, in the string's order, and every such refusal passes on to
// the next, as a refused connection does. A wrong password, or a server that
// wants one nobody gave, stops there: the next host would be told the same.
//
// Opening blocks the thread it runs on, up to each host's time; the program
// runs it on a thread of its own (pgopener.h).

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <atomic>

typedef struct pg_conn PGconn;

namespace sql {

// Why no session could be opened.
struct PgOpenFailure {
  enum class Kind {
    None,
    Unreachable,    // no host answered in time, or refused the connection
    TooMany,        // 53300: the server has no room for another session
    NoDatabase,     // 3D000
    Starting,       // 57P03: starting up, shutting down, or in recovery
    Refused,        // 28000: no entry lets this user in from here
    Password,       // 28P01: the password was refused
    NeedsPassword,  // the server wants a password nothing gave
    Tls,            // the secure connection could not be made
    ReadOnly,       // the host takes no writes where the string asked for it
    Other,
  };
  Kind kind = Kind::None;
  QString code;    // the server's SQLSTATE, when it gave one
  QString detail;  // libpq's words, for the log only: never shown
};

struct PgOpened {
  PGconn* conn = nullptr;  // open and ready; the taker owns it
  bool pooled = false;     // a pooler stands between (pgsession.h)
  int serverProcess = 0;   // pg_backend_pid() of a session that is the server's own
  PgOpenFailure failure;   // when conn is null
};

// The words the user reads for a failure to open, naming the servers the
// string names where it helps.
QString openFailureMessage(const PgOpenFailure& failure, const QString& servers);

// Opens a session on `info` with the program's settings (serversession.h),
// named `applicationName` when it is not empty, and sets it up. `stop`
// turning true ends the attempt at its next moment.
PgOpened openPgSession(const ConnectionInfo& info, const QString& applicationName, const std::atomic<bool>& stop);

}  // namespace sql
