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

namespace {

// Details no two lines share, so a detail that stayed at a grid position
// instead of with its exam shows on another exam's order.
RequestDetails detailsFor(const QString& code) {
  RequestDetails d;
  d.StatCode = code == QLatin1String("L2") ? QStringLiteral("N") : QStringLiteral("Y");
  d.Remarks = code + QStringLiteral(" remarks");
  d.ProcedureReason = code + QStringLiteral(" reason");
  d.SpecimenCode = QStringLiteral("S-") + code;
  d.TransplantID = code + QStringLiteral("T");
  d.DialysisID = code + QStringLiteral("D");
  d.AMPickUp = code == QLatin1String("L1");
  d.PortableMachine = code == QLatin1String("L2");
  d.PreviousSample = code == QLatin1String("L5") || code == QLatin1String("L8");
  return d;
}

void takeOn(requestgridtest::Grid& t, int row, const char* code) {
  t.g().setRow(row);
  t.g().setCol(rqcol::Code);
  t.details.answers.push_back(detailsFor(QLatin1String(code)));
  ASSERT_EQ(t.enter(code), NurseRequestEntry::Outcome::Placed) << code << ' ' << t.shown().join(QLatin1Char('|')).toStdString();
}

}  // namespace

TEST(OrderValues, EachLinesDetailsMoveWithItsLineToTheSave) {
  using Grid = requestgridtest::Grid;
  const struct {
    const char* move;
    std::function<void(Grid&)> apply;
    QStringList lines;  // the codes left, in grid order (empty: a blank line)
  } cases[] = {
      {"F3 on line 2", [](Grid& t) { t.entry.DeleteRow(2); }, {"L1", "L5", ""}},
      {"F3 on line 1", [](Grid& t) { t.entry.DeleteRow(1); }, {"", "L2", "L5", ""}},
      {"Delete on line 1",
       [](Grid& t) {
         t.g().setRow(1);
         t.nurse.messages.answer(vb::vbYes);
         t.entry.deleteCurrentLine();
       },
       {"L2", "L5", ""}},
      {"Delete on line 2 answered No",
       [](Grid& t) {
         t.g().setRow(2);
         t.nurse.messages.answer(vb::vbNo);
         t.entry.deleteCurrentLine();
       },
       {"L1", "L2", "L5", ""}},
      {"another exam typed over line 2", [](Grid& t) { takeOn(t, 2, "L8"); }, {"L1", "L8", "L5", ""}},
      {"a profile taking its exam off line 2", [](Grid& t) { takeOn(t, t.lines().dataRows(), "P1"); }, {"L1", "L5", "P1", ""}},
      {"Delete on line 2, then a line added",
       [](Grid& t) {
         t.g().setRow(2);
         t.nurse.messages.answer(vb::vbYes);
         t.entry.deleteCurrentLine();
         takeOn(t, t.lines().dataRows(), "L8");
       },
       {"L1", "L5", "L8", ""}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.move);
    Grid t;
    for (const char* code : {"L1", "L2", "L5"}) takeOn(t, t.lines().dataRows(), code);
    ASSERT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L5"), QString()}));
    k.apply(t);
    ASSERT_EQ(t.entry.codes(), k.lines);
    // The grid shows each line's own values, numbered in order.
    QStringList ordered;
    for (int r = 1; r <= t.lines().dataRows(); ++r) {
      SCOPED_TRACE(r);
      const Order& o = t.lines().line(r).order;
      EXPECT_EQ(t.cell(r, rqcol::Code), o.code);
      EXPECT_EQ(t.cell(r, rqcol::Remarks), o.remarks);
      EXPECT_EQ(t.cell(r, rqcol::Reason), o.reason);
      if (!o.code.isEmpty()) ordered << o.code;
    }

    ASSERT_TRUE(t.entry.Accept());
    const std::vector<Order>& orders = t.send.orders().rows();
    ASSERT_EQ(int(orders.size()), ordered.size());
    for (size_t i = 0; i < orders.size(); ++i) {
      const Order& o = orders[i];
      SCOPED_TRACE(o.code.toStdString());
      EXPECT_EQ(o.code, ordered[int(i)]);
      const RequestDetails d = detailsFor(o.code);
      EXPECT_EQ(o.dept, QStringLiteral("LB"));
      EXPECT_EQ(o.stat, d.StatCode);
      EXPECT_EQ(o.remarks, d.Remarks);
      requestgridtest::expectDetailsOf(o, d);
    }

    Nurse nurse;
    ASSERT_EQ(OrderSave(t.nurse.app, nurse).cmdSave_Click(t.send.orders(), t.ctx), SaveOutcome::Saved)
        << t.shown().join(QLatin1Char('|')).toStdString();
    const sql::Rows written =
        t.fixture.db.conn().query(QStringLiteral("SELECT ItemID, StatFlag, Remarks FROM STATION..tbNurseLogBook ORDER BY LogID"));
    ASSERT_EQ(int(written.size()), ordered.size());
    for (size_t i = 0; i < written.size(); ++i) {
      const QString code = written[i].text(QStringLiteral("ItemID"));
      SCOPED_TRACE(code.toStdString());
      EXPECT_EQ(code, ordered[int(i)]);
      EXPECT_EQ(written[i].text(QStringLiteral("StatFlag")), detailsFor(code).StatCode);
      EXPECT_EQ(written[i].text(QStringLiteral("Remarks")), detailsFor(code).Remarks);
    }
  }
}
