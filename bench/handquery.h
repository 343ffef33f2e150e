#pragma once
// Statements by hand for the benchmarks' hand-written sides (handsession.h):
// a statement prepared once on the backend's own session, values bound as
// given; run() reads every column of every row.

#include "handsession.h"

namespace bench {

// Transaction control by hand, as the program's dialect writes it.
template <class Backend>
void handTx(Backend& b, const QString& text) {
  b.byHand->exec(text);
}

}  // namespace bench
