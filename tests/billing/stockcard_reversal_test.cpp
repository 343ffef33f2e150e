// The stock card a cancellation writes: a negative quantity puts the stock
// back, and the card says it reverses an issue and for which kind of patient.
#include "requests/posting_fixture.h"

#include "components/clsdrug.h"

#include <gtest/gtest.h>

TEST(StockCardReversal, ANegativeQuantityPutsTheStockBackAndTheCardIsMarked) {
  testsupport::TestDb db;
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES ('SYR5', 'PH01', 7)"));
  Pelgrin::clsDrugItem drug;
  drug.setConnection(&db.conn());
  Pelgrin::StockCardLine issue;
  issue.ItemID = QStringLiteral("SYR5");
  issue.LocationID = QStringLiteral("PH01");
  issue.RefNum = QStringLiteral("C1234Y");
  issue.Quantity = 3;
  sql::runSave(db.conn(), [&](sql::Save& s) { drug.AppendStockCard(s, issue); });
  Pelgrin::StockCardLine reversal = issue;
  reversal.Quantity = -3;
  reversal.TransType = QStringLiteral("D");
  reversal.ChargeType = QStringLiteral("O");
  sql::runSave(db.conn(), [&](sql::Save& s) { drug.AppendStockCard(s, reversal); });
  EXPECT_EQ(postingtest::rowsOf(db.conn(), QStringLiteral("SELECT OnHand FROM INVENTORY..tbinvent"), {"#OnHand"}), QStringList{"7"});
  EXPECT_EQ(postingtest::rowsOf(
                db.conn(), QStringLiteral("SELECT Quantity, TransType, ChargeType FROM INVENTORY..tbInvStockCard ORDER BY StockCardID"),
                {"#Quantity", "TransType", "ChargeType"}),
            (QStringList{"3||I", "-3|D|O"}));
}
