// The pick lists' statements: each template's placeholders reach the
// procedure as the arguments the user chose, run against the real procedures.
#include "lookup/procedurecall.h"
#include "lookupfixture.h"

#include <gtest/gtest.h>

using namespace lookuptest;
using lookup::ProcedureCall;

namespace {

QStringList numbers(const sql::Rows& rows) {
  QStringList out;
  for (const sql::Record& r : rows) out << r.text(QStringLiteral("HospNum"));
  return out;
}

}  // namespace

TEST(PickListStatement, EachPlaceholderReachesTheProcedureAsTheUserChoseIt) {
  testsupport::TestDb db;
  addWalkIn(db, QStringLiteral("W101"), QStringLiteral("O'NEIL"), QStringLiteral("ANA"));
  addWalkIn(db, QStringLiteral("W102"), QStringLiteral("NO#1"), QStringLiteral("BEN"));
  addWalkIn(db, QStringLiteral("W103"), QStringLiteral("NO1"), QStringLiteral("CARL"));
  addMaster(db, QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addMaster(db, QStringLiteral("H2"), QStringLiteral("RAMOS"), QStringLiteral("BEN"));
  const QString walkIns = QStringLiteral("spGlobal_CashPatient '#2','#3'");
  const QString regular = QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'");
  const struct {
    const QString& query;
    const char* flag;
    const char* mode;
    const char* text;
    QStringList found;
  } cases[] = {
      // An apostrophe or a "#1" typed is searched as typed.
      {walkIns, "1", "0", "O'NEIL", {"W101"}},
      {walkIns, "1", "0", "NO#1", {"W102"}},
      // Mode 1 is the hospital number, mode 0 the last name.
      {walkIns, "1", "1", "W103", {"W103"}},
      {walkIns, "1", "0", "W103", {}},
      // The regular list's flag comes first and does not take the mode's place.
      {regular, "1", "0", "R", {"H2", "H1"}},
      {regular, "0", "1", "H1", {"H1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + c.mode);
    const ProcedureCall call =
        lookup::spPatientList(c.query, QString::fromLatin1(c.flag), QString::fromLatin1(c.mode), QString::fromLatin1(c.text));
    EXPECT_EQ(numbers(call.run(db.conn())), c.found);
  }
  // The revenue search takes the criteria for each "##".
  addRevenue(db, QStringLiteral("PH"), QStringLiteral("PHARMACY"));
  addRevenue(db, QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY"));
  const sql::Rows found = lookup::searchCall(QStringLiteral("sp_Endo_SearchRevenue '0','##'"), QStringLiteral("PHY")).run(db.conn());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().text(QStringLiteral("RevenueId")), QStringLiteral("PT"));
}

TEST(PickListStatement, AMalformedTemplateIsRefusedBeforeAnythingRuns) {
  EXPECT_THROW(lookup::parseCall(QStringLiteral("spX '0")), std::invalid_argument);
  EXPECT_THROW(lookup::parseCall(QStringLiteral("spX 0")), std::invalid_argument);
  EXPECT_THROW(lookup::parseCall(QStringLiteral("   ")), std::invalid_argument);
}
