// Saving the orders: the log-book call's arguments and the audit text, what
// a save writes in its one transaction, what it refuses and when it writes
// nothing (empty, not approved, a moved patient, a failing row, an exam
// another workstation ordered meanwhile), and four workstations at once.
#include "orderingfixture.h"
#include "support/shownrefusal.h"
#include "support/stayclosings.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/nurserequest.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/otherdepartments.h"
#include "clinical/ordering/picklist.h"
#include "clinical/ordering/requesttracking.h"
#include "core/dbhelpers.h"

#include <QSet>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <thread>

using namespace ordering;
using orderingtest::countOf;

namespace {

Order row(const char* dept, const char* code, const char* description, std::optional<int> amount, const char* stat = "N") {
  Order r;
  r.dept = QLatin1String(dept);
  r.code = QStringLiteral("  ") + QLatin1String(code);
  r.description = QLatin1String(description) + QStringLiteral("   ");
  if (amount) r.amount = vb::Money::fromInt(*amount);
  r.stat = QLatin1String(stat);
  r.section = QLatin1String(dept) == QLatin1String("LB") ? QStringLiteral("HE ") : QString();
  return r;
}

struct Always : core::CancelApproval {
  QString user;
  explicit Always(QString u = QStringLiteral("NURSE")) : user(std::move(u)) {}
  QString approve() override { return user; }
};

const QString kLines = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook");
const QString kAudit = QStringLiteral("SELECT COUNT(*) AS N FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Request Exam%'");
const QString kStatRows = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurse_StatRequest WHERE UserID = '1002'");

struct SaveTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  charttest::ScriptedApproval approval;
  OrdersGrid grid;
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  sql::Connection& c() { return fixture.db.conn(); }
  void SetUp() override {
    grid.layout(13000);
    for (const char* user : {"1002", "1002", "2002"})
      fixture.db.exec(
          QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (UserID, IdNum, ItemID, RevenueID) VALUES (?, '2600001', 'L1', 'LB')"),
          {QLatin1String(user)});
    fixture.db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoMaster (IDNum, HospNum, PatientType) VALUES ('2600001', 'H1', 'D')"));
  }
  SaveOutcome save() { return OrderSave(nurse.app, approval).cmdSave_Click(grid, ctx); }
};

}  // namespace

TEST(OrderSaveStatements, TheLogBookArgumentsAndTheAuditText) {
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  Order r = row("LB", "L1", "Cbc with platelet count", 450, "Y");
  r.quantity = vb::Quantity::fromInt(2);
  r.remarks = QStringLiteral(" STAT ");
  const QDateTime saved(QDate(2026, 3, 7), QTime(14, 5, 9));
  const QVariantList args = OrderSave::kidneyArgs(r, ctx, QStringLiteral("D"), saved, QStringLiteral("NURSE"));
  // The request time is the date itself (checked below), never a text each line reads back.
  const QStringList expected{"H1",    "2600001",  "D",
                             "L1",    "450.0000", "2.0000",
                             " ",     "HE",       "",
                             "LB",    "D01",      " ",
                             "NURSE", "STAT",     "Cbc with platelet count",
                             "",      "Y",        "0"};
  ASSERT_EQ(args.size(), 18);
  for (int i = 0; i < 18; ++i)
    if (i != 8) {
      EXPECT_EQ(args[i].toString(), expected[i]) << "argument " << i + 1;
    }
  EXPECT_EQ(args[8], QVariant(saved));
  EXPECT_EQ(OrderSave::auditText(ctx.header.txtPatient, r),
            QStringLiteral("Request Exam to Department for Patient : DELA CRUZ ,JUAN SANTOS ( LB - L1 ) "));
  // Without a price the amount goes empty.
  EXPECT_EQ(
      OrderSave::kidneyArgs(row("US", "U2", "Pelvic", std::nullopt), ctx, QString(), QDateTime::currentDateTime(), QStringLiteral("N"))[4]
          .toString(),
      QString());
}

TEST_F(SaveTest, EachRowIsOneLineAndOneAuditLineInOneTransaction) {
  Order lab = row("LB", "L1", "Cbc with platelet count", 450, "Y");
  lab.remarks = QStringLiteral("STAT");
  lab.quantity = vb::Quantity::fromInt(2);
  grid.write(lab);
  grid.write(row("XR", "12", "Chest pa", 550));
  grid.write(row("US", "U2", "Pelvic", std::nullopt));
  approval.answer(QStringLiteral("NURSE"));
  OrderSave saving(nurse.app, approval);
  const QDateTime before = core::GetServerDate(nurse.app);
  ASSERT_EQ(saving.cmdSave_Click(grid, ctx), SaveOutcome::Saved);
  const QDateTime after = core::GetServerDate(nurse.app);
  EXPECT_TRUE(nurse.messages.shown().empty());
  // Every line stamped with the server's time of the save, as the server tells it.
  for (const sql::Record& r : c().query(QStringLiteral("SELECT DISTINCT RequestDate FROM STATION..tbNurseLogBook"))) {
    const QDateTime at = r.dateTime(QStringLiteral("RequestDate"));
    EXPECT_TRUE(at >= before && at <= after) << at.toString(Qt::ISODate).toStdString();
  }

  const sql::Rows lines = c().query(QStringLiteral(
      "SELECT HospNum, IdNum, PatientType, HemoPatientType, RevenueID, ItemID, Description, Quantity, Amount, SectionID, StatFlag, Remarks,"
      " RequestBy, DoctorID, RequestDeptID, RequestNum, RecordStatus, TransplantID FROM STATION..tbNurseLogBook ORDER BY LogID"));
  ASSERT_EQ(lines.size(), 3u);
  const sql::Record& l = lines[0];
  EXPECT_EQ(l.text(QStringLiteral("HospNum")), QStringLiteral("H1"));
  EXPECT_EQ(l.text(QStringLiteral("IdNum")), QStringLiteral("2600001"));
  // The line's kind is the stay's; the hemodialysis type is kept apart.
  EXPECT_EQ(l.text(QStringLiteral("PatientType")), QStringLiteral("I"));
  EXPECT_EQ(l.text(QStringLiteral("HemoPatientType")), QStringLiteral("D"));
  EXPECT_EQ(l.text(QStringLiteral("RevenueID")), QStringLiteral("LB"));
  EXPECT_EQ(l.text(QStringLiteral("ItemID")), QStringLiteral("L1"));
  EXPECT_EQ(l.text(QStringLiteral("Description")), QStringLiteral("Cbc with platelet count"));
  EXPECT_EQ(l.money(QStringLiteral("Quantity")), vb::Money::fromInt(2));
  EXPECT_EQ(l.money(QStringLiteral("Amount")), vb::Money::fromInt(450));
  EXPECT_EQ(l.text(QStringLiteral("SectionID")), QStringLiteral("HE"));
  EXPECT_EQ(l.text(QStringLiteral("StatFlag")), QStringLiteral("Y"));
  EXPECT_EQ(l.text(QStringLiteral("Remarks")), QStringLiteral("STAT"));
  EXPECT_EQ(l.text(QStringLiteral("RequestBy")), QStringLiteral("NURSE"));
  EXPECT_EQ(l.text(QStringLiteral("DoctorID")), QStringLiteral("D01"));
  EXPECT_EQ(l.text(QStringLiteral("TransplantID")), QStringLiteral("0"));
  EXPECT_TRUE(l.isNull(QStringLiteral("RecordStatus")));
  EXPECT_TRUE(lines[2].isNull(QStringLiteral("Amount")) || lines[2].money(QStringLiteral("Amount")) == vb::Money());
  QSet<QString> numbers;
  QStringList given;
  for (const sql::Record& r : lines) {
    numbers.insert(r.text(QStringLiteral("RequestNum")));
    given << r.text(QStringLiteral("RequestNum")).trimmed();
  }
  EXPECT_EQ(numbers.size(), 3);
  // The numbers the save tells the screen, in row order.
  EXPECT_EQ(saving.sentRequests(), given);
  EXPECT_EQ(countOf(c(), kAudit), 3);
  EXPECT_EQ(c().first(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Request Exam%' ORDER BY LogText"))
                ->text(QStringLiteral("LogText")),
            QStringLiteral("Request Exam to Department for Patient : DELA CRUZ ,JUAN SANTOS ( LB - L1 ) "));
  // The user's STAT rows went with the save; another user's stay.
  EXPECT_EQ(countOf(c(), kStatRows), 0);
  EXPECT_EQ(countOf(c(), QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurse_StatRequest")), 1);
  // The department sees them pending.
  EXPECT_EQ(nurse.app.NurseRequests->GetRequests(c().connectionString(), QStringLiteral("2600001"), QStringLiteral("2")).size(), 3u);
}

TEST_F(SaveTest, NothingIsWrittenWithoutOrdersOrApproval) {
  ASSERT_EQ(save(), SaveOutcome::Empty);
  EXPECT_EQ(nurse.messages.prompts(), QStringList{kNoDataToSave});
  EXPECT_EQ(approval.asked, 0);

  grid.write(row("XR", "12", "Chest pa", 550));
  approval.answer(QString());
  EXPECT_EQ(save(), SaveOutcome::NotApproved);
  EXPECT_EQ(countOf(c(), kLines), 0);
  EXPECT_EQ(countOf(c(), kStatRows), 2);
  EXPECT_FALSE(grid.empty());
}

TEST_F(SaveTest, AMovedPatientIsToldNothingWasSent) {
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseRoomTransfer (IdNum, RoomID) VALUES ('2600001', '305')"));
  fixture.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('305', 'C', 'NS3')"));
  grid.write(row("XR", "12", "Chest pa", 550));
  approval.answer(QStringLiteral("NURSE"));
  EXPECT_EQ(save(), SaveOutcome::Moved);
  EXPECT_EQ(nurse.messages.prompts(), (QStringList{QStringLiteral("Patient is transfered to room 305  -NS3"), kMovedNothingSent}));
  EXPECT_EQ(countOf(c(), kLines), 0);
  EXPECT_EQ(countOf(c(), kAudit), 0);
}

TEST_F(SaveTest, ARowFailingMidSaveLeavesNothing) {
  grid.write(row("LB", "L1", "Cbc", 450));
  Order broken = row("XR", "", "No code", 100);
  grid.write(broken);
  grid.write(row("US", "U1", "Whole abdomen", 2200));
  approval.answer(QStringLiteral("NURSE"));
  EXPECT_EQ(save(), SaveOutcome::Failed);
  ASSERT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(kSaveErrorPrefix));
  EXPECT_EQ(countOf(c(), kLines), 0);
  EXPECT_EQ(countOf(c(), kAudit), 0);
  EXPECT_EQ(countOf(c(), kStatRows), 2);
  EXPECT_EQ(countOf(c(), QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter")), 1);
}

// The stay is held once a save, however many exams go with it, and a
// visit's number goes straight to the visits.
TEST_F(SaveTest, TheStayIsHeldOnceASave) {
  for (const bool inPatient : {true, false}) {
    SCOPED_TRACE(inPatient ? "admission" : "visit");
    OrdersGrid orders;
    orders.layout(13000);
    orders.write(row("LB", "L1", "Cbc with platelet count", 450));
    orders.write(row("XR", "12", "Chest pa", 550));
    orders.write(row("US", "U2", "Pelvic", std::nullopt));
    approval.answer(QStringLiteral("NURSE"));
    int holds = 0;
    nurse.app.db().setStatementObserver([&](const QString& text, const sql::Params&) {
      if (text.contains(QLatin1String("SET IdNum = IdNum"), Qt::CaseInsensitive)) ++holds;
    });
    const SaveOutcome saved =
        OrderSave(nurse.app, approval).cmdSave_Click(orders, inPatient ? orderingtest::admissionContext() : orderingtest::visitContext());
    nurse.app.db().setStatementObserver({});
    EXPECT_EQ(saved, SaveOutcome::Saved) << nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(holds, 1);
  }
  EXPECT_EQ(countOf(c(), kLines), 6);
}

TEST_F(SaveTest, AnExamOrderedMeanwhileRefusesTheWholeSave) {
  grid.write(row("XR", "12", "Chest pa", 550));
  grid.write(row("LB", "L1", "Cbc with platelet count", 450));
  // Another workstation's save of the same exam, committed after this grid was picked.
  fixture.db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate)"
                     " VALUES ('H1', '2600001', 'LB', 'L1', 'Cbc with platelet count', 1, '2026-03-04 09:15:00')"));
  approval.answer(QStringLiteral("NURSE"));
  EXPECT_EQ(save(), SaveOutcome::Refused);
  ASSERT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_TRUE(nurse.messages.last().prompt.contains(QStringLiteral("Cbc with platelet count")));
  EXPECT_EQ(countOf(c(), kLines), 1);
  EXPECT_EQ(countOf(c(), kAudit), 0);
  EXPECT_EQ(countOf(c(), kStatRows), 2);
}

TEST_F(SaveTest, AnExamTwiceOnTheOrdersRefusesTheWholeSave) {
  // Rows of one exam as the roads write them: a list row keeps the blanks of
  // its line's fields, a request grid row has none.
  const auto fromGrid = [](const char* dept, const char* code, const char* description) {
    Order r;
    r.dept = QLatin1String(dept);
    r.code = QLatin1String(code);
    r.description = QLatin1String(description);
    r.amount = vb::Money::fromInt(100);
    r.stat = QStringLiteral("N");
    return r;
  };
  const struct {
    const char* what;
    std::vector<Order> rows;
    bool refused;
  } cases[] = {
      {"a list row and a grid row of one exam",
       {row("LB", "L1", "Cbc with platelet count", 450), row("XR", "12", "Chest pa", 550), fromGrid("LB", "L1", "CBC WITH PLATELET COUNT")},
       true},
      {"one exam written twice alike", {fromGrid("XR", "12", "CHEST PA"), fromGrid("XR", "12 ", "CHEST PA")}, true},
      {"one code in two departments", {fromGrid("XR", "12", "CHEST PA"), fromGrid("LB", "12", "ANOTHER")}, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    c().execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"));
    grid.layout(13000);
    for (const Order& r : k.rows) grid.write(r);
    nurse.messages.clear();
    approval.answer(QStringLiteral("NURSE"));
    const int counter = countOf(c(), QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"));
    if (!k.refused) {
      EXPECT_EQ(save(), SaveOutcome::Saved);
      EXPECT_EQ(countOf(c(), kLines), int(k.rows.size()));
      continue;
    }
    EXPECT_EQ(save(), SaveOutcome::Refused);
    ASSERT_EQ(nurse.messages.shown().size(), 1u);
    EXPECT_TRUE(nurse.messages.last().prompt.contains(QStringLiteral("is on the orders more than once")))
        << nurse.messages.last().prompt.toStdString();
    EXPECT_EQ(countOf(c(), kLines), 0);
    EXPECT_EQ(countOf(c(), kAudit), 0);
    EXPECT_EQ(countOf(c(), kStatRows), 2);
    EXPECT_EQ(countOf(c(), QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter")), counter);
    EXPECT_FALSE(grid.empty());
  }
}

TEST(OrderSaveConcurrency, FourWorkstationsOrderingAndCancellingAtOnce) {
  constexpr int kWorkstations = 4;
  constexpr int kRounds = 6;
  orderingtest::OrderingDb fixture;
  std::mutex lock;
  QStringList failures;
  int saved = 0, refused = 0;
  const auto run = [&](const std::function<void(orderingtest::Station&, int)>& work) {
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w)
      threads.emplace_back([&, w] {
        try {
          orderingtest::Station ws(fixture.db.info());
          work(ws, w);
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> g(lock);
          failures << QString::fromUtf8(e.what());
        }
      });
    for (std::thread& t : threads) t.join();
  };
  // Every round, each workstation orders the round's shared exam and one of
  // its own for the same patient: one save of the round goes through.
  run([&](orderingtest::Station& ws, int w) {
    Always nurse;
    for (int round = 0; round < kRounds; ++round) {
      OrdersGrid grid;
      grid.layout(13000);
      grid.write(row("LB", qPrintable(QStringLiteral("S%1").arg(round)), "Shared exam", 100));
      grid.write(row("XR", qPrintable(QStringLiteral("W%1R%2").arg(w).arg(round)), "Own exam", 200));
      const SaveOutcome o = OrderSave(ws.app, nurse).cmdSave_Click(grid, orderingtest::admissionContext());
      std::lock_guard<std::mutex> g(lock);
      if (o == SaveOutcome::Saved) ++saved;
      if (o == SaveOutcome::Refused) ++refused;
      if (o != SaveOutcome::Saved && o != SaveOutcome::Refused) failures << ws.messages.prompts();
    }
  });
  ASSERT_EQ(failures, QStringList());
  EXPECT_EQ(saved, kRounds);
  EXPECT_EQ(refused, kRounds * (kWorkstations - 1));
  sql::Connection& c = fixture.db.conn();
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE ItemID LIKE 'S%'")), kRounds);
  EXPECT_EQ(countOf(c, kLines), 2 * kRounds);
  EXPECT_EQ(countOf(c, kAudit), 2 * kRounds);
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(DISTINCT RequestNum) AS N FROM STATION..tbNurseLogBook")), 2 * kRounds);

  // Then each workstation, its list read before any cancels, cancels every
  // pending line: each goes once.
  int cancelled = 0, lost = 0;
  std::latch listed(kWorkstations);
  run([&](orderingtest::Station& ws, int) {
    Always nurse;
    RequestTracking tracking(ws.app);
    tracking.Load_ProcessedRequests(QStringLiteral("2600001"), 13000);
    listed.arrive_and_wait();
    const int rows = tracking.grid(track::Pending).Rows();
    for (int r = 1; r < rows; ++r) {
      ws.messages.answer(vb::vbYes);
      const CancelOutcome o = tracking.cancel(r, orderingtest::admissionContext(), nurse);
      std::lock_guard<std::mutex> g(lock);
      if (o == CancelOutcome::Cancelled) ++cancelled;
      if (o == CancelOutcome::NotPending) ++lost;
      if (o != CancelOutcome::Cancelled && o != CancelOutcome::NotPending) failures << ws.messages.prompts();
    }
  });
  ASSERT_EQ(failures, QStringList());
  EXPECT_EQ(cancelled, 2 * kRounds);
  EXPECT_EQ(lost, (kWorkstations - 1) * 2 * kRounds);
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE RecordStatus = 'R'")), 2 * kRounds);
}

// An exam picked, then the stay closed at another desk before the send: the
// send refuses in the words the pick (and the department's button) gives for
// that state, or sends where the pick would still take it, and a refused send
// stores nothing and takes no request number.
TEST(OrderSaveClosedStay, AnOrderForAStayClosedSinceThePickIsRefusedInThePicksWords) {
  const struct {
    bool admission;
    // The refusal of each way, in stayClosings() order; "" sends.
    std::vector<QString> refusals;
  } roads[] = {
      {true, {{}, chart::kCashBasisMessage, chart::kClosedAccountMessage, {}, {}}},
      // The clinical screen opens discharged stays too: only the bill closes one.
      {false, {{}, chart::kCashBasisMessage, {}, {}, chart::kClosedAccountMessage}},
  };
  const auto& ways = testsupport::stayClosings();
  const DeptButton& lab = deptButtons().front();
  for (const auto& road : roads) {
    for (size_t w = 0; w < ways.size(); ++w) {
      const testsupport::StayClosing& way = ways[w];
      if (!(road.admission ? way.admissions : way.visits)) continue;
      SCOPED_TRACE(std::string(road.admission ? "admission, " : "visit, ") + way.name);
      orderingtest::OrderingDb fixture;
      orderingtest::Station nurse{fixture.db.info()};
      charttest::ScriptedApproval approval;
      sql::Connection& c = fixture.db.conn();
      const chart::ClinicalContext ctx = road.admission ? orderingtest::admissionContext() : orderingtest::visitContext();
      testsupport::openChargeRow(c, ctx.stay.idNum);
      // The exam is picked on an open stay.
      ASSERT_EQ(deptButtonRefusal(nurse.app, lab, ctx), std::nullopt);
      OrdersGrid grid;
      grid.layout(13000);
      grid.write(row("LB", "L1", "Cbc with platelet count", 450));
      way.close(c, ctx.stay.idNum);
      approval.answer(QStringLiteral("NURSE"));
      const SaveOutcome outcome = OrderSave(nurse.app, approval).cmdSave_Click(grid, ctx);
      const QString& expected = road.refusals[w];
      const int counter = countOf(c, QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"));
      if (expected.isEmpty()) {
        EXPECT_EQ(outcome, SaveOutcome::Saved) << nurse.messages.prompts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(countOf(c, kLines), 1);
        EXPECT_EQ(counter, 2);
        continue;
      }
      EXPECT_EQ(outcome, SaveOutcome::Refused);
      ASSERT_EQ(nurse.messages.shown().size(), 1u);
      const core::Refusal box = testsupport::shownRefusal(nurse.messages);
      EXPECT_EQ(box, (core::Refusal{expected, vb::vbExclamation, vb::kMessage}));
      EXPECT_EQ(countOf(c, kLines), 0) << "a refused send stored a line";
      EXPECT_EQ(countOf(c, kAudit), 0);
      EXPECT_EQ(counter, 1) << "a refused send took a request number";
      EXPECT_EQ(c.transactionDepth(), 0);
      // The department's button, asked now, shows the same box.
      EXPECT_EQ(deptButtonRefusal(nurse.app, lab, ctx), std::optional(box));
    }
  }
}

// A department whose cash basis the Credit & Collection Officer marks, not a
// flag of the stay: marked at another desk after its line was ticked, the
// send refuses in the tick's words and stores nothing; lifted, it sends.
TEST(OrderSaveClosedStay, AnOrderForADepartmentTheOfficeMarkedSinceItsTickIsRefusedInItsWords) {
  const QString expected = deptCashBasisMessage(QStringLiteral("for ( NEUROLOGY ) by the Credit & Collection Officer. "), true);
  for (const bool admission : {true, false}) {
    SCOPED_TRACE(admission ? "admission" : "visit");
    orderingtest::OrderingDb fixture;
    orderingtest::Station nurse{fixture.db.info()};
    charttest::ScriptedApproval approval;
    sql::Connection& c = fixture.db.conn();
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('NE', 'NEUROLOGY')"));
    const chart::ClinicalContext ctx = admission ? orderingtest::admissionContext() : orderingtest::visitContext();
    testsupport::openChargeRow(c, ctx.stay.idNum);
    ExamList others{QStringLiteral("lstListOthers")};
    others.add(otherLine(QStringLiteral("NEUROLOGY"), QStringLiteral("NE")));
    others.setTicked(0, true);
    ASSERT_EQ(OthersList(nurse.app).lstListOthers_Click(others, 0, ctx).kind, OthersStep::Kind::RequestGrid);
    OrdersGrid grid;
    grid.layout(13000);
    grid.write(row("NE", "NE01", "Electroencephalogram", 1500));
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES (?, 'NE', 1)"), {ctx.stay.idNum});
    approval.answer(QStringLiteral("NURSE"));
    EXPECT_EQ(OrderSave(nurse.app, approval).cmdSave_Click(grid, ctx), SaveOutcome::Refused);
    ASSERT_EQ(nurse.messages.shown().size(), 1u);
    const core::Refusal box = testsupport::shownRefusal(nurse.messages);
    EXPECT_EQ(box, (core::Refusal{expected, vb::vbExclamation, kNotification}));
    EXPECT_EQ(countOf(c, kLines), 0) << "a refused send stored a line";
    EXPECT_EQ(countOf(c, QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter")), 1);
    EXPECT_EQ(c.transactionDepth(), 0);
    // The tick, made now, shows the same box.
    nurse.messages.clear();
    others.setTicked(0, false);
    others.setTicked(0, true);
    EXPECT_EQ(OthersList(nurse.app).lstListOthers_Click(others, 0, ctx).kind, OthersStep::Kind::Nothing);
    EXPECT_EQ(testsupport::shownRefusal(nurse.messages), box);

    c.execute(QStringLiteral("UPDATE STATION..tbNurseDeptCashBasis SET CashBasis = 0"));
    nurse.messages.clear();
    approval.answer(QStringLiteral("NURSE"));
    EXPECT_EQ(OrderSave(nurse.app, approval).cmdSave_Click(grid, ctx), SaveOutcome::Saved) << nurse.messages.prompts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(countOf(c, kLines), 1);
  }
}
