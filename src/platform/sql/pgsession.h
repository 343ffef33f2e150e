#pragma once
// The program's session on the PostgreSQL server, spoken through libpq alone
// and never waited for with the window stopped.
//
// A round trip is sent and its answer read on libpq's asynchronous
// interface: the connection's thread waits a few tens of milliseconds on the
// socket, then hands the wait to the connection's listener slice by slice
// (waitlistener.h), so the window paints and answers while the server is
// slow, and the user may end a wait that goes on. An answer that does not
// come within kSilenceGivenUpAfter (or the connection's bound) is given up: the session is closed there
// and then (a cancel request goes to the server beside it), and the caller
// is told the server cannot be reached.
//
// Statements that read or change rows are prepared at the protocol level
// the first time they run on a session, and kept (prepare and first run in
// one round trip); behind a pooler, whose server sessions change from one
// transaction to the next, nothing is kept: every statement goes unnamed,
// and what the program needs of the session is given per transaction (a
// save's settings), or is what the pooler keeps per workstation (its name,
// the form dates come back in; see pgopen.cpp).

#include "platform/sql/pgopen.h"
#include "platform/sql/record.h"
#include "platform/sql/waitlistener.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <list>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace sql {

struct PgResultFree {
  void operator()(PGresult* r) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// What ended a round trip without an answer.
class PgRoundTripLost {
public:
  enum class Why {
    Gone,       // the session broke (the server ended it, the network dropped it)
    GivenUp,    // nothing came back within kSilenceGivenUpAfter
    Cancelled,  // the user ended the wait
  };
  explicit PgRoundTripLost(Why why) : why(why) {}
  Why why;
};

// What an unanswered round trip waits for, asked again at each slice of
// its wait (never of a round trip answered within its first few tens of
// milliseconds): a COMMIT the server holds for its synchronous standby is
// told as such once the connection has seen it so (connection_waits.cpp).
class SilenceWatch {
public:
  virtual Silence what(Silence sent, std::chrono::milliseconds silent) = 0;

protected:
  ~SilenceWatch() = default;
};

// One statement of a round trip: its text in the server's form, its values
// as the connection binds them (bindable()), and whether it is kept prepared.
struct PgStatement {
  QString text;
  Params params;
  bool keep = false;
};

class PgSession {
public:
  // Takes an open session (pgopen.h).
  explicit PgSession(PgOpened opened);
  ~PgSession();
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  // Runs the statements in one round trip and answers each one's result, in
  // order: a statement after one that failed is not run, and answers
  // PGRES_PIPELINE_ABORTED. Throws PgRoundTripLost. `listener` (may be
  // null) is handed the wait once it has lasted a few tens of
  // milliseconds, on the thread that made the program's window only; what
  // it is told the wait is for is `what`, or what `watch` (may be null)
  // makes of it slice by slice.
  std::vector<PgResult> run(const std::vector<PgStatement>& statements, Silence what, WaitListener* listener,
                            SilenceWatch* watch = nullptr);
  // A statement whose rows are read one at a time, as the server sends them
  // (a long answer read once into a shape of the caller's): the session runs
  // nothing else until the end is read or the reading is let go.
  // startRows() answers the statement's first row (PGRES_SINGLE_TUPLE), or
  // its end (a PGRES_TUPLES_OK or PGRES_COMMAND_OK of no row) or its failure;
  // nextRow() the next, the end after the last row. endRows() reads what is
  // left and dropped, and must follow an end or a failure too. Each throws
  // PgRoundTripLost.
  PgResult startRows(const PgStatement& statement, WaitListener* listener);
  PgResult nextRow(WaitListener* listener);
  void endRows(WaitListener* listener);
  // Schema text as it stands, several statements at once; no values.
  PgResult runScript(const QString& text, WaitListener* listener);

  // Whether the session still stands, as far as this end knows.
  bool good() const;
  // Closes the session at once, asking the server beside it to stop what it
  // runs for it: for a round trip given up or ended by the user.
  void abandon();

  // The server's process of this session, as the server tells it
  // (pg_backend_pid()); behind a pooler, the one of the last transaction
  // begun (setServerProcess), else 0.
  int serverProcess() const { return m_serverProcess; }
  void setServerProcess(int pid) { m_serverProcess = pid; }
  // Whether a pooler stands between the program and the server.
  bool pooled() const { return m_pooled; }
  // The host the session is on, as the connection string named it.
  QString host() const;
  // The session's name on the server when it opened (application_name).
  QString applicationName() const;
  // What libpq was handed for the session (PQconninfo), but its passwords.
  std::vector<std::pair<QString, QString>> options() const;
  // How long a round trip may go unanswered before it is given up.
  void setSilenceBound(std::chrono::milliseconds bound) { m_silenceBound = bound; }
  // Whether a round trip is on its way: nothing else may start one.
  bool busy() const { return m_busy; }

  // The text of the first error among results, and its SQLSTATE.
  static QString errorCode(const PGresult* r);
  static QString errorText(const PGresult* r);

private:
  // Sends what is queued and waits until an answer can be read without
  // blocking; throws PgRoundTripLost.
  void flushAndWait(Silence what, WaitListener* listener);
  void waitForAnswer(Silence what, WaitListener* listener, SilenceWatch* watch = nullptr);
  // The name of a kept statement, preparing it now (queued) when new.
  QByteArray preparedName(const QString& text, bool& prepare);
  void sendOne(const PgStatement& s);
  void lose(PgRoundTripLost::Why why);

  PGconn* m_conn = nullptr;
  bool m_pooled = false;
  int m_serverProcess = 0;
  bool m_busy = false;
  std::chrono::milliseconds m_silenceBound = kSilenceGivenUpAfter;
  // The statements prepared on the session, most recently used first.
  struct Kept {
    QString text;
    QByteArray name;
  };
  std::list<Kept> m_kept;
  QHash<QString, std::list<Kept>::iterator> m_keptByText;
  int m_nextName = 0;
  // Names of statements let go, deallocated with the next round trip.
  std::vector<QByteArray> m_letGo;
  // The statements of the round trip being sent that must be prepared first.
  std::vector<QByteArray> m_preparing;
};

}  // namespace sql
