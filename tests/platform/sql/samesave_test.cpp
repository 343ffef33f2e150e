// What makes two saves the same save is their values, not the texts that
// showed them; values that only run together alike, a text and an amount,
// an empty text and none, are other saves.
#include "platform/sql/samesave.h"

#include <gtest/gtest.h>
#include <optional>

namespace samesavetest {

// Folds the arguments from left to right into one key and returns its bytes, so a caller compares
// two whole argument lists at once. Order and grouping count: ("AB", "C") has to give other bytes
// than ("A", "BC").
template <typename... Values>
QByteArray saveOf(const Values&... values) {
  sql::SameSaveOf same;
  (same << ... << values);
  return same.done().what;
}

// The parse result is dereferenced unchecked, so the text must be one the parser accepts; a
// grouping comma, as in "1,500.00", is among those used below.
vb::Money money(const char* text) { return *vb::Money::parse(QString::fromLatin1(text)); }
vb::Quantity quantity(const char* text) { return *vb::Quantity::parse(QString::fromLatin1(text)); }

}  // namespace samesavetest


// Both keys of a row are built while the table is initialised, before the loop runs, so a text
// that fails to parse fails there, outside any row's trace.
TEST(SameSave, ValuesNotTheirTextsMakeTheSameSave) {
  using samesavetest::money;
  using samesavetest::quantity;
  using samesavetest::saveOf;
  const struct {
    const char* what;
    QByteArray one, other;
    bool same;
  } cases[] = {
      {"an amount typed two ways", saveOf(money("1,500.00")), saveOf(money("1500")), true},
      {"a quantity typed two ways", saveOf(quantity("2.0")), saveOf(vb::Quantity::fromInt(2)), true},
      {"an amount bound as a statement's value", saveOf(QVariant::fromValue(money("1500"))), saveOf(money("1500")), true},
      {"a whole number of any width", saveOf(QVariant(5)), saveOf(qint64(5)), true},
      {"two procedures' arguments split otherwise", saveOf(QVariantList{QStringLiteral("A")}, QVariantList{QStringLiteral("B"), QStringLiteral("C")}),
       saveOf(QVariantList{QStringLiteral("A"), QStringLiteral("B")}, QVariantList{QStringLiteral("C")}), false},
      {"another amount by a cent", saveOf(money("1500")), saveOf(money("1500.01")), false},
      {"texts that only run together alike", saveOf(QStringLiteral("AB"), QStringLiteral("C")),
       saveOf(QStringLiteral("A"), QStringLiteral("BC")), false},
      {"an amount and its text", saveOf(money("1500")), saveOf(QStringLiteral("1500.0000")), false},
      {"an empty text and none", saveOf(QString()), saveOf(QVariant()), false},
      {"no amount and an amount of nothing", saveOf(std::optional<vb::Money>()), saveOf(std::optional<vb::Money>(vb::Money())), false},
      {"a line more", saveOf(QStringLiteral("E001"), money("1")), saveOf(QStringLiteral("E001"), money("1"), QStringLiteral("E001"), money("1")),
       false},
      {"a day and the day after", saveOf(QDate(2026, 3, 2)), saveOf(QDate(2026, 3, 3)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two empty keys would compare equal and prove nothing; where a row expects the same save, the
    // equality below then covers the other key too.
    EXPECT_FALSE(c.one.isEmpty());
    // Compares the outcome with the expectation, so one check serves both kinds of row: 1500
    // against 1500.01 passes as false equal to false.
    EXPECT_EQ(c.one == c.other, c.same);
  }
}
