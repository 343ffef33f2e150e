// One price of an exam for a stay, whichever road orders it: the laboratory,
// x-ray and ultrasound lists, the request grid (opened from the screen's
// buttons or from the others list) and the other departments' windows. Each
// road's order is saved and its amount read back from the log book.
#include "orderingfixture.h"
#include "support/scriptedpicker.h"

#include "clinical/ordering/exampick.h"
#include "clinical/ordering/nurserequest.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/sendrequests.h"
#include "clinical/ordering/stayprice.h"
#include "components/clscodesearch.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace {

// Rates A (a visit), C (room 301) and F (a special patient) of each exam the
// roads order, all different, so a price from the wrong column shows.
void addRates(sql::Connection& c) {
  // L2, 12 and U1 are only updated, so their rows and rates A and C must already stand in the
  // fixture. An UPDATE that matches no row changes nothing, and the F cases would then fail.
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET RateF = 150 WHERE LabExamID = 'L2'"));
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoXrayExam SET RateF = 400 WHERE XrayExamID = '12'"));
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoUltraExam SET RateF = 1600 WHERE UltraExamID = 'U1'"));
  // C1 is inserted whole, with all three rates.
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateC, RateF, Status)"
                     " VALUES ('C1', 'CT BRAIN PLAIN', 4500, 5000, 4000, 'A')"));
  // The department and its exam are tied by the code MR, which is the RevenueID here and the
  // OtherSectionID of MR001 below.
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('MR', 'MAGNETIC RESONANCE IMAGING')"));
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateC, RateF,"
                     " Status) VALUES ('MR001', 'MR', 'MRI BRAIN PLAIN', 9500, 11000, 9000, 'A')"));
}

// List goes through tick() and Grid through type(). The CT window counts as List, since its order
// comes from a line of lstListCT.
enum class Road { List, Grid };

// `fixture` must stay declared before `nurse`, whose initializer reads the database's info from
// it.
struct StayPriceTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  testsupport::ScriptedPicker picker;
  charttest::ScriptedApproval approval;
  SendRequests send;
  ProfileList profiles;
  chart::ClinicalContext ctx;

  void SetUp() override {
    addRates(fixture.db.conn());
    nurse.app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    nurse.app.CodeSearch->setConnection(&nurse.conn());
    nurse.app.CodeSearch->setPicker(&picker);
  }
  // The exam ticked on its list, as a click does.
  void tick(const char* listName, const char* code) {
    // Held by reference, so the tick lands in the list that `send` owns.
    ExamList& l = send.list(QLatin1String(listName));
    int i = 0;
    while (i < l.count() && l.line(i).code != QLatin1String(code)) ++i;
    // A code that isn't listed leaves i equal to the count, and the ASSERT returns before that
    // line is touched. It leaves this helper only: the test body runs on to its own check of the
    // row count.
    ASSERT_LT(i, l.count()) << code;
    l.setTicked(i, true);
    // The answer is set before the click, which finishes within the one call and leaves no later
    // moment to give it.
    details.answer();
    ExamPick(nurse.app, details).click(*deptPick(QLatin1String(listName)), l, i, send.orders(), ctx);
  }
  // The exam typed on the department's request grid, then Accept.
  void type(const char* dept, const char* code) {
    NurseRequestEntry entry(nurse.app, details);
    // The grid is given `send` itself, so that what Accept orders can be read from send.orders()
    // afterwards.
    entry.setScreen(&ctx, &send, &profiles);
    entry.setDepartment(QLatin1String(dept));
    entry.Form_Load(11295);
    entry.Form_Activate();
    // The cell has to be current before the key is sent, because keyDown receives the typed text
    // but no row or column.
    entry.lines().grid().setRow(1);
    entry.lines().grid().setCol(rqcol::Code);
    details.answer();
    QString box = QLatin1String(code);
    entry.keyDown(13, box);
    entry.Accept();
  }
};

}  // namespace

// Runs each stay against each way of ordering, and compares the amount at three points: the price
// function, the order on the screen and the saved log book row.
TEST_F(StayPriceTest, EveryRoadChargesAStayOnePriceForAnExam) {
  const struct Stay {
    const char* what;
    chart::ClinicalContext ctx;
    const char* markClass;  // nullptr: the stay has no patient-type row
    int isSpecial;
    // A nonzero isSpecial, 1 or 9, expects F whatever the class. Otherwise an admission expects C
    // and a visit A, with or without a mark row.
    char rate;  // the column every road must take: 'A', 'C' or 'F'
  } stays[] = {
      {"special admission in a class C room", orderingtest::admissionContext(), "I", 1, 'F'},
      {"special (9) visit", orderingtest::visitContext(), "O", 9, 'F'},
      {"ordinary admission: the room's class", orderingtest::admissionContext(), "I", 0, 'C'},
      {"admission without a mark: the room's class", orderingtest::admissionContext(), nullptr, 0, 'C'},
      {"ordinary visit", orderingtest::visitContext(), "O", 0, 'A'},
      {"visit without a mark: the visit's class", orderingtest::visitContext(), nullptr, 0, 'A'},
  };
  const struct Way {
    const char* what;
    Road road;
    const char* where;  // the list, or the grid's department
    // Kept apart from `where` because a list's name isn't its department: lstListCT must be saved
    // under CT.
    const char* dept;
    const char* code;
    int rateA, rateC, rateF;
  } orders[] = {
      {"laboratory list", Road::List, "lstListLaboratory", "LB", "L2", 180, 220, 150},
      {"x-ray list", Road::List, "lstListXray", "XR", "12", 450, 550, 400},
      {"ultrasound list", Road::List, "lstListUltra", "US", "U1", 1800, 2200, 1600},
      {"laboratory request grid", Road::Grid, "LB", "LB", "L2", 180, 220, 150},
      {"x-ray request grid", Road::Grid, "XR", "XR", "12", 450, 550, 400},
      {"ultrasound request grid", Road::Grid, "US", "US", "U1", 1800, 2200, 1600},
      {"request grid of a department on the others list", Road::Grid, "MR", "MR", "MR001", 9500, 11000, 9000},
      {"CT window", Road::List, "lstListCT", "CT", "C1", 4500, 5000, 4000},
  };
  for (const Stay& s : stays) {
    // Clears the previous stay's mark, so that a stay with a null markClass really has none.
    fixture.db.exec(QStringLiteral("DELETE FROM STATION..tbNursePatientType"));
    if (s.markClass)
      fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES (?, ?, ?)"),
                      {s.ctx.stay.idNum, QLatin1String(s.markClass), s.isSpecial});
    // tick() and type() read the member, not the table's row, so it must be set before either
    // runs.
    ctx = s.ctx;
    for (const Way& o : orders) {
      SCOPED_TRACE(std::string(s.what) + ", " + o.what);
      // For L2 the special admission is due 150, the ordinary admission 220 and the ordinary visit
      // 180.
      const int due = s.rate == 'A' ? o.rateA : s.rate == 'C' ? o.rateC : o.rateF;
      EXPECT_EQ(stayExamPrice(nurse.conn(), QLatin1String(o.dept), QLatin1String(o.code), ctx), vb::Money::fromInt(due));
      // Emptied for each way, or the check for a single saved row would fail from the second order
      // on.
      fixture.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"));
      send.Form_Initialize(fixture.db.conn(), 13000);
      if (o.road == Road::List)
        tick(o.where, o.code);
      else
        type(o.where, o.code);
      // An ASSERT, since the next line indexes row 0. The prompts shown are printed to tell why no
      // order was made.
      ASSERT_EQ(send.orders().rows().size(), 1u) << nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
      // Checked before the save, so a wrong price on the screen can be told from one changed while
      // saving.
      EXPECT_EQ(send.orders().rows()[0].amount, vb::Money::fromInt(due));
      approval.answer(QStringLiteral("NURSE"));
      ASSERT_EQ(OrderSave(nurse.app, approval).cmdSave_Click(send.orders(), ctx), SaveOutcome::Saved)
          << nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
      // Read through the fixture's connection, not the workstation's that placed the order.
      const sql::Rows saved =
          fixture.db.conn().query(QStringLiteral("SELECT IdNum, RevenueID, ItemID, Amount FROM STATION..tbNurseLogBook"));
      ASSERT_EQ(saved.size(), 1u);
      EXPECT_EQ(saved[0].text(QStringLiteral("IdNum")), ctx.stay.idNum);
      EXPECT_EQ(saved[0].text(QStringLiteral("RevenueID")), QLatin1String(o.dept));
      // Trimmed so that padding around the stored code doesn't count as a difference.
      EXPECT_EQ(saved[0].text(QStringLiteral("ItemID")).trimmed(), QLatin1String(o.code));
      EXPECT_EQ(saved[0].money(QStringLiteral("Amount")), vb::Money::fromInt(due));
    }
  }
}
