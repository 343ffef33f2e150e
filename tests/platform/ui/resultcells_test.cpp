/*
 * Checks the text a list shows for one column's value: each case wraps a value in a one-column
 * record and compares what ui::resultText gives for column 0 with the expected text. Dates come
 * out month first, without the time at midnight and without fractions of a second. Numeric texts
 * lose their trailing zeros, and the listed texts that only resemble a date or a number pass
 * unchanged.
 */
#include "platform/ui/resultcells.h"

#include <gtest/gtest.h>

namespace {

// Names and values go in as two parallel lists, so each holds exactly one entry and the value sits
// at index 0.
sql::Record recordOf(const QVariant& value) {
  return sql::Record(std::make_shared<const QStringList>(QStringList{QStringLiteral("v")}), QVariantList{value});
}

// What each backend hands back for one column, and the text every list shows.
TEST(ResultCells, EachBackendsValueShowsAsTheListsShowIt) {
  const struct {
    QVariant value;
    QString shown;
  } cases[] = {
      {QVariant(), QString()},
      {QStringLiteral("2025-06-01"), QStringLiteral("06/01/2025")},
      {QStringLiteral("2025-06-01 00:00:00"), QStringLiteral("06/01/2025")},
      {QStringLiteral("2025-06-01 10:15"), QStringLiteral("06/01/2025 10:15:00 AM")},
      {QStringLiteral("2025-06-01T14:00:00"), QStringLiteral("06/01/2025 02:00:00 PM")},
      {QStringLiteral("2025-06-01 14:00:00.250"), QStringLiteral("06/01/2025 02:00:00 PM")},
      // Texts that only look like dates stay as typed.
      {QStringLiteral("2025-06-01 "), QStringLiteral("2025-06-01 ")},
      {QStringLiteral("2025-06-01 14:00:00."), QStringLiteral("2025-06-01 14:00:00.")},
      {QStringLiteral("2025-6-01"), QStringLiteral("2025-6-01")},
      {QStringLiteral("12025-06-01"), QStringLiteral("12025-06-01")},
      {QStringLiteral("2025-06-01 1:15"), QStringLiteral("2025-06-01 1:15")},
      {QStringLiteral("BED 2025-06-01"), QStringLiteral("BED 2025-06-01")},
      {QDateTime(QDate(2025, 6, 1), QTime(0, 0)), QStringLiteral("06/01/2025")},
      {QStringLiteral("150.0000"), QStringLiteral("150")},
      {QStringLiteral("150.5000"), QStringLiteral("150.5")},
      {QStringLiteral("1.5 ML"), QStringLiteral("1.5 ML")},
      {150, QStringLiteral("150")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    EXPECT_EQ(ui::resultText(recordOf(c.value), 0), c.shown);
  }
}

}  // namespace
