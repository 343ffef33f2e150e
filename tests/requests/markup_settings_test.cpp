// The department's markups: the list, the search, one markup, and the save
// of a new or changed one with its texts as typed.
#include "markupfixture.h"
#include "core/appstate.h"
#include "platform/sql/sqlerror.h"
#include "requests/markupsettings.h"

#include <gtest/gtest.h>

using requests::MarkupSettings;
using testsupport::TestDb;

namespace {

// These tests drive MarkupSettings through its list, search, load and save calls against a
// database seeded with three markups, then read the rows back through the same calls. Each test
// builds its own MarkupDb and so starts from the same three rows, which the row counts and the
// next free code rely on. The app holds plain pointers to the messages and the connection, so both
// are declared before it and outlive it.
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

// The fixture inserts the codes as 2, 1, 3, so rows coming back as 1, 2, 3 show that the list
// sorts them. The inactive markup is listed too.
TEST(MarkupSettings, ListsEveryMarkupInCodeOrderUnderTheTableColumns) {
  MarkupDb t;
  MarkupSettings m(t.app);
  const auto all = m.loadAll();
  EXPECT_EQ(all.columnNames, (QStringList{"MarkupID", "Markup", "Description", "Status", "Operation"}));
  EXPECT_EQ(all.rows,
            (std::vector<QStringList>{
                {"1", "10", "HOLIDAY", "A", "*"}, {"2", "12.5", "SENIOR SURCHARGE", "I", "+"}, {"3", "20", "STAT SENIOR", "A", "*"}}));
}

TEST(MarkupSettings, SearchFindsDescriptionsHoldingTheText) {
  MarkupDb t;
  MarkupSettings m(t.app);
  // Lower-case text finds upper-case descriptions, and the inactive markup 2 is found as well.
  const auto found = m.search(QStringLiteral("senior"));
  ASSERT_EQ(found.rows.size(), 2u);
  EXPECT_EQ(found.rows[0].value(0), "2");
  EXPECT_EQ(found.rows[1].value(0), "3");
  EXPECT_TRUE(m.search(QStringLiteral("NOTHING LIKE IT")).rows.empty());
  // The quote has to be searched for as plain text. Joined into the SQL, it would make the
  // condition true for every row.
  EXPECT_TRUE(m.search(QStringLiteral("' OR '1'='1")).rows.empty());
}

TEST(MarkupSettings, LoadsOneMarkupByItsCode) {
  MarkupDb t;
  MarkupSettings m(t.app);
  const auto one = m.loadOne(QStringLiteral("2"));
  ASSERT_TRUE(one);
  EXPECT_EQ((QStringList{one->MarkupID, one->Markup, one->Description, one->Status, one->Operation}),
            (QStringList{"2", "12.5", "SENIOR SURCHARGE", "I", "+"}));
  // An unknown code and a null one both give an empty result.
  EXPECT_FALSE(m.loadOne(QStringLiteral("99")));
  EXPECT_FALSE(m.loadOne(QString()));
}

TEST(MarkupSettings, NewAddsTheNextCodeAndAnExistingCodeIsUpdatedWithApostrophesAsTyped) {
  MarkupDb t;
  MarkupSettings m(t.app);
  // "NEW" in place of a code asks for the next one: the highest seeded code is 3, so the row is
  // read back as 4.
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
  // Three seeded rows plus the new one: saving code 1 changed its row in place.
  EXPECT_EQ(m.loadAll().rows.size(), 4u);
  EXPECT_EQ(m.search(QStringLiteral("DOCTOR'S")).rows.size(), 1u);
}

// With "*" the markup is a percentage, so -100 leaves nothing of a price while -99.99 still leaves
// 0.01% of it. With "+" it is an amount added to the price, so even -0.01 would bring a price of
// 0.01 to zero.
TEST(MarkupSettings, AMarkupThatCannotPriceALineIsRefusedBeforeTheSaveAndByTheServer) {
  const struct {
    const char* markup;
    const char* operation;
    const char* refusal;  // the start of the message; empty: saved
  } cases[] = {
      {"", "*", "Please enter the mark up value."},
      {"  ", "+", "Please enter the mark up value."},
      {"10", "", "Please choose the operation of the mark up"},
      {"-100", "*", "A mark up of * -100 would make a price zero or negative."},
      {"-150.5", "*", "A mark up of * -150.5 would make a price zero or negative."},
      {"-0.01", "+", "A mark up of + -0.01 would make a price zero or negative."},
      {"99999999999999999999", "*", "The mark up value 99999999999999999999 is not a number the system can keep."},
      {"1.2.3", "+", "The mark up value 1.2.3 is not a number"},
      {"--5", "+", "The mark up value --5 is not a number"},
      {"-99.99", "*", ""},
      {"0", "+", ""},
      {"250", "*", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.markup) + " " + c.operation);
    // A new database for each case keeps the final count at three or four rows, whatever earlier
    // cases saved.
    MarkupDb t;
    MarkupSettings m(t.app);
    const QString markup = QString::fromLatin1(c.markup), op = QString::fromLatin1(c.operation);
    const QString why = MarkupSettings::refusal(markup, op);
    if (*c.refusal)
      EXPECT_TRUE(why.startsWith(QString::fromLatin1(c.refusal))) << why.toStdString();
    else
      EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    // The procedure refuses what would lower a price to nothing, whoever calls it.
    const bool lowers = QString::fromLatin1(c.refusal).contains(QStringLiteral("zero or negative"));
    if (lowers) {
      EXPECT_THROW(m.save(QStringLiteral("NEW"), markup, QStringLiteral("X"), QStringLiteral("A"), op), sql::SqlError);
    }
    if (why.isEmpty()) m.save(QStringLiteral("NEW"), markup, QStringLiteral("X"), QStringLiteral("A"), op);
    // A refused markup leaves the three seeded rows, also after the save that threw.
    EXPECT_EQ(m.loadAll().rows.size(), why.isEmpty() ? 4u : 3u);
  }
}
