// The clinical screen's send, on the server, waiting past the limit for
// another desk that holds the ward's request counter or the stay: given up
// at the limit, it is run again from its start and ends as the desk left
// things. A desk that changed nothing: stored as a send that never waited,
// one time on every row. A desk that took the counter's next number: stored
// with the numbers after it (never "busy"). A desk that closed the stay:
// refused in the opening's words, nothing stored. A desk that deadlocks
// with it: one of the two runs again, both stored.
#include "stayroads.h"
#include "support/otherdesk.h"
#include "support/stayclosings.h"

#include "clinical/chart/accountchecks.h"

#include <gtest/gtest.h>
#include <set>

namespace sendwaits {

using stayroads::kAdmission;

const QDateTime kFrom(QDate(2026, 3, 9), QTime(9, 0));

// What the send wrote, its times shown as "AT" when they are `at`.
QStringList stored(sql::Connection& c, const QDateTime& at) {
  QStringList out;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT IdNum, ItemID, RevenueID, RequestNum, RecordStatus, RequestDate"
                                                     " FROM STATION..tbNurseLogBook ORDER BY ItemID")))
    out << QStringList{r.text(QStringLiteral("IdNum")), r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("RevenueID")),
                       r.text(QStringLiteral("RequestNum")), r.text(QStringLiteral("RecordStatus")),
                       r.dateTime(QStringLiteral("RequestDate")) == at ? QStringLiteral("AT") : r.text(QStringLiteral("RequestDate"))}
               .join(QLatin1Char('|'));
  for (const sql::Record& r : c.query(QStringLiteral("SELECT LogText, LogDate FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText")))
    out << r.text(QStringLiteral("LogText")) + QLatin1Char('|') +
               (r.dateTime(QStringLiteral("LogDate")) == at ? QStringLiteral("AT") : r.text(QStringLiteral("LogDate")));
  out << QStringLiteral("counter %1").arg(orderingtest::countOf(c, QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter")));
  return out;
}

struct Desks {
  orderingtest::OrderingDb fixture;
  Desks() {
    stayroads::prepare(fixture.db.conn());
    testsupport::openChargeRow(fixture.db.conn(), kAdmission.idNum);
  }
};

// A nurse's workstation whose clock moves on a second at each read.
struct Ticking {
  orderingtest::Station station;
  int reads = 0;
  explicit Ticking(const sql::ConnectionInfo& info) : station(info) {
    station.conn().setClock([this] { return kFrom.addSecs(++reads); });
  }
};

const auto lockCounter = [](sql::Connection& d) {
  d.execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum"));
};


TEST(SendWaits, ASendGivenUpAtTheLimitIsRunAgainAndEndsAsTheDeskLeftThings) {
  {
    testsupport::TestDb probe;
    if (probe.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database lets one writer in at a time";
  }
  QStringList unwaited;
  int firstNumber = 0;
  {
    Desks d;
    firstNumber = orderingtest::countOf(d.fixture.db.conn(), QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"));
    Ticking ws(d.fixture.db.info());
    ASSERT_EQ(stayroads::clinicalSend(ws.station, kAdmission, 1), std::nullopt);
    ASSERT_EQ(ws.reads, 1);
    unwaited = stored(d.fixture.db.conn(), kFrom.addSecs(1));
  }
  const core::Refusal closed{chart::kClosedAccountMessage, vb::vbExclamation, vb::kMessage};
  const struct {
    const char* name;
    testsupport::OtherDesk::Step hold, then;
    std::function<void(const std::optional<core::Refusal>&, sql::Connection&, int reads)> check;
  } cases[] = {
      {"the desk changes nothing", lockCounter, {},
       [&](const std::optional<core::Refusal>& o, sql::Connection& c, int reads) {
         ASSERT_EQ(o, std::nullopt);
         EXPECT_EQ(reads, 2) << "the time read afresh by the run again";
         EXPECT_EQ(stored(c, kFrom.addSecs(2)), unwaited) << "stored as a send that never waited, one time on every row";
       }},
      {"the desk takes the counter's next number", lockCounter,
       [](sql::Connection& d) { d.execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum + 1")); },
       [&](const std::optional<core::Refusal>& o, sql::Connection& c, int) {
         ASSERT_EQ(o, std::nullopt) << "refused: " << (o ? o->text.toStdString() : std::string());
         EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT MIN(CAST(RequestNum AS INTEGER)) AS N FROM STATION..tbNurseLogBook")),
                   firstNumber + 1)
             << "the numbers after the desk's";
         EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 2);
       }},
      {"the desk closes the stay", [](sql::Connection& d) { stayroads::setMark(d, kAdmission, stayroads::Mark::Billed, true); }, {},
       [&](const std::optional<core::Refusal>& o, sql::Connection& c, int) {
         EXPECT_EQ(o, std::optional(closed));
         EXPECT_EQ(stored(c, QDateTime()), QStringList({QStringLiteral("counter %1").arg(firstNumber)})) << "nothing stored, no number taken";
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Desks d;
    Ticking ws(d.fixture.db.info());
    const testsupport::SaveRuns runs(ws.station.conn());
    testsupport::OtherDesk desk(d.fixture.db, runs, k.hold, k.then);
    desk.waitHolding();
    const std::optional<core::Refusal> o = stayroads::clinicalSend(ws.station, kAdmission, 1);
    ASSERT_EQ(desk.failure(), QString());
    EXPECT_TRUE(desk.sawRunAgainWait()) << "the send was not run again, waiting";
    EXPECT_EQ(runs.count(), 2);
    k.check(o, d.fixture.db.conn(), ws.reads);
    EXPECT_EQ(ws.station.conn().transactionDepth(), 0);
  }
}

// The desk, a save of this program too, takes the ward's request counter and
// then holds the stay the send holds while the send, run again, waits for
// the counter: the server ends the deadlock by giving one of them up, which
// runs again; both are stored, each with numbers of its own.
TEST(SendWaits, ASendAndADeskThatDeadlockBothEndStored) {
  Desks d;
  if (d.fixture.db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database lets one writer in at a time";
  const int first = orderingtest::countOf(d.fixture.db.conn(), QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"));
  orderingtest::Station ws(d.fixture.db.info());
  const testsupport::SaveRuns sendRuns(ws.conn());
  testsupport::DeadlockingDesk desk(
      d.fixture.db, sendRuns,
      QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum + 1 RETURNING requestnum - 1 AS n"),
      kAdmission.idNum);
  desk.waitHolding();
  const std::optional<core::Refusal> o = stayroads::clinicalSend(ws, kAdmission, 1);
  ASSERT_EQ(desk.failure(), QString());
  ASSERT_EQ(o, std::nullopt) << o->text.toStdString();
  // Given up once at the limit, and the deadlock gave one of the two up
  // (or, when the send took the stay again first, more than once).
  EXPECT_GE(sendRuns.count() + desk.runs(), 4) << "send runs " << sendRuns.count() << ", desk runs " << desk.runs();
  // The desk's number and the send's two, each once.
  std::set<qint64> numbers{desk.number()};
  for (const sql::Record& r : d.fixture.db.conn().query(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseLogBook")))
    numbers.insert(r.text(QStringLiteral("RequestNum")).toLongLong());
  EXPECT_EQ(numbers, std::set<qint64>({first, first + 1, first + 2}));
}

}  // namespace sendwaits
