// The three patient look-ups: when a typed text fixes a patient at once, when
// the pick list decides, and what the properties then hold.
#include "lookup/clscashpatientsearch.h"
#include "lookup/clsoutpatientsearch.h"
#include "lookup/clsregularpatientsearch.h"
#include "lookupfixture.h"

#include <gtest/gtest.h>

using namespace lookuptest;
using lookup::PickResult;
using testsupport::TestDb;

namespace {

// One row of a look-up table, run against a new search object and a new script. The cash and
// regular loops compare the number of list openings with the size of answers; the out-patient loop
// does not, but an opening beyond the script throws there too.
struct Case {
  const char* name;
  const char* text;
  std::vector<PickResult> answers;  // empty: the list must not open
  bool result;
  // Compared in failing rows as well, so it must be "" there: a search that fixed nobody has to
  // report an empty number.
  const char* fixed;  // number fixed, when result is true
};

}  // namespace

TEST(CashPatientSearch, AlwaysLetsTheUserPickAndGivesUpWithoutAMatch) {
  TestDb db;
  // The apostrophe would end a quoted SQL text early if the typed name were pasted into a
  // statement unchanged, so finding T101 by O'NEIL covers that case.
  addWalkIn(db, QStringLiteral("T101"), QStringLiteral("O'NEIL"), QStringLiteral("SARAH"));
  addWalkIn(db, QStringLiteral("T102"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
  // Shares its last name with T102, and the row that picks T103 shows that the answer of the list
  // decides, not the first match.
  addWalkIn(db, QStringLiteral("T103"), QStringLiteral("SANTOS"), QStringLiteral("BEN"));
  const Case cases[] = {
      {"no row: no list", "ZZZ", {}, false, ""},
      {"one row: list, picked", "O'NEIL", {picked(QStringLiteral("T101"))}, true, "T101"},
      {"one row: list, closed", "O'NE", {closed()}, false, ""},
      {"many rows: list, picked", "SANTOS", {picked(QStringLiteral("T103"))}, true, "T103"},
      {"many rows: list, closed", "SAN", {closed()}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPickLists lists;
    lists.answers.assign(c.answers.begin(), c.answers.end());
    lookup::clsCashPatientSearch search(db.conn(), lists);
    QString typed = QString::fromLatin1(c.text);
    EXPECT_EQ(search.ValidatePatient(typed, true), c.result);
    // "ZZZ" expects 0 openings and the other rows 1. An extra opening already throws in next(), so
    // this mainly catches a list that was skipped.
    EXPECT_EQ(lists.shown(), int(c.answers.size()));
    EXPECT_EQ(search.HospitalNumber(), QString::fromLatin1(c.fixed));
    EXPECT_EQ(typed, QString::fromLatin1(c.text));
    if (!c.answers.empty()) {
      const auto& in = lists.patientLists.front();
      EXPECT_EQ(in.ListCaption, QStringLiteral("Walk In Patients"));
      EXPECT_EQ(in.PatientRecord, QString::fromLatin1(c.text));
      // The list receives the call with its placeholders unfilled; the typed text travels beside
      // it in PatientRecord.
      EXPECT_EQ(in.PatientQuery, QStringLiteral("spGlobal_CashPatient '#2','#3'"));
      EXPECT_TRUE(in.CurrentCaption.isEmpty());
      EXPECT_TRUE(in.EnableAddPatient);
    }
  }
  // Without the list a walk-in is never fixed.
  ScriptedPickLists none;
  // The script is empty, so an opened list would throw here before shown() is compared.
  lookup::clsCashPatientSearch search(db.conn(), none);
  EXPECT_FALSE(search.ValidatePatient(QStringLiteral("SANTOS"), false));
  EXPECT_EQ(none.shown(), 0);
}

// Differs from the walk-in look-up when nothing matches: "NOBODY" still opens the list, where
// "ZZZ" did not, and only closing it makes the look-up fail.
TEST(RegularPatientSearch, FixesAHospitalNumberAtOnceAndListsAnythingElse) {
  TestDb db;
  addMaster(db, QStringLiteral("000101"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
  // The empty QVariant leaves the civil status unset, which the last part of this test reads. The
  // birth date is passed only because it comes before that argument.
  addMaster(db, QStringLiteral("000102"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QDate(1990, 1, 1), QVariant());
  const Case cases[] = {
      {"one row: at once", "000101", {}, true, "000101"},
      {"no row: list, picked", "DELA", {picked(QStringLiteral("000102"))}, true, "000102"},
      {"no row: list, closed", "DELA", {closed()}, false, ""},
      {"no row: list of nothing, closed", "NOBODY", {closed()}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPickLists lists;
    lists.answers.assign(c.answers.begin(), c.answers.end());
    lookup::clsRegularPatientSearch search(db.conn(), lists);
    EXPECT_EQ(search.ValidatePatient(QString::fromLatin1(c.text), true), c.result);
    EXPECT_EQ(lists.shown(), int(c.answers.size()));
    EXPECT_EQ(search.HospitalNumber(), QString::fromLatin1(c.fixed));
    if (!c.answers.empty()) {
      EXPECT_EQ(lists.patientLists.front().ListCaption, QStringLiteral("Regular Patients"));
      EXPECT_EQ(lists.patientLists.front().PatientQuery, QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'"));
      EXPECT_FALSE(lists.patientLists.front().EnableAddPatient);
    }
  }
  ScriptedPickLists none;
  lookup::clsRegularPatientSearch search(db.conn(), none);
  // "DELA" is not a hospital number, so with the list withheld there is no other way to a patient
  // and the look-up fails.
  EXPECT_FALSE(search.ValidatePatient(QStringLiteral("DELA"), false));
  EXPECT_EQ(none.shown(), 0);

  // A patient without a civil status reads "1" (single).
  ScriptedPickLists lists;
  lookup::clsRegularPatientSearch maria(db.conn(), lists);
  // The script is empty, so success means that the number alone fixed the patient. ASSERT stops
  // the test here, because the properties below mean nothing after a failed look-up.
  ASSERT_TRUE(maria.ValidatePatient(QStringLiteral("000102"), true));
  // addMaster() writes 2 unless told otherwise, so "1" cannot come from the fixture's default.
  EXPECT_EQ(maria.CivilStatus(), QStringLiteral("1"));
  EXPECT_EQ(maria.FirstName(), QStringLiteral("MARIA"));
  EXPECT_EQ(maria.BirthDate(), QStringLiteral("01/01/1990"));
  EXPECT_EQ(maria.Town(), QStringLiteral("PASIG"));
}

TEST(OutPatientSearch, FixesAVisitNumberAtOnceAndGivesItsDatesAsTexts) {
  TestDb db;
  addMaster(db, QStringLiteral("000101"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addMaster(db, QStringLiteral("000102"), QStringLiteral("REYES"), QStringLiteral("BEN"));
  addVisit(db, QStringLiteral("2600001B"), QStringLiteral("000101"));
  // Billed but not discharged, while the next visit is discharged but not billed. The two together
  // show that each date is read from its own column and that a missing one becomes an empty text.
  addVisit(db, QStringLiteral("2600002B"), QStringLiteral("000102"), QVariant(), QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
  addVisit(db, QStringLiteral("2600003B"), QStringLiteral("000102"), QDateTime(QDate(2026, 3, 2), QTime(15, 5)));
  const Case cases[] = {
      {"one row: at once", "2600001B", {}, true, "2600001B"},
      {"empty text: list, picked", "", {picked(QStringLiteral("2600002B"))}, true, "2600002B"},
      {"name: list, closed", "REYES", {closed()}, false, ""},
      {"discharged visit picked from the full list", "REYES", {picked(QStringLiteral("2600003B"))}, true, "2600003B"},
      {"picked number that has no visit", "REYES", {picked(QStringLiteral("2600009B"))}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPickLists lists;
    lists.answers.assign(c.answers.begin(), c.answers.end());
    lookup::clsOutPatientSearch search(db.conn(), lists);
    EXPECT_EQ(search.ValidatePatient(QString::fromLatin1(c.text)), c.result);
    EXPECT_EQ(search.IdNumber(), QString::fromLatin1(c.fixed));
    if (!c.answers.empty()) {
      // The text reaches the list as typed, even when it is empty.
      EXPECT_EQ(lists.registeredOpds.front(), QString::fromLatin1(c.text));
    }
  }

  // One search object now makes three look-ups in a row. 2600002B needs no list, the first REYES
  // takes the scripted pick 2600003B, and the second takes closed().
  ScriptedPickLists lists;
  lists.answers = {picked(QStringLiteral("2600003B")), closed()};
  lookup::clsOutPatientSearch search(db.conn(), lists);
  ASSERT_TRUE(search.ValidatePatient(QStringLiteral("2600002B")));
  EXPECT_EQ(search.BillingDate(), QStringLiteral("03/03/2026"));
  EXPECT_EQ(search.DcrDate(), QString());
  EXPECT_EQ(search.DcrTime(), QString());
  // 2 March gives "03/02/2026", which fixes the order as month before day; the billing date of 3
  // March could not show that.
  EXPECT_EQ(search.AdmDate(), QStringLiteral("03/02/2026"));
  EXPECT_EQ(search.AdmTime(), QStringLiteral("09:30AM"));
  EXPECT_EQ(search.AccountNum(), QStringLiteral("HMO1"));
  EXPECT_EQ(search.Company(), QString());  // no company row: empty, not an error
  ASSERT_TRUE(search.ValidatePatient(QStringLiteral("REYES")));
  EXPECT_EQ(search.IdNumber(), QStringLiteral("2600003B"));
  EXPECT_EQ(search.DcrDate(), QStringLiteral("03/02/2026"));
  // 15:05 becomes "03:05PM": a twelve-hour clock, a leading zero and no space before the suffix.
  // The discharge texts were empty after the first look-up, so this also shows that a later
  // success replaces them.
  EXPECT_EQ(search.DcrTime(), QStringLiteral("03:05PM"));
  // A failed look-up leaves the earlier visit in place.
  EXPECT_FALSE(search.ValidatePatient(QStringLiteral("REYES")));
  EXPECT_EQ(search.IdNumber(), QStringLiteral("2600003B"));
  // addVisit() stores no name, so BEN can only come from the master row 000102 that the visit
  // points to.
  EXPECT_EQ(search.FirstName(), QStringLiteral("BEN"));
}
