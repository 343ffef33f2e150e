/*
 * Sets up a database with a supervisor and one section code, and on top of it a workstation with
 * the exam master file opened on it. Tests that look at tables alone can use the base, those that
 * drive the master file or its screen the desk. Items are put straight into the table, past the
 * master file's own rules, and read back as joined texts for comparison.
 */
#pragma once
// A supervisor's workstation (employee 1001) on a fresh database with the
// settings and a few items of the cancer institute's sections.

#include "requests/posting_fixture.h"

#include "billing/exammasterfile.h"

#include <gtest/gtest.h>

namespace billingtest {

// An item of a section; number NULL for an item added before items were numbered.
inline void addItem(sql::Connection& c, const QString& section, const QString& code, const QVariant& number, const QString& name,
                    const QVariant& rateA = QStringLiteral("1500"), const QVariant& rateB = QStringLiteral("1600"),
                    const QString& fixrate = QStringLiteral("Y"), const QString& status = QStringLiteral("A")) {
  // RateC is left NULL and RateD and RateE are fixed at 1800 and 1900, so every item has one rate
  // not on file.
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, ItemNumber, OtherRevenue, RateA, RateB,"
                     " RateC, RateD, RateE, Fixrate, Status, Common) VALUES (?, ?, ?, ?, ?, ?, NULL, 1800, 1900, ?, ?, 'N')"),
      {code, section, number, name, rateA, rateB, fixrate, status});
}

struct SupervisorDb {
  testsupport::TestDb db;
  SupervisorDb() {
    db.addSettings();
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"), true);
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, RecordStatus) VALUES ('RL', 'LINAC', 'A')"));
  }
  QStringList rows(const QString& select, const QStringList& columns, const sql::Params& params = {}) {
    return postingtest::rowsOf(db.conn(), select, columns, params);
  }
  // The section's items as "code|number|description|rate A".
  QStringList items(const QString& section) {
    return rows(QStringLiteral("SELECT OtherRevenueID, ItemNumber, OtherRevenue, RateA FROM BUILD_FILE..tbCoOtherRevenue"
                               " WHERE OtherSectionID = ? ORDER BY OtherRevenueID"),
                {"OtherRevenueID", "ItemNumber", "OtherRevenue", "#RateA"}, {section});
  }
};

// The order matters: the base has added user 1001 before the workstation starts, and the master
// file is built last, from the workstation's state.
struct SupervisorDesk : SupervisorDb {
  postingtest::Workstation ws{db.info()};
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;
  billing::ExamMasterFile file{app};
};

inline billing::ExamItemEntry newEntry(const QString& section, const QString& description, const QString& rateA = QStringLiteral("100")) {
  billing::ExamItemEntry e;
  e.section = section;
  e.description = description;
  // After the given first rate come texts of different kinds: decimals, nothing, inner blanks,
  // trailing letters, zero and a comma.
  e.rateTexts = {rateA,
                 QStringLiteral("200.50"),
                 QString(),
                 QStringLiteral(" 4 00"),
                 QStringLiteral("12abc"),
                 QStringLiteral("0"),
                 QStringLiteral("5"),
                 QStringLiteral("1,5")};
  e.fixedRate = true;
  e.active = true;
  return e;
}

}  // namespace billingtest
