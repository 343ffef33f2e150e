#pragma once
// Nothing asks the user inside a save. While a transaction is open, every
// row it holds stays locked for the other workstations for as long as the
// user takes to answer, and whatever the program runs meanwhile on the
// connection joins the transaction (its commit saves nothing; its rollback
// undoes it). So whatever asks the user (a message box, an input box, a
// dialog, a list) first asks here whether a transaction is open.
//
// Whoever holds a connection the program saves on makes a check over it for
// as long as it holds it (the program's state does, for its connection).

#include <functional>

namespace vb {

class OpenTransactionCheck {
public:
  explicit OpenTransactionCheck(std::function<bool()> open);
  ~OpenTransactionCheck();
  OpenTransactionCheck(const OpenTransactionCheck&) = delete;
  OpenTransactionCheck& operator=(const OpenTransactionCheck&) = delete;

  // Whether a check living on this thread answers that its connection has a
  // transaction open; false while none lives.
  static bool transactionOpen();

private:
  std::function<bool()> m_open;
};

}  // namespace vb
