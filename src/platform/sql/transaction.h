#pragma once
// A transaction held open by hand, rolled back unless committed: for tools
// and tests that play another workstation holding its rows while something
// else happens (a closing at another desk, a writer that never lets go), or
// load rows in bulk. It is a Save (save.h) that is never run again: a
// statement the server gives up fails the transaction (Save::lost()). Inside
// an open save it is part of that save, as a nested runSave is. A save of
// the program goes through sql::runSave, which runs it again.

#include "platform/sql/save.h"

#include <memory>

namespace sql {

class Transaction {
public:
  explicit Transaction(Connection& c);
  ~Transaction();
  // Throws SqlError, with nothing stored, as Save's commit does.
  void commit();
  // The transaction's save: its time, its id.
  Save& save() const { return *m_save; }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  std::unique_ptr<Save> m_own;  // the save it opened; none when it joined one
  Save* m_save;
  bool m_done = false;
};

}  // namespace sql
