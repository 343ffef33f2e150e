// A workstation whose connection to the server is lost while its COMMIT is
// on the way cannot tell from its side whether the save was stored. Each
// save writes a mark of its own in its transaction (a random key made by
// the workstation, with the time it was written): after the loss the
// workstation asks whether its mark is there, and so whether the whole save
// is, once the session it ran on is gone from the server. Nothing the
// server hands out twice (a transaction's id after a crash) is relied on.
// A mark is of use for seconds, at most until the next Save on its screen;
// the sessions clear those older than a day as they open, by the index on
// their time. The embedded database never leaves a commit in doubt (its
// journal rolls back one that was cut) and writes none.
#include "server/schema.h"

namespace server {

QStringList step043SaveMarks() {
  return {
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbSaveMark (MarkKey VARCHAR(32) NOT NULL PRIMARY KEY, MarkedAt TIMESTAMP NOT NULL)"),
      QStringLiteral("CREATE INDEX ix_tbSaveMark_MarkedAt ON CLINICAL_AREA..tbSaveMark (MarkedAt)"),
  };
}

}  // namespace server
