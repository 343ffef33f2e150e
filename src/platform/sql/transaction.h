#pragma once
// A transaction held open by hand, rolled back unless committed: for tools
// and tests that play another workstation holding its rows while something
// else happens (a closing at another desk, a writer that never lets go), or
// load rows in bulk. It is never run again: a statement the server gives up
// fails the transaction (Connection::lost()). A save of the program goes
// through sql::runSave (save.h), which runs it again.

#include "platform/sql/connection.h"

namespace sql {

class Transaction {
public:
  explicit Transaction(Connection& c) : m_c(c) { m_c.beginTransaction(); }
  ~Transaction() {
    if (!m_done) {
      try {
        m_c.rollbackTransaction();
      } catch (...) {
      }
    }
  }
  void commit() {
    m_done = true;
    m_c.commitTransaction();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  Connection& m_c;
  bool m_done = false;
};

}  // namespace sql
