// Exam prices by patient kind, room class, HMO membership, international
// company and company markup, under each combination of the settings.
#include "entryfixture.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

// Rates A..H of the exam: 1000, 1200, 1300, 1400, 1500, 1600, 1700, 2000; its
// international (HMO "A") rate 1234.567.
void priceFiles(TestDb& db) {
  // The braces list rates A to H, and A (1000), B (1200) and H (2000) differ so that a price alone
  // tells which rate was taken. The international rate has three decimals, which makes the
  // rounding to 1,234.57 visible.
  entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), QStringLiteral("EY"),
                     {1000, 1200, 1300, 1400, 1500, 1600, 1700, 2000}, QStringLiteral("1234.567"), QStringLiteral("N"));
  // The two marks are HMO membership and international company, in that order; the two numbers are
  // markups in percent. Every company here has the same number twice, so the cases do not tell
  // which of the two is applied.
  entrytest::addCompany(db, QStringLiteral("C-12"), QStringLiteral("N"), QStringLiteral("N"), 0, 0);
  // This markup of 5 must not reach the price: the HMO1 cases expect plain rate H, 2,000.00, where
  // 5 percent more would be 2,100.00.
  entrytest::addCompany(db, QStringLiteral("HMO1"), QStringLiteral("Y"), QStringLiteral("N"), 5, 5);
  entrytest::addCompany(db, QStringLiteral("VA"), QStringLiteral("Y"), QStringLiteral("N"), 10, 10);
  entrytest::addCompany(db, QStringLiteral("INTL"), QStringLiteral("N"), QStringLiteral("Y"), 0, 0);
  entrytest::addCompany(db, QStringLiteral("INTLHMO"), QStringLiteral("Y"), QStringLiteral("Y"), 0, 0);
  for (const char* kind : {"I", "O"}) {
    const QString k = QString::fromLatin1(kind);
    // No company 12345 is put on file. Out-patient, a numeric account gets rate A, while C-12 and
    // an empty account get rate B.
    entrytest::addStay(db, k, k + QStringLiteral("-PERSONAL"), QStringLiteral("12345"));
    entrytest::addStay(db, k, k + QStringLiteral("-CORP"), QStringLiteral("C-12"));
    entrytest::addStay(db, k, k + QStringLiteral("-NOACCT"), QString());
    entrytest::addStay(db, k, k + QStringLiteral("-HMO"), QStringLiteral("HMO1"));
    entrytest::addStay(db, k, k + QStringLiteral("-VA"), QStringLiteral("VA"));
    entrytest::addStay(db, k, k + QStringLiteral("-INTL"), QStringLiteral("INTL"));
    entrytest::addStay(db, k, k + QStringLiteral("-INTLHMO"), QStringLiteral("INTLHMO"));
  }
}

// The cases fill this by position, so the order of the members matters: swapping two of them would
// still compile and silently change what the cases mean.
struct Settings {
  bool international = false;
  bool hmoRate = false;
  bool hmoToAll = false;
};

struct PriceCase {
  const char* name;
  Screen screen;
  const char* patient;  // the stay's number; its account comes from the stay
  const char* account;  // the screen's AccountNum (out-patient rate column)
  const char* roomClass;
  Settings settings;
  const char* price;
};

// Builds an entry of its own for the case, so settings, grid and messages do not carry over to the
// next one; the database is shared. Settings, patient and department go in before the look-up,
// which chooses the rate from them. The returned price is the cell's formatted text, not a number.
QString priceOf(TestDb& db, const PriceCase& c) {
  Entry e(db, c.screen);
  e.app.IsInterNationalRate = c.settings.international;
  e.app.isAllowHMORate = c.settings.hmoRate;
  e.app.IsAllowHMOPriceToAllPatients = c.settings.hmoToAll;
  requests::PatientFacts p;
  // The number carries a trailing blank and the stay must be found all the same; otherwise O-HMO
  // would not price as an HMO patient.
  p.idNum = QString::fromLatin1(c.patient) + QStringLiteral(" ");
  p.accountNum = QString::fromLatin1(c.account);
  p.roomClassCode = QString::fromLatin1(c.roomClass);
  e.pricing->setPatient(p);
  e.grid.setCell(col::Department, QStringLiteral("EY"));
  e.grid.setCol(col::Code);
  QString code = QStringLiteral("E001");
  // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, which does not
  // compile in a function returning a QString.
  EXPECT_TRUE(e.pricing->Get_ExamRate(code));
  EXPECT_TRUE(e.messages.shown().empty());
  EXPECT_EQ(e.cell(1, col::RoutinePrice), e.cell(1, col::Price));
  return e.cell(1, col::Price);
}

}  // namespace

// Out-patient the order is: HMO price to all, HMO rate, international rate for an international
// company, then the account. In-patient, HMO price to all replaces the room class rate and the
// other two settings change nothing. The rows with two settings on pin which one wins, so a new
// rule needs its place in this order.
TEST(ExamPricing, OutPatientRateFollowsAccountInternationalAndHmoRulesInPrecedence) {
  TestDb db;
  priceFiles(db);
  const Settings none, intl{true, false, false}, hmo{false, true, false}, all{false, false, true};
  const Settings intlHmo{true, true, false}, hmoAll{false, true, true};
  // The VA rows take rate H, 2000, and add 10 percent, giving 2,200.00; with the HMO rate alone H
  // stays 2,000.00. INTL with the HMO rate on gets rate A, 1,000.00, and not 1,234.57. In-patient,
  // the letters A to G pick a rate. OPD matches none, so the price is 0.00 while the look-up still
  // succeeds, and H gives 0.00 as well although a rate H exists.
  const PriceCase cases[] = {
      {"numeric account: rate A", Screen::OutPatient, "O-PERSONAL", "12345", "", none, "1,000.00"},
      {"company account: rate B", Screen::OutPatient, "O-CORP", "C-12", "", none, "1,200.00"},
      {"no account: rate B", Screen::OutPatient, "O-NOACCT", "", "", none, "1,200.00"},
      {"room class is not read out-patient", Screen::OutPatient, "O-CORP", "C-12", "C", none, "1,200.00"},
      {"international company, rounded", Screen::OutPatient, "O-INTL", "INTL", "", intl, "1,234.57"},
      {"international setting, other company", Screen::OutPatient, "O-CORP", "C-12", "", intl, "1,200.00"},
      {"international company, setting off", Screen::OutPatient, "O-INTL", "INTL", "", none, "1,200.00"},
      {"HMO rate: HMO patient gets H", Screen::OutPatient, "O-HMO", "HMO1", "", hmo, "2,000.00"},
      {"HMO rate: others get A whatever the account", Screen::OutPatient, "O-CORP", "C-12", "", hmo, "1,000.00"},
      {"HMO rate beats international", Screen::OutPatient, "O-INTL", "INTL", "", intlHmo, "1,000.00"},
      {"HMO rate beats international for an HMO", Screen::OutPatient, "O-INTLHMO", "INTLHMO", "", intlHmo, "2,000.00"},
      {"HMO to all: VA account adds its markup", Screen::OutPatient, "O-VA", "VA", "", all, "2,200.00"},
      {"HMO to all: other HMO account", Screen::OutPatient, "O-HMO", "HMO1", "", all, "2,000.00"},
      {"HMO to all: non-HMO gets A", Screen::OutPatient, "O-CORP", "C-12", "", all, "1,000.00"},
      {"HMO to all beats HMO rate", Screen::OutPatient, "O-VA", "VA", "", hmoAll, "2,200.00"},
      {"in-patient class A", Screen::InPatient, "I-CORP", "", "A", none, "1,000.00"},
      {"in-patient class C", Screen::InPatient, "I-CORP", "", "C", none, "1,300.00"},
      {"in-patient class G", Screen::InPatient, "I-CORP", "", "G", none, "1,700.00"},
      {"in-patient room not on file", Screen::InPatient, "I-CORP", "", "OPD", none, "0.00"},
      {"in-patient class H is no room class", Screen::InPatient, "I-CORP", "", "H", none, "0.00"},
      {"in-patient ignores the account kind", Screen::InPatient, "I-PERSONAL", "12345", "B", none, "1,200.00"},
      {"in-patient ignores HMO rate", Screen::InPatient, "I-HMO", "", "C", hmo, "1,300.00"},
      {"in-patient ignores international", Screen::InPatient, "I-INTL", "", "C", intl, "1,300.00"},
      {"in-patient HMO to all: non-HMO in C gets A", Screen::InPatient, "I-CORP", "", "C", all, "1,000.00"},
      {"in-patient HMO to all: HMO in OPD gets H", Screen::InPatient, "I-HMO", "", "OPD", all, "2,000.00"},
      {"in-patient HMO to all: VA adds its markup", Screen::InPatient, "I-VA", "", "D", all, "2,200.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Text is compared, so the thousands comma and the two decimals are pinned too.
    EXPECT_EQ(priceOf(db, c), QString::fromLatin1(c.price));
  }
}

// The steps share one entry and run in order, each on what the step before left: the close without
// a pick expects E003 and 950.00 from the loop above it. Moving a step changes what the later ones
// find.
TEST(ExamPricing, PickedExamFillsTheLineAndNothingPickedWritesOnlyANilRoutinePrice) {
  TestDb db;
  priceFiles(db);
  // A lower-case n here and no mark at all on E003: both must come out as not adjustable.
  entrytest::addExam(db, QStringLiteral("E002"), QStringLiteral("EGD"), QStringLiteral("EY"), {700, 800}, {}, QStringLiteral("n"));
  entrytest::addExam(db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {900, 950}, {}, QString());
  entrytest::addExam(db, QStringLiteral("L001"), QStringLiteral("CBC"), QStringLiteral("LB"), {350, 400});
  Entry e(db);
  e.pricing->setPatient({QStringLiteral("O-CORP"), QString(), QStringLiteral("C-12"), QString(), false});
  e.grid.setCell(col::Department, QStringLiteral("EY"));
  e.grid.setCol(col::Code);

  // A word opens the picker on the department's items; the pick fills the line.
  e.codePicker.answers = {QStringLiteral("E001")};
  QString code = QStringLiteral("colon");
  ASSERT_TRUE(e.pricing->Get_ExamRate(code));
  // Fatal, because the next line indexes the first request.
  ASSERT_EQ(e.codePicker.requests.size(), 1u);
  EXPECT_EQ(e.codePicker.requests[0].text, QStringLiteral("COLON"));
  EXPECT_EQ(e.app.CodeSearch->OtherSectionID, QStringLiteral("EY"));
  EXPECT_TRUE(e.app.CodeSearch->SearchMode);
  EXPECT_EQ(e.cell(1, col::Code), QStringLiteral("E001"));
  EXPECT_EQ(e.cell(1, col::Particular), QStringLiteral("COLONOSCOPY"));
  EXPECT_EQ(e.cell(1, col::Price), QStringLiteral("1,200.00"));
  EXPECT_EQ(e.cell(1, col::RoutinePrice), QStringLiteral("1,200.00"));

  // The adjustable mark: only an exact "N" fixed rate is adjustable.
  const struct {
    const char* code;
    const char* mark;
  } marks[] = {{"E001", "Y"}, {"E002", "N"}, {"E003", "N"}};
  for (const auto& m : marks) {
    SCOPED_TRACE(m.code);
    e.grid.setCell(col::Code, QString());
    code = QString::fromLatin1(m.code);
    ASSERT_TRUE(e.pricing->Get_ExamRate(code));
    EXPECT_EQ(e.cell(1, col::Adjustable), QString::fromLatin1(m.mark));
  }

  // Closed without a pick: False, the line keeps its exam, the routine price
  // is not taken from the picker's earlier pick.
  e.codePicker.answers = {std::nullopt};
  code = QStringLiteral("zzz");
  EXPECT_FALSE(e.pricing->Get_ExamRate(code));
  EXPECT_EQ(e.cell(1, col::Code), QStringLiteral("E003"));
  EXPECT_EQ(e.cell(1, col::Price), QStringLiteral("950.00"));
  // A close without a pick still touches the line: from here the price is 950.00 and the routine
  // price 0.00, where a successful look-up leaves them equal.
  EXPECT_EQ(e.cell(1, col::RoutinePrice), QStringLiteral("0.00"));

  // Another section's item is searched in that section.
  e.grid.appendRow();
  e.grid.setRow(2);
  e.grid.setCell(col::Department, QStringLiteral("LB"));
  code = QStringLiteral("L001");
  ASSERT_TRUE(e.pricing->Get_ExamRate(code));
  EXPECT_EQ(e.cell(2, col::Particular), QStringLiteral("CBC"));
  EXPECT_EQ(e.cell(2, col::Price), QStringLiteral("400.00"));
  EXPECT_TRUE(e.messages.shown().empty());
}

// E001 is on file in two sections, so a duplicate means the same section and code on another line,
// not the code alone.
TEST(ExamPricing, AnExamAlreadyOnAnotherLineOfTheSameSectionIsRefused) {
  TestDb db;
  priceFiles(db);
  entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("SAME CODE ELSEWHERE"), QStringLiteral("LB"), {10, 10});
  Entry e(db);
  e.pricing->setPatient({QStringLiteral("O-CORP"), QString(), QStringLiteral("C-12"), QString(), false});
  // Line 1 holds the exam; line 2 is being entered.
  e.grid.setTextMatrix(1, col::Department, QStringLiteral("EY"));
  e.grid.setTextMatrix(1, col::Code, QStringLiteral("E001"));
  e.grid.appendRow();
  e.grid.setRow(2);
  e.grid.setCol(col::Code);
  e.grid.setCell(col::Department, QStringLiteral("EY"));
  e.entry->grdPackage_EnterCell();
  e.type(QStringLiteral("E001"));

  QString code = QStringLiteral("E001");
  e.pricing->setMessageTitle(QStringLiteral("OutPatient Request Entry"));
  EXPECT_FALSE(e.pricing->Get_ExamRate(code));
  ASSERT_EQ(e.messages.shown().size(), 1u);
  EXPECT_EQ(e.messages.last().prompt, QStringLiteral("Exam already selected."));
  EXPECT_EQ(e.messages.last().style, vb::vbOKOnly | vb::vbExclamation);
  EXPECT_EQ(e.messages.last().title, QStringLiteral("OutPatient Request Entry")) << "the screen's own title";
  // The cell is emptied and its editor reopened on it.
  EXPECT_EQ(e.cell(2, col::Code), QString());
  EXPECT_EQ(e.view.shown, entrytest::FakeView::Text);
  EXPECT_EQ(e.view.row, 2);
  EXPECT_EQ(e.view.text, QString());
  EXPECT_EQ(e.cell(2, col::Particular), QString());

  // The line's own exam, and the same code of another section, are no duplicates.
  EXPECT_FALSE(e.pricing->Check_IfExamSelected(1, QStringLiteral("EY"), QStringLiteral("E001")));
  EXPECT_FALSE(e.pricing->Check_IfExamSelected(2, QStringLiteral("LB"), QStringLiteral("E001")));
  EXPECT_TRUE(e.pricing->Check_IfExamSelected(2, QStringLiteral("EY"), QStringLiteral("E001")));
}

TEST(ExamPricing, PatientFactsAndHmoRatesComeFromThePatientsStay) {
  TestDb db;
  priceFiles(db);
  // Rate A keeps its 1234.567 and rate C stays NULL, so the same exam serves both the filled and
  // the empty case.
  db.exec(
      QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET HMORateB = 11, HMORateE = 14, HMORateJ = 19, HMOICURATE = 99"
                     " WHERE OtherRevenueID = 'E001'"));
  for (Screen screen : {Screen::OutPatient, Screen::InPatient}) {
    Entry e(db, screen);
    const QString k = screen == Screen::OutPatient ? QStringLiteral("O") : QStringLiteral("I");
    SCOPED_TRACE(k.toStdString());
    EXPECT_TRUE(e.pricing->Check_IfPatientHMO(k + QStringLiteral("-HMO")));
    EXPECT_TRUE(e.pricing->Check_IfPatientHMO(k + QStringLiteral("-VA ")));
    EXPECT_FALSE(e.pricing->Check_IfPatientHMO(k + QStringLiteral("-CORP")));
    EXPECT_FALSE(e.pricing->Check_IfPatientHMO(k + QStringLiteral("-NOACCT")));
    // A patient without a stay answers False, the same as one whose stay has no account; neither
    // is an error.
    EXPECT_FALSE(e.pricing->Check_IfPatientHMO(QStringLiteral("NOBODY")));
    EXPECT_TRUE(e.pricing->Check_IfInterNationalRate(k + QStringLiteral("-INTL")));
    EXPECT_FALSE(e.pricing->Check_IfInterNationalRate(k + QStringLiteral("-CORP")));
    EXPECT_FALSE(e.pricing->Check_IfInterNationalRate(k + QStringLiteral("-NOACCT")));
    EXPECT_FALSE(e.pricing->Check_IfInterNationalRate(QStringLiteral("NOBODY")));

    // A default Money is the answer for a NULL rate, an unknown letter and an exam not on file
    // alike, so a caller cannot tell these apart.
    const vb::Money none;
    // The rate comes back with its three decimals; the rounding to 1,234.57 belongs to the price
    // written on the line.
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("A")), vb::Money::parse("1234.567").value());
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("B")), vb::Money::fromInt(11));
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("C")), none);  // NULL
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("E")), vb::Money::fromInt(14));
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("K")), none);
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E404"), QStringLiteral("A")), none);
    // Letters past "E" and the ICU rate are the out-patient screen's only.
    const bool out = screen == Screen::OutPatient;
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("J")), out ? vb::Money::fromInt(19) : none);
    EXPECT_EQ(e.pricing->GetInterNationalRate(QStringLiteral("E001"), QStringLiteral("HMOICURATE")), out ? vb::Money::fromInt(99) : none);
  }
}

// HMO price to all makes the price depend on the company's record, so dropping the company table
// after the set-up breaks the look-up midway. The error must end in one critical message and a
// False, with no code left on the line.
TEST(ExamPricing, AFailingLookUpShowsTheDatabasesMessageAndRefusesTheExam) {
  TestDb db;
  priceFiles(db);
  Entry e(db);
  e.app.IsAllowHMOPriceToAllPatients = true;
  e.pricing->setPatient({QStringLiteral("O-HMO"), QString(), QStringLiteral("HMO1"), QString(), false});
  e.grid.setCell(col::Department, QStringLiteral("EY"));
  e.grid.setCol(col::Code);
  db.exec(QStringLiteral("DROP TABLE BUILD_FILE..tbCoCompany"));
  QString code = QStringLiteral("E001");
  EXPECT_FALSE(e.pricing->Get_ExamRate(code));
  ASSERT_EQ(e.messages.shown().size(), 1u);
  EXPECT_EQ(vb::iconOf(e.messages.last().style), vb::vbCritical);
  EXPECT_FALSE(e.messages.last().prompt.isEmpty());
  EXPECT_EQ(e.cell(1, col::Code), QString());
}

// R0 has the patient's hospital number but another IdNum and yesterday's date, so E002 stays
// silent; R1 matches the stay and is of today, so E001 is told.
TEST(DailyCharges, TellsTheRemarkOfAnExamAlreadyChargedToday) {
  TestDb db;
  entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), QStringLiteral("EY"), {1000});
  // Both request dates are counted from the server's clock, so a test machine with another date
  // does not shift what today means.
  const QDateTime now = db.conn().serverNow();
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, RefNum, RequestDate)"
                         " VALUES ('R1', 'EY', 'H-1', '2600001B', 'E001', 'C100Y', ?), ('R0', 'EY', 'H-1', '2600000B', 'E002', 'C99Y', ?)"),
          {now, now.addDays(-1)});
  Entry e(db);
  e.pricing->setPatient({QStringLiteral("2600001B"), QStringLiteral("H-1 "), QString(), QString(), false});
  e.pricing->Check_DailyCharges(QStringLiteral("E002"));
  EXPECT_TRUE(e.messages.shown().empty());
  e.pricing->Check_DailyCharges(QStringLiteral("E001"));
  ASSERT_EQ(e.messages.shown().size(), 1u);
  EXPECT_TRUE(e.messages.last().prompt.startsWith(QStringLiteral("COLONOSCOPY was already charged")));
  EXPECT_EQ(e.messages.last().style, vb::vbOKOnly | vb::vbInformation);
  EXPECT_EQ(e.messages.last().title, QStringLiteral("Message"));
}
