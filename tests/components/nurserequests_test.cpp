// The nurse-activity requests of a stay: the pending list is the stay's own
// log-book lines still without a status, oldest first, in the ten fields
// every list has; it answers only on the shared connection.
#include "components/clsrequest.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

TEST(NurseRequests, PendingAreTheStaysLinesWithoutAStatusOldestFirst) {
  testsupport::TestDb db;
  const QDateTime t(QDate(2026, 3, 2), QTime(8, 0));
  const struct {
    const char *id, *item, *description;
    int minutes;
    QVariant status;
  } lines[] = {{"2600001", "LB02", "FBS", 30, QVariant()},
               {"2600001", "LB01", "CBC", 10, QString()},
               {"2600001", "XR01", "CHEST PA", 20, QStringLiteral("X")},
               {"2600001", "US01", "WHOLE ABDOMEN", 40, QStringLiteral("R")},
               {"2600002", "LB01", "CBC", 5, QVariant()}};
  for (const auto& l : lines)
    db.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, RevenueID, ItemID, Description, Quantity, RequestBy, RequestDate,"
                       " RecordStatus) VALUES (?, 'LB', ?, ?, 1, '1002', ?, ?)"),
        {QString::fromLatin1(l.id), QString::fromLatin1(l.item), QString::fromLatin1(l.description), t.addSecs(60 * l.minutes), l.status});
  Caspen::clsRequest requests(&db.conn());
  const sql::Rows pending = requests.GetRequests(db.conn().connectionString(), QStringLiteral("2600001 "), QStringLiteral("2"));
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].text(QStringLiteral("ITEM DESCRIPTION")), "CBC");
  EXPECT_EQ(pending[1].text(QStringLiteral("ITEM DESCRIPTION")), "FBS");
  EXPECT_EQ(pending[1].text(QStringLiteral("Code")), "LB02");
  EXPECT_EQ(pending[1].text(QStringLiteral("DEPT")), "LB");
  EXPECT_EQ(pending[1].text(QStringLiteral("REQUESTED BY")), "1002");
  EXPECT_EQ(pending[1].dateTime(QStringLiteral("REQUEST DATE/TIME")), t.addSecs(1800));
  EXPECT_EQ(pending[1].count(), 10);
  EXPECT_TRUE(pending[1].isNull(QStringLiteral("RESULT BY")));

  EXPECT_THROW(requests.GetRequests(QStringLiteral("another server"), QStringLiteral("2600001"), QStringLiteral("2")), sql::SqlError);
  EXPECT_THROW(requests.GetRequests(db.conn().connectionString(), QStringLiteral("2600001"), QStringLiteral("7")), sql::SqlError);
}
