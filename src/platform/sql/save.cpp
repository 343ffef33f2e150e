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

// What a run reads at its start, after BEGIN, in one statement: on the
// server its time and its transaction id; on the embedded database its
// time. BEGIN cannot travel with it: Qt's driver reads the first answer of
// several statements sent at once and drops the errors of the others.
QString startStatement(const Dialect& d) {
  if (d.backend() == Backend::SQLite) return d.serverNowStatement();
  static const QString start = QStringLiteral("SELECT ") + d.serverNowText() + QStringLiteral(" AS Tdate, pg_current_xact_id()::text AS Xid");
  return start;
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
  // A wait for BEGIN (the embedded database's lock) is over when BEGIN
  // runs, but the work it waited for is still to come.
  m_c.m_opening = true;
  try {
    m_c.execute(m_c.dialect().beginStatement());
  } catch (...) {
    m_c.m_opening = false;
    m_c.statementEnded();
    throw;
  }
  m_c.m_opening = false;
  m_depth = 1;
  m_c.m_save = this;
  const bool server = m_c.backend() == Backend::PostgreSQL;
  if (server) {
    const std::optional<Record> r = m_c.first(startStatement(m_c.dialect()));
    if (r) {
      m_transactionId = r->text(QStringLiteral("Xid")).toLongLong();
      if (!m_c.m_clock) m_now = r->dateTime(QStringLiteral("Tdate"));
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
