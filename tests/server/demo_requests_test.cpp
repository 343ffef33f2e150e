// The demo hospital lets a newcomer enter and post requests at once, on the
// backend under test.
#include "server/demodata.h"
#include "server/registry.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

// Loads the demo data into a test database and uses it in two stages. First it reads requests,
// packages, markups, receipts and rooms back, checking the counts and codes the data must supply.
// Then, inside one transaction, it draws a slip number and three request numbers and posts three
// lines with them. The reads come first because they count the demo's own rows, before the posting
// adds more.
TEST(DemoRequests, OfferWardRequestsPackagesMarkupsAndAPaidReceiptAndAFirstPostingTakesFreeNumbers) {
  TestDb db;
  server::loadDemoData(db.conn());
  sql::Connection& c = db.conn();

  const auto requests = c.call(QStringLiteral("CLINICAL_AREA..sp_EndoCommunication"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].value(8).toString(), QStringLiteral("I"));
  EXPECT_EQ(requests[1].value(8).toString(), QStringLiteral("O"));
  EXPECT_EQ(requests[1].value(13).toString(), QStringLiteral("Y"));
  // The pending total must agree with the two rows listed above.
  EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..sp_EndoCheckPending")).front().integer(QStringLiteral("TotalPending")), 2);
  const auto lines = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam"), {"2600001"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text(QStringLiteral("LocationID")), QStringLiteral("PH01"));
  EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam_out"), {"2600102B"}).size(), 1u);

  EXPECT_EQ(c.call(QStringLiteral("STATION..sp_Get_AdmPackages"), {16}).size(), 2u);
  EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMarkupsettings WHERE Status = 'A'")).size(), 2u);
  EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_getcashexam"), {"EY", "OR-55010"}).size(), 2u);
  // The same first argument with another receipt number finds nothing, so the two rows above
  // belong to OR-55010 alone.
  EXPECT_TRUE(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_getcashexam"), {"EY", "OR-55001"}).empty());
  EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..fn_IsHMO"), {"2600106B"}).front().text(QStringLiteral("IsHmo")), QStringLiteral("Y"));
  for (const char* room : {"101", "210", "301", "402", "501", "502", "601"})
    EXPECT_TRUE(c.first(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {QString::fromLatin1(room)}))
        << room;
  EXPECT_EQ(c.first(QStringLiteral("SELECT InventoryType FROM INVENTORY..tbInvLocation WHERE LocationID = 'CS01'"))
                ->text(QStringLiteral("InventoryType")),
            QStringLiteral("C"));

  // The numbers a first posting takes are not those of the demo's requests.
  sql::Transaction tx(c);
  const qint64 slip = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum")).front().integer(QStringLiteral("chargeslip"));
  // A drawn number of 57 gives the slip number C57Y, which no master row may carry yet.
  const QString slipNo = QStringLiteral("C%1Y").arg(slip);
  EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster WHERE RefNum = ?"), {slipNo}).empty())
      << slipNo.toStdString();
  // Each pass draws a request number of its own while slipNo stays the same, so the three lines
  // form one slip.
  for (int line = 0; line < 3; ++line) {
    const QString request = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum")).front().text(QStringLiteral("requestnum"));
    EXPECT_NO_THROW(
        c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"),
               {"EY", "000102", "2600101B", request, "EY001", "6500", "DR002", "O", slipNo, "1001", request, "", "1", "0", "EY",
                tx.save().now()}));
  }
  tx.commit();
}
