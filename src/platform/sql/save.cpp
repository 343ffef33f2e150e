// A save's run, its transaction and its runs again (save.h), its mark and
// the settling of a run in doubt, and the transaction held by hand
// (transaction.h).
#include "platform/sql/save.h"

#include "platform/sql/connection_internal.h"
#include "platform/sql/transaction.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <thread>

namespace sql {

namespace {

// How long a save given up to end a deadlock lets the other go first.
constexpr std::chrono::milliseconds kDeadlockYield{20};
const QString& rolledBackMessage() {
  static const QString m = QStringLiteral("The transaction was rolled back; nothing was saved.");
  return m;
}

// A save's mark: 128 random bits of the workstation's, which no other save
// of any workstation will write.
QString newMark() {
  quint64 bits[2];
  QRandomGenerator::system()->fillRange(bits);
  return QString::number(bits[0], 16).rightJustified(16, QLatin1Char('0')) + QString::number(bits[1], 16).rightJustified(16, QLatin1Char('0'));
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

// Where a run in doubt stands is read from its mark, once its transaction
// is over on the server: no session of the server may still be running it
// (found by its process and its transaction's start, which no later
// transaction shares). One still running belongs to a session the server
// has not yet found gone (a network cut, not a crash): it is ended, which
// can only roll it back unless its COMMIT is already being written, and
// asked again. After a crash, a restart or a failover the session is gone
// and the mark says all: a commit the server lost took the mark with it.
// Nothing here can be handed out twice by the server (a transaction id can).
// Asked on a session of a primary (a standby may not yet hold the mark);
// where the server hides another user's sessions, or cannot be asked in
// time, the answer is unknown: never guessed.
Connection::Doubt::Stands Connection::settle(const Doubt& d, bool patient) {
  using Stands = Doubt::Stands;
  if (d.mark.isEmpty() || d.serverProcess <= 0 || d.began.isEmpty()) return Stands::Unknown;
  const auto until = std::chrono::steady_clock::now() + m_settleBound;
  bool ended = false;
  for (;;) {
    try {
      const std::optional<Record> open = first(
          QStringLiteral("SELECT pg_is_in_recovery() AS Standby,"
                         " COUNT(*) FILTER (WHERE xact_start = CAST(? AS timestamptz)) AS Running,"
                         " COUNT(*) FILTER (WHERE query = '<insufficient privilege>') AS Hidden"
                         " FROM pg_stat_activity WHERE pid = ?"),
          {d.began, d.serverProcess});
      if (!open || open->flag(QStringLiteral("Standby")) || open->integer(QStringLiteral("Hidden")) > 0) return Stands::Unknown;
      if (open->integer(QStringLiteral("Running")) == 0) {
        // Over: its commit, if it landed, is seen by this statement.
        const std::optional<Record> marked =
            first(QStringLiteral("SELECT COUNT(*) AS Marked FROM CLINICAL_AREA..tbSaveMark WHERE MarkKey = ?"), {d.mark});
        if (!marked) return Stands::Unknown;
        return marked->integer(QStringLiteral("Marked")) > 0 ? Stands::Stored : Stands::NotStored;
      }
      if (!ended) {
        query(QStringLiteral("SELECT pg_terminate_backend(pid) AS Ended FROM pg_stat_activity"
                             " WHERE pid = ? AND xact_start = CAST(? AS timestamptz)"),
              {d.serverProcess, d.began});
        ended = true;
      }
    } catch (const SqlError& e) {
      // A server that refuses the question itself cannot tell; one that is
      // not back yet (recovering from a crash, restarting) may in a moment.
      if (!e.unreachable()) return Stands::Unknown;
    }
    if (!patient || std::chrono::steady_clock::now() >= until) return Stands::Unknown;
    pause(std::chrono::milliseconds(100));
  }
}

void Connection::settleDoubts() {
  // Called unasked, by the window's polls: the window never waits for it.
  const Polling polling(*this);
  for (Doubt& d : m_doubts)
    if (d.stands == Doubt::Stands::Unknown && ready()) d.stands = settle(d, false);
}

bool Connection::inDoubt(const SameSave& same) const {
  if (same.what.isEmpty()) return false;
  for (const Doubt& d : m_doubts)
    if (d.same == same.what && d.stands != Doubt::Stands::NotStored) return true;
  return false;
}

QString Connection::doubtStatus() const {
  if (m_doubts.empty()) return QString();
  const Doubt& d = m_doubts.back();
  const QString at = d.at.isValid() ? d.at.toString(QStringLiteral("HH:mm")) : QStringLiteral("earlier");
  switch (d.stands) {
    // The program asks by itself once the server is back (the window's
    // polls); the screen's own button does the rest.
    case Doubt::Stands::Unknown:
      return QStringLiteral("A save of %1 whose answer was lost is not yet settled: the program asks the server as soon as it is back.")
          .arg(at);
    case Doubt::Stands::Stored:
      return QStringLiteral("The save of %1 whose answer was lost was stored: press the same button on its screen again to go on.").arg(at);
    case Doubt::Stands::NotStored:
      return QStringLiteral("The save of %1 whose answer was lost was not stored: press the same button on its screen again to save it.")
          .arg(at);
  }
  return QString();
}

void Connection::pause(std::chrono::milliseconds moment) {
  WaitListener* l = listener();
  const QCoreApplication* app = QCoreApplication::instance();
  if (!l || !app || QThread::currentThread() != app->thread()) {
    std::this_thread::sleep_for(moment);
    return;
  }
  const auto until = std::chrono::steady_clock::now() + moment;
  for (auto left = moment; left.count() > 0;
       left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()))
    l->silent(SilentWait{Silence::Commit, std::chrono::milliseconds(0), -1, std::min(left, std::chrono::milliseconds(40))});
  l->silenceOver();
}

const QDateTime& Save::now() const {
  if (!m_timeRead) {
    m_now = m_c.readClock();
    m_timeRead = true;
  }
  return m_now;
}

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
    if (server) {
      if (m_c.m_marks) m_mark = newMark();
      started = m_c.beginOnServer(m_mark);
    } else {
      m_c.execute(m_c.dialect().beginStatement());
    }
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
  if (server && started) {
    m_serverProcess = int(started->integer(QStringLiteral("Pid")));
    m_began = started->text(QStringLiteral("Began"));
    if (!m_c.m_clock) {
      m_now = started->dateTime(QStringLiteral("Tdate"));
      m_timeRead = true;
    }
  }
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

Rows Save::query(const QString& statement, const Params& params) {
  return m_c.query(statement, params);
}

std::optional<Record> Save::first(const QString& statement, const Params& params) {
  return m_c.first(statement, params);
}

int Save::exec(const QString& statement, const Params& params) {
  return m_c.execute(statement, params);
}

Rows Save::call(const QString& procedure, const Params& args) {
  const Connection::Found p = m_c.procedure(procedure);
  if (p.writes) return (*p.writes)(*this, args);
  if (p.reads) return (*p.reads)(m_c, args);
  // None by that name: refused in the connection's words.
  return m_c.call(procedure, args);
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

void runSave(Connection& c, SaveWork work, void* state, const SaveRoad& road) {
  using Doubt = Connection::Doubt;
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
  // A save in doubt is settled before any other save runs: its own road's
  // next save is told how it ended, another road's goes on.
  for (auto it = c.m_doubts.begin(); it != c.m_doubts.end();) {
    if (it->stands == Doubt::Stands::Unknown) it->stands = c.settle(*it);
    const bool sameRoad = it->code == road.code && (*it->code == *road.code);
    switch (it->stands) {
      case Doubt::Stands::Unknown: throw SqlError(kStillInDoubtMessage, QStringLiteral("COMMIT"), SqlError::Cause::CommitInDoubt);
      case Doubt::Stands::NotStored:
        // Nothing of it was stored: its own road saves it afresh.
        if (sameRoad) it = c.m_doubts.erase(it);
        else ++it;
        continue;
      case Doubt::Stands::Stored: {
        if (!sameRoad) {
          ++it;
          continue;
        }
        const Doubt stored = *it;
        c.m_doubts.erase(it);
        if (!road.same.isEmpty() && stored.same == road.same && (stored.result || !road.restore)) {
          if (road.restore) road.restore(state, stored.result);
          return;
        }
        throw SqlError(kStoredAfterAllMessage, QStringLiteral("COMMIT"));
      }
    }
  }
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
    c.m_lostToSilence = false;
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
          Doubt d{s.m_mark, s.m_serverProcess, s.m_began, road.code, road.same, road.keep ? road.keep(state) : nullptr,
                  s.m_timeRead ? s.m_now : QDateTime::currentDateTime(), Doubt::Stands::Unknown};
          s.detach();
          // Without a mark nothing can tell: as it stands.
          if (d.mark.isEmpty()) std::rethrow_exception(failure);
          // A COMMIT that went unanswered to the bound, or until the user
          // ended the wait, left a server that cannot be asked now: asking
          // would keep the user waiting as long again. The doubt is kept
          // for the next save, or the program's own settling.
          d.stands = c.m_lostToSilence ? Doubt::Stands::Unknown : c.settle(d);
          switch (d.stands) {
            case Doubt::Stands::Stored: return;
            case Doubt::Stands::NotStored:
              if (++otherLosses < kMostSaveRuns) continue;
              // The server said it stored none of the runs.
              throw SqlError(unreachableMessage(c.backend(), true), QStringLiteral("COMMIT"), SqlError::Cause::Unreachable);
            case Doubt::Stands::Unknown:
              // Kept with the program until the server can tell.
              c.m_doubts.push_back(std::move(d));
              std::rethrow_exception(failure);
          }
        }
        // Not after a round trip given up unanswered: the user has waited
        // the whole bound already, and a run again would wait as long (or
        // for its own first run's locks, on a server process that hangs).
        if (!sessionRunAgain && s.m_opened && endedBy(failure, SqlError::Cause::Unreachable) && !c.m_lostToSilence) {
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
    if (why == Lost::Waited && !c.keepWaiting()) throw SqlError(kCancelledMessage, QString(), SqlError::Cause::Cancelled);
    // The other side of a deadlock was woken when this one was given up;
    // started at once, the run again could take the same rows before it
    // and meet it again. It yields a moment first.
    if (why == Lost::Deadlock) std::this_thread::sleep_for(kDeadlockYield * otherLosses);
  }
}

}  // namespace detail

}  // namespace sql
