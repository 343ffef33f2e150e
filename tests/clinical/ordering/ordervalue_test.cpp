// An order is a value from the road that made it to the line the save
// writes: what a nurse picked or accepted reaches the log book as it was,
// whatever its text holds (an apostrophe, a comma, a tab) and however the
// grid shows it (an amount with a thousands separator).
#include "requestgridfixture.h"

#include "clinical/ordering/exampick.h"
#include "clinical/ordering/ordersave.h"
#include "core/userapproval.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace {

struct Nurse : core::CancelApproval {
  QString approve() override { return QStringLiteral("NURSE"); }
};

}  // namespace

TEST(OrderValues, AnOrderReachesTheSaveAsItWasPickedOrAccepted) {
  requestgridtest::Grid t(QStringLiteral("XR"));
  sql::Connection& c = t.fixture.db.conn();
  c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, RateA, RateC, Status, Common) VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("X9"), QStringLiteral("O'BRIEN VIEW,\tLEFT"), QStringLiteral("1000"), QStringLiteral("12345.50"),
             QStringLiteral("A"), QStringLiteral("N")});
  c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, RateA, RateC, Status, Common) VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("U9"), QStringLiteral("KIDNEY'S\tDOPPLER, BOTH"), QStringLiteral("1000"), QStringLiteral("23456.75"),
             QStringLiteral("A"), QStringLiteral("Y")});
  t.send.Form_Initialize(c, 13000);

  // The request grid's road, with every detail the dialog gives.
  RequestDetails d;
  d.StatCode = QStringLiteral("Y");
  d.Remarks = QStringLiteral("it's, urgent");
  d.SpecimenCode = QStringLiteral("0");
  d.TransplantID = QStringLiteral("1");
  d.DialysisID = QStringLiteral("2");
  d.AMPickUp = d.PortableMachine = d.PreviousSample = true;
  d.ProcedureReason = QStringLiteral("fall,\tleft arm");
  t.details.answers.push_back(d);
  t.g().setRow(t.g().Rows() - 1);
  t.g().setCol(rqcol::Code);
  ASSERT_EQ(t.enter("X9"), NurseRequestEntry::Outcome::Placed) << t.shown().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(t.entry.Accept());

  // The list's road.
  ExamList& ultra = t.send.list(QStringLiteral("lstListUltra"));
  int line = -1;
  for (int i = 0; i < ultra.count(); ++i)
    if (ultra.line(i).code == QLatin1String("U9")) line = i;
  ASSERT_GE(line, 0);
  t.details.answer(QStringLiteral("N"), QStringLiteral("O'Neil's order"));
  ultra.setTicked(line, true);
  ExamPick(t.nurse.app, t.details).click(*deptPick(QStringLiteral("lstListUltra")), ultra, line, t.send.orders(), t.ctx);

  const std::vector<Order>& orders = t.send.orders().rows();
  ASSERT_EQ(orders.size(), 2u);
  const Order& x = orders[0];
  EXPECT_EQ(x.dept, QStringLiteral("XR"));
  EXPECT_EQ(x.code, QStringLiteral("X9"));
  EXPECT_EQ(x.description, QStringLiteral("O'BRIEN VIEW,\tLEFT"));
  EXPECT_EQ(x.amount, vb::Money::fromUnits(123455000));
  EXPECT_EQ(x.quantity, vb::Quantity::fromInt(1));
  EXPECT_EQ(x.stat, QStringLiteral("Y"));
  EXPECT_EQ(x.remarks, QStringLiteral("it's, urgent"));
  EXPECT_EQ(x.transplant, QStringLiteral("1"));
  EXPECT_EQ(x.dialysis, QStringLiteral("2"));
  EXPECT_TRUE(x.amPickUp);
  EXPECT_TRUE(x.portable);
  EXPECT_TRUE(x.previousSample);
  EXPECT_EQ(x.reason, QStringLiteral("fall,\tleft arm"));
  EXPECT_FALSE(x.picked);
  const Order& u = orders[1];
  EXPECT_EQ(u.dept, QStringLiteral("US"));
  EXPECT_EQ(u.amount, vb::Money::fromUnits(234567500));
  ASSERT_TRUE(u.picked);
  EXPECT_EQ(u.picked->line, ultra.line(line));
  EXPECT_FALSE(u.amPickUp || u.portable || u.previousSample);
  // The grid only shows them.
  const ui::FlexGridModel& g = t.send.orders().model();
  EXPECT_EQ(g.TextMatrix(1, col::AMOUNT), QStringLiteral("12,345.50"));
  EXPECT_EQ(g.TextMatrix(2, col::AMOUNT), QStringLiteral("23,456.75"));
  EXPECT_EQ(g.TextMatrix(1, col::DESCRIPTION), QStringLiteral("O'BRIEN VIEW,\tLEFT"));

  Nurse nurse;
  ASSERT_EQ(OrderSave(t.nurse.app, nurse).cmdSave_Click(t.send.orders(), t.ctx), SaveOutcome::Saved)
      << t.shown().join(QLatin1Char('|')).toStdString();
  const sql::Rows written = c.query(
      QStringLiteral("SELECT RevenueID, ItemID, Description, Amount, StatFlag, Remarks FROM STATION..tbNurseLogBook ORDER BY LogID"));
  ASSERT_EQ(written.size(), 2u);
  const struct {
    const char* dept;
    const char* code;
    QString description;
    vb::Money amount;
    const char* stat;
    QString remarks;
  } expected[] = {
      {"XR", "X9", QStringLiteral("O'BRIEN VIEW,\tLEFT"), vb::Money::fromUnits(123455000), "Y", QStringLiteral("it's, urgent")},
      {"US", "U9", QStringLiteral("Kidney's\tdoppler, both"), vb::Money::fromUnits(234567500), "N", QStringLiteral("O'Neil's order")},
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].code);
    const sql::Record& r = written[i];
    EXPECT_EQ(r.text(QStringLiteral("RevenueID")), QLatin1String(expected[i].dept));
    EXPECT_EQ(r.text(QStringLiteral("ItemID")), QLatin1String(expected[i].code));
    EXPECT_EQ(r.text(QStringLiteral("Description")), expected[i].description);
    EXPECT_EQ(r.money(QStringLiteral("Amount")), expected[i].amount);
    EXPECT_EQ(r.text(QStringLiteral("StatFlag")), QLatin1String(expected[i].stat));
    EXPECT_EQ(r.text(QStringLiteral("Remarks")), expected[i].remarks);
  }
}
