// Revenue-code validation and the exam loader.
#include "lookup/clsloadexam.h"
#include "lookup/clsrevenuecode.h"
#include "lookupfixture.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

using namespace lookuptest;
using testsupport::TestDb;

// One validator goes through four steps, and each starts from the code the last one fixed: PH by
// exact match, PT by a pick, then PT still after a cancel and after two refusals. The steps cannot
// be reordered without changing the expected codes.
TEST(RevenueCode, FixesAnExactCodeListsCandidatesAndRefusesTheRest) {
  TestDb db;
  addRevenue(db, QStringLiteral("PH"), QStringLiteral("PHARMACY"));
  addRevenue(db, QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY"));
  // The trailing "N" makes XR inactive, so the row exists and yet "XR" is refused below.
  addRevenue(db, QStringLiteral("XR"), QStringLiteral("RADIOLOGY"), QStringLiteral("N"));
  vb::ScriptedMessages messages;
  ScriptedPickLists lists;
  lookup::clsRevenueCode code(db.conn(), lists, messages);

  // Exact: at once, no dialog, no message.
  ASSERT_TRUE(code.ValidateRevenue(QStringLiteral("ph")));
  EXPECT_EQ(code.RevenueId(), QStringLiteral("PH"));
  EXPECT_EQ(code.Revenue(), QStringLiteral("PHARMACY"));
  EXPECT_TRUE(code.SearchInventory());
  EXPECT_EQ(code.LocationID(), QStringLiteral("PH01"));
  EXPECT_EQ(code.InventoryCode(), QStringLiteral("INV"));
  EXPECT_EQ(lists.shown(), 0);

  // Candidates: the dialog over mode "0"; a pick fixes the picked code.
  lists.answers = {picked(QStringLiteral("PT"))};
  // "P" is no code itself but begins both PH and PT, so the validator has to ask.
  QString typed = QStringLiteral("P");
  ASSERT_TRUE(code.ValidateRevenue(typed));
  EXPECT_EQ(code.RevenueId(), QStringLiteral("PT"));
  // The caller's text stays as typed; the picked code is read from RevenueId().
  EXPECT_EQ(typed, QStringLiteral("P"));
  ASSERT_EQ(lists.searches.size(), 1u);
  EXPECT_EQ(lists.searches[0].SearchCaption, QStringLiteral("Revenue Codes"));
  EXPECT_EQ(lists.searches[0].Criteria, QStringLiteral("P"));
  // The request carries the template with its "##" still in place and the criteria beside it, so
  // the list can search again with other text.
  EXPECT_EQ(lists.searches[0].Query, QStringLiteral("sp_Endo_SearchRevenue '0','##'"));

  // Cancel: False, the previous code stays.
  lists.answers = {closed()};
  EXPECT_FALSE(code.ValidateRevenue(QStringLiteral("PHY")));
  EXPECT_EQ(code.RevenueId(), QStringLiteral("PT"));

  // Nothing (an inactive code, or an apostrophe): the message, False.
  for (const char* text : {"XR", "Q'X"}) {
    SCOPED_TRACE(text);
    // Cleared on each round, so the count of one below belongs to this text alone.
    messages.clear();
    EXPECT_FALSE(code.ValidateRevenue(QString::fromLatin1(text)));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Item does not exists."));
    EXPECT_EQ(vb::iconOf(messages.last().style), vb::vbExclamation);
    EXPECT_EQ(code.RevenueId(), QStringLiteral("PT"));
  }
}

TEST(LoadExam, FillsEmptyColumnsWithDefaultsAndKeepsTheLastExamWhenNotFound) {
  TestDb db;
  // RateC and Classification are NULL and SectionID is not given at all, one case for each default
  // checked below.
  db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NucExam, RateA, RateB, RateC, Status, Classification)"
                     " VALUES ('NU001', 'THYROID SCAN', 3500, 3800, NULL, 'A', NULL)"));
  lookup::clsLoadExam exam(db.conn());
  exam.LoadExam(QStringLiteral("NU001"));
  EXPECT_TRUE(exam.Found());
  EXPECT_EQ(exam.Exam(), QStringLiteral("THYROID SCAN"));
  EXPECT_EQ(exam.RateA(), vb::Money::fromInt(3500));
  // A NULL rate reads as zero money, a NULL classification as "A" and a missing section as empty
  // text.
  EXPECT_EQ(exam.RateC(), vb::Money());
  EXPECT_EQ(exam.Classification(), QStringLiteral("A"));
  EXPECT_EQ(exam.SectionID(), QString());
  exam.LoadExam(QStringLiteral("NU404"));
  EXPECT_FALSE(exam.Found());
  // A miss changes Found() but leaves the fields of NU001 standing, so a caller must ask Found()
  // before reading them.
  EXPECT_EQ(exam.ExamID(), QStringLiteral("NU001"));
  EXPECT_EQ(exam.RateB(), vb::Money::fromInt(3800));
}
