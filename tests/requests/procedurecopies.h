#pragma once
// The server's procedures in a test's own registry, each registered as the
// kind the server registers it (one that writes is handed the run that calls
// it, one that reads the connection): a test that records a call, or steps in
// before it, leaves it called as the program calls it.

#include "platform/sql/connection.h"
#include "platform/sql/procedures.h"
#include "platform/sql/save.h"
#include "server/registry.h"

#include <functional>
#include <stdexcept>

namespace proceduretest {

// Told of a call before it runs, with the connection it runs on; answers
// whether the server's procedure runs (false: the call answers no rows).
using BeforeCall = std::function<bool(sql::Connection&, const sql::Params&)>;

inline void addServerProcedure(sql::ProcedureRegistry& to, const QString& name, BeforeCall before = {}) {
  const sql::ProcedureRegistry& server = server::procedures();
  if (const sql::WritingProcedure* writes = server.findWriting(name)) {
    to.addWriting(name, [real = *writes, before](sql::Save& s, const sql::Params& a) {
      return !before || before(s.connection(), a) ? real(s, a) : sql::Rows{};
    });
  } else if (const sql::Procedure* reads = server.find(name)) {
    to.add(name, [real = *reads, before](sql::Connection& c, const sql::Params& a) {
      return !before || before(c, a) ? real(c, a) : sql::Rows{};
    });
  } else {
    throw std::logic_error("unknown procedure " + name.toStdString());
  }
}

}  // namespace proceduretest
