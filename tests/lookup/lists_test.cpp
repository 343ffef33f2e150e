// The selection lists' rules: which search runs, what a choice leads to, the
// receivable hand-over and the browser's sorting; and the procedures' answers.
#include "lookup/billedpatientlist.h"
#include "lookup/calcage.h"
#include "lookup/inpatientlist.h"
#include "lookup/patientbrowser.h"
#include "platform/vb/messages.h"
#include "lookupfixture.h"

#include <gtest/gtest.h>

using namespace lookuptest;
using lookup::InPatientChoice;
using lookup::InPatientSearchKind;
using lookup::ProcedureCall;
using testsupport::TestDb;

// A last-name search splits at the first comma only: A,B,C becomes the last name A and the first
// name B,C. The space after the comma is passed on as it stands, and the two number searches keep
// a comma as part of the number.
TEST(InPatientList, PicksTheSearchByKindAndComma) {
  const struct {
    InPatientSearchKind kind;
    const char* text;
    ProcedureCall expected;
  } cases[] = {
      {InPatientSearchKind::LastName, "DELA CRUZ", {"sp_Endo_getpatientbylastname", {"I", "DELA CRUZ"}}},
      {InPatientSearchKind::LastName, "DELA CRUZ, JUAN", {"sp_Endo_getpatientbyfirstname", {"I", "DELA CRUZ", " JUAN"}}},
      {InPatientSearchKind::LastName, "A,B,C", {"sp_Endo_getpatientbyfirstname", {"I", "A", "B,C"}}},
      {InPatientSearchKind::AdmissionNo, "2600001,2", {"sp_Endo_getpatientbyidnum", {"I", "2600001,2"}}},
      {InPatientSearchKind::HospitalNo, "0001, ", {"sp_Endo_getpatientbyhospnum", {"I", "0001, "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lookup::inPatientSearch(c.kind, QString::fromLatin1(c.text)), c.expected);
  }
}

// An empty list leads to Nothing even though the lookup would succeed. The second case is both
// billed and Not Okey and must get the closed refusal, so swapping those two checks fails here. A
// row with neither mark depends on the lookup: NotFound or Open.
TEST(InPatientList, RefusesClosedThenCashBasisThenUnknownAdmissions) {
  const core::Refusal closed{QStringLiteral("Patient`s account has already been closed.\n"
                                            "If you have charges to make, pls. notify the billing for further instructions."),
                             vb::vbOKOnly, QStringLiteral("Message")};
  const core::Refusal cashBasis{QStringLiteral("Patient`s account has been placed under cash basis.\n"
                                               "Pls. refer to Credit and Collection Dept. for further instructions."),
                                vb::vbOKOnly, QStringLiteral("Message")};
  // The status in the cash basis case has spaces around it and must still count as Not Okey.
  const struct {
    const char* name;
    bool empty;
    const char* billed;
    const char* status;
    bool exists;
    lookup::InPatientDecision expected;
  } cases[] = {
      {"nothing listed", true, "", "", true, {InPatientChoice::Nothing, {}}},
      {"closed and cash basis: closed first", false, "03/02/2026", "Not Okey", true, {InPatientChoice::Refused, closed}},
      {"cash basis", false, "", " Not Okey ", true, {InPatientChoice::Refused, cashBasis}},
      {"no admission", false, "", "Okey", false, {InPatientChoice::NotFound, {}}},
      {"open", false, "", "Okey", true, {InPatientChoice::Open, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lookup::InPatientRow row;
    // The padded number pairs with the check on asked below: the lookup has to receive it trimmed.
    row.IdNum = QStringLiteral(" 2600001 ");
    row.BilledDate = QString::fromLatin1(c.billed);
    row.CreditStatus = QString::fromLatin1(c.status);
    QString asked;
    const auto open = [&](const QString& id) {
      asked = id;
      return c.exists;
    };
    EXPECT_EQ(lookup::chooseInPatient(c.empty, row, open), c.expected);
    if (c.expected.choice == InPatientChoice::Open) {
      EXPECT_EQ(asked, QStringLiteral("2600001"));
    }
  }
}

TEST(InPatientList, SearchesAnswerTheColumnsTheListReadsAndTakeApostrophes) {
  TestDb db;
  addMaster(db, QStringLiteral("H1"), QStringLiteral("O'BRIEN"), QStringLiteral("PAT"));
  addMaster(db, QStringLiteral("H2"), QStringLiteral("OBRA"), QStringLiteral("JUAN"));
  addMaster(db, QStringLiteral("H3"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
  addAdmission(db, QStringLiteral("2600001"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  addAdmission(db, QStringLiteral("2600002"), QStringLiteral("H2"), QVariant(), 1);
  addAdmission(db, QStringLiteral("2600003"), QStringLiteral("H3"));
  const auto ids = [&](const ProcedureCall& call) {
    QStringList out;
    for (const auto& r : call.run(db.conn())) out << r.text(QStringLiteral("IdNum"));
    return out;
  };
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("O'B"))), QStringList{QStringLiteral("2600001")});
  // Small letters find capitals, and the apostrophe counts: ob reaches OBRA but not O'BRIEN.
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("ob"))), QStringList{QStringLiteral("2600002")});
  // The call passes JU with the space that followed the comma, and the JUAN of H3 is still found;
  // the JUAN of H2 is kept out by his last name.
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("DELA CRUZ, JU"))),
            QStringList{QStringLiteral("2600003")});
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("DELA CRUZ, X"))), QStringList{});
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::AdmissionNo, QStringLiteral("2600003"))),
            QStringList{QStringLiteral("2600003")});
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::HospitalNo, QStringLiteral("H2"))), QStringList{QStringLiteral("2600002")});
  // The whole text is taken as a name to look for, which nobody has. Were its quotes read as part
  // of the statement, the list would not be empty.
  EXPECT_EQ(ids(lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("' OR '1'='1"))), QStringList{});
  const auto rows = lookup::inPatientSearch(InPatientSearchKind::LastName, QStringLiteral("O")).run(db.conn());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].count(), 7);
  EXPECT_EQ(rows[0].text(QStringLiteral("PatientName")), QStringLiteral("O'BRIEN, PAT M"));
  EXPECT_EQ(rows[1].text(QStringLiteral("CreditStatus")), QStringLiteral("Not Okey"));
  EXPECT_FALSE(rows[0].isNull(QStringLiteral("BilledDate")));
}

// Three stays of one patient born 9 September 1966: the first is billed with a stored age of 0,
// the second billed with 58, the third open. A stored 0 counts as no age.
TEST(BilledPatientList, TakesTheAgeFromTheBirthDateOnlyWhenNoneIsStored) {
  TestDb db;
  addMaster(db, QStringLiteral("H1"), QStringLiteral("TAN"), QStringLiteral("WILLIAM"), QDate(1966, 9, 9));
  addAdmission(db, QStringLiteral("2600001"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 0, 0);
  addAdmission(db, QStringLiteral("2600002"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 6), QTime(10, 0)), 0, 58);
  addAdmission(db, QStringLiteral("2600003"), QStringLiteral("H1"));  // open: not billed
  const sql::Rows rows = db.conn().call(QStringLiteral("Radiology..spGlobal_BilledPatients"), {QStringLiteral("TA")});
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_GE(rows[0].count(), 18);
  // A leading blank cell shifts everything by one, so field i of the record sits at cells[i + 1],
  // the layout receivableEntryFor is given.
  const auto cellsOf = [](const sql::Record& r) {
    QStringList cells{QString()};
    for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
    return cells;
  };
  // Worked out from the database's own date, since a fixed number would go stale on the patient's
  // next birthday.
  const int expectedAge = lookup::CalcAge(QStringLiteral("09/09/1966"), db.conn().serverNow().date());
  for (const auto& r : rows) {
    QStringList cells = cellsOf(r);
    // Cell 12 is field 11 of the record. It is given the same month-first text that CalcAge got
    // above, so both ages start from one string.
    cells[12] = QStringLiteral("09/09/1966");
    const auto o = lookup::receivableEntryFor(db.conn(), cells);
    SCOPED_TRACE(o.IDNum.toStdString());
    EXPECT_EQ(o.txtIdnum, o.IDNum);
    EXPECT_EQ(o.txtHospnum, QStringLiteral("H1"));
    EXPECT_EQ(o.txtLname, QStringLiteral("TAN"));
    EXPECT_EQ(o.txtRoom, QStringLiteral("301"));
    // The birth date no longer gives 58 from 9 September 2025 on, when the patient turned 59, so a
    // stored age that was worked out again would show.
    EXPECT_EQ(o.txtAge, o.IDNum == QLatin1String("2600002") ? QStringLiteral("58") : QString::number(expectedAge));
    EXPECT_TRUE(o.txtDoctorID.isEmpty() && o.txtDoctor.isEmpty());
  }
  // No stored age and no birth date: "0".
  QStringList blank(20);
  blank[2] = QStringLiteral("2600009");
  EXPECT_EQ(lookup::receivableEntryFor(db.conn(), blank).txtAge, QStringLiteral("0"));
  // The admission number is found too; nothing billed matches a stranger.
  EXPECT_EQ(db.conn().call(QStringLiteral("Radiology..spGlobal_BilledPatients"), {QStringLiteral("2600002")}).size(), 1u);
  EXPECT_TRUE(db.conn().call(QStringLiteral("Radiology..spGlobal_BilledPatients"), {QStringLiteral("ZZ")}).empty());
}

// The direction is one flag shared by all columns: starting ascending, the five clicks give
// descending, ascending, descending, ascending, descending. So the first click on column 2 sorts
// it descending, and the first on column 3 ascending.
TEST(PatientBrowser, EachHeaderClickFlipsTheOrderWhicheverColumnItSorts) {
  lookup::BrowserSort sort;
  const struct {
    int click;
    int key;
    bool descending;
  } steps[] = {{0, 0, true}, {0, 0, false}, {2, 2, true}, {3, 3, false}, {3, 3, true}};
  for (const auto& s : steps) {
    sort.columnClick(s.click);
    EXPECT_EQ(sort.key, s.key);
    EXPECT_EQ(sort.descending, s.descending);
  }
}

// The browser's rows are ordered by the sorted column's text as it reads:
// capitals before small letters, dates as their text, equal texts in the
// order they were listed, either way.
TEST(PatientBrowser, ASortOrdersRowsByTheColumnsTextAndKeepsEqualRowsInTheirOrder) {
  const std::vector<QStringList> rows = {
      {"H3", "REYES, ANA", "03/01/2026"}, {"H1", "abad, ben", "12/31/2025"}, {"H2", "REYES, ANA", "01/15/2026"}, {"H4", "ABAD, BEN", ""}};
  // The order lists positions in rows. Column 1 descending gives 1, 0, 2, 3: abad in small letters
  // comes first and the two REYES rows stay 0 before 2, so it is not the ascending order 3, 0, 2,
  // 1 turned round. In column 2, 12/31/2025 sorts after 03/01/2026 as text, and the empty date
  // comes first. Column 5 does not exist and leaves the rows as listed.
  const struct {
    int key;
    bool descending;
    std::vector<int> order;
  } cases[] = {
      {0, false, {1, 2, 0, 3}}, {0, true, {3, 0, 2, 1}}, {1, false, {3, 0, 2, 1}},
      {1, true, {1, 0, 2, 3}},  {2, false, {3, 2, 0, 1}}, {5, false, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.key << (c.descending ? " descending" : " ascending"));
    lookup::BrowserSort sort;
    sort.key = c.key;
    sort.descending = c.descending;
    EXPECT_EQ(lookup::sortedOrder(rows, sort), c.order);
  }
}

TEST(PatientBrowser, ListsStaysOfTheKindNarrowedByEachFilter) {
  TestDb db;
  addMaster(db, QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addMaster(db, QStringLiteral("H2"), QStringLiteral("RAMOS"), QStringLiteral("BEN"));
  addAdmission(db, QStringLiteral("2600001"), QStringLiteral("H1"));
  addAdmission(db, QStringLiteral("2600002"), QStringLiteral("H2"));
  // Its number starts with 2600001, yet the in-patient search for 2600001 below must not return
  // it.
  addVisit(db, QStringLiteral("2600001B"), QStringLiteral("H1"));
  // The filters are last name, hospital number and admission number; an empty one narrows nothing.
  const auto ids = [&](bool in, const char* last, const char* hosp, const char* id) {
    QStringList out;
    for (const auto& r :
         lookup::browserCall(in, QString::fromLatin1(last), QString::fromLatin1(hosp), QString::fromLatin1(id)).run(db.conn()))
      out << r.text(QStringLiteral("Admission #")) + QLatin1Char('/') + r.text(QStringLiteral("PatientType"));
    // Sorted here so that the checks do not rest on the order the procedure answers in.
    out.sort();
    return out;
  };
  EXPECT_EQ(ids(true, "", "", ""), (QStringList{QStringLiteral("2600001/I"), QStringLiteral("2600002/I")}));
  EXPECT_EQ(ids(false, "", "", ""), QStringList{QStringLiteral("2600001B/O")});
  EXPECT_EQ(ids(true, "re", "", ""), QStringList{QStringLiteral("2600001/I")});
  EXPECT_EQ(ids(true, "R", "H2", ""), QStringList{QStringLiteral("2600002/I")});
  EXPECT_EQ(ids(true, "", "", "2600001"), QStringList{QStringLiteral("2600001/I")});
  // Filters combine, so both must fit: RE is REYES, whose stay is 2600001, while 2600002 belongs
  // to RAMOS.
  EXPECT_EQ(ids(true, "RE", "", "2600002"), QStringList{});
}
