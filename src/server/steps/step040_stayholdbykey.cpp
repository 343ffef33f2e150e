// The triggers of step 39 take the stay's own row before any write of its
// charge row or of the billing office's marks, one row at a time: an UPDATE
// of 10,000 charge rows runs their function 10,000 times, and its planner
// setting was saved, set and restored around every run. The function finds
// the stay by its key alone, an equality on the primary key of each stay
// table, which the server reads through that key's index wherever the
// table is more than a few pages long, analysed or not (on a table of a few
// pages a read of the pages costs no more). So it runs with the session's
// own settings.
//
// What the setting guarded against stays true of any statement a session
// keeps planned: the function keeps its plan until the stay tables'
// statistics change. A transaction that loads thousands of stays with their
// charge rows, into stay tables last analysed when they held a page or two,
// reads the stay tables whole for each row until it ends (5,000 stays so:
// 5.5 s against 0.5 s). Such a load should analyse the stay tables once
// the stays are in (ANALYZE within the same transaction will do) before it
// writes their charge rows; once committed, the server's own analysis of
// the grown tables makes the plan again.
#include "server/schema.h"

namespace server {

QStringList step040StayHoldByKey() {
  return {QStringLiteral("{POSTGRESQL}ALTER FUNCTION PATIENT_DATA..fn_HoldStayOfRow() RESET enable_seqscan")};
}

}  // namespace server
