// A save's run, its transaction and its runs again (save.h), and the
// transaction held by hand (transaction.h).
#include "platform/sql/save.h"

#include "platform/sql/connection_internal.h"
#include "platform/sql/transaction.h"

#include <thread>

namespace sql {

namespace {

// How long a save given up to end a deadlock lets the other go first.
constexpr std::chrono::milliseconds kDeadlockYield{20};

const QString& rolledBackMessage() {
  static const QString m = QStringLiteral("The transaction was rolled back; nothing was saved.");
  return m;
}

// What a run on the server reads at its start, with BEGIN: its time and its
// transaction id.
const QString& startStatement(const Dialect& d) {
  static const QString start = QStringLiteral("SELECT ") + d.serverNowText() + QStringLiteral(" AS Tdate, pg_current_xact_id()::text AS Xid");
  return start;
}

enum class Settled { Committed, Aborted, Unknown };

// A run whose session went after its COMMIT was sent: the server may have
// stored it before the answer was lost, and only the server can tell. Asked
// on a new session (the statement opens it) by the transaction's id. A
// transaction still in progress belongs to a session the server has not yet
// found gone (a network dropped, not the server): it is ended, which can
// only roll it back unless its COMMIT is already being written, and asked
// again. No answer, or none in time, is no answer: never guessed.
//
// A server that is not the one the run began on (restarted after a crash, a
// standby promoted) may have given the run's id to a transaction of its
// own: the id of a run whose COMMIT it never wrote is handed out again after
// a crash, and one the old primary never sent is the promoted standby's to
// give. Its "committed" may be another's, then, and says nothing; its
// "aborted" or "in progress" still means the run is not stored: a run that
// was would hold its id there.
Settled settle(Connection& c, qint64 transactionId, int serverProcess, const QString& serverStarted) {
  if (transactionId <= 0) return Settled::Unknown;
  const QString id = QString::number(transactionId);
  // The id as the server shows it of a running session: its 32 low bits.
  const QString runningId = QString::number(transactionId & 0xffffffffLL);
  try {
    for (int ask = 1; ask <= 20; ++ask) {
      const std::optional<Record> r =
          c.first(QStringLiteral("SELECT CAST(pg_xact_status(CAST(? AS xid8)) AS text) AS Status"), {id});
      const QString status = r ? r->text(QStringLiteral("Status")) : QString();
      const bool sameServer = !serverStarted.isEmpty() && c.serverStarted() == serverStarted;
      if (status == QLatin1String("committed")) return sameServer ? Settled::Committed : Settled::Unknown;
      if (status == QLatin1String("aborted")) return Settled::Aborted;
      if (status != QLatin1String("in progress")) return Settled::Unknown;
      if (!sameServer) return Settled::Aborted;
      if (ask == 1 && serverProcess > 0)
        c.query(QStringLiteral("SELECT pg_terminate_backend(pid) AS Ended FROM pg_stat_activity"
                               " WHERE pid = ? AND CAST(backend_xid AS text) = ?"),
                {serverProcess, runningId});
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  } catch (const SqlError&) {
    // The server cannot be reached: it cannot be asked.
  }
  return Settled::Unknown;
}

bool endedBy(const std::exception_ptr& e, SqlError::Cause cause) {
  try {
    std::rethrow_exception(e);
  } catch (const SqlError& error) {
    return error.cause() == cause;
  } catch (...) {
    return false;
  }
}

}  // namespace

Save::~Save() {
  if (m_depth <= 0) return;
  try {
    abandon();
  } catch (...) {
  }
}

void Save::begin() {
  const bool server = m_c.backend() == Backend::PostgreSQL;
  // A wait for BEGIN (the embedded database's lock) is over when BEGIN
  // runs, but the work it waited for is still to come.
  m_c.m_opening = true;
  std::optional<Record> started;
  try {
    // On the server the run's start travels with BEGIN: a save costs the
    // round trips of its own statements and no more.
    if (server)
      started = m_c.beginReading(startStatement(m_c.dialect()));
    else
      m_c.execute(m_c.dialect().beginStatement());
  } catch (...) {
    m_c.m_opening = false;
    m_c.statementEnded();
    throw;
  }
  m_c.m_opening = false;
  m_opened = true;
  m_depth = 1;
  m_c.m_save = this;
  // A commit cut by the folder going leaves the journals it is rolled back
  // from in the folder, and may leave what it wrote in the database files.
  // BEGIN looks for such journals by their names: with the folder away (its
  // files still open under the session) it finds none, and the transaction
  // would read the cut commit's rows as stored and, the folder back before
  // its first write, write its own journal over theirs and so store them
  // for good. Its locks taken, no other workstation can add or remove a
  // journal: one still there was missed, or the files are no longer the
  // folder's. The session is then gone, and the save runs on a new one,
  // whose BEGIN finds the journals and rolls them back.
  if (m_c.backend() == Backend::SQLite && !m_c.filesSafeToWrite()) {
    m_c.m_sessionGone = true;
    throw m_c.lostSessionError(m_c.dialect().beginStatement());
  }
  if (server) {
    if (PGconn* handle = serverHandle(m_c.sessionName())) m_serverProcess = PQbackendPID(handle);
    m_serverStarted = m_c.serverStarted();
    if (started) {
      m_transactionId = started->text(QStringLiteral("Xid")).toLongLong();
      if (!m_c.m_clock) m_now = started->dateTime(QStringLiteral("Tdate"));
    }
  }
  if (!server || m_c.m_clock) m_now = m_c.readClock();
}

void Save::detach() {
  m_depth = 0;
  m_held.clear();
  if (m_c.m_save == this) m_c.m_save = nullptr;
}

void Save::commit() {
  if (m_depth <= 0) throw SqlError(QStringLiteral("No transaction is open."));
  const Connection::StatementEnd end(m_c);
  if (m_rolledBack) {
    if (--m_depth == 0) detach();
    throw SqlError(rolledBackMessage());
  }
  if (m_c.m_sessionGone) {
    // The transaction ended with its session: nothing of it may be reported
    // saved, whatever the work made of the statement that found it gone.
    const SqlError gone = m_c.lostSessionError(QString());
    abandon();
    throw gone;
  }
  if (m_lost != Lost::No) {
    // Whatever the work made of the statement the server gave up, nothing
    // of it may be reported saved: the server's transaction is void.
    rollback();
    throw SqlError(kBusyMessage);
  }
  if (m_depth > 1) {
    --m_depth;
    return;
  }
  // Whether the commit lands or fails, the server holds nothing after it.
  // COMMIT runs inside the transaction: one the server gives up (a check
  // put off until then, waiting) loses the transaction, never runs alone.
  try {
    m_c.execute(QStringLiteral("COMMIT"));
  } catch (...) {
    detach();
    try {
      if (m_c.m_sessionGone)
        m_c.dropSession();
      else
        m_c.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    throw;
  }
  detach();
}

void Save::rollback() {
  if (m_depth <= 0) return;
  --m_depth;
  // Destroyed in the reverse order: the save leaves the connection before
  // its statement's end is told, so the end of its work is told with it.
  const Connection::StatementEnd end(m_c);
  struct Leaves {
    Save& s;
    ~Leaves() {
      if (s.m_depth == 0) s.detach();
    }
  } leaves{*this};
  if (m_rolledBack) return;
  m_held.clear();
  // Marked even when ROLLBACK fails: the transaction is over either way.
  struct Marks {
    bool& rolledBack;
    ~Marks() { rolledBack = true; }
  } marks{m_rolledBack};
  // A session that went took its transaction with it; the next statement
  // opens a new one.
  if (m_c.m_sessionGone)
    m_c.dropSession();
  else
    m_c.execute(QStringLiteral("ROLLBACK"));
}

void Save::abandon() {
  if (m_depth <= 0) return;
  m_depth = 1;
  rollback();
}

int Connection::transactionDepth() const { return m_save ? m_save->depth() : 0; }

bool Connection::holds(const QString& key) const { return m_save && m_save->holds(key); }

void Connection::rememberHeld(const QString& key) {
  if (m_save) m_save->rememberHeld(key);
}

void Connection::refuseInRolledBackSave(const QString& text) const {
  // A nested save that failed rolled the transaction back: a statement of
  // the save around it would land outside any transaction, alone.
  if (m_save && m_save->rolledBack()) throw SqlError(rolledBackMessage(), text);
}

Transaction::Transaction(Connection& c) : m_save(c.openSave()) {
  if (m_save) {
    m_save->join();
    return;
  }
  m_own.reset(new Save(c));
  m_own->begin();
  m_save = m_own.get();
}

Transaction::~Transaction() {
  if (m_done) return;
  try {
    m_save->rollback();
  } catch (...) {
  }
}

void Transaction::commit() {
  m_done = true;
  m_save->commit();
}

namespace detail {

void runSave(Connection& c, SaveWork work, void* state) {
  if (Save* open = c.openSave()) {
    // Part of the save around it, which runs again when it must.
    open->join();
    try {
      work(*open, state);
    } catch (...) {
      try {
        open->rollback();
      } catch (...) {
        // The connection failed too: the transaction is over all the same.
      }
      throw;
    }
    open->commit();
    return;
  }
  // However the save ends, its wait and its work are over then.
  struct Ending {
    Connection& c;
    ~Ending() {
      c.m_runningAgain = false;
      c.waitingEnded();
      c.statementEnded();
    }
  } ending{c};
  // The runs lost for another reason than a wait past the limit: a wait
  // goes on for as long as the other workstation holds, or until the user
  // ends it; a save that meets deadlocks or conflicts each time gives up.
  int otherLosses = 0;
  // A session lost before COMMIT took the transaction with it, nothing
  // stored: the save runs again, once, on the new session. Lost again, the
  // server is not back, and the user is told so.
  bool sessionRunAgain = false;
  for (;;) {
    Lost why = Lost::No;
    {
      Save s(c);
      try {
        s.begin();
        work(s, state);
        s.commit();
        return;
      } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (endedBy(failure, SqlError::Cause::CommitInDoubt)) {
          const qint64 id = s.transactionId();
          const int process = s.m_serverProcess;
          const QString started = s.m_serverStarted;
          s.detach();
          switch (settle(c, id, process, started)) {
            case Settled::Committed: return;
            case Settled::Aborted:
              if (++otherLosses < kMostSaveRuns) continue;
              // The server said it stored none of the runs.
              throw SqlError(unreachableMessage(c.backend(), true), QStringLiteral("COMMIT"), SqlError::Cause::Unreachable);
            case Settled::Unknown: std::rethrow_exception(failure);
          }
        }
        if (!sessionRunAgain && s.m_opened && endedBy(failure, SqlError::Cause::Unreachable)) {
          sessionRunAgain = true;
          try {
            s.abandon();
          } catch (...) {
          }
          continue;
        }
        why = s.lost();
        // Nothing told in between when it runs again: the wait goes on into
        // the next run.
        c.m_runningAgain = why != Lost::No;
        try {
          s.abandon();
        } catch (...) {
          // The connection itself failed: nothing of the save stands.
          if (why != Lost::No) throw;
        }
        if (why == Lost::No) throw;
        if (why != Lost::Waited && ++otherLosses >= kMostSaveRuns) throw SqlError(kBusyMessage);
      }
    }
    // Rolled back, nothing is open on the connection: the workstation may
    // be told, and draw itself, before the next run waits; and the user may
    // end the wait.
    if ((why == Lost::Waited || why == Lost::Deadlock) && !c.m_waitTold) c.tellWaiting();
    if (why == Lost::Waited && !c.keepWaiting()) throw SqlError(kCancelledMessage);
    // The other side of a deadlock was woken when this one was given up;
    // started at once, the run again could take the same rows before it
    // and meet it again. It yields a moment first.
    if (why == Lost::Deadlock) std::this_thread::sleep_for(kDeadlockYield * otherLosses);
  }
}

}  // namespace detail

}  // namespace sql
