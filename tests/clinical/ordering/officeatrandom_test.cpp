// Several workstations charge two stays by every road of stayroads.h while
// an office puts marks on them and lifts them again at random, each write
// on a row a road's checks read. Every transaction that commits takes the
// next number of one counter as its last statement, so the numbers give the
// order the commits landed in; by that order no road stored anything for a
// stay while a mark that its opening refuses stood on it.
//
// Without the triggers that make a write of the charge row or of the
// office's marks wait for the stay's hold, the same run on PostgreSQL
// stores lines for stays already closed: the check is not vacuous. (The
// embedded database lets one writer in at a time, which no save can race.)
#include "stayroads.h"
#include "support/stayclosings.h"

#include "platform/sql/transaction.h"
#include "server/counters.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <random>
#include <thread>

// Named: the test programs are built a few files at a time.
namespace officetest {

using stayroads::Mark;
using stayroads::Stay;

constexpr int kWorkstations = 4;
const Stay* const kStays[] = {&stayroads::kAdmission, &stayroads::kVisit};

const QString kTurns = QStringLiteral("CLINICAL_AREA..tbCommitTurn");
// Taken in the transaction open on the connection: a save's, at its COMMIT,
// or the office's, held by hand.
int takeTurn(sql::Connection& c) { return int(server::takeNext(*c.openSave(), kTurns, QStringLiteral("n"))); }
bool isCommit(const QString& text) { return text.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0; }

const char* const kMarkNames[] = {"billed", "cash basis", "neurology"};

struct OfficeWrite {
  int turn;
  const Stay* stay;
  Mark mark;
  bool closed;
};
struct StoredSave {
  int turn;
  const stayroads::Road* road;
  const Stay* stay;
};
struct RandomRun {
  std::vector<OfficeWrite> office;
  std::vector<StoredSave> stored;
  int refused = 0;
  QStringList failures;
};

void prepare(sql::Connection& c) {
  stayroads::prepare(c);
  for (const Stay* stay : kStays) testsupport::openChargeRow(c, stay->idNum);
  c.execute(QStringLiteral("CREATE TABLE ") + kTurns + QStringLiteral(" (n INTEGER NOT NULL)"));
  c.execute(QStringLiteral("INSERT INTO ") + kTurns + QStringLiteral(" (n) VALUES (1)"));
}

// Each workstation saves `saves` times, by a road and for a stay drawn at
// random; the office writes marks (of `marks`) until they are all done.
RandomRun runAtRandom(testsupport::TestDb& db, const std::vector<Mark>& marks, int saves, unsigned seed) {
  RandomRun run;
  std::mutex lock;
  std::atomic<int> working{kWorkstations};
  const auto failed = [&](const std::exception& e) {
    std::lock_guard<std::mutex> g(lock);
    run.failures << QString::fromUtf8(e.what());
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w)
    threads.emplace_back([&, w] {
      try {
        orderingtest::Station ws(db.info());
        std::optional<int> turn;
        ws.conn().setStatementObserver([&](const QString& text, const sql::Params&) {
          if (isCommit(text)) turn = takeTurn(ws.conn());
        });
        std::mt19937 random(seed + unsigned(w) + 1);
        for (int i = 0; i < saves; ++i) {
          const stayroads::Road& road = stayroads::roads()[random() % stayroads::roads().size()];
          const Stay* stay = kStays[random() % 2];
          turn.reset();
          const bool refused = road.save(ws, *stay, w * 1000 + i).has_value();
          std::lock_guard<std::mutex> g(lock);
          if (refused)
            ++run.refused;
          else if (!turn)
            run.failures << QStringLiteral("a save stored without a commit");
          else
            run.stored.push_back({*turn, &road, stay});
        }
      } catch (const std::exception& e) {
        failed(e);
      }
      --working;
    });
  threads.emplace_back([&] {
    try {
      const std::unique_ptr<sql::Connection> office = db.openAnother();
      std::mt19937 random(seed);
      std::map<std::pair<const Stay*, Mark>, bool> closed;
      while (working > 0) {
        const Stay* stay = kStays[random() % 2];
        const Mark mark = marks[random() % marks.size()];
        bool& now = closed[{stay, mark}];
        sql::Transaction t(*office);
        stayroads::setMark(*office, *stay, mark, !now);
        const int turn = takeTurn(*office);
        t.commit();
        now = !now;
        {
          std::lock_guard<std::mutex> g(lock);
          run.office.push_back({turn, stay, mark, now});
        }
        // The office's pace, so the workstations take their turns on the
        // embedded database too; nothing waits on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Every mark lifted again once the saves are done, so a next run on
      // the same database starts from open stays, as this one did.
      for (const auto& [key, isClosed] : closed)
        if (isClosed) stayroads::setMark(*office, *key.first, key.second, false);
    } catch (const std::exception& e) {
      failed(e);
    }
  });
  for (std::thread& t : threads) t.join();
  return run;
}

// The saves that committed while a mark their road's opening refuses stood
// on their stay, by the order of the commits.
QStringList storedWhileClosed(const RandomRun& run) {
  QStringList out;
  for (const StoredSave& s : run.stored)
    for (const Mark mark : s.road->closedBy) {
      bool closed = false;
      int since = 0;
      for (const OfficeWrite& w : run.office)
        if (w.stay == s.stay && w.mark == mark && w.turn < s.turn && w.turn > since) {
          since = w.turn;
          closed = w.closed;
        }
      if (closed)
        out << QStringLiteral("%1 for %2 committed at turn %3, under the mark %4 set at turn %5")
                   .arg(QLatin1String(s.road->name), s.stay->idNum)
                   .arg(s.turn)
                   .arg(QLatin1String(kMarkNames[int(mark)]))
                   .arg(since);
    }
  return out;
}

int linesStored(sql::Connection& c) { return orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")); }

}  // namespace officetest

using namespace officetest;

TEST(OfficeAtRandom, NothingIsStoredForAStayWhileItIsClosed) {
  orderingtest::OrderingDb fixture;
  prepare(fixture.db.conn());
  const RandomRun run = runAtRandom(fixture.db, {Mark::Billed, Mark::CashBasis, Mark::Neurology}, 20, 66);
  ASSERT_EQ(run.failures, QStringList());
  EXPECT_EQ(storedWhileClosed(run), QStringList());
  // Both outcomes happened, and the stored saves are all the lines there are
  // (a ward save stores one line, a send two).
  EXPECT_GT(run.stored.size(), 0u);
  EXPECT_GT(run.refused, 0);
  int lines = 0;
  for (const StoredSave& s : run.stored) lines += QLatin1String(s.road->name) == QLatin1String("ward save") ? 1 : 2;
  EXPECT_EQ(linesStored(fixture.db.conn()), lines);
}

TEST(OfficeAtRandom, WithoutTheChargeRowsCoverASaveCanStoreForAClosedStay) {
  orderingtest::OrderingDb fixture;
  sql::Connection& c = fixture.db.conn();
  if (c.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "one writer at a time: no save can race a closing";
  prepare(c);
  c.execute(QStringLiteral("DROP TRIGGER tr_tbPatient2_HoldsStay ON PATIENT_DATA..tbPatient2"));
  c.execute(QStringLiteral("DROP TRIGGER tr_tbNurseDeptCashBasis_HoldsStay ON STATION..tbNurseDeptCashBasis"));
  // Closings on the stay's own row are still waited for (the hold is that
  // row): only the others can slip between a save's check and its commit.
  QStringList missed;
  for (unsigned round = 0; round < 10 && missed.isEmpty(); ++round) {
    const RandomRun run = runAtRandom(fixture.db, {Mark::CashBasis, Mark::Neurology}, 20, 66 + round);
    ASSERT_EQ(run.failures, QStringList());
    missed = storedWhileClosed(run);
  }
  EXPECT_FALSE(missed.isEmpty()) << "no save lost the race in ten rounds";
}
