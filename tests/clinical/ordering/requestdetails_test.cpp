// The request details: the laboratory STAT rule on the server's clock, the
// specimens, the options and the remarks, what every opening starts from,
// the stay's transplant and dialysis state, the package caption.
#include "orderingfixture.h"
#include "support/clocks.h"

#include "clinical/ordering/requestdetails.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ordering;
using orderingtest::countOf;

// The exam's own rule first: "Y" STAT, "N" routine, whatever the hour.
TEST(LabStatRule, TheExamsOwnRuleComesFirst) {
  const QDate tuesday(2026, 3, 3), saturday(2026, 3, 7), sunday(2026, 3, 8);
  const struct {
    const char* flag;
    QDate day;
    QTime time;
    bool stat;
  } cases[] = {
      {"Y", tuesday, QTime(9, 0), true},  {"y", tuesday, QTime(9, 0), true}, {"N", saturday, QTime(18, 0), false},
      {" ", saturday, QTime(8, 0), true}, {"", sunday, QTime(8, 0), false},  {"X", sunday, QTime(23, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.flag), c.day.toString(), c.time.toString()).toStdString());
    EXPECT_EQ(statPreset(QLatin1String(c.flag), QDateTime(c.day, c.time)), c.stat);
  }
  orderingtest::OrderingDb fixture;
  const QDateTime evening(tuesday, QTime(17, 0, 1));
  EXPECT_EQ(CheckLabExamStat(fixture.db.conn(), QStringLiteral(" l4 "), evening), std::optional<bool>(false));
  EXPECT_EQ(CheckLabExamStat(fixture.db.conn(), QStringLiteral("L2"), evening), std::optional<bool>(true));
  EXPECT_EQ(CheckLabExamStat(fixture.db.conn(), QStringLiteral("NOPE"), evening), std::nullopt);
}

// An exam without a rule of its own: STAT after 17:00:00 and all Saturday, by
// the server's clock as the nurse's connection reads it, on each side of
// the hour and of midnight, through every road that asks: the rule, the
// exam master's rule read with it, Remarks Entry as it opens and as its
// morning pick-up is cleared again.
TEST(LabStatRule, AfterFivePmAndOnSaturdaysByTheServersClockOnEveryRoad) {
  const QDate wednesday(2026, 12, 16), thursday(2026, 12, 17), friday(2026, 12, 18), saturday(2026, 12, 19), sunday(2026, 12, 20);
  const struct {
    QDateTime now;
    bool stat;
  } moments[] = {
      {QDateTime(wednesday, QTime(16, 59, 59)), false}, {QDateTime(wednesday, QTime(17, 0, 0)), false},
      {QDateTime(wednesday, QTime(17, 0, 1)), true},    {QDateTime(wednesday, QTime(23, 59, 59)), true},
      {QDateTime(thursday, QTime(0, 0, 0)), false},     {QDateTime(thursday, QTime(10, 0)), false},
      {QDateTime(friday, QTime(23, 59, 59)), true},     {QDateTime(saturday, QTime(0, 0, 0)), true},
      {QDateTime(saturday, QTime(10, 0)), true},        {QDateTime(saturday, QTime(16, 59, 59)), true},
      {QDateTime(sunday, QTime(0, 0, 0)), false},       {QDateTime(sunday, QTime(10, 0)), false},
      {QDateTime(sunday, QTime(17, 0, 1)), true},
  };
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  sql::Connection& c = nurse.conn();
  const chart::Stay admission{QStringLiteral("2600001"), QStringLiteral("H1"), true};
  RemarksModel model{nurse.app};
  const struct Road {
    const char* what;
    std::function<bool(const QDateTime&)> stat;
  } roads[] = {
      {"the rule", [](const QDateTime& now) { return statPreset(QString(), now); }},
      {"the exam master's rule", [&](const QDateTime& now) { return CheckLabExamStat(c, QStringLiteral("L2"), now).value_or(false); }},
      {"Remarks Entry opening",
       [&](const QDateTime&) {
         model.open({QStringLiteral("LB"), QStringLiteral("L2"), true}, admission);
         return model.stat();
       }},
      {"Remarks Entry's morning pick-up cleared",
       [&](const QDateTime&) {
         model.open({QStringLiteral("LB"), QStringLiteral("L2"), true}, admission);
         model.setAMPickUp(true);
         model.setAMPickUp(false);
         return model.stat();
       }},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.now.toString(QStringLiteral("ddd yyyy-MM-dd HH:mm:ss")).toStdString());
    c.setClock([now = m.now] { return now; });
    for (const Road& r : roads) {
      SCOPED_TRACE(r.what);
      EXPECT_EQ(r.stat(m.now), m.stat);
    }
  }
}

struct DetailsTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  RemarksModel model{nurse.app};
  // A laboratory exam's opening asks the hour for its STAT default.
  void SetUp() override { nurse.conn().setClock(testsupport::clockFrom(testsupport::kWeekdayMorning)); }
  chart::Stay admission{QStringLiteral("2600001"), QStringLiteral("H1"), true};
  chart::Stay visit{QStringLiteral("2600101B"), QStringLiteral("H2"), false};
  void open(const char* dept, const char* exam = "", const chart::Stay* stay = nullptr) {
    model.open({QLatin1String(dept), QLatin1String(exam), true}, stay ? *stay : admission);
  }
};

TEST_F(DetailsTest, SpecimensOfALaboratoryExam) {
  open("LB", "L1");
  EXPECT_EQ(model.specimenCaption(), QStringLiteral("WHOLE BLOOD (EDTA)"));
  EXPECT_FALSE(model.specimenListShown());
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().SpecimenCode, QStringLiteral("S01"));

  open("LB", "L2");
  EXPECT_EQ(model.specimenCaption(), QStringLiteral("None"));
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().SpecimenCode, QStringLiteral("0"));

  // Several: the list is open at once and Enter wants a pick.
  open("LB", "L5");
  EXPECT_TRUE(model.specimenListShown());
  EXPECT_TRUE(model.specimenCaption().isEmpty());
  model.closeSpecimenList();
  EXPECT_EQ(model.accept(), RemarksModel::Accepted::NeedsSpecimen);
  EXPECT_TRUE(model.specimenListShown());
  model.pickSpecimen(1);
  EXPECT_FALSE(model.specimenListShown());
  EXPECT_EQ(model.specimenCaption(), QStringLiteral("BLOOD, ANAEROBIC"));
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().SpecimenCode, QStringLiteral("S05"));
  // Its STAT rule is "Y".
  EXPECT_EQ(model.answer().StatCode, QStringLiteral("Y"));
  EXPECT_EQ(model.answer().Remarks, QStringLiteral("STAT"));

  // Another department: no specimen, the portable machine offered.
  open("XR", "12");
  EXPECT_TRUE(model.showsPortable());
  EXPECT_FALSE(model.showsAMPickUp());
  model.setPortable(true);
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().SpecimenCode, QStringLiteral("0"));
  EXPECT_TRUE(model.answer().PortableMachine);
}

TEST_F(DetailsTest, OptionsAndRemarks) {
  open("LB", "L4");
  EXPECT_FALSE(model.stat());
  model.setRemarks(QStringLiteral("FASTING"));
  model.selectStat(true);
  EXPECT_EQ(model.remarks(), QStringLiteral("STAT"));
  model.selectStat(false);
  EXPECT_TRUE(model.remarks().isEmpty());

  // The morning pick-up is routine only.
  model.selectStat(true);
  model.setAMPickUp(true);
  EXPECT_FALSE(model.stat());
  EXPECT_FALSE(model.statEnabled());
  EXPECT_EQ(model.remarks(), QStringLiteral("In AM PICK UP"));
  model.selectStat(true);
  EXPECT_FALSE(model.stat());
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_TRUE(model.answer().AMPickUp);
  EXPECT_EQ(model.answer().StatCode, QStringLiteral("N"));
  model.setAMPickUp(false);
  EXPECT_TRUE(model.statEnabled());
  EXPECT_TRUE(model.remarks().isEmpty());

  // Pasted text loses its apostrophes and stops at 100 characters.
  model.setReason(QStringLiteral("PATIENT'S ") + QString(120, 'X'));
  EXPECT_EQ(model.reason(), QStringLiteral("PATIENTS ") + QString(91, 'X'));
  model.setRemarks(QStringLiteral("'''"));
  EXPECT_TRUE(model.remarks().isEmpty());
}

TEST_F(DetailsTest, EveryOpeningStartsAfresh) {
  open("LB", "L5");
  model.pickSpecimen(0);
  model.setReason(QStringLiteral("R/O SEPSIS"));
  model.setAMPickUp(true);
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().ProcedureReason, QStringLiteral("R/O SEPSIS"));

  open("US", "U1");
  EXPECT_FALSE(model.stat());
  EXPECT_TRUE(model.reason().isEmpty());
  EXPECT_FALSE(model.amPickUp());
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  const RequestDetails& a = model.answer();
  EXPECT_EQ(a.StatCode, QStringLiteral("N"));
  EXPECT_TRUE(a.ProcedureReason.isEmpty());
  EXPECT_EQ(a.SpecimenCode, QStringLiteral("0"));
  EXPECT_FALSE(a.AMPickUp);
}

TEST_F(DetailsTest, TransplantAndDialysisAreTheStaysOwnAndWrittenOnlyWhenChanged) {
  fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '1', DialysisID = '2' WHERE IdNum = '2600001'"));
  // Only at the one hospital, only for the laboratory.
  open("LB", "L2");
  EXPECT_FALSE(model.showsStayMarks());
  nurse.app.ClientName = kZulb;
  open("XR", "12");
  EXPECT_FALSE(model.showsStayMarks());

  open("LB", "L2");
  ASSERT_TRUE(model.showsStayMarks());
  EXPECT_EQ(model.transplantShown(), QStringLiteral("Transplant"));
  EXPECT_EQ(model.dialysisShown(), QStringLiteral("Post-Dialysis"));
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().TransplantID, QStringLiteral("1"));
  EXPECT_EQ(model.answer().DialysisID, QStringLiteral("2"));

  // The visit has no marks: it starts from none, not from the admission's,
  // and left alone nothing is written for it.
  const QString visitRows = QStringLiteral("SELECT COUNT(*) AS N FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '2600101B'");
  open("LB", "L2", &visit);
  EXPECT_EQ(model.transplantShown(), QStringLiteral("Non-Transplant"));
  EXPECT_EQ(model.dialysisShown(), QStringLiteral("None"));
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(countOf(fixture.db.conn(), visitRows), 0);

  // A change is written for the stay shown; a text that is no entry keeps the code.
  open("LB", "L2", &visit);
  model.setTransplantText(QStringLiteral(" transplant "));
  model.setDialysisText(QStringLiteral("Non_Dialysis"));
  ASSERT_EQ(model.accept(), RemarksModel::Accepted::Done);
  EXPECT_EQ(model.answer().TransplantID, QStringLiteral("1"));
  EXPECT_EQ(model.answer().DialysisID, QStringLiteral("0"));
  const auto row =
      fixture.db.conn().first(QStringLiteral("SELECT TransplantID, DialysisID FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '2600101B'"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("TransplantID")), QStringLiteral("1"));
  EXPECT_EQ(row->text(QStringLiteral("DialysisID")), QStringLiteral("0"));
  // The admission's are as they were.
  EXPECT_EQ(LoadPatientPackageInfo(fixture.db.conn(), QStringLiteral("2600001"))->DialysisID, QStringLiteral("2"));
}

// Another desk adds the stay's row (a charge's cash-basis mark, say) while
// the nurse accepts the marks she changed: the marks are written in one
// save, whole, beside what the other desk wrote, and the Accept neither
// fails on the row it did not find a moment before nor loses her marks. The
// other desk writes between the statements of the nurse's write, where
// there are two.
TEST_F(DetailsTest, TheMarksAreOneSaveThatAnotherDeskAddingTheStaysRowCannotBreak) {
  nurse.app.ClientName = kZulb;
  open("LB", "L2", &visit);
  model.setTransplantText(QStringLiteral("Transplant"));
  model.setDialysisText(QStringLiteral("Pre-Dialysis"));
  sql::Connection& mine = nurse.app.db();
  int writes = 0;
  bool inSave = true;
  mine.setStatementObserver([&](const QString& text, const sql::Params&) {
    if (!text.contains(QLatin1String("tbPatient2")) || text.startsWith(QLatin1String("SELECT"))) return;
    inSave = inSave && mine.transactionDepth() > 0;
    if (++writes == 2)
      fixture.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis) VALUES ('2600101B', 1)"));
  });
  RemarksModel::Accepted accepted{};
  QString failed;
  try {
    accepted = model.accept();
  } catch (const sql::SqlError& e) {
    failed = e.message();
  }
  mine.setStatementObserver({});
  EXPECT_EQ(failed, QString());
  EXPECT_EQ(accepted, RemarksModel::Accepted::Done);
  EXPECT_TRUE(inSave) << "the marks were written outside a save";
  const auto row = fixture.db.conn().first(
      QStringLiteral("SELECT TransplantID, DialysisID, Askcashbasis FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '2600101B'"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("TransplantID")), QStringLiteral("1"));
  EXPECT_EQ(row->text(QStringLiteral("DialysisID")), QStringLiteral("1"));
}

TEST(PackageCaption, PackageAndVipInOrder) {
  PackageInfo p;
  EXPECT_EQ(packageCaption(QStringLiteral("ENDOSCOPY"), p), QStringLiteral("Nursing Services ( ENDOSCOPY )"));
  p.Package = QStringLiteral("EXECUTIVE A");
  p.VIP = true;
  EXPECT_EQ(packageCaption(QStringLiteral("ENDOSCOPY"), p), QStringLiteral("Nursing Services ( ENDOSCOPY )") + QString(40, ' ') +
                                                                QStringLiteral(" Executive Package Type : EXECUTIVE A") + QString(10, ' ') +
                                                                QStringLiteral("( Patient is Tagged As VIP PATIENT )"));
  EXPECT_EQ(transplantText(QStringLiteral("0")), QStringLiteral("Non_Transplant"));
  EXPECT_EQ(dialysisText(QStringLiteral(" 2 ")), QStringLiteral("Post-Dialysis"));
  EXPECT_EQ(dialysisText(QStringLiteral("7")), QString());

  orderingtest::OrderingDb fixture;
  fixture.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package) VALUES ('EXA', ' EXECUTIVE A ')"));
  fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'EXA', VIP = 1 WHERE IdNum = '2600001'"));
  const auto info = LoadPatientPackageInfo(fixture.db.conn(), QStringLiteral("2600001"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Package, QStringLiteral("EXECUTIVE A"));
  EXPECT_TRUE(info->VIP);
  EXPECT_EQ(info->TransplantID, QStringLiteral("0"));
  EXPECT_FALSE(LoadPatientPackageInfo(fixture.db.conn(), QStringLiteral("2600101B")));
}
