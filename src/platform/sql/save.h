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
// A save whose COMMIT's answer is lost on the server (a network cut, a
// server that crashed or failed over under it) is settled by the mark it
// wrote in its own transaction, in the round trip that began it: a random
// key of the workstation's (Save::mark()). Once the session it ran on is
// gone from the server, the mark is there, and the save was stored whole,
// or it is not, and nothing of it was: it runs again. Where the server
// cannot be asked yet, the save ends in doubt (SqlError::Cause::
// CommitInDoubt) and the connection keeps it: the next save settles it
// first. So does a save whose COMMIT went unanswered to the connection's
// bound, or until the user ended the wait (waitlistener.h): the server that
// did not answer is not asked again at once, which would keep the user
// waiting as long again. (A save whose statement before its COMMIT went so
// is told nothing was saved, and is not run again.) The same save again
// (its road, and what SameSave says of it) is then told saved with what the
// stored run handed out, or run, as the mark says; never stored twice. A save of another road goes on, the doubt kept
// for its own; a save of the same road that is not the same save (another
// patient, other lines) is refused while the doubt's mark says it was
// stored, so that the user looks first. The program may settle it by
// itself meanwhile (Connection::settleDoubts).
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

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <memory>
#include <typeinfo>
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
  // The run's one time, from the server's clock (or the connection's test
  // clock, Connection::setClock), to the second: on the server read at its
  // start, with its BEGIN; on the embedded database read at the first ask.
  const QDateTime& now() const;
  // The run's statements, in its transaction: refused as the connection's
  // are (Connection::query). A procedure that writes
  // (ProcedureRegistry::addWriting) is called only so, and is handed this
  // run; one that reads is handed the connection.
  Rows query(const QString& statement, const Params& params = {});
  std::optional<Record> first(const QString& statement, const Params& params = {});
  int exec(const QString& statement, const Params& params = {});
  Rows call(const QString& procedure, const Params& args = {});

  // The key of the mark the run wrote on the server in its transaction, at
  // its start: what tells afterwards whether a commit whose answer was lost
  // landed. Empty on the embedded database, whose commits are never in
  // doubt, and where the schema has no marks yet.
  const QString& mark() const { return m_mark; }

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
  friend void detail::runSave(Connection& c, detail::SaveWork work, void* state, const detail::SaveRoad& road);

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
  mutable QDateTime m_now;
  mutable bool m_timeRead = false;
  QString m_mark;
  int m_serverProcess = 0;  // the server's process that ran the transaction
  QString m_began;          // when its transaction began, as the server shows it (pg_stat_activity.xact_start)
  bool m_opened = false;    // its BEGIN ran: a session lost after it took the work along
};

// What makes two saves of one road (the same code) the same save, for a
// save whose first run ended in doubt: the stay and the lines it stores,
// say (made by SameSaveOf, samesave.h). Two saves of a road without it are
// never taken for the same.
struct SameSave {
  QByteArray what;
};

namespace detail {

template <typename Work>
auto runSaveOf(Connection& c, SameSave same, Work&& work) {
  static_assert(std::is_invocable_v<Work&, Save&>, "a save's work takes its run: [&](sql::Save& s) { ... }");
  using Result = std::invoke_result_t<Work&, Save&>;
  using W = std::remove_reference_t<Work>;
  W& w = work;
  if constexpr (std::is_void_v<Result>) {
    const detail::SaveRoad road{&typeid(W), std::move(same.what), nullptr, nullptr};
    detail::runSave(
        c, [](Save& s, void* p) { (*static_cast<W*>(p))(s); }, const_cast<std::remove_const_t<W>*>(&w), road);
  } else {
    struct State {
      W& work;
      std::optional<Result> result;
    } state{w, std::nullopt};
    detail::SaveRoad road{&typeid(W), std::move(same.what), nullptr, nullptr};
    if constexpr (std::is_copy_constructible_v<Result>) {
      // What a run in doubt handed out, kept to be handed out again once its
      // mark says it was stored.
      road.keep = [](void* p) -> std::shared_ptr<void> {
        auto& st = *static_cast<State*>(p);
        return st.result ? std::make_shared<Result>(*st.result) : nullptr;
      };
      road.restore = [](void* p, const std::shared_ptr<void>& kept) {
        static_cast<State*>(p)->result.emplace(*static_cast<const Result*>(kept.get()));
      };
    }
    detail::runSave(
        c,
        [](Save& s, void* p) {
          auto& st = *static_cast<State*>(p);
          // Each run's own result: a lost run's goes with it.
          st.result.reset();
          st.result.emplace(st.work(s));
        },
        &state, road);
    return std::move(*state.result);
  }
}

}  // namespace detail

template <typename Work>
auto runSave(Connection& c, SameSave same, Work&& work) {
  using Result = std::invoke_result_t<Work&, Save&>;
  // The same save again is handed what the stored run handed out: a copy.
  static_assert(std::is_void_v<Result> || std::is_copy_constructible_v<Result>,
                "a save told the same as one in doubt hands out a copy of what that one handed out");
  return detail::runSaveOf(c, std::move(same), std::forward<Work>(work));
}

template <typename Work>
auto runSave(Connection& c, Work&& work) {
  return detail::runSaveOf(c, SameSave{}, std::forward<Work>(work));
}

}  // namespace sql
