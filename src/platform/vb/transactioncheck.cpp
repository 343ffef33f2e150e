#include "platform/vb/transactioncheck.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vb {

namespace {

// Per thread: a question is asked on the thread of the screen that asks it,
// and a connection another thread works on is not its business.
std::vector<const OpenTransactionCheck*>& living() {
  thread_local std::vector<const OpenTransactionCheck*> checks;
  return checks;
}

}  // namespace

OpenTransactionCheck::OpenTransactionCheck(std::function<bool()> open) : m_open(std::move(open)) { living().push_back(this); }

OpenTransactionCheck::~OpenTransactionCheck() { std::erase(living(), this); }

bool OpenTransactionCheck::transactionOpen() {
  return std::any_of(living().begin(), living().end(), [](const OpenTransactionCheck* c) { return c->m_open && c->m_open(); });
}

}  // namespace vb
