#pragma once
// The package a request screen's package picker applied: it belongs to the
// screen that opened the picker, so another request screen opening, entering
// or posting meanwhile neither clears nor takes it. The screen starts each
// request, and ends each closing, with none.

#include <QString>

namespace requests {

struct PackageState {
  // The picker closed through Accept or Exit on this request: the posting
  // takes each line's stock location from its revenue code.
  bool applied = false;
  // The package as the picker last left it (emptied when an item was
  // changed); the posting stamps the bills and stock cards with it.
  QString packageId;
};

}  // namespace requests
