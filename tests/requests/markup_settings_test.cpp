// The department's markups: the list, the search, one markup, and the save
// of a new or changed one with its texts as typed.
#include "markupfixture.h"
#include "core/appstate.h"
#include "requests/markupsettings.h"

#include <gtest/gtest.h>

using requests::MarkupSettings;
using testsupport::TestDb;

namespace {

struct MarkupDb {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  MarkupDb() {
    app.ui = &messages;
    app.conEndo = &db.conn();
    markuptest::addThreeMarkups(db);
  }
};

}  // namespace

TEST(MarkupSettings, ListsEveryMarkupInCodeOrderUnderTheTableColumns) {
  MarkupDb t;
  MarkupSettings m(t.app);
  const auto all = m.loadAll();
  EXPECT_EQ(all.columnNames, (QStringList{"MarkupID", "Markup", "Description", "Status", "Operation"}));
  EXPECT_EQ(all.rows, (std::vector<QStringList>{{"1", "10", "HOLIDAY", "A", "*"},
                                                     {"2", "12.5", "SENIOR SURCHARGE", "I", "+"},
                                                     {"3", "20", "STAT SENIOR", "A", "*"}}));
}

TEST(MarkupSettings, SearchFindsDescriptionsHoldingTheText) {
  MarkupDb t;
  MarkupSettings m(t.app);
  const auto found = m.search(QStringLiteral("senior"));
  ASSERT_EQ(found.rows.size(), 2u);
  EXPECT_EQ(found.rows[0].value(0), "2");
  EXPECT_EQ(found.rows[1].value(0), "3");
  EXPECT_TRUE(m.search(QStringLiteral("NOTHING LIKE IT")).rows.empty());
  EXPECT_TRUE(m.search(QStringLiteral("' OR '1'='1")).rows.empty());
}

TEST(MarkupSettings, LoadsOneMarkupByItsCode) {
  MarkupDb t;
  MarkupSettings m(t.app);
  const auto one = m.loadOne(QStringLiteral("2"));
  ASSERT_TRUE(one);
  EXPECT_EQ((QStringList{one->MarkupID, one->Markup, one->Description, one->Status, one->Operation}),
            (QStringList{"2", "12.5", "SENIOR SURCHARGE", "I", "+"}));
  EXPECT_FALSE(m.loadOne(QStringLiteral("99")));
  EXPECT_FALSE(m.loadOne(QString()));
}

TEST(MarkupSettings, NewAddsTheNextCodeAndAnExistingCodeIsUpdatedWithApostrophesAsTyped) {
  MarkupDb t;
  MarkupSettings m(t.app);
  m.save(QStringLiteral("NEW"), QStringLiteral("5"), QStringLiteral("DOCTOR'S FEE"), QStringLiteral("A"), QStringLiteral("+"));
  const auto added = m.loadOne(QStringLiteral("4"));
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Description, "DOCTOR'S FEE");
  EXPECT_EQ(added->Markup, "5");
  EXPECT_EQ(added->Operation, "+");

  m.save(QStringLiteral("1"), QStringLiteral("15.25"), QStringLiteral("HOLIDAY 'SPECIAL'"), QStringLiteral("I"), QStringLiteral("*"));
  const auto changed = m.loadOne(QStringLiteral("1"));
  ASSERT_TRUE(changed);
  EXPECT_EQ((QStringList{changed->Markup, changed->Description, changed->Status, changed->Operation}),
            (QStringList{"15.25", "HOLIDAY 'SPECIAL'", "I", "*"}));
  EXPECT_EQ(m.loadAll().rows.size(), 4u);
  EXPECT_EQ(m.search(QStringLiteral("DOCTOR'S")).rows.size(), 1u);
}

TEST(MarkupSettings, TheMarkupBoxTakesDigitsSignsAndControlKeysOnly) {
  for (QChar c : QStringLiteral("0123456789.+-\b\r")) EXPECT_TRUE(MarkupSettings::markupKeyAllowed(c)) << int(c.unicode());
  for (QChar c : QStringLiteral("aZ '*/,")) EXPECT_FALSE(MarkupSettings::markupKeyAllowed(c)) << int(c.unicode());
}
