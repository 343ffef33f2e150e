#pragma once
// A save: what one action of the user stores, as one transaction that lands
// whole or not at all, in the shape of a transactor:
//
//   const auto numbers = sql::runSave(c, [&](sql::Save& s) { ... s.now() ... });
//
// Each run of the save makes one Save, which owns the run's BEGIN, its lock
// limit, its COMMIT or ROLLBACK, its one time and (on the server) its
// transaction id. runSave runs the work again from its start, with a new
// Save, when the transaction is lost for another workstation's sake (a wait
// for a lock past half a second, a deadlock the server chose it to end, the
// embedded database being recovered from another workstation's crash). The
// run again reads afresh what the save decides on (the stay, the prices, the
// counters), takes its numbers and its time afresh and decides again,
// refusing in its own words what it would now refuse. A run again waits
// for a lock as the first run does, half a second at most, and is rolled
// back and run again each time, for as long as the other workstation holds
// or until the user ends the wait (WaitNotice::goOn: SqlError(
// kCancelledMessage), nothing stored): between two runs nothing is open on
// the connection, and the workstation reads the user's answer there. A
// save lost kMostSaveRuns times otherwise (deadlocks, conflicts, the
// embedded database's recovery) is given up: SqlError(kBusyMessage),
// nothing stored.
//
// So, inside `work`: nothing asks the user and no screen changes; what the
// save hands out is its return value, made afresh by each run (never a
// variable of the caller's assigned from inside); every row it writes
// carries s.now(), handed to the procedures as an argument, and the server's
// clock is not read again (Connection::serverNow() checks). A throw from
// `work` rolls back and goes on to the caller (unless the transaction was
// lost: the save then runs again whatever was thrown, since what the work
// concluded from a lost statement is void).
//
// Inside an open save (another save's work, a procedure a save calls, a
// transaction held by hand) runSave is part of it: `work` is handed the same
// Save (the same time, the same transaction id) and runs once, and a lost
// transaction runs the outer save again. A nested save that fails rolls the
// whole transaction back, with no savepoint: the outer save's commit then
// fails, and any statement the outer work runs after it is refused
// (SqlError, nothing runs), so nothing lands outside the transaction.
//
// The workstation is told of the wait (WaitNotice): waiting() once the lost
// run has been rolled back and before the next starts, nothing being open on
// the connection then; waitOver() when the last run has ended; workOver()
// when the save has.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QSet>
#include <optional>
#include <type_traits>
#include <utility>

namespace sql {

inline constexpr int kMostSaveRuns = 5;

class Transaction;

// One run of a save, open on its connection from its BEGIN to its end.
class Save {
public:
  ~Save();
  Save(const Save&) = delete;
  Save& operator=(const Save&) = delete;

  Connection& connection() const { return m_c; }
  // The run's one time, read at its start from the server's clock (or the
  // connection's test clock, Connection::setClock), to the second.
  const QDateTime& now() const { return m_now; }
  // The server's id of the run's transaction (pg_current_xact_id()), read
  // at its start: what tells afterwards whether a commit whose answer was
  // lost landed (pg_xact_status()). 0 on the embedded database.
  qint64 transactionId() const { return m_transactionId; }

  // Rows the transaction holds, by a key the holder chooses (Connection::
  // holds); forgotten when it ends or is rolled back.
  bool holds(const QString& key) const { return m_held.contains(key); }
  void rememberHeld(const QString& key) {
    if (!m_rolledBack) m_held.insert(key);
  }
  // Why the transaction was lost, if it was (see Lost).
  Lost lost() const { return m_lost; }
  // Whether a nested save or transaction has rolled it back: nothing more
  // runs in it, and its commit fails.
  bool rolledBack() const { return m_rolledBack; }
  // The saves and hand-held transactions open in it, itself included.
  int depth() const { return m_depth; }

private:
  friend class Connection;
  friend class Transaction;
  friend void detail::runSave(Connection& c, detail::SaveWork work, void* state);

  explicit Save(Connection& c) : m_c(c) {}
  // Opens the transaction on the connection and reads its time and id.
  void begin();
  // A nested save or hand-held transaction joins this one.
  void join() { ++m_depth; }
  // Ends one level: the outermost commits. Throws SqlError, with nothing
  // stored, when the transaction was rolled back at an inner level or lost.
  void commit();
  // Ends one level: the first rolls the whole transaction back.
  void rollback();
  // Ends every level, rolled back.
  void abandon();
  // Leaves the connection: nothing is open on it any more.
  void detach();

  Connection& m_c;
  int m_depth = 0;
  bool m_rolledBack = false;
  Lost m_lost = Lost::No;
  QSet<QString> m_held;
  QDateTime m_now;
  qint64 m_transactionId = 0;
  int m_serverProcess = 0;  // the server's process of the run's session
  QString m_serverStarted;  // when the server of the run's session started (Connection::serverStarted)
  bool m_opened = false;    // its BEGIN ran: a session lost after it took the work along
};

template <typename Work>
auto runSave(Connection& c, Work&& work) {
  static_assert(std::is_invocable_v<Work&, Save&>, "a save's work takes its run: [&](sql::Save& s) { ... }");
  using Result = std::invoke_result_t<Work&, Save&>;
  using W = std::remove_reference_t<Work>;
  W& w = work;
  if constexpr (std::is_void_v<Result>) {
    detail::runSave(
        c, [](Save& s, void* p) { (*static_cast<W*>(p))(s); }, const_cast<std::remove_const_t<W>*>(&w));
  } else {
    struct State {
      W& work;
      std::optional<Result> result;
    } state{w, std::nullopt};
    detail::runSave(
        c,
        [](Save& s, void* p) {
          auto& st = *static_cast<State*>(p);
          // Each run's own result: a lost run's goes with it.
          st.result.reset();
          st.result.emplace(st.work(s));
        },
        &state);
    return std::move(*state.result);
  }
}

}  // namespace sql
