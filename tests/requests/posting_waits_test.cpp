// A posting carries one time on every row it writes, on the slip and in
// what it answers: the server's time read once in its transaction, cut to
// the second (a posting at 23:59:59.5 belongs to its day). On the server, a
// posting that waits past the limit for another desk is run again from its
// start, with a time of its own: when the desk changed nothing it stores
// what a posting that never waited stores; when the desk took the counter's
// next number it is stored with the number after; when the desk closed the
// stay it is refused in its opening's words with nothing stored; when the
// two deadlock, one of them runs again and both are stored. The time is
// handed in through the connection's clock.
#include "posting_fixture.h"
#include "support/otherdesk.h"

#include "core/requeststay.h"
#include "requests/chargeslip.h"

#include <gtest/gtest.h>
#include <set>

using namespace postingtest;

// Named: the test programs are built a few files at a time.
namespace postingwaits {

const QDate kDay(2026, 3, 9);

// An admission's posting from the in-patient list (so its stay is held):
// the department's own exam (a request, a nurse log line, a bill), a
// pharmacy item (a stock card) and an x-ray (another department's bill).
requests::PostingResult post(Workstation& ws) {
  requests::RequestGrid grid;
  fillGrid(grid, requests::Screen::InPatient,
           {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
            {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"},
            {"XR", "XR01", "CHEST PA", "450", "1", "450"}});
  requests::PostingInput in = postingInput(true);
  in.opening = core::RequestOpening::InPatientList;
  return requests::RequestPosting(ws.app, in).post(grid);
}

// Every row the posting wrote, its times shown as "AT" when they are `at`.
QStringList stored(sql::Connection& c, const QDateTime& at) {
  const struct {
    const char* select;
    QStringList columns, stamps;
  } tables[] = {
      {"SELECT RequestNum, ItemID, Amount, RefNum, RequestDate FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum",
       {"RequestNum", "ItemID", "#Amount", "RefNum"},
       {"RequestDate"}},
      {"SELECT ItemID, RequestNum, referencenum, RecordStatus, RequestDate, processdate FROM STATION..tbNurseLogBook ORDER BY ItemID",
       {"ItemID", "RequestNum", "referencenum", "RecordStatus"},
       {"RequestDate", "processdate"}},
      {"SELECT ItemID, RefNum, Amount, TransDate FROM BILLING..tbBillDetail ORDER BY ItemID", {"ItemID", "RefNum", "#Amount"}, {"TransDate"}},
      {"SELECT ItemID, RefNum, Quantity, TransDate FROM INVENTORY..tbInvStockCard ORDER BY ItemID", {"ItemID", "RefNum", "#Quantity"}, {"TransDate"}},
      {"SELECT ItemID, OnHand FROM INVENTORY..tbinvent ORDER BY ItemID", {"ItemID", "#OnHand"}, {}},
      {"SELECT LogText, LogDate FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText", {"LogText"}, {"LogDate"}},
  };
  QStringList out{counters(c)};
  for (const auto& t : tables) {
    for (const sql::Record& r : c.query(QLatin1String(t.select))) {
      QStringList cells;
      for (const QString& col : t.columns) {
        if (!col.startsWith(QLatin1Char('#'))) {
          cells << r.text(col);
          continue;
        }
        QString v = r.isNull(col.mid(1)) ? QString() : r.money(col.mid(1)).toString();
        while (v.contains(QLatin1Char('.')) && (v.endsWith(QLatin1Char('0')) || v.endsWith(QLatin1Char('.')))) v.chop(1);
        cells << v;
      }
      for (const QString& col : t.stamps) {
        const QDateTime d = r.dateTime(col);
        cells << (d == at ? QStringLiteral("AT") : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
      }
      out << cells.join(QLatin1Char('|'));
    }
  }
  return out;
}

// What post() stores on a fresh fixture: the counters, then each table's rows.
const QStringList kPosted{
    "1235/5004",
    "5001|EY001|6500|C1234Y|AT",  // the requests
    "5002|SYR5|25|C1234Y|AT",
    "5003|XR01|450|C1234Y|AT",
    "EY001|5001|C1234Y|X|AT|AT",  // the department's own line, processed at once
    "EY001|C1234Y|6500|AT",       // the bills
    "XR01|C1234Y|450|AT",
    "SYR5|C1234Y|2|AT",  // the stock card
    "GAUZE|100",
    "SYR5|98",
    "Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - EY001 ) |AT",  // the user logs
    "Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - SYR5 ) |AT",
    "Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - XR01 ) |AT",
};

// A clock that moves on a second at each read, from `from`.
sql::Connection::Clock ticking(QDateTime from, int* reads) {
  return [from, reads] { return from.addSecs(++*reads); };
}


TEST(PostingTime, EveryRowOfAPostingTheSlipAndTheAnswerCarryItsOneTimeToTheSecond) {
  const struct {
    const char* name;
    QTime handedIn;
    QDateTime stamped;
    const char* slip;
  } cases[] = {
      {"half past a second", QTime(10, 15, 30, 500), QDateTime(kDay, QTime(10, 15, 30)), "03/09/2026 10:15 AM"},
      {"half a second before midnight", QTime(23, 59, 59, 500), QDateTime(kDay, QTime(23, 59, 59)), "03/09/2026 11:59 PM"},
      {"the last moment of the day", QTime(23, 59, 59, 999), QDateTime(kDay, QTime(23, 59, 59)), "03/09/2026 11:59 PM"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    PostingDb fixture;
    Workstation ws(fixture.db.info());
    const QDateTime handedIn(kDay, k.handedIn);
    ws.conn().setClock([handedIn] { return handedIn; });
    const requests::PostingResult result = post(ws);
    EXPECT_EQ(result.postingDate, k.stamped);
    EXPECT_EQ(stored(fixture.db.conn(), k.stamped), kPosted) << "every row stamped with the posting's one time (AT)";
    EXPECT_EQ(requests::chargeSlipParameters(ws.app, postingInput(true), result).at(10).toString(), QLatin1String(k.slip));
  }
}

// What a posting on a workstation of its own answers, while another desk
// acts: its result, or the refusal's text.
struct Outcome {
  std::optional<requests::PostingResult> result;
  QString refused;
};

Outcome postWatched(Workstation& ws) {
  try {
    return {post(ws), QString()};
  } catch (const requests::PostingRefused& r) {
    return {std::nullopt, r.refusal().text};
  } catch (const sql::SqlError& e) {
    return {std::nullopt, e.message()};
  }
}

TEST(PostingWaits, APostingGivenUpAtTheLimitIsRunAgainAndEndsAsTheDeskLeftThings) {
  {
    testsupport::TestDb probe;
    if (probe.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database lets one writer in at a time";
  }
  // The rows of a posting that never waited, with the same clock.
  QStringList unwaited;
  {
    PostingDb fixture;
    Workstation ws(fixture.db.info());
    int reads = 0;
    ws.conn().setClock(ticking(QDateTime(kDay, QTime(9, 0)), &reads));
    const requests::PostingResult r = post(ws);
    unwaited = stored(fixture.db.conn(), r.postingDate);
    ASSERT_EQ(reads, 1);
  }
  const QString closedWords = core::requestStayRefusal(core::RequestOpening::InPatientList, {true, false})->text;
  const auto lockCounter = [](sql::Connection& d) { d.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip")); };
  const struct {
    const char* name;
    testsupport::OtherDesk::Step hold, then;
    std::function<void(const Outcome&, sql::Connection&, int reads)> check;
  } cases[] = {
      {"the desk changes nothing", lockCounter, {},
       [&](const Outcome& o, sql::Connection& c, int reads) {
         ASSERT_TRUE(o.result) << o.refused.toStdString();
         EXPECT_EQ(reads, 2) << "the time read afresh by the run again";
         EXPECT_EQ(o.result->postingDate, QDateTime(kDay, QTime(9, 0, 2)));
         EXPECT_EQ(stored(c, o.result->postingDate), unwaited) << "stored as a posting that never waited, one time on every row";
       }},
      {"the desk takes the counter's next number", lockCounter,
       [](sql::Connection& d) { d.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1")); },
       [&](const Outcome& o, sql::Connection& c, int) {
         ASSERT_TRUE(o.result) << o.refused.toStdString();
         EXPECT_EQ(o.result->chargeSlipNo, QStringLiteral("C1235Y")) << "the number after the desk's";
         EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT DISTINCT RefNum FROM CLINICAL_AREA..tbEndoMaster"), {"RefNum"}), QStringList({"C1235Y"}));
         EXPECT_EQ(counters(c), QStringLiteral("1236/5004"));
       }},
      {"the desk closes the stay",
       [](sql::Connection& d) {
         d.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IdNum = '2600007'"),
                   {QDateTime(kDay, QTime(8, 0))});
       },
       {},
       [&](const Outcome& o, sql::Connection& c, int) {
         EXPECT_FALSE(o.result);
         EXPECT_EQ(o.refused, closedWords);
         EXPECT_EQ(stored(c, QDateTime()), QStringList({QStringLiteral("1234/5001"), QStringLiteral("GAUZE|100"), QStringLiteral("SYR5|100")}))
             << "nothing stored, no number taken";
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    PostingDb fixture;
    Workstation ws(fixture.db.info());
    int reads = 0;
    ws.conn().setClock(ticking(QDateTime(kDay, QTime(9, 0)), &reads));
    const testsupport::SaveRuns runs(ws.conn());
    testsupport::OtherDesk desk(fixture.db, runs, k.hold, k.then);
    desk.waitHolding();
    const Outcome o = postWatched(ws);
    ASSERT_EQ(desk.failure(), QString());
    EXPECT_TRUE(desk.sawRunAgainWait()) << "the posting was not run again, waiting";
    EXPECT_EQ(runs.count(), 2);
    k.check(o, fixture.db.conn(), reads);
    EXPECT_EQ(ws.conn().transactionDepth(), 0);
  }
}

// The desk, a save of this program too, takes the counter's next number and
// then holds the stay the posting holds while the posting, run again, waits
// for the counter: a deadlock, which the server ends by giving up one of the
// two. That one runs again; both are stored, each with a number of its own.
TEST(PostingWaits, APostingAndADeskThatDeadlockBothEndStored) {
  PostingDb fixture;
  if (fixture.db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database lets one writer in at a time";
  Workstation ws(fixture.db.info());
  const testsupport::SaveRuns postingRuns(ws.conn());
  testsupport::DeadlockingDesk desk(
      fixture.db, postingRuns,
      QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 AS n"),
      QStringLiteral("2600007"));
  desk.waitHolding();
  const Outcome o = postWatched(ws);
  ASSERT_EQ(desk.failure(), QString());
  ASSERT_TRUE(o.result) << o.refused.toStdString();
  // Given up once at the limit, and the deadlock gave one of the two up
  // (or, when the posting took the stay again first, more than once).
  EXPECT_GE(postingRuns.count() + desk.runs(), 4) << "posting runs " << postingRuns.count() << ", desk runs " << desk.runs();
  // Each with a number of its own: the loser's first number went back.
  const qint64 posted = o.result->chargeSlipNo.mid(1, 4).toLongLong();
  EXPECT_EQ(std::set<qint64>({posted, desk.number()}), std::set<qint64>({1234, 1235}));
  EXPECT_EQ(counters(fixture.db.conn()), QStringLiteral("1236/5004"));
  EXPECT_EQ(rowsOf(fixture.db.conn(), QStringLiteral("SELECT COUNT(*) AS N FROM CLINICAL_AREA..tbEndoMaster"), {"N"}), QStringList({"3"}));
}

}  // namespace postingwaits
