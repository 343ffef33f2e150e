// Exact money: amounts as typed, as the databases return them, and as the
// screens multiply and round them, without floating-point drift.
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <optional>
#include <string>

using vb::Money;

namespace {

// Money counts ten-thousandths in a signed 64-bit integer, so this count is the amount
// 922337203685477.5807. The parse table uses it and its negation as the edges; the integer's
// smallest value lies one unit further down and has its own case in the writing test.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Money writes all four decimals, so comparing texts also catches a stray ten-thousandth that a
// comparison in cents would hide.
std::string text(const Money& m) { return m.toString().toStdString(); }

// A text that parse refuses throws here and is named in the message, so a bad table entry fails
// its test instead of dereferencing an empty optional. Digits past the fourth decimal are rounded
// half to even here, before the operation under test sees the amount.
Money amount(const char* typed) {
  const auto m = Money::parse(QString::fromUtf8(typed));
  if (!m) throw std::invalid_argument(std::string("not an amount: ") + typed);
  return *m;
}

}  // namespace

// Outer blanks, a sign, commas between digits and an exponent are all accepted. Rounding looks at
// every digit typed: 0.00025 is 2.5 units and goes to the even 2, while 0.000251 is 2.51 units, no
// tie, and goes to 3.
TEST(Money, ParsesAmountsAsTypedOrStored) {
  struct Case {
    const char* typed;
    qint64 units;
  } cases[] = {
      {"1234.5", 12345000},
      {"1,234.50", 12345000},
      {"1,234,567.8", 12345678000},
      {"-0.25", -2500},
      {" 12 ", 120000},
      {"+3", 30000},
      {".5", 5000},
      {"12.", 120000},
      {"0", 0},
      {"-0", 0},
      {"12.5000", 125000},
      {"1e3", 10000000},
      {"1.5E-2", 150},
      {"-2.5e+1", -250000},
      {"922337203685477.5807", kMax},
      {"-922337203685477.5807", -kMax},
      // Beyond four decimals: half to even.
      {"0.00005", 0},
      {"0.00015", 2},
      {"0.00025", 2},
      {"0.000251", 3},
      {"-0.00015", -2},
      {"0.000049999", 0},
      {"0.00009", 1},
      {"1.23456789", 12346},
      {"0.0000000001", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto m = Money::parse(QString::fromUtf8(c.typed));
    // The next line reads the value, so a refused text has to stop here. ASSERT leaves the whole
    // test, not just this pass of the loop, so the later cases are then not tried.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->units(), c.units);
  }
}

// A refusal is an empty optional, not an exception. A comma needs a digit on both sides, and
// blanks may stand around the amount but not within it. 922337203685477.5808 would be
// 9223372036854775808 units, which a qint64 cannot hold.
TEST(Money, RefusesTextsThatAreNoAmount) {
  const char* refused[] = {
      "",
      " ",
      "$5",
      "5$",
      "abc",
      "1.2.3",
      "1,,2",
      ",5",
      "5,",
      "12a",
      "-",
      ".",
      "1e",
      "1e+",
      "- 5",
      "(5)",
      "1 000",
      "1.234,50",
      "922337203685477.5808",  // one unit past the range
      "1e20",
  };
  for (const char* t : refused) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(Money::parse(QString::fromUtf8(t)));
  }
}

// The sign has to come from the count, not from the whole part: -2500 / 10000 is 0 in integer
// division, and the minus of -0.2500 would be lost. The smallest qint64 has no positive
// counterpart, so its digits cannot be had by negating it.
TEST(Money, WritesFourDecimals) {
  struct Case {
    qint64 units;
    const char* expected;
  } cases[] = {
      {0, "0.0000"},
      {1, "0.0001"},
      {12345000, "1234.5000"},
      {-2500, "-0.2500"},
      {-10000, "-1.0000"},
      {kMax, "922337203685477.5807"},
      {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text(Money::fromUnits(c.units)), c.expected);
    if (c.units != std::numeric_limits<qint64>::min()) {
      // parse returns an optional, which equals a Money only when it holds one, so a refused text
      // fails here too.
      EXPECT_EQ(Money::parse(Money::fromUnits(c.units).toString()), Money::fromUnits(c.units));
    }
  }
}

// Two steps in a fixed order: the double becomes a decimal of 15 significant digits, and that
// decimal is rounded to four places. 1.00115 is then exactly 10011.5 units and goes to the even
// 10012. For 123456789012.3456 the first step already leaves 123456789012.346, hence the final
// zero.
TEST(Money, FromDoubleReadsFifteenDigitsThenRoundsHalfToEven) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0.1 + 0.2, "0.3000"},
      {2.675, "2.6750"},
      {1.00005, "1.0000"},  // a tie once read to 15 digits: to the even 0
      {1.00015, "1.0002"},  // a tie: to the even 2
      {-1.00015, "-1.0002"},
      {1.000151, "1.0002"},
      // The binary values lie above and below the tie; the decimal reading
      // is the tie itself, so the even digit decides, not the binary noise.
      {1.00025, "1.0002"},
      {1.00115, "1.0012"},
      {1234567.891, "1234567.8910"},
      {1e-9, "0.0000"},
      {-0.0, "0.0000"},
      {19.99 * 3, "59.9700"},
      {123456789012.3456, "123456789012.3460"},  // 15 digits, then four decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(text(Money::fromDouble(c.value)), c.expected);
  }
  // A value that is no number and one that is too large raise the same exception, so a caller
  // needs one handler for both.
  EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
  EXPECT_THROW(Money::fromDouble(1e16), std::overflow_error);
}

// A null of whatever type here reads as zero. Integers are whole amounts, not counts of units: 12
// gives 12.0000. Numeric texts keep digits a double would lose: 123456789012.34567 rounds to
// .3457, where a 15-digit reading would leave .3460.
TEST(Money, FromVariantReadsWhatTheDatabasesReturn) {
  struct Case {
    QVariant value;
    const char* expected;
  } cases[] = {
      {QVariant(), "0.0000"},
      {QVariant(QMetaType::fromType<QString>()), "0.0000"},  // NULL NUMERIC column
      {QVariant(QMetaType::fromType<double>()), "0.0000"},
      {12, "12.0000"},
      {qint64(-5), "-5.0000"},
      {quint64(7), "7.0000"},
      {12.5, "12.5000"},
      {0.1 + 0.2, "0.3000"},
      {QStringLiteral("12.5000"), "12.5000"},  // PostgreSQL NUMERIC(19,4)
      {QStringLiteral("12.5"), "12.5000"},     // SQLite
      {QStringLiteral("1e3"), "1000.0000"},
      {QStringLiteral("-0.0001"), "-0.0001"},
      {QStringLiteral("123456789012.34567"), "123456789012.3457"},
      {QByteArray("7.25"), "7.2500"},
      {QVariant::fromValue(Money::fromUnits(42)), "0.0042"},
      {true, "-1.0000"},  // the runtime's True is -1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text(Money::fromVariant(c.value)), c.expected);
  }
  EXPECT_THROW(Money::fromVariant(QStringLiteral("abc")), vb::TypeMismatch);
  // An empty text that is present is a mismatch, unlike the null text column above, which is zero.
  EXPECT_THROW(Money::fromVariant(QStringLiteral("")), vb::TypeMismatch);
  EXPECT_THROW(Money::fromVariant(QDate(2021, 3, 7)), vb::TypeMismatch);
  // The text is a well-formed number that is merely too large, so it reports overflow and not a
  // mismatch. Money::parse gives the same empty result for both kinds.
  EXPECT_THROW(Money::fromVariant(QStringLiteral("1e20")), std::overflow_error);
  EXPECT_THROW(Money::fromVariant(qint64(1000000000000000)), std::overflow_error);
}

// Both roundings start from the exact units and differ only on a tie. 2.345 is 234.5 cents: half
// up gives 235, half to even 234. 2.3451 is past the tie, so both give 235. Half up means away
// from zero, so -2.345 becomes -2.35.
TEST(Money, RoundsHalfUpForFormatsAndHalfToEvenForRound) {
  struct Case {
    const char* value;
    // A negative count rounds to the left of the point: with -2, 1250 is 12.5 hundreds and becomes
    // 1300 or 1200.
    int decimals;
    const char* halfUp;
    const char* halfEven;
  } cases[] = {
      {"2.345", 2, "2.3500", "2.3400"},       {"2.355", 2, "2.3600", "2.3600"},  {"-2.345", 2, "-2.3500", "-2.3400"},
      {"-2.355", 2, "-2.3600", "-2.3600"},    {"2.3451", 2, "2.3500", "2.3500"}, {"2.3449", 2, "2.3400", "2.3400"},
      {"0.5", 0, "1.0000", "0.0000"},         {"1.5", 0, "2.0000", "2.0000"},    {"-0.5", 0, "-1.0000", "0.0000"},
      {"-1.5", 0, "-2.0000", "-2.0000"},      {"1.2345", 4, "1.2345", "1.2345"}, {"1.2345", 3, "1.2350", "1.2340"},
      {"1250", -2, "1300.0000", "1200.0000"}, {"0.0049", 2, "0.0000", "0.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_EQ(text(amount(c.value).roundedHalfUp(c.decimals)), c.halfUp);
    EXPECT_EQ(text(amount(c.value).roundedHalfEven(c.decimals)), c.halfEven);
  }
}

// The factor counts as the decimal it is written as, and the exact product is rounded once to four
// decimals, half to even. 123.4567 x 0.07 is 8.641969 and gives 8.6420.
TEST(Money, MultipliesExactlyByTheFactorsDecimalValue) {
  struct Case {
    const char* value;
    double factor;
    const char* expected;
  } cases[] = {
      {"10", 0.15, "1.5000"},    {"19.99", 3.0, "59.9700"},    {"1.1", 1.1, "1.2100"},  // 1.1 * 1.1 is 1.2100000000000002 in binary
      {"33.33", 0.1, "3.3330"},  {"123.4567", 0.07, "8.6420"}, {"100", 1.125, "112.5000"},
      {"0.0001", 0.5, "0.0000"},  // half a unit: to the even 0
      {"0.0003", 0.5, "0.0002"},  // one and a half units: to the even 2
      {"10", -0.25, "-2.5000"},  {"-10", -0.25, "2.5000"},     {"-0.0003", 0.5, "-0.0002"},
      {"250", 0.0, "0.0000"},    {"1", 1e-20, "0.0000"},       {"1.5", 1e6, "1500000.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " x " << c.factor);
    EXPECT_EQ(text(amount(c.value).times(c.factor)), c.expected);
  }
  EXPECT_THROW(Money::fromInt(900000000000000).times(100.0), std::overflow_error);
  EXPECT_THROW(Money::fromInt(1).times(std::numeric_limits<double>::infinity()), std::overflow_error);
}

// qint64 and std::int64_t can be distinct C++ types of the same width, and short is narrower
// still; a call with each must compile without ambiguity beside the overloads for double and
// Quantity.
TEST(Money, MultipliesByAnyIntegerType) {
  const Money price = amount("19.99");
  EXPECT_EQ(text(price.times(3)), "59.9700");
  EXPECT_EQ(text(price.times(qint64(-2))), "-39.9800");
  EXPECT_EQ(text(price.times(std::int64_t(0))), "0.0000");
  EXPECT_EQ(text(price.times(short(10))), "199.9000");
}

// A quantity scanned into the wrong box must not wrap around into a small or
// negative amount that would then be posted.
TEST(Money, ArithmeticBeyondTheRangeThrowsInsteadOfWrapping) {
  const Money max = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
  const Money price = amount("1000.00");
  struct Case {
    const char* what;
    // Held as a callable so that the operation runs inside EXPECT_THROW; computed while the table
    // is built, it would throw before the loop is reached.
    std::function<Money()> op;
  };
  // The price is 10,000,000 units; times 4,006,381,333,931 that is about 4.0e19, past the 9.2e18 a
  // qint64 holds.
  const Case overflowing[] = {
      {"price x a scanned barcode as quantity", [&] { return price.times(qint64(4006381333931)); }},
      {"negative quantity past the low end", [&] { return price.times(qint64(-4006381333931)); }},
      {"sum of two halves past the top", [&] { return amount("500000000000000") + amount("500000000000000"); }},
      {"difference past the bottom", [&] { return -max - amount("0.0001"); }},
      {"running total",
       [&] {
         Money t = max;
         t += amount("0.0001");
         return t;
       }},
      {"running difference",
       [&] {
         // This lands exactly on the smallest qint64, which fromUnits accepts, yet the subtraction
         // has to refuse it. Sums and differences stay between -max and max, so a result can still
         // be negated.
         Money t = -max;
         t -= amount("0.0001");
         return t;
       }},
      {"whole amount out of range", [] { return Money::fromInt(std::int64_t(1) << 62); }},
  };
  for (const Case& c : overflowing) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.op(), std::overflow_error);
  }
  // The edges themselves are amounts.
  EXPECT_EQ(max + Money() - max, Money());
  EXPECT_EQ(text(-max), "-922337203685477.5807");
  // The largest whole amount: 9223372036854770000 units fit, and one more whole unit of money
  // would not.
  EXPECT_EQ(text(Money::fromInt(922337203685477)), "922337203685477.0000");
}

// 0.1 is 1000 units, so ten additions give exactly 10000. Comparisons look at the units, so the
// number of zeros typed makes no difference.
TEST(Money, AddsWithoutDriftAndComparesByValue) {
  Money total;
  double drifting = 0;
  for (int i = 0; i < 10; ++i) {
    total += amount("0.1");
    drifting += 0.1;
  }
  EXPECT_EQ(total, Money::fromInt(1));
  EXPECT_NE(drifting, 1.0);  // why money is not a double

  EXPECT_EQ(amount("1.50"), amount("1.5"));
  EXPECT_LT(amount("-1"), amount("0.0001"));
  EXPECT_GT(amount("1,000"), amount("999.9999"));
  EXPECT_LE(amount("2"), amount("2.0000"));
  EXPECT_EQ(amount("5") - amount("7.25"), amount("-2.25"));
  EXPECT_EQ(-amount("3.5"), amount("-3.5"));
  EXPECT_TRUE((amount("1") - amount("1")).isZero());
  EXPECT_DOUBLE_EQ(amount("-1234.5678").toDouble(), -1234.5678);
}

namespace {

// The counterpart of amount() for quantities: a text that is no quantity throws with its wording
// instead of yielding an empty optional.
vb::Quantity qty(const char* typed) {
  const auto q = vb::Quantity::parse(QString::fromUtf8(typed));
  if (!q) throw std::invalid_argument(std::string("not a quantity: ") + typed);
  return *q;
}

}  // namespace

// One rounding rule for every amount a line is priced, marked up or split
// into: the exact result, half away from zero to the cent.
TEST(Money, QuantitiesAndRatesRoundHalfAwayFromZeroToTheCent) {
  // The exact result must be rounded straight to the cent, once. 0.005 percent of 99.99 is
  // 0.0049995; rounding to four decimals first would make it 0.0050 and then a whole cent, where
  // the right answer is zero.
  enum Op { Times, Divided, Percent };
  struct Case {
    const char* value;
    Op op;
    const char* by;
    const char* expected;
  } cases[] = {
      {"100.00", Divided, "3", "33.3300"},
      {"200.00", Divided, "3", "66.6700"},
      {"1.00", Divided, "3", "0.3300"},
      {"2.00", Divided, "3", "0.6700"},
      {"0.01", Divided, "2", "0.0100"},    // 0.005: half goes up
      {"0.0149", Divided, "1", "0.0100"},  // just under half a cent
      {"0.015", Divided, "1", "0.0200"},
      {"0.025", Divided, "1", "0.0300"},   // not to the even cent
      {"-0.01", Divided, "2", "-0.0100"},  // a reversal: half away from zero
      {"-100.00", Divided, "3", "-33.3300"},
      {"-200.00", Divided, "3", "-66.6700"},
      {"100.00", Divided, "-3", "-33.3300"},
      {"9000.00", Divided, "54", "166.6700"},
      {"10.00", Divided, "0.5", "20.0000"},
      {"33.33", Times, "3", "99.9900"},
      {"166.67", Times, "54", "9000.1800"},
      {"0.3333", Times, "1.5", "0.5000"},   // 0.49995
      {"0.3333", Times, "0.15", "0.0500"},  // 0.049995
      {"12.345", Times, "1", "12.3500"},
      {"-12.345", Times, "1", "-12.3500"},
      {"1200.00", Percent, "15", "180.0000"},
      {"1200.00", Percent, "12.5", "150.0000"},
      {"33.33", Percent, "10", "3.3300"},  // 3.333
      {"0.50", Percent, "1", "0.0100"},    // 0.005
      {"-0.50", Percent, "1", "-0.0100"},
      {"99.99", Percent, "0.005", "0.0000"},   // 0.0049995
      {"100.00", Percent, "0.005", "0.0100"},  // 0.005
      {"1200.00", Percent, "0", "0.0000"},
      // The largest amounts keep every digit.
      {"922337203685477.58", Divided, "1", "922337203685477.5800"},
      {"922337203685477.5807", Divided, "3", "307445734561825.8600"},
      {"-922337203685477.5807", Divided, "7", "-131762457669353.9400"},
      {"922337203685477.58", Percent, "50", "461168601842738.7900"},
      {"92233720368547.75", Times, "10", "922337203685477.5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << (c.op == Times ? " x " : c.op == Divided ? " / " : " % of ") << c.by);
    const Money m = amount(c.value);
    const vb::Quantity q = qty(c.by);
    // For the largest amounts the product of two counts of units far exceeds 64 bits before it is
    // scaled back, so all three operations need a wider intermediate to keep each digit.
    const Money got = c.op == Times ? m.times(q) : c.op == Divided ? m.dividedBy(q) : m.percent(q);
    EXPECT_EQ(text(got), c.expected);
  }
  // A zero divisor is a domain error, kept apart from overflow. Division can overflow as well:
  // dividing by 0.5 doubles the amount.
  EXPECT_THROW(amount("1.00").dividedBy(vb::Quantity()), std::domain_error);
  EXPECT_THROW(amount("922337203685477.58").times(qty("2")), std::overflow_error);
  EXPECT_THROW(amount("922337203685477.58").dividedBy(qty("0.5")), std::overflow_error);
  EXPECT_THROW(amount("922337203685477.58").percent(qty("200")), std::overflow_error);
}

TEST(Money, UnitPriceIsThePostedAmountsQuotientAndAmountsShowOneWay) {
  EXPECT_EQ(text(vb::unitPrice(amount("100.00"), qty("3"))), "33.3300");
  EXPECT_EQ(text(vb::unitPrice(amount("-100.00"), qty("3"))), "-33.3300");
  // A zero or absent quantity gives back the amount itself, where dividedBy would throw on the
  // zero.
  EXPECT_EQ(text(vb::unitPrice(amount("100.00"), vb::Quantity())), "100.0000");
  EXPECT_EQ(text(vb::unitPrice(amount("100.00"), std::nullopt)), "100.0000");
  const struct {
    const char* value;
    const char* shown;
  } shown[] = {{"9000", "9,000.00"},  {"1200", "1,200.00"}, {"0", "0.00"}, {"0.005", "0.01"}, {"-1234567.891", "-1,234,567.89"},
               {"166.6666", "166.67"}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.value);
    EXPECT_EQ(vb::amountText(amount(s.value)).toStdString(), s.shown);
  }
}

// A failed check on a price names the amounts as the screens show them,
// not the bytes of the value; a fraction of a cent shows beside them.
TEST(Money, AFailedCheckPrintsTheAmountsAsTheScreensShowThem) {
  const struct {
    const char* value;
    const char* printed;
  } printed[] = {{"1234.5", "1,234.50"}, {"-0.25", "-0.25"}, {"0", "0.00"}, {"166.6666", "166.67 (exactly 166.6666)"}};
  for (const auto& p : printed) {
    SCOPED_TRACE(p.value);
    EXPECT_EQ(testing::PrintToString(amount(p.value)), p.printed);
    // The printer has to work inside an optional too, since parse results are compared as
    // optionals; gtest adds the parentheses.
    EXPECT_EQ(testing::PrintToString(std::optional<Money>(amount(p.value))), std::string("(") + p.printed + ")");
  }
}

// Text with no leading number reads as zero, and only a number beyond the range gives an empty
// result. A comma ends the number here, so 1,500 is 1, while Money::parse reads it as 1500.
TEST(Money, ReadsTheLeadingNumberOfATypedBoxExactly) {
  const struct {
    const char* typed;
    const char* read;  // "" when beyond the range
  } cases[] = {{"12abc", "12.0000"},  {"1-2", "1.0000"},     {"abc", "0.0000"},           {"", "0.0000"},
               {" 4.5 ", "4.5000"},   {"-3.25x", "-3.2500"}, {"1e3", "1000.0000"},        {"2e", "2.0000"},
               {"0.12345", "0.1234"}, {"1,500", "1.0000"},   {"99999999999999999999", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto m = Money::parseLeading(QString::fromLatin1(c.typed));
    EXPECT_EQ(m ? text(*m) : std::string(), c.read);
  }
}

// Quantities are written without trailing zeros, unlike amounts. A fifth decimal is rounded half
// to even: 0.33335 is 3333.5 units and becomes 0.3334.
TEST(Quantity, ReadsTypedAndStoredQuantitiesExactly) {
  // As typed (Val's leading number) and then as bound and shown.
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"3", "3"},   {"1.5", "1.5"}, {"2.0000", "2"}, {"1-2", "1"},          {"2abc", "2"},
      {"abc", "0"}, {"", "0"},      {" 4 ", "4"},    {"0.33335", "0.3334"}, {"-1", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(vb::Quantity::fromTyped(QString::fromUtf8(c.typed)).value().toString().toStdString(), c.read);
  }
  EXPECT_EQ(vb::Quantity::fromTyped(QStringLiteral("99999999999999999999")), std::nullopt) << "beyond the range";
  EXPECT_EQ(vb::Quantity::fromVariant(QVariant(QStringLiteral("3.0000"))), qty("3"));
  EXPECT_EQ(vb::Quantity::fromVariant(QVariant(2.5)), qty("2.5"));
  EXPECT_EQ(vb::Quantity::fromVariant(QVariant()), vb::Quantity());
  // Ties go to the even whole number, so 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(qty("2.5").wholeHalfEven(), 2);
  EXPECT_EQ(qty("3.5").wholeHalfEven(), 4);
  EXPECT_TRUE(qty("3").isWhole());
  EXPECT_FALSE(qty("3.25").isWhole());
}
