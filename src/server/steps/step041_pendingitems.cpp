// The pending test of a save (server::pendingLines) asks, of one stay's
// items and the departments they are asked of, which lines still wait. It
// found them through indexes that each matched part of its question: the
// stay's items of any status (step 6), the department's waiting lines of
// the stay (step 26) and the stay's lines of a department (step 28). Both
// backends, whose statistics average over every stay, took one of the last
// two and read every waiting, or every, line of the stay in the department:
// on a long stay thousands of lines for a test of twenty items, more with
// every save. This index holds the waiting lines alone, by stay and item:
// each item asked is found among its own waiting lines, seldom more than
// one, whatever the stay holds besides, and the test tells their
// departments apart. It serves a look-up by item only (its lines have an
// item, which such a look-up implies and nothing else does): an index of
// all waiting lines would tempt the server to read every waiting line of
// the hospital for one department's (the main window's poll) in place of
// the department's own index (step 26), where the department's history is
// long and its waiting lines few. The embedded database's statistics of the
// log book are taken again with it.
#include "server/schema.h"

namespace server {

QStringList step041PendingItems() {
  return {
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_PendingItems ON STATION..tbNurseLogBook (IdNum, ItemID)"
                     " WHERE (RecordStatus IS NULL OR RecordStatus = '') AND ItemID IS NOT NULL"),
      QStringLiteral("{SQLITE}ANALYZE STATION..tbNurseLogBook"),
  };
}

}  // namespace server
