// A stay's hold: the one row of the stay, an admission's or a visit's, or a
// refusal that holds nothing, so a save never goes on believing it holds a
// stay that is not on file.
#include "chartfixture.h"

#include "clinical/chart/stayhold.h"
#include "platform/sql/transaction.h"

#include <gtest/gtest.h>

using namespace charttest;

TEST(StayHold, HoldsTheStaysOneRowOrRefuses) {
  ChartDb d;
  sql::Connection& c = d.db.conn();
  const struct {
    const char* id;
    bool inPatient;
    bool held;
  } cases[] = {{"2600001", true, true},  {" 2600001 ", true, true},  {"2600101B", false, true},
               {"2699999", true, false}, {"2699999B", false, false}, {"", true, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    sql::Transaction tx(c);
    if (k.held)
      EXPECT_NO_THROW(chart::holdStay(tx.save(), {QString::fromLatin1(k.id), QString(), k.inPatient}));
    else
      EXPECT_THROW(chart::holdStay(tx.save(), {QString::fromLatin1(k.id), QString(), k.inPatient}), sql::SqlError);
  }
  EXPECT_EQ(c.transactionDepth(), 0);
}
