// Four workstations ordering and cancelling for one patient at the same time,
// each saving while the others cancel: a save sees every line another has
// cancelled or written, so an exam is never pending twice, every line and
// audit line belongs to a save that said "saved", every cancellation lands
// once, and no two lines share a request number.
#include "orderingfixture.h"

#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/requesttracking.h"

#include <QHash>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace ordering;
using orderingtest::countOf;

namespace {

struct RaceApproval : core::CancelApproval {
  QString approve() override { return QStringLiteral("NURSE"); }
};

Order raceOrder(const QString& dept, const QString& code) {
  Order r;
  r.dept = dept;
  r.code = code;
  r.description = QStringLiteral("EXAM ") + code;
  r.amount = vb::Money::fromInt(100);
  r.stat = QStringLiteral("N");
  return r;
}

}  // namespace

TEST(OrderRace, SavesAndCancellationsAtOnceKeepEachExamPendingOnce) {
  constexpr int kWorkstations = 4;
  constexpr int kRounds = 8;
  orderingtest::OrderingDb fixture;
  std::mutex lock;
  QStringList failures;
  int saved = 0, refused = 0, cancelled = 0, lost = 0;
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w)
    threads.emplace_back([&, w] {
      try {
        orderingtest::Station ws(fixture.db.info());
        RaceApproval nurse;
        RequestTracking tracking(ws.app);
        for (int round = 0; round < kRounds; ++round) {
          // Two exams every workstation orders over and over, and one of its own.
          OrdersGrid grid;
          grid.layout(13000);
          grid.write(raceOrder(QStringLiteral("LB"), QStringLiteral("S%1").arg(round % 2)));
          grid.write(raceOrder(QStringLiteral("XR"), QStringLiteral("W%1R%2").arg(w).arg(round)));
          const SaveOutcome s = OrderSave(ws.app, nurse).cmdSave_Click(grid, orderingtest::admissionContext());
          {
            std::lock_guard<std::mutex> g(lock);
            if (s == SaveOutcome::Saved)
              ++saved;
            else if (s == SaveOutcome::Refused)
              ++refused;
            else
              failures << QStringLiteral("save: ") + ws.messages.prompts().join(QLatin1Char('|'));
          }
          // Whoever looks, at any moment, finds no exam pending twice.
          for (const sql::Record& twice : ws.app.db().query(QStringLiteral(
                   "SELECT ItemID FROM STATION..tbNurseLogBook WHERE IdNum = '2600001' AND (RecordStatus IS NULL OR RecordStatus = '')"
                   " GROUP BY ItemID HAVING COUNT(*) > 1"))) {
            std::lock_guard<std::mutex> g(lock);
            failures << QStringLiteral("pending twice: ") + twice.text(QStringLiteral("ItemID"));
          }
          // Then every line the list shows pending, which the others are
          // cancelling too.
          tracking.Load_ProcessedRequests(QStringLiteral("2600001"), 13000);
          for (int r = 1; r < tracking.grid(track::Pending).Rows(); ++r) {
            if (tracking.grid(track::Pending).TextMatrix(r, track::CODE).trimmed().isEmpty()) continue;
            ws.messages.answer(vb::vbYes);
            const CancelOutcome c = tracking.cancel(r, orderingtest::admissionContext(), nurse);
            std::lock_guard<std::mutex> g(lock);
            if (c == CancelOutcome::Cancelled)
              ++cancelled;
            else if (c == CancelOutcome::NotPending)
              ++lost;
            else
              failures << QStringLiteral("cancel: ") + ws.messages.prompts().join(QLatin1Char('|'));
          }
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
    });
  for (std::thread& t : threads) t.join();
  failures.removeDuplicates();
  ASSERT_EQ(failures, QStringList());
  EXPECT_EQ(saved + refused, kWorkstations * kRounds);
  EXPECT_GE(saved, kRounds);

  sql::Connection& c = fixture.db.conn();
  // A line and an audit line for each exam of each save told "saved", and nothing of a refused one.
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 2 * saved);
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Request Exam%'")),
            2 * saved);
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(DISTINCT RequestNum) AS N FROM STATION..tbNurseLogBook")), 2 * saved);
  // Each cancellation told "cancelled" changed one line; the others were told it was no longer pending.
  EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE RecordStatus = 'R'")), cancelled);
  EXPECT_GE(cancelled, 1);
  // A shared exam was written again only once its last line was cancelled:
  // of its lines in the order written, all but the newest are cancelled.
  QHash<QString, int> later;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT ItemID, RecordStatus FROM STATION..tbNurseLogBook ORDER BY LogID DESC"))) {
    const QString item = r.text(QStringLiteral("ItemID"));
    if (later.value(item) > 0) {
      EXPECT_EQ(r.text(QStringLiteral("RecordStatus")), QStringLiteral("R")) << qPrintable(item);
    }
    later[item] += 1;
  }
  EXPECT_GT(later.value(QStringLiteral("S0")) + later.value(QStringLiteral("S1")), 2) << "the shared exams were never ordered again";
}
