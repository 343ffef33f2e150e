// The pick lists' statements: placeholders filled as bound arguments, never
// as statement text.
#include "lookup/procedurecall.h"

#include <gtest/gtest.h>

using lookup::ProcedureCall;

TEST(PickListStatement, FillsThePlaceholdersOfEachArgument) {
  const struct {
    const char* query;
    const char* flag;
    const char* mode;
    const char* text;
    ProcedureCall expected;
  } cases[] = {
      {"spGlobal_CashPatient '#2','#3'", "1", "0", "SMITH", {"spGlobal_CashPatient", {"0", "SMITH"}}},
      {"spGlobal_RegularPatients '#1','#2','#3'", "1", "1", "000101", {"spGlobal_RegularPatients", {"1", "1", "000101"}}},
      // A typed "#1" or apostrophe is taken as typed.
      {"spGlobal_CashPatient '#2','#3'", "1", "0", "O'NEIL #1", {"spGlobal_CashPatient", {"0", "O'NEIL #1"}}},
      {"spX 'fixed', '#3'", "1", "0", "", {"spX", {"fixed", ""}}},
      {"spNoArgs", "1", "0", "A", {"spNoArgs", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(lookup::spPatientList(QString::fromLatin1(c.query), QString::fromLatin1(c.flag), QString::fromLatin1(c.mode),
                                    QString::fromLatin1(c.text)),
              c.expected);
  }
  EXPECT_EQ(lookup::spPatientList(QStringLiteral("spGlobal_CashPatient '#2','#3'"), QStringLiteral("1"), QStringLiteral("0"),
                                  QStringLiteral("SMITH"))
                .text(),
            QStringLiteral("spGlobal_CashPatient '0','SMITH'"));
  EXPECT_EQ(lookup::searchCall(QStringLiteral("sp_Endo_SearchRevenue '0','##'"), QStringLiteral("P'H")),
            (ProcedureCall{QStringLiteral("sp_Endo_SearchRevenue"), {QStringLiteral("0"), QStringLiteral("P'H")}}));
  EXPECT_THROW(lookup::parseCall(QStringLiteral("spX '0")), std::invalid_argument);
  EXPECT_THROW(lookup::parseCall(QStringLiteral("spX 0")), std::invalid_argument);
}

TEST(PickListStatement, TheTwoListsReadTheirCurrentBoxTheOppositeWay) {
  EXPECT_EQ(lookup::patientListFlag(true), QStringLiteral("1"));
  EXPECT_EQ(lookup::patientListFlag(false), QStringLiteral("0"));
  EXPECT_EQ(lookup::registeredOpdFlag(true), QStringLiteral("0"));
  EXPECT_EQ(lookup::registeredOpdFlag(false), QStringLiteral("1"));
  EXPECT_EQ(lookup::spOutpatient(QStringLiteral("0"), QStringLiteral("0"), QString()),
            (ProcedureCall{QStringLiteral("Clinical_Area..spGlobal_RegisteredOPD"), {QStringLiteral("0"), QStringLiteral("0"), QString()}}));
}
