// The pharmacy request status list: status words, the list by admission
// number and name, and the revoke of one pending line (both rows or neither),
// also against another workstation at the same moment.
#include "wardfixture.h"

#include "platform/sql/transaction.h"
#include "receivables/phstatus.h"
#include "receivables/prepaidrequests.h"
#include "support/lockwaitwatch.h"

#include <gtest/gtest.h>
#include <chrono>
#include <map>
#include <thread>

using namespace receivables;

namespace {

// Pharmacy lines of the department: one per status letter, for 2618001.
void addLines(wardtest::WardDesk& d) {
  // The six rows share one fixed start time and differ by whole seconds, so their order by
  // RequestDate is fully determined and the tests can rely on the first and last line of the list.
  const QDateTime at(QDate(2026, 3, 4), QTime(9, 0));
  int n = 0;
  // The position in this list fixes the request number the tests look up: 101 is NULL, 102 is R,
  // 103 is C, 104 is 1, 105 is X and 106 is an empty string. NULL and empty are both here because
  // both must count as pending. Adding or reordering a status shifts these numbers and the
  // expectations built on them.
  for (const QVariant& status : {QVariant(), QVariant(QStringLiteral("R")), QVariant(QStringLiteral("C")), QVariant(QStringLiteral("1")),
                                 QVariant(QStringLiteral("X")), QVariant(QString())}) {
    ++n;
    // Row 106 alone gets a NULL quantity, and its date is the latest, so it comes first in the
    // list, where the test of the list checks how a missing quantity shows.
    d.db.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID, ItemID,"
                       " Description, Quantity, Amount, RequestNum, RequestDate, RecordStatus) VALUES ('H1', '2618001', 'I', 'PH', 'PH',"
                       " 'EY', '10001', 'AMOXIL', ?, 18.5, ?, ?, ?)"),
        {n == 6 ? QVariant() : QVariant(1), QString::number(100 + n), at.addSecs(n), status});
  }
  // Another department's pharmacy line and the department's own supply line stay off the list.
  d.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, RequestDeptID, ItemID, RequestNum, RequestDate)"
                           " VALUES ('H1', '2618001', 'PH', 'XR', '10002', '200', ?), ('H1', '2618001', 'CS', 'EY', '20001', '201', ?)"),
            {at, at});
}

}  // namespace

// Only the exact letters R, C, 1 and X carry a meaning. A lower-case r, an R with a space before
// it and the unlisted P all fall through to pending, just as an empty status does, so neither
// trimming nor case folding may be added to the comparison.
TEST(PHStatus, StatusWordsComparedExactly) {
  const std::pair<const char*, const char*> cases[] = {{"R", "revoke"}, {"C", "revoke"},  {"1", "paid"},     {"X", "paid"},
                                                       {"", "pending"}, {"r", "pending"}, {" R", "pending"}, {"P", "pending"}};
  for (const auto& [status, word] : cases) EXPECT_EQ(statusWord(QString::fromLatin1(status)), word) << status;
}

TEST(PHStatus, ListsTheDepartmentsPharmacyLinesByAdmissionOrName) {
  wardtest::WardDesk d;
  addLines(d);
  PHStatusList list(d.app);
  const std::vector<PHStatusLine> all = list.Load_PHStatusList(QString());
  // addLines inserts eight rows; the two numbered 200 and 201 fail on the requesting department
  // and on the revenue code, which leaves six.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all.front().RequestNum, "106") << "newest first";
  EXPECT_EQ(all.front().Quantity, "1") << "no quantity shows as 1";
  EXPECT_EQ(all.front().PatientName, "GARCIA, LORNA S");
  QStringList words;
  for (const auto& l : all) words << l.statusWord;
  // Read from newest to oldest, 106 down to 101: empty, X, 1, C, R, NULL.
  EXPECT_EQ(words, (QStringList{"pending", "paid", "paid", "revoke", "revoke", "pending"}));
  EXPECT_EQ(list.Load_PHStatusList(QStringLiteral("2618001")).size(), 6u);
  // Part of the last name in lower case finds GARCIA, so the search by name is neither whole-word
  // nor case-sensitive.
  EXPECT_EQ(list.Load_PHStatusList(QStringLiteral("gar")).size(), 6u);
  EXPECT_TRUE(list.Load_PHStatusList(QStringLiteral("RAMOS")).empty());
  // Were the percent sign passed on as a wildcard, G% would match GARCIA and return all six lines.
  EXPECT_TRUE(list.Load_PHStatusList(QStringLiteral("G%")).empty()) << "a wildcard is taken as typed";
}

// Amounts go in as four-decimal numbers and come out as text with two decimals and a thousands
// comma: 1234.5 reads 1,234.50. Zero and NULL stay distinct, 0.00 against an empty text.
TEST(PHStatus, AmountsShowAsOnEveryOtherScreen) {
  wardtest::WardDesk d;
  const std::pair<QVariant, const char*> cases[] = {
      {QVariant(QStringLiteral("23.75")), "23.75"}, {QVariant(QStringLiteral("55.5")), "55.50"},
      {QVariant(QStringLiteral("1234.5")), "1,234.50"}, {QVariant(QStringLiteral("0")), "0.00"}, {QVariant(), ""}};
  int n = 0;
  for (const auto& [amount, shown] : cases)
    d.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID,"
                             " ItemID, Quantity, Amount, RequestNum, RequestDate) VALUES ('H1', '2618001', 'I', 'PH', 'PH', 'EY', '10001', 1,"
                             " CAST(? AS NUMERIC(19, 4)), ?, ?)"),
              {amount, QString::number(300 + ++n), QDateTime(QDate(2026, 3, 4), QTime(9, 0)).addSecs(n)});
  PHStatusList list(d.app);
  std::map<QString, QString> byNum;
  for (const PHStatusLine& l : list.Load_PHStatusList(QString())) byNum[l.RequestNum] = l.Amount;
  // The count restarts so that the second loop meets the same numbers, 301 to 305, in the same
  // order as the inserts.
  n = 0;
  for (const auto& [amount, shown] : cases) {
    SCOPED_TRACE(amount.toString().toStdString());
    EXPECT_EQ(byNum[QString::number(300 + ++n)], QString::fromLatin1(shown));
  }
}

TEST(PHStatus, RevokeOnlyThePendingListedLineAndItsCommunicationRow) {
  wardtest::WardDesk d;
  addLines(d);
  d.db.exec(QStringLiteral(
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, RequestNum, ItemID, RevenueID) VALUES ('2618001', '101', '10001', 'PH')"));
  PHStatusList list(d.app);
  // The list is read once and its lines are reused for every revoke below, so they grow stale as
  // the rows change. The outcomes therefore show that revoke judges the row as it stands in the
  // database, not the status the line was listed with.
  const std::vector<PHStatusLine> all = list.Load_PHStatusList(QString());
  const auto byNum = [&](const char* n) {
    for (const auto& l : all)
      if (l.RequestNum == QLatin1String(n)) return l;
    throw std::logic_error("no line");
  };
  const std::pair<const char*, PHStatusList::RevokeOutcome> cases[] = {
      {"102", PHStatusList::RevokeOutcome::AlreadyRevoked},  {"103", PHStatusList::RevokeOutcome::AlreadyRevoked},
      {"104", PHStatusList::RevokeOutcome::ProcessedOrPaid}, {"105", PHStatusList::RevokeOutcome::ProcessedOrPaid},
      {"101", PHStatusList::RevokeOutcome::Revoked},         {"106", PHStatusList::RevokeOutcome::Revoked}};
  for (const auto& [num, outcome] : cases) EXPECT_EQ(list.revoke(byNum(num)), outcome) << num;
  // Only 101 and 106 have changed. A refused line keeps its own letter, so 103 stays C and is not
  // rewritten to R.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT RequestNum, COALESCE(RecordStatus, '-') AS s FROM STATION..tbNurseLogBook"
                                  " WHERE RequestDeptID = 'EY' AND RevenueID = 'PH' ORDER BY RequestNum"),
                   {"RequestNum", "s"}),
            (QStringList{"101|R", "102|R", "103|C", "104|1", "105|X", "106|R"}));
  EXPECT_EQ(d.rows(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile"), {"RecordStatus"}), QStringList{"R"});
  // Revoked, processed or charged by another workstation since the list was
  // read: refused for what the line has become.
  EXPECT_EQ(list.revoke(byNum("101")), PHStatusList::RevokeOutcome::AlreadyRevoked);
  d.db.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X' WHERE RequestNum = '106'"));
  EXPECT_EQ(list.revoke(byNum("106")), PHStatusList::RevokeOutcome::ProcessedOrPaid);
  // With the row gone there is no status left to explain the refusal, so the outcome is the
  // general NotRevoked.
  d.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE RequestNum = '106'"));
  EXPECT_EQ(list.revoke(byNum("106")), PHStatusList::RevokeOutcome::NotRevoked);
  const std::pair<PHStatusList::RevokeOutcome, const char*> said[] = {
      {PHStatusList::RevokeOutcome::Revoked, "Record Successfully Revoked"},
      {PHStatusList::RevokeOutcome::AlreadyRevoked, "Request was already revoked."},
      {PHStatusList::RevokeOutcome::ProcessedOrPaid, "Cannot revoked processed or paid requests."},
      {PHStatusList::RevokeOutcome::NotRevoked, "Record Not Successfully Revoked"}};
  for (const auto& [outcome, text] : said) EXPECT_EQ(PHStatusList::message(outcome), text);
}

// Two workstations revoke one line, or one revokes it while the ward's
// posting processes it: the first holds the line (its transaction still
// open) while the second tries; the second waits for it and is told what the
// first did. On PostgreSQL's READ COMMITTED as on SQLite.
TEST(PHStatus, WhileOneWorkstationHoldsTheLineAnotherIsRefusedForWhatItDid) {
  const struct {
    const char* first;
    PHStatusList::RevokeOutcome second;
    const char* status;
  } cases[] = {{"revokes", PHStatusList::RevokeOutcome::AlreadyRevoked, "R"},
               {"processes", PHStatusList::RevokeOutcome::ProcessedOrPaid, "X"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    wardtest::WardDesk d;
    addLines(d);
    d.db.exec(QStringLiteral(
        "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, RequestNum, ItemID, RevenueID) VALUES ('2618001', '101', '10001', 'PH')"));
    // The list runs newest first, so its last line is 101, the pending one that has a
    // communication row.
    const PHStatusLine line = PHStatusList(d.app).Load_PHStatusList(QString()).back();
    ASSERT_EQ(line.RequestNum, "101");
    postingtest::Workstation first(d.db.info());
    // Starts as Revoked, which neither case expects, so a second workstation that never stored its
    // outcome would fail the check.
    PHStatusList::RevokeOutcome second = PHStatusList::RevokeOutcome::Revoked;
    testsupport::LockWaitWatch watch;
    {
      // Everything the first workstation does below stays uncommitted until held.commit(), which
      // keeps the row locked while the second tries.
      sql::Transaction held(first.conn());
      if (QLatin1String(c.first) == QLatin1String("revokes"))
        EXPECT_EQ(PHStatusList(first.app).revoke(line), PHStatusList::RevokeOutcome::Revoked);
      else
        EXPECT_EQ(
            first.conn().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X' WHERE LogID = ?"), {line.logId}), 1);
      // The second workstation needs a thread and a connection of its own, because its revoke
      // blocks until the first one commits.
      std::thread other([&] {
        postingtest::Workstation ws(d.db.info());
        const auto watching = watch.watching(ws.conn());
        second = PHStatusList(ws.app).revoke(line);
      });
      // Checked before the commit, since afterwards there is nothing to wait for. It is an EXPECT
      // because an ASSERT would return here and destroy a thread not yet joined, which ends the
      // whole program.
      EXPECT_TRUE(watch.seenWaiting(first.conn())) << "the second never waited for the held line";
      // The commit has to come before the join: the other thread is waiting for this transaction,
      // so joining first would leave each waiting for the other.
      held.commit();
      other.join();
    }
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(d.rows(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE LogID = ?"), {"RecordStatus"}, {line.logId}),
              QStringList{QString::fromLatin1(c.status)});
    // When the first workstation processes the line it touches the log book alone, so a dash here
    // shows that the refused revoke wrote nothing to the communication row either.
    EXPECT_EQ(d.rows(QStringLiteral("SELECT COALESCE(RecordStatus, '-') AS s FROM STATION..tbNurseCommunicationFile"), {"s"}),
              QStringList{QLatin1String(c.first) == QLatin1String("revokes") ? "R" : "-"});
  }
}

TEST(PHStatus, ARevokeFailingHalfwayChangesNeitherRow) {
  wardtest::WardDesk d;
  addLines(d);
  d.db.exec(QStringLiteral(
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, RequestNum, ItemID, RevenueID) VALUES ('2618001', '101', '10001', 'PH')"));
  PHStatusList list(d.app);
  const std::vector<PHStatusLine> all = list.Load_PHStatusList(QString());
  PHStatusLine line = all.back();
  ASSERT_EQ(line.RequestNum, "101");
  // The communication file cannot be written: its update fails after the log book's.
  d.db.exec(QStringLiteral("ALTER TABLE STATION..tbNurseCommunicationFile RENAME TO tbNurseCommunicationGone"));
  EXPECT_THROW(list.revoke(line), sql::SqlError);
  d.db.exec(QStringLiteral("ALTER TABLE STATION..tbNurseCommunicationGone RENAME TO tbNurseCommunicationFile"));
  // COALESCE shows NULL as a dash. An R here would mean that the log book's update had outlived
  // the failure of the second one.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT COALESCE(RecordStatus, '-') AS s FROM STATION..tbNurseLogBook WHERE RequestNum = '101'"), {"s"}),
            QStringList{"-"});
}

// printParameters does two things in one call: it returns the report's values in a fixed order and
// writes one row to the user log. Calling it twice would be expected to break the single-row check
// at the end.
TEST(PHStatus, PrintWritesItsLogAndPassesTheAdmission) {
  wardtest::WardDesk d;
  addLines(d);
  PHStatusList list(d.app);
  const PHStatusLine line = list.Load_PHStatusList(QString()).front();
  const QVariantList params = list.printParameters(line);
  EXPECT_EQ(params, (QVariantList{"2618001", "EY", "TEST GENERAL HOSPITAL", "1 Test Street", "SANTOS, MARIA"}));
  EXPECT_EQ(d.rows(QStringLiteral("SELECT Action FROM BUILD_FILE..tbLogUserUpdate"), {"Action"}),
            QStringList{"PRINT PHARMACY REQUEST 2618001"});
}

// Each separator belongs to the name after it: a comma and space to the first name, a space to the
// middle name. A NULL name takes its separator with it, so DELA CRUZ, NULL, P gives "DELA CRUZ P".
// An empty string is not NULL and keeps it, so two empty names leave the comma and two spaces.
// NULL and empty must not be merged before the call.
TEST(PrepaidName, NullNamesDropTheirSeparators) {
  const QVariant null;
  const struct {
    QVariant last, first, middle;
    const char* name;
  } cases[] = {{"DELA CRUZ", "JUAN", "P", "DELA CRUZ, JUAN P"}, {"DELA CRUZ", null, "P", "DELA CRUZ P"},
               {"DELA CRUZ", "JUAN", null, "DELA CRUZ, JUAN"},  {null, "JUAN", "P", ", JUAN P"},
               {"DELA CRUZ", "", "", "DELA CRUZ,  "},           {null, null, null, ""}};
  for (const auto& c : cases) EXPECT_EQ(prepaidPatientName(c.last, c.first, c.middle), c.name) << c.name;
}
