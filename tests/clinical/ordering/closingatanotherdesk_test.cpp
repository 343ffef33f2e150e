// Another desk closes a stay by writing one of the rows a save's checks
// read (the stay's own row, its charge row, the billing office's mark of a
// department), whatever program it uses, while a road charges the stay:
//   - a closing in progress when the save starts: the save waits for it,
//     then refuses in its opening's words (the box's text, icon and title),
//     storing nothing and taking no request number;
//   - a closing started while a save holds the stay: the closing waits until
//     the save has committed, and the next save is refused.
// Each pair is a road of stayroads.h and a closing whose row that road's
// checks read.
#include "stayroads.h"
#include "support/lockwaitwatch.h"
#include "support/stayclosings.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/otherdepartments.h"
#include "platform/sql/transaction.h"
#include "platform/vb/messages.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <future>
#include <thread>

// Named: the test programs are built a few files at a time.
namespace closingtest {

using stayroads::kAdmission;
using stayroads::kVisit;

const QDateTime kClosedAt(QDate(2026, 3, 9), QTime(16, 0));

struct Closing {
  const char* name;
  const stayroads::Stay& stay;
  // What the stay was before (beyond a charge row that lets every
  // department charge it), and the closing's own writes.
  std::function<void(sql::Connection&, const QString& idNum)> before, close;
};

const std::vector<Closing>& closings() {
  const auto exec = [](const char* text) {
    return [text](sql::Connection& c, const QString& id) { c.execute(QLatin1String(text), {id}); };
  };
  const auto bill = [](const char* table) {
    return [table](sql::Connection& c, const QString& id) {
      c.execute(QStringLiteral("UPDATE PATIENT_DATA..%1 SET BillingDate = ? WHERE IdNum = ?").arg(QLatin1String(table)), {kClosedAt, id});
    };
  };
  static const std::vector<Closing> all{
      {"admission billed", kAdmission, nullptr, bill("tbPatient")},
      {"visit billed", kVisit, nullptr, bill("tbOutPatient")},
      {"put under cash basis", kAdmission, nullptr, exec("UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = 1 WHERE IdNum = ?")},
      {"pharmacy account closed", kAdmission, nullptr, exec("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IdNum = ?")},
      {"laboratory charges stopped", kAdmission, nullptr, exec("UPDATE PATIENT_DATA..tbPatient2 SET Okeylab = 0 WHERE IdNum = ?")},
      // A row no lock could cover before it was there.
      {"charge row made under cash basis", kAdmission, exec("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"),
       exec("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, Okeylab) VALUES (?, 1, 0)")},
      {"neurology marked by the office", kAdmission, nullptr,
       exec("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES (?, 'NE', 1)")},
  };
  return all;
}

const core::Refusal kWardClosed{QStringLiteral("Patient's account has already been closed."), vb::vbOKOnly | vb::vbInformation, vb::kMessage};
const core::Refusal kWardCashBasis{QStringLiteral("Patient's account has been placed under cash basis."), vb::vbOKOnly | vb::vbInformation,
                                   vb::kMessage};
const core::Refusal kWardVisitBilled{QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                                    "Please contact BILLING DEPARTMENT for further instructions."),
                                     vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill")};
const core::Refusal kSendClosed{chart::kClosedAccountMessage, vb::vbExclamation, vb::kMessage};
const core::Refusal kSendLaboratory{chart::kCashBasisMessage, vb::vbExclamation, vb::kMessage};
const core::Refusal kSendNeurology{
    ordering::deptCashBasisMessage(QStringLiteral("for ( NEUROLOGY ) by the Credit & Collection Officer. "), true), vb::vbExclamation,
    ordering::kNotification};

// Each road with the closings of the rows its checks read, and its refusal.
struct Case {
  const char* road;
  const char* closing;
  core::Refusal refusal;
};
const Case kCases[] = {
    {"ward save", "admission billed", kWardClosed},
    {"ward save", "visit billed", kWardVisitBilled},
    {"ward save", "put under cash basis", kWardCashBasis},
    {"ward save", "pharmacy account closed", kWardClosed},
    {"ward save", "charge row made under cash basis", kWardCashBasis},
    {"clinical send", "admission billed", kSendClosed},
    {"clinical send", "visit billed", kSendClosed},
    {"clinical send", "laboratory charges stopped", kSendLaboratory},
    {"clinical send", "charge row made under cash basis", kSendLaboratory},
    {"clinical send", "neurology marked by the office", kSendNeurology},
};

template <typename T>
const T& named(const std::vector<T>& all, const char* name) {
  for (const T& t : all)
    if (QLatin1String(t.name) == QLatin1String(name)) return t;
  throw std::logic_error(std::string("no such entry: ") + name);
}

int countOf(sql::Connection& c, const char* select, const sql::Params& p = {}) { return orderingtest::countOf(c, QLatin1String(select), p); }
int linesOf(sql::Connection& c, const QString& id) {
  return countOf(c, "SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE IdNum = ?", {id});
}
int counter(sql::Connection& c) { return countOf(c, "SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"); }

// The fixture with the stay as it was when the screen opened.
struct Desks {
  orderingtest::OrderingDb fixture;
  sql::Connection& c = fixture.db.conn();
  std::unique_ptr<sql::Connection> desk = fixture.db.openAnother();    // the closing's
  std::unique_ptr<sql::Connection> looker = fixture.db.openAnother();  // watches the save wait
  explicit Desks(const Closing& closing) {
    stayroads::prepare(c);
    testsupport::openChargeRow(c, closing.stay.idNum);
    if (closing.before) closing.before(c, closing.stay.idNum);
  }
};

// A workstation's save on a thread of its own (a connection is used on the
// thread that made it): logged in first, then saving once told to go.
class Workstation {
public:
  Workstation(const sql::ConnectionInfo& info, std::function<std::optional<core::Refusal>(orderingtest::Station&)> save)
      : m_thread([this, info, save = std::move(save)] {
          bool told = false;
          try {
            orderingtest::Station ws(info);
            m_ready.set_value(true);
            told = true;
            m_go.get_future().wait();
            m_outcome = save(ws);
          } catch (const std::exception& e) {
            m_failed = QString::fromUtf8(e.what());
          }
          if (!told) m_ready.set_value(false);
        }) {}
  ~Workstation() {
    if (m_thread.joinable()) {
      go();
      m_thread.join();
    }
  }
  // Whether it logged in.
  bool ready() { return m_ready.get_future().get(); }
  void go() {
    if (!m_gone.exchange(true)) m_go.set_value();
  }
  std::optional<core::Refusal> outcome() {
    go();
    m_thread.join();
    if (!m_failed.isEmpty()) throw std::runtime_error(m_failed.toStdString());
    return m_outcome;
  }

private:
  std::promise<bool> m_ready;
  std::promise<void> m_go;
  std::atomic<bool> m_gone{false};
  std::optional<core::Refusal> m_outcome;
  QString m_failed;
  std::thread m_thread;
};

}  // namespace closingtest

using namespace closingtest;

TEST(ClosingAtAnotherDesk, ASaveWaitsForAClosingInProgressThenRefusesInItsOpeningsWords) {
  for (const Case& k : kCases) {
    const stayroads::Road& road = named(stayroads::roads(), k.road);
    const Closing& closing = named(closings(), k.closing);
    SCOPED_TRACE(std::string(k.road) + ", " + k.closing);
    Desks d(closing);
    const QString id = closing.stay.idNum;
    const int numbers = counter(d.c);
    testsupport::LockWaitWatch watch;
    Workstation ws(d.fixture.db.info(), [&](orderingtest::Station& station) {
      const auto watching = watch.watching(station.conn());
      return road.save(station, closing.stay, 1);
    });
    ASSERT_TRUE(ws.ready());
    // The other desk's closing, written and not yet committed.
    sql::Transaction held(*d.desk);
    closing.close(*d.desk, id);
    ws.go();
    const bool waited = watch.seenWaiting(*d.looker);
    held.commit();
    EXPECT_TRUE(waited) << "the save did not wait for the closing";
    EXPECT_EQ(ws.outcome(), std::optional(k.refusal));
    EXPECT_EQ(linesOf(d.c, id), 0) << "a refused save stored a line";
    EXPECT_EQ(counter(d.c), numbers) << "a refused save took a request number";
  }
}

TEST(ClosingAtAnotherDesk, AClosingStartedWhileASaveHoldsTheStayWaitsForTheSave) {
  for (const Case& k : kCases) {
    const stayroads::Road& road = named(stayroads::roads(), k.road);
    const Closing& closing = named(closings(), k.closing);
    SCOPED_TRACE(std::string(k.road) + ", " + k.closing);
    Desks d(closing);
    const QString id = closing.stay.idNum;
    testsupport::LockWaitWatch watch;
    std::promise<void> holding;
    bool waited = false;
    Workstation ws(d.fixture.db.info(), [&](orderingtest::Station& station) {
      // Its lines written and the stay held, the save stops before its
      // commit until the closing is seen waiting.
      const std::unique_ptr<sql::Connection> looker = d.fixture.db.openAnother();
      bool told = false;
      station.conn().setStatementObserver([&](const QString& text, const sql::Params&) {
        if (told || text.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) return;
        told = true;
        holding.set_value();
        waited = watch.seenWaiting(*looker);
      });
      // A save that never reaches its commit lets the closing go all the same.
      const auto untold = qScopeGuard([&] {
        if (!told) holding.set_value();
      });
      return road.save(station, closing.stay, 1);
    });
    ASSERT_TRUE(ws.ready());
    ws.go();
    holding.get_future().wait();
    {
      const auto watching = watch.watching(*d.desk);
      sql::Transaction closes(*d.desk);
      closing.close(*d.desk, id);
      closes.commit();
    }
    EXPECT_EQ(ws.outcome(), std::nullopt) << "the save held the stay before the closing";
    EXPECT_TRUE(waited) << "the closing did not wait for the save";
    const int stored = linesOf(d.c, id);
    EXPECT_GT(stored, 0);
    // The closing landed after it: the next save is refused.
    orderingtest::Station next(d.fixture.db.info());
    EXPECT_EQ(road.save(next, closing.stay, 2), std::optional(k.refusal));
    EXPECT_EQ(linesOf(d.c, id), stored);
  }
}
