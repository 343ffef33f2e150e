// Four workstations posting at the same moment, each on its own connection,
// out-patient, in-patient and receivable postings mixed:
// no slip or request number is taken twice, no line is lost, and the counters
// and the stock end where the postings put them.
#include "posting_fixture.h"

#include <QSet>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace postingtest;

TEST(RequestPostingConcurrency, FourWorkstationsPostingFiftyRequestsEach) {
  constexpr int kWorkstations = 4;
  constexpr int kRequests = 50;
  constexpr int kLines = 3;
  PostingDb fixture;
  fixture.db.exec(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = 1000"));

  std::mutex lock;
  QStringList failures;
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w)
    threads.emplace_back([&, w] {
      try {
        // Each workstation opens its own connection in its own thread.
        Workstation ws(fixture.db.info());
        for (int i = 0; i < kRequests; ++i) {
          const int kind = (i + w) % 3;  // out-patient, in-patient, receivable
          const bool in = kind != 0;
          requests::RequestGrid grid;
          fillGrid(grid,
                   kind == 2 ? requests::Screen::Receivable
                   : in      ? requests::Screen::InPatient
                             : requests::Screen::OutPatient,
                   {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
                    {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"},
                    {"PH", "SYR5", "SYRINGE", "12.5", "1", "12.5", "PH01"}});
          requests::PostingInput input = kind == 2 ? receivablePostingInput() : postingInput(in);
          input.lastName = QStringLiteral("WS%1").arg(w);
          requests::RequestPosting(ws.app, input).post(grid);
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
    });
  for (std::thread& t : threads) t.join();
  ASSERT_EQ(failures, QStringList());

  sql::Connection& c = fixture.db.conn();
  constexpr int kPostings = kWorkstations * kRequests;
  EXPECT_EQ(counters(c), QStringLiteral("%1/%2").arg(1234 + kPostings).arg(5001 + kPostings * kLines));

  // Every slip once, with its three lines; every request number once, and
  // together they are exactly the numbers the counters handed out.
  const QStringList slips =
      rowsOf(c, QStringLiteral("SELECT RefNum, COUNT(*) AS Lines FROM CLINICAL_AREA..tbEndoMaster GROUP BY RefNum"), {"RefNum", "Lines"});
  EXPECT_EQ(slips.size(), kPostings);
  QSet<QString> expectedSlips;
  for (int n = 1234; n < 1234 + kPostings; ++n) expectedSlips.insert(QStringLiteral("C%1Y|%2").arg(n).arg(kLines));
  EXPECT_EQ(QSet<QString>(slips.begin(), slips.end()), expectedSlips);
  const QStringList numbers = rowsOf(c, QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster"), {"RequestNum"});
  QSet<QString> expectedNumbers;
  for (int n = 5001; n < 5001 + kPostings * kLines; ++n) expectedNumbers.insert(QString::number(n));
  EXPECT_EQ(numbers.size(), kPostings * kLines);
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()), expectedNumbers);

  // Each workstation's postings landed whole: two bills and one stock card
  // per slip, the stock lowered once per posting.
  EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT COUNT(*) AS N, COUNT(DISTINCT RefNum) AS Slips FROM BILLING..tbBillDetail"), {"N", "Slips"}),
            QStringList({QStringLiteral("%1|%2").arg(kPostings * 2).arg(kPostings)}));
  EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT COUNT(DISTINCT RefNum) AS Slips FROM INVENTORY..tbInvStockCard"), {"Slips"}),
            QStringList({QString::number(kPostings)}));
  EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT * FROM INVENTORY..tbinvent WHERE ItemID = 'SYR5'"), {"#OnHand"}),
            QStringList({QString::number(1000 - kPostings)}));
  EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM CLINICAL_AREA..tbUserLogs"), {"N"}),
            QStringList({QString::number(kPostings * kLines)}));
}
