#pragma once
// The guards every save of charges to a stay passes, written once for the
// ward item requests and the clinical screen's orders:
//   1. no item on two of the save's lines (before anything is written);
//   2. the stay held for the rest of the caller's save, then read
//      again under the hold, so the road can tell whether it is still open
//      for its charges (billed, discharged, under cash basis meanwhile);
//   3. no item of the save already pending for the stay, all of them tested
//      in one statement.
// The guard decides nothing about the words: it answers which line, and
// what the stay is now; each road refuses in its own words, as its opening
// does for the same state.

#include "platform/sql/record.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sql {
class Connection;
class Save;
}

namespace core {

// A stay as a save sees it: its own row (an admission's or a visit's) and
// its charge row in PATIENT_DATA..tbPatient2, when it has one.
struct StayState {
  bool admission = false;
  bool discharged = false;  // a discharge date is set
  bool billed = false;      // a billing date is set: the account is closed
  QString opdStatus;        // a visit's registration status, trimmed ("R" revoked)
  bool cashBasis = false;   // an admission's own cash-basis mark, when asked for
  // The charge row's columns asked for; nothing when the stay has no row.
  std::optional<sql::Record> charges;

  // A column of the charge row; NULL without a row.
  QVariant charge(const QString& column) const;
};

// Reads the stay's state in one statement; chargeColumns are names of
// tbPatient2's columns ("OkeyPH", "Askcashbasis", ...); withCashBasis reads
// an admission's own cash-basis mark besides. Throws SqlError when no such
// stay is on file.
StayState readStay(sql::Connection& c, const QString& idNum, const QStringList& chargeColumns, bool withCashBasis = false);

// One item a save charges: its code and the department it is asked of.
struct ChargedItem {
  QString code, dept;
};

// A line's item found pending for the stay: the line's index among the
// save's items and when it was asked, as the pending test shows it.
struct PendingItem {
  int index = -1;
  QString requested;
};

class StaySaveGuard {
public:
  StaySaveGuard(sql::Connection& c, QString idNum, std::vector<ChargedItem> items);

  // The index of the first line whose item (department and code, blanks
  // and case aside) stands on an earlier line too.
  std::optional<int> itemTwice() const;
  // Inside the caller's save: holds the stay (server::holdStay) and reads it
  // again under the hold. Under READ COMMITTED the read is a new statement
  // after the hold was granted, so it sees what any workstation that held
  // the stay before committed.
  const StayState& hold(sql::Save& s, const QStringList& chargeColumns);
  // The first line whose item is pending for the stay now, all tested in one
  // statement. Only after hold(): unheld, the answer may be stale by commit.
  std::optional<PendingItem> pending() const;

private:
  sql::Connection& m_c;
  QString m_idNum;
  std::vector<ChargedItem> m_items;
  std::optional<StayState> m_held;
};

}  // namespace core
