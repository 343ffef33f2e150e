// Picking from the laboratory, x-ray and ultrasound lists: the row a pick
// writes, the refusals (each unticks its line), a cancelled details dialog,
// a pending request, an exam already on the grid, unticking, and taking an
// order out, which unticks the line of its text.
#include "orderingfixture.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/sendrequests.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace {

struct PickTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  SendRequests send;
  chart::ClinicalContext ctx = orderingtest::admissionContext();

  void SetUp() override { send.Form_Initialize(fixture.db.conn(), 13000); }
  ExamList& list(const char* name) { return send.list(QLatin1String(name)); }
  int lineOf(const char* listName, const char* code) {
    ExamList& l = list(listName);
    for (int i = 0; i < l.count(); ++i)
      if (l.line(i).code == QLatin1String(code)) return i;
    return -1;
  }
  // A click on the line: its tick changes, then the pick runs.
  void click(const char* listName, const char* code) {
    ExamList& l = list(listName);
    const int i = lineOf(listName, code);
    l.setTicked(i, !l.ticked(i));
    ExamPick(nurse.app, details).click(*deptPick(QLatin1String(listName)), l, i, send.orders(), ctx);
  }
  bool ticked(const char* listName, const char* code) { return list(listName).ticked(lineOf(listName, code)); }
  ui::FlexGridModel& grid() { return send.orders().model(); }
};

}  // namespace

TEST_F(PickTest, EachListWritesItsRow) {
  const struct {
    const char* list;
    const char* code;
    const char* stat;
    QString dept, codeCell, section, amount;
  } cases[] = {
      {"lstListLaboratory", "L1", "Y", QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("HE "), QStringLiteral("450.00")},
      {"lstListXray", "12", "N", QStringLiteral("XR"), QStringLiteral("12"), QString(), QStringLiteral("550.00")},
      // No rate for the room class: no amount.
      {"lstListUltra", "U2", "N", QStringLiteral("US"), QStringLiteral("U2"), QString(), QString()},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    details.answer(QLatin1String(c.stat), QStringLiteral("PLS. HURRY"));
    click(c.list, c.code);
    ++row;
    ASSERT_EQ(grid().Rows(), row + 1);
    EXPECT_EQ(details.asked.back().deptId, c.dept);
    EXPECT_EQ(details.asked.back().examId, QLatin1String(c.code));
    EXPECT_EQ(grid().TextMatrix(row, col::DEPT), c.dept);
    // The nurse reads the code alone; the order keeps the list's field.
    EXPECT_EQ(grid().TextMatrix(row, col::CODE), c.codeCell);
    EXPECT_EQ(send.orders().rows()[size_t(row - 1)].code, QStringLiteral("  ") + c.codeCell);
    EXPECT_EQ(grid().TextMatrix(row, col::QTY), QStringLiteral("1"));
    EXPECT_EQ(grid().TextMatrix(row, col::AMOUNT), c.amount);
    EXPECT_EQ(grid().TextMatrix(row, col::SECTION), c.section);
    EXPECT_EQ(grid().TextMatrix(row, col::STAT), QLatin1String(c.stat));
    EXPECT_EQ(grid().TextMatrix(row, col::REMARKS), QStringLiteral("PLS. HURRY"));
    // Where it was ticked, kept with the order.
    const std::optional<PickedLine>& picked = send.orders().rows()[size_t(row - 1)].picked;
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->list, QLatin1String(c.list));
    EXPECT_EQ(picked->line, list(c.list).line(lineOf(c.list, c.code)));
    EXPECT_EQ(picked->index, lineOf(c.list, c.code));
    EXPECT_TRUE(ticked(c.list, c.code));
  }
  // The save reads the values, not the text shown.
  const std::vector<Order> rows = send.orders().rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].amount, vb::Money::fromInt(450));
  EXPECT_FALSE(rows[2].amount.has_value());
  EXPECT_EQ(rows[1].quantity, vb::Quantity::fromInt(1));
}

TEST_F(PickTest, RefusalsAndACancelledDialogUntickTheLine) {
  sql::Connection& c = fixture.db.conn();
  const struct {
    const char* what;
    const char* list;
    const char* code;
    QString setUp, undo, message;
  } cases[] = {
      {"closed account", "lstListXray", "12",
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-05 10:00:00' WHERE IdNum = '2600001'"),
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IdNum = '2600001'"), chart::kClosedAccountMessage},
      {"laboratory cash basis", "lstListLaboratory", "L2",
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Okeylab = NULL WHERE IdNum = '2600001'"),
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Okeylab = 1 WHERE IdNum = '2600001'"), chart::kCashBasisMessage},
      {"ultrasound cash basis", "lstListUltra", "U1",
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Okeyultra = 0 WHERE IdNum = '2600001'"),
       QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Okeyultra = 1 WHERE IdNum = '2600001'"), kUltrasoundCashBasisMessage},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.execute(k.setUp);
    nurse.messages.clear();
    click(k.list, k.code);
    EXPECT_EQ(nurse.messages.prompts(), QStringList{k.message});
    EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Message"));
    EXPECT_FALSE(ticked(k.list, k.code));
    EXPECT_TRUE(send.orders().empty());
    c.execute(k.undo);
  }
  EXPECT_TRUE(details.asked.empty());

  // Cancelled details: nothing added, unticked.
  details.cancel();
  click("lstListXray", "12");
  EXPECT_FALSE(ticked("lstListXray", "12"));
  EXPECT_TRUE(send.orders().empty());
}

TEST_F(PickTest, APendingRequestIsNamedAndAnExamOnTheGridIsNotAddedTwice) {
  fixture.db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                     " RecordStatus) VALUES ('H1', '2600001', 'LB', 'L1', 'CBC', 1, '2026-03-04 09:15:00', NULL)"));
  click("lstListLaboratory", "L1");
  ASSERT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(DuplicateMsg1));
  EXPECT_TRUE(nurse.messages.last().prompt.endsWith(DuplicateMsg2));
  EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Message "));
  EXPECT_FALSE(ticked("lstListLaboratory", "L1"));
  EXPECT_TRUE(details.asked.empty());

  // Another exam goes on the grid.
  details.answer();
  click("lstListXray", "12");
  ASSERT_EQ(send.orders().rows().size(), 1u);
  // Ticked again while its row stands (a click that the view reports
  // twice): no second row, no dialog.
  ExamList& x = list("lstListXray");
  ExamPick(nurse.app, details).click(*deptPick(QStringLiteral("lstListXray")), x, lineOf("lstListXray", "12"), send.orders(), ctx);
  EXPECT_EQ(send.orders().rows().size(), 1u);
  EXPECT_EQ(details.asked.size(), 1u);
}

TEST_F(PickTest, UntickingAndTakingOutAnOrder) {
  for (int i = 0; i < 3; ++i) details.answer();
  click("lstListLaboratory", "L2");
  click("lstListLaboratory", "L4");
  click("lstListUltra", "U1");
  ASSERT_EQ(grid().Rows(), 4);

  // Unticking takes its row out, the others keep their order.
  click("lstListLaboratory", "L2");
  ASSERT_EQ(grid().Rows(), 3);
  EXPECT_EQ(grid().TextMatrix(1, col::CODE).trimmed(), QStringLiteral("L4"));
  EXPECT_EQ(grid().TextMatrix(2, col::CODE).trimmed(), QStringLiteral("U1"));

  // Taking out a row unticks its own line, whatever moved in the list since.
  ExamList& lab = list("lstListLaboratory");
  const PickLine l4 = lab.line(lineOf("lstListLaboratory", "L4"));
  Order stale = send.orders().rows()[0];
  stale.picked->index = 0;
  send.orders().removeRow(1);
  send.orders().write(stale);
  ASSERT_EQ(grid().TextMatrix(2, col::CODE).trimmed(), QStringLiteral("L4"));
  send.removeOrder(2);
  EXPECT_FALSE(ticked("lstListLaboratory", "L4"));
  EXPECT_EQ(lab.indexOf(l4), lineOf("lstListLaboratory", "L4"));
  ASSERT_EQ(grid().Rows(), 2);

  // The only row is blanked, amount and details too.
  send.removeOrder(1);
  EXPECT_EQ(grid().Rows(), 2);
  EXPECT_TRUE(send.orders().empty());
  for (int c = 1; c < col::kCount; ++c) EXPECT_TRUE(grid().TextMatrix(1, c).isEmpty()) << c;
  EXPECT_FALSE(ticked("lstListUltra", "U1"));
  EXPECT_FALSE(grid().CellValue(1, col::AMOUNT).isValid());
}

TEST_F(PickTest, AVisitIsPricedByItsOwnRoomClass) {
  ctx = orderingtest::visitContext();
  details.answer();
  click("lstListXray", "12");
  EXPECT_EQ(grid().TextMatrix(1, col::AMOUNT), QStringLiteral("450.00"));
}

TEST_F(PickTest, ADepartmentThatAsksAboutToday) {
  // The other departments' lists ask before repeating an exam processed today.
  DeptPick asking = *deptPick(QStringLiteral("lstListXray"));
  asking.asksPostedToday = true;
  fixture.db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                     " RecordStatus, processdate) VALUES ('H1', '2600001', 'XR', '12', 'CHEST PA', 1, ?, 'X', ?)"),
      {fixture.db.conn().serverNow().addSecs(-60), fixture.db.conn().serverNow()});
  ExamList& x = list("lstListXray");
  const int i = lineOf("lstListXray", "12");
  const auto tick = [&] {
    x.setTicked(i, true);
    ExamPick(nurse.app, details).click(asking, x, i, send.orders(), ctx);
  };
  // No: not repeated, unticked.
  nurse.messages.answer(vb::vbNo);
  tick();
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("This Request has been PROCCESSED TODAY AT ")));
  EXPECT_FALSE(x.ticked(i));
  EXPECT_TRUE(send.orders().empty());
  // Yes: ordered again.
  nurse.messages.answer(vb::vbYes);
  details.answer();
  tick();
  EXPECT_TRUE(x.ticked(i));
  EXPECT_EQ(send.orders().rows().size(), 1u);
  // The screen's own x-ray list does not ask.
  send.removeOrder(1);
  nurse.messages.clear();
  details.answer();
  click("lstListXray", "12");
  EXPECT_TRUE(nurse.messages.shown().empty());
  EXPECT_EQ(send.orders().rows().size(), 1u);
}
