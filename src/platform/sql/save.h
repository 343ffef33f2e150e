#pragma once
// A save: what one action of the user stores, as one transaction that lands
// whole or not at all. runSave owns its BEGIN, COMMIT and ROLLBACK, and runs
// it again from its start when the transaction is lost for another
// workstation's sake (Connection::lost(): a wait for a lock past half a
// second, a deadlock the server chose it to end, the embedded database being
// recovered from another workstation's crash). The run again reads afresh
// what the save decides on (the stay, the prices, the counters), takes its
// numbers afresh and decides again, refusing in its own words what it would
// now refuse; on the server it waits for locks without a limit. A save lost
// kMostSaveRuns times is given up: SqlError(kBusyMessage), nothing stored.
//
// So, inside `work`: nothing asks the user and no screen changes; what the
// save hands out is its return value, made afresh by each run. A throw from
// `work` rolls back and goes on to the caller (unless the transaction was
// lost: the save then runs again whatever was thrown, since what the work
// concluded from a lost statement is void).
//
// Inside an open transaction (another save's work, a procedure a save
// calls) runSave is part of that save: `work` runs once, and a lost
// transaction runs the outer save again.
//
// The workstation is told of the wait (WaitNotice): waiting() once the lost
// run has been rolled back and before the next starts, nothing being open on
// the connection then; waitOver() when the last run has ended; workOver()
// when the save has.

#include "platform/sql/connection.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace sql {

inline constexpr int kMostSaveRuns = 5;

template <typename Work>
std::invoke_result_t<Work&> runSave(Connection& c, Work&& work) {
  using Result = std::invoke_result_t<Work&>;
  using W = std::remove_reference_t<Work>;
  W& w = work;
  if constexpr (std::is_void_v<Result>) {
    detail::runSave(c, [](void* p) { (*static_cast<W*>(p))(); }, const_cast<std::remove_const_t<W>*>(&w));
  } else {
    struct State {
      W& work;
      std::optional<Result> result;
    } state{w, std::nullopt};
    detail::runSave(
        c, [](void* s) {
          auto& st = *static_cast<State*>(s);
          st.result.emplace(st.work());
        },
        &state);
    return std::move(*state.result);
  }
}

}  // namespace sql
