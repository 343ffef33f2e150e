// The old runtime's conversions as the screens rely on them. Expected values
// are what the runtime itself gives, so a screen ported line by line shows the
// same texts and takes the same branches.
#include "platform/vb/runtime.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace vb;

namespace {

std::string s(const QString& text) { return text.toStdString(); }

// Month, day, minute and second are different single digits and the hour is past noon, so a
// swapped token, a missing leading zero or a wrong clock shows up in the text. The FormatDate,
// CDate, CStr and locale tests share it.
const QDateTime kSundayAfternoon(QDate(2021, 3, 7), QTime(14, 5, 9));

}  // namespace

// --- Val --------------------------------------------------------------------

TEST(Val, ReadsTheLeadingNumberAndStopsAtTheFirstOtherCharacter) {
  // Text without a number gives 0, not an error. A carriage return is not among the skipped
  // characters, so it ends the number in "12\r\n", while the line feed in "\t1\n2" does not. A
  // second point or a second sign also ends the reading.
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"  -12.5xyz", -12.5},
      {".5", 0.5},
      {"1,234", 1},
      {"1.2.3", 1.2},
      {"$12", 0},
      {"+7", 7},
      {"--1", 0},
      {"12\r\n", 12},
      {"-", 0},
      {".", 0},
      {"0012", 12},
      {"3.", 3},
      // Blanks, tabs and line feeds are skipped anywhere, even inside the number.
      {"1 2 3", 123},
      {"\t1\n2", 12},
      {"- 4", -4},
      {"1 . 5", 1.5},
      {"1 e 2", 100},
      // Exponents, with E or D, and a dangling E ignored.
      {"1e3", 1000},
      {"1.5E+2", 150},
      {"2d2", 200},
      {"1e-2", 0.01},
      {"1e", 1},
      {"1e+", 1},
      {"1e+2x", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The doubles are compared exactly, so 1e-2 must come out as the very double nearest 0.01; a
    // result one bit away would fail.
    EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.expected);
  }
}

// A value up to &HFFFF is taken as a signed 16-bit number: &H8000 is 32768 - 65536 = -32768. From
// &H10000 on the sign bit is that of 32 bits, so 65536 stays positive and &HFFFFFFFF is -1. Octal
// follows the same rule: &O177777 is 65535 and gives -1.
TEST(Val, ReadsHexAndOctalAsSignedSixteenOrThirtyTwoBitValues) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&o777", 511},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&O177777", -1},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H7FFFFFFF", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&H1FZ", 31},
      {"&HG", 0},
      {"&", 0},
      {"&X12", 0},
      {" & H 1 F", 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.expected);
  }
}

TEST(Val, NeverGivesNegativeZeroAndOverflowsLikeTheRuntime) {
  // The sign bit is tested because -0.0 == 0.0 is true, so an ordinary comparison could not tell
  // the two apart.
  EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0"))));
  EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0.000"))));
  // Too small an exponent quietly gives zero, but too large a one throws, and so does a
  // hexadecimal number that needs more than 32 bits.
  EXPECT_EQ(Val(QStringLiteral("1e-999")), 0.0);
  EXPECT_THROW(Val(QStringLiteral("1e999")), std::overflow_error);
  EXPECT_THROW(Val(QStringLiteral("&H100000000")), std::overflow_error);
}

// The same leading number, exactly: every case Val reads agrees, and digits a
// double would lose are kept.
TEST(ValMoney, ReadsWhatValReadsWithEveryDigit) {
  // Where Val throws, and where the number fits a double but not money, the result is an empty
  // optional. The tie is judged on the whole text: 1234567890.12345 goes to the even .1234, but a
  // 1 in the fifteenth decimal lifts it above half and gives .1235. A double has too few digits to
  // keep that 1.
  struct Case {
    const char* text;
    const char* expected;  // nullptr: beyond money
  } cases[] = {
      {"", "0"},
      {"12abc", "12"},
      {"1,234", "1"},
      {" 1 500.25 per film", "1500.25"},
      {"2d2", "200"},
      {"-12.5e-1", "-1.25"},
      {"&H1F", "31"},
      {"&HFFFF", "-1"},
      {"1e-999", "0"},
      {"12345678901234.5678", "12345678901234.5678"},
      // Beyond the fourth decimal, half to even: just above half rounds up.
      {"1234567890.123450000000001", "1234567890.1235"},
      {"1234567890.12345", "1234567890.1234"},
      {"922337203685477.5807", "922337203685477.5807"},
      {"922337203685477.5808", nullptr},
      {"100000000000000000000000000", nullptr},
      {"1e999", nullptr},
      {"&H100000000", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Money> m = ValMoney(QString::fromUtf8(c.text));
    // Presence is checked in both directions, so an amount that should have been refused fails as
    // surely as a missing one. The check below then runs only when there is a value.
    ASSERT_EQ(m.has_value(), c.expected != nullptr);
    if (m) {
      EXPECT_EQ(plainText(*m), QString::fromLatin1(c.expected));
    }
  }
}

// --- IsNumeric --------------------------------------------------------------

TEST(IsNumeric, AcceptsWhatTheRuntimeCanConvert) {
  // The whole text has to be a number, where Val is content with the start of it: 12a and 1 2 are
  // refused here, though Val reads 12 from both. Outer blanks, commas after a digit, D exponents
  // and the &H and &O prefixes are accepted. 1e999 is false, not an exception.
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"12", true},   {" 12 ", true}, {"-1.5", true},   {"1,234.5", true}, {"1e3", true},   {"+3", true},     {".5", true},   {"12.", true},
      {"1E-2", true}, {"2D3", true},  {"&H1F", true},   {"&O17", true},    {"1,2,3", true}, {"0", true},      {"", false},    {"  ", false},
      {"abc", false}, {"12a", false}, {"1.2.3", false}, {"-", false},      {".", false},    {"$5", false},    {"1 2", false}, {",5", false},
      {"1e", false},  {"e3", false},  {"&H", false},    {"&HZ", false},    {"--1", false},  {"1e999", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.expected);
  }
}

TEST(IsNumeric, OfAVariantTreatsNullAsNotNumericAndNumbersAsNumeric) {
  EXPECT_FALSE(IsNumeric(QVariant()));
  // A variant built from a type alone is null yet still reports that type, so the null test has to
  // come before the look at the type.
  EXPECT_FALSE(IsNumeric(QVariant(QMetaType::fromType<int>())));      // a NULL int column
  EXPECT_FALSE(IsNumeric(QVariant(QMetaType::fromType<QString>())));  // a NULL text column
  EXPECT_TRUE(IsNumeric(QVariant(5)));
  EXPECT_TRUE(IsNumeric(QVariant(qint64(-9000000000))));
  EXPECT_TRUE(IsNumeric(QVariant(2.5)));
  EXPECT_TRUE(IsNumeric(QVariant(true)));
  EXPECT_TRUE(IsNumeric(QVariant::fromValue(Money::fromInt(3))));
  EXPECT_TRUE(IsNumeric(QVariant(QStringLiteral(" 1,234.50 "))));
  EXPECT_FALSE(IsNumeric(QVariant(QStringLiteral("12a"))));
  // A date is not numeric.
  EXPECT_FALSE(IsNumeric(QVariant(QDate(2021, 3, 7))));
}

// --- CBool ------------------------------------------------------------------

TEST(CBool, ConvertsNumbersBooleansAndTheirTexts) {
  // Any value other than zero is true, without rounding first: 0.5 and the single unit 0.0001 are
  // true, though both would round to 0 as whole numbers. Texts are True or False in any case, or a
  // number with commas, and blanks around them are ignored.
  struct Case {
    QVariant value;
    bool expected;
  } cases[] = {
      {1, true},
      {0, false},
      {-1, true},
      {qint64(0), false},
      {0.0, false},
      {0.5, true},
      {true, true},
      {false, false},
      {QStringLiteral("True"), true},
      {QStringLiteral(" false "), false},
      {QStringLiteral("TRUE"), true},
      {QStringLiteral("fAlSe"), false},
      {QStringLiteral("0"), false},
      {QStringLiteral("-1"), true},
      {QStringLiteral("2.5"), true},
      {QStringLiteral(" 0.00 "), false},
      {QStringLiteral("1,000"), true},
      {QVariant::fromValue(Money::fromUnits(1)), true},
      {QVariant::fromValue(Money()), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(s(c.value.toString()));
    EXPECT_EQ(CBool(c.value), c.expected);
  }
}

// Null is refused, not read as false, so a caller with a nullable column has to decide about null
// before converting. An empty text, present or null, is refused as well.
TEST(CBool, RefusesNullEmptyAndOtherTexts) {
  const QVariant refused[] = {
      QVariant(),
      QVariant(QMetaType::fromType<int>()),
      QVariant(QMetaType::fromType<QString>()),
      QVariant(QString()),
      QVariant(QStringLiteral("")),
      QVariant(QStringLiteral("   ")),
      QVariant(QStringLiteral("yes")),
      QVariant(QStringLiteral("Y")),
      QVariant(QStringLiteral("truefalse")),
      QVariant(QStringLiteral("12a")),
      QVariant(QDate(2021, 3, 7)),
  };
  for (const auto& v : refused) {
    SCOPED_TRACE(s(v.toString()));
    // The type of the exception matters: any unrelated type thrown here fails the check.
    EXPECT_THROW(CBool(v), TypeMismatch);
  }
}

// --- Trim -------------------------------------------------------------------

TEST(Trim, RemovesBlanksOnlyNotTabsOrLineBreaks) {
  // Stripping stops at the first character that is not a plain blank, so blanks behind a line
  // break stay: " \n a \r\n " loses one blank at each end and no more. QString::trimmed() cannot
  // stand in for these functions, because it also removes tabs, line breaks and no-break spaces.
  struct Case {
    const char* text;
    const char* trim;
    const char* ltrim;
    const char* rtrim;
  } cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {" \n a \r\n ", "\n a \r\n", "\n a \r\n ", " \n a \r\n"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(s(Trim(text)), c.trim);
    EXPECT_EQ(s(LTrim(text)), c.ltrim);
    EXPECT_EQ(s(RTrim(text)), c.rtrim);
  }
  // A no-break space is not a blank either.
  EXPECT_EQ(Trim(QStringLiteral(u"\u00A0x ")), QStringLiteral(u"\u00A0x"));
}

// --- Round and CLng ---------------------------------------------------------

TEST(Round, RoundsTheFifteenDigitDecimalValueHalfToEven) {
  // The value is first read as a decimal of 15 digits and then rounded. 2.675 becomes 267.5
  // hundredths and goes to the even 268; 2.665 becomes 266.5 and goes to 266. Rounding the binary
  // value directly would give 2.67 for the first.
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {2.5, 0, 2},
      {3.5, 0, 4},
      {-2.5, 0, -2},
      {-3.5, 0, -4},
      {0.5, 0, 0},
      {1.5, 0, 2},
      {2.4999, 0, 2},
      {2.5001, 0, 3},
      // The doubles nearest these lie just below the tie; read to 15 digits
      // they are ties and go to the even digit.
      {2.675, 2, 2.68},
      {2.665, 2, 2.66},
      {1.005, 2, 1.0},
      {0.125, 2, 0.12},
      {0.135, 2, 0.14},
      {-1.235, 2, -1.24},
      {1234.5678, 2, 1234.57},
      {0.1 + 0.2, 1, 0.3},
      {0.1 + 0.2, 15, 0.3},
      {99.995, 2, 100.0},
      {123.456, 5, 123.456},
      {0, 2, 0},
      {1e20, 2, 1e20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_EQ(Round(c.value, c.decimals), c.expected);
  }
  // A negative number of decimals is an error here, whereas the Money roundings accept one and
  // round to tens or hundreds.
  EXPECT_THROW(Round(1.5, -1), std::invalid_argument);
}

// This differs from Round on purpose in the table: 2.5000000000000004 reads as 2.5 in 15 digits
// and would go to 2, but its binary value lies above the tie and gives 3. Sharing Round's 15-digit
// step would break the last two cases.
TEST(CLng, RoundsTheBinaryValueHalfToEven) {
  struct Case {
    double value;
    qint64 expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {2.4999, 2},
      {2.5000001, 3},
      {-0.4, 0},
      {-0.6, -1},
      {1e10, 10000000000},
      {-7, -7},
      // The binary value counts, not its 15-digit reading: the doubles next
      // to 2.5 and 3.5 are no ties.
      {2.5000000000000004, 3},
      {3.4999999999999996, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(CLng(c.value), c.expected);
  }
  // Every ordering comparison with NaN is false, so a check such as "greater than the maximum"
  // alone lets it through. The range has to be settled before the cast, since converting a double
  // that does not fit into an integer is undefined in C++.
  EXPECT_THROW(CLng(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
  EXPECT_THROW(CLng(1e19), std::overflow_error);
  EXPECT_THROW(CLng(-1e19), std::overflow_error);
}

// --- Format -----------------------------------------------------------------

struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

// Ties go away from zero here, while Round sends them to the even digit: 0.125 shows as 0.13 but
// rounds to 0.12. The 15-digit reading still comes first, so 1.005 shows as 1.01. The sign is
// decided after rounding, and a '#' before the point writes nothing for a zero whole part.
TEST(Format, ShowsTheScreensNumberFormats) {
  const FormatCase cases[] = {
      // No leading zero below 1 where the format has no '0' before the point.
      {0.5, "##,###.00", ".50"},
      {0, "##,###.00", ".00"},
      {1234.5, "##,###.00", "1,234.50"},
      {1234567.891, "##,###.00", "1,234,567.89"},
      {-1234.5, "##,###.00", "-1,234.50"},
      {-0.5, "##,###.00", "-.50"},
      {0.5, "#,##0.00", "0.50"},
      {1234567.5, "#,##0.00", "1,234,567.50"},
      {999.995, "#,##0.00", "1,000.00"},
      {123456789.125, "###,###,##0.00", "123,456,789.13"},
      {12, "###,###,##0.00", "12.00"},
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {0.125, "0.00", "0.13"},
      {-0.125, "0.00", "-0.13"},
      {9.995, "0.00", "10.00"},
      {12, "0.00", "12.00"},
      {1234.5, "0.00", "1234.50"},
      {0.001, "0.00", "0.00"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0, "0", "0"},
      {0.4, "0", "0"},
      {1234567, "#,##0", "1,234,567"},
      {999, "#,##0", "999"},
      {1000, "#,##0", "1,000"},
      {0, "#,##0", "0"},
      {-1000, "#,##0", "-1,000"},
      {1234.5, "#,###.00", "1,234.50"},
      {0.75, "#,###.00", ".75"},
      {1.23456, "0.0000", "1.2346"},
      {0.00005, "0.0000", "0.0001"},
      {3, "0.0000", "3.0000"},
      {-0.00004, "0.0000", "0.0000"},  // rounds to zero: no sign on a zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " as " << c.format);
    EXPECT_EQ(s(Format(c.value, QString::fromUtf8(c.format))), c.expected);
  }
}

// A second section replaces the automatic minus, so -5 shows as (5.00); when that section is
// empty, the first one is used and the minus returns. A percent sign multiplies by 100. Surplus
// digits go before the leftmost placeholder: 1234567 in 00-00 puts 67 and 45 in place and leaves
// 123 in front.
TEST(Format, InterpretsOtherPatternsOfTheSamePlaceholders) {
  const FormatCase cases[] = {
      {0.256, "0.0%", "25.6%"},
      {5, "#.##", "5."},  // the runtime keeps the point
      {1.5, "0.0#", "1.5"},
      {1.567, "0.0#", "1.57"},
      {12.5, ".00", "12.50"},
      {0.4, "#", ""},
      {0.5, "#", "1"},
      {1234, "$#,##0.00", "$1,234.00"},
      {-1234, "$#,##0.00", "-$1,234.00"},
      {1234, "0.00 \"pesos\"", "1234.00 pesos"},
      {7, "\\#0", "#7"},
      {1234567, "#,##0,", "1,235"},  // a comma after the digits divides by a thousand
      {5, "0.00;(0.00)", "5.00"},
      {-5, "0.00;(0.00)", "(5.00)"},
      {0, "0.00;(0.00);\"nil\"", "nil"},
      {-5, "0.00;;\"nil\"", "-5.00"},
      {1e20, "#,##0", "100,000,000,000,000,000,000"},
      {1234.5, "Standard", "1,234.50"},
      {1234.5, "fixed", "1234.50"},
      {0.5, "Percent", "50.00%"},
      {0.1 + 0.2, "", "0.3"},
      // Digits fill the placeholders from the right, around text between them.
      {123456789, "000-00-0000", "123-45-6789"},
      {42, "00000", "00042"},
      {1234567, "00-00", "12345-67"},
      {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " as " << c.format);
    EXPECT_EQ(s(Format(c.value, QString::fromUtf8(c.format))), c.expected);
  }
}

// The digits come from the units, not from a double, so the largest amounts keep all nineteen.
// Once a '0' has appeared, later '#' places before the point are filled too: 5 in 0#.0 is 05.0.
// The format sets the width, so the padding can be longer than any amount has digits.
TEST(Format, OfMoneyUsesItsExactDigits) {
  struct Case {
    const char* amount;
    const char* format;
    const char* expected;
  } cases[] = {
      {"1234.5", "##,###.00", "1,234.50"},
      {"0.5", "##,###.00", ".50"},
      {"0", "##,###.00", ".00"},
      {"-0.5", "##,###.00", "-.50"},
      {"0.125", "0.00", "0.13"},
      {"-0.125", "0.00", "-0.13"},
      {"-0.005", "0.00", "-0.01"},
      {"2.675", "0.00", "2.68"},
      {"1234567.8949", "#,##0.00", "1,234,567.89"},
      {"922337203685477.5807", "#,##0.0000", "922,337,203,685,477.5807"},
      {"-922337203685477.5807", "###,###,##0.00", "-922,337,203,685,477.58"},
      {"0.00005", "0.0000", "0.0000"},  // parse already rounded it half to even
      {"12.34", "0", "12"},
      // The lists' amount column: grouping, cents half away from zero, no
      // sign on an amount shown as zero, the whole range.
      {"1000", "##,###.00", "1,000.00"},
      {"100000", "##,###.00", "100,000.00"},
      {"999.995", "##,###.00", "1,000.00"},
      {"-0.004", "##,###.00", ".00"},
      {"-0.005", "##,###.00", "-.01"},
      {"-1234567.125", "##,###.00", "-1,234,567.13"},
      {"12345678901.2345", "##,###.00", "12,345,678,901.23"},
      {"922337203685477.5807", "##,###.00", "922,337,203,685,477.58"},
      {"-922337203685477.5807", "##,###.00", "-922,337,203,685,477.58"},
      {"0", "#,##0.00", "0.00"},
      {"-0.5", "#,##0.00", "-0.50"},
      {"1234.5678", "#,##0.000", "1,234.568"},
      {"1234.5", "##,##0.0", "1,234.5"},
      {"1234567.5", "##,,##0.00", "1,234,567.50"},
      {"-0.05", "0.0", "-0.1"},
      {"100", "#,##0", "100"},
      {"-1500.5", "#,##0", "-1,501"},
      {"5", "0#.0", "05.0"},
      {"12.5", "0.", "13."},
      {"5", "#", "5"},
      {"0.4", "#", ""},
      {"0.5", "#,##", "1"},
      // Text, sections, '#' decimals, a scaling comma, more decimals than an
      // amount holds.
      {"1234.5", "$#,##0.00", "$1,234.50"},
      {"-5", "0.00;(0.00)", "(5.00)"},
      {"1234.5", "Standard", "1,234.50"},
      {"0.5", "#.##", ".5"},
      {"1234567", "#,##0,", "1,235"},
      {"1.2346", "0.000000", "1.234600"},
      {"12.5", "00000000000000000000.00", "00000000000000000012.50"},
      {"-7", "000000000000000000000.00", "-000000000000000000007.00"},
      {"12.5", "0000000000000000000000#.00", "00000000000000000000012.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " as " << c.format);
    // Parsing already rounds to four decimals half to even, so a tie at the fifth decimal does not
    // reach Format; the half-away-from-zero rule acts on the four digits that remain.
    const auto amount = Money::parse(QString::fromUtf8(c.amount));
    ASSERT_TRUE(amount);
    EXPECT_EQ(s(Format(*amount, QString::fromUtf8(c.format))), c.expected);
  }
  // Built from units, because the table goes through parse. The positive value of this count does
  // not fit a qint64, so the formatter cannot take its digits by plain negation.
  EXPECT_EQ(s(Format(Money::fromUnits(std::numeric_limits<qint64>::min()), QStringLiteral("0.0000"))), "-922337203685477.5808");
}

// --- FormatDate -------------------------------------------------------------

TEST(FormatDate, ShowsTheRuntimesDateTokens) {
  // "mm" means minutes after an hour or before seconds, and the month otherwise, so the same
  // letters give 03 and 05 within one format. An AM/PM token anywhere switches the hour to twelve
  // hours, and its case sets the case of the output. "y" is the day of the year: 31 + 28 + 7 = 66.
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"mm/dd/yyyy", "03/07/2021"},
      {"mm/dd/yyyy hh:mm:ss AM/PM", "03/07/2021 02:05:09 PM"},
      {"mm/dd/yyyy hh:mm:ss AMPM", "03/07/2021 02:05:09 PM"},
      {"hh:mm:ss AM/PM", "02:05:09 PM"},
      {"h:nn am/pm", "2:05 pm"},
      {"h:nn a/p", "2:05 p"},
      {"hh:mm:ss", "14:05:09"},
      {"hh:mm", "14:05"},
      {"mm:ss", "05:09"},  // "mm" before seconds is minutes as well
      {"yyyy-mm-dd", "2021-03-07"},
      {"yyyymmdd", "20210307"},
      {"mmmm dd, yyyy", "March 07, 2021"},
      {"mmm", "Mar"},
      {"dd", "07"},
      {"d", "7"},
      {"m", "3"},
      {"yy", "21"},
      {"hh", "14"},
      {"nn", "05"},
      {"dddd", "Sunday"},
      {"ddd, mmm d", "Sun, Mar 7"},
      {"MM/DD/YYYY HH:NN", "03/07/2021 14:05"},
      {"\"Date: \"mm/dd", "Date: 03/07"},
      {"q", "1"},
      {"w", "1"},
      {"y", "66"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(s(FormatDate(kSundayAfternoon, QString::fromUtf8(c.format))), c.expected);
  }
}

// "yyyy" is a minimum width: the year 999 is padded to 0999, and 10000 keeps its five digits.
TEST(FormatDate, WritesADaysMonthDayAndYearWhateverItsYearOrTime) {
  struct Case {
    QDate day;
    const char* expected;
  } cases[] = {
      {QDate(2021, 3, 7), "03/07/2021"},  {QDate(2024, 2, 29), "02/29/2024"}, {QDate(1, 1, 1), "01/01/0001"},
      {QDate(999, 12, 31), "12/31/0999"}, {QDate(1000, 1, 1), "01/01/1000"}, {QDate(9999, 12, 31), "12/31/9999"},
      {QDate(10000, 1, 2), "01/02/10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(s(FormatDate(c.day, QStringLiteral("mm/dd/yyyy"))), c.expected);
    // The last second of the day must neither show in a format without time tokens nor push the
    // date on to the next day.
    EXPECT_EQ(s(FormatDate(QDateTime(c.day, QTime(23, 59, 59)), QStringLiteral("mm/dd/yyyy"))), c.expected);
  }
}

// Hour modulo 12 gives 0 at both midnight and noon, and that 0 has to be written as 12; the AM or
// PM still comes from the hour on the 24-hour clock.
TEST(FormatDate, ShowsMidnightAndNoonOnTheTwelveHourClock) {
  struct Case {
    QTime time;
    const char* expected;
  } cases[] = {
      {QTime(0, 0), "12:00 AM"},  {QTime(0, 30), "12:30 AM"}, {QTime(11, 59), "11:59 AM"},
      {QTime(12, 0), "12:00 PM"}, {QTime(23, 1), "11:01 PM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(s(FormatDate(QDateTime(QDate(2020, 1, 2), c.time), QStringLiteral("hh:mm AM/PM"))), c.expected);
  }
}

TEST(FormatDate, OfADateIsMidnightAndOfNothingIsEmpty) {
  EXPECT_EQ(s(FormatDate(QDate(2020, 1, 2), QStringLiteral("mm/dd/yyyy hh:nn"))), "01/02/2020 00:00");
  EXPECT_EQ(s(FormatDate(QDate(2020, 12, 25), QStringLiteral("mmmm d, yyyy"))), "December 25, 2020");
  // A null QString equals an empty one in Qt, so these checks ask for no text and do not tell the
  // two apart.
  EXPECT_EQ(FormatDate(QDate(), QStringLiteral("mm/dd/yyyy")), QString());
  EXPECT_EQ(FormatDate(QDateTime(), QStringLiteral("mm/dd/yyyy")), QString());
}

// --- CDate ------------------------------------------------------------------

TEST(CDate, ReadsTheTextsThisProgramWrites) {
  // The month comes first in slashed dates. Two-digit years fall in either century: 21 is 2021 and
  // 45 is 1945. Digits after the seconds are a decimal fraction, so .25 is 250 milliseconds, not
  // 25. A time alone gets the day 1899-12-30, day zero of the runtime's date type.
  struct Case {
    const char* text;
    QDateTime expected;
  } cases[] = {
      {"03/07/2021", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {"3/7/2021", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {" 03/07/2021 ", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {"3/7/21", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {"3/7/45", QDateTime(QDate(1945, 3, 7), QTime(0, 0))},
      {"02/29/2020", QDateTime(QDate(2020, 2, 29), QTime(0, 0))},
      {"03/07/2021 02:05:09 PM", QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9))},
      {"03/07/2021 2:05 PM", QDateTime(QDate(2021, 3, 7), QTime(14, 5))},
      {"03/07/2021 2:05pm", QDateTime(QDate(2021, 3, 7), QTime(14, 5))},
      {"03/07/2021 12:30 AM", QDateTime(QDate(2021, 3, 7), QTime(0, 30))},
      {"03/07/2021 12:30 PM", QDateTime(QDate(2021, 3, 7), QTime(12, 30))},
      {"03/07/2021 14:05:09", QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9))},
      {"2021-03-07", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {"2021-03-07 14:05:09", QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9))},
      {"2021-03-07T14:05:09", QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9))},
      {"2021-03-07T14:05:09.25", QDateTime(QDate(2021, 3, 7), QTime(14, 5, 9, 250))},
      {"2021-03-07T14:05", QDateTime(QDate(2021, 3, 7), QTime(14, 5))},
      {"March 7, 2021", QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
      {"Mar 07, 2021 10:00 AM", QDateTime(QDate(2021, 3, 7), QTime(10, 0))},
      {"10:30 AM", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CDate(QString::fromUtf8(c.text)), c.expected);
  }
}

// Failure shows as an invalid QDateTime, so callers have to test isValid(). 13/12/2020 is refused
// and not retried with the day first, and 1/2 is not completed with a current year. An hour of 13
// cannot go with PM.
TEST(CDate, GivesAnInvalidValueForTextsThatAreNoDate) {
  const char* refused[] = {
      "13/45/2020",          "02/30/2021",          "13/12/2020",       "abc",         "",   "   ", "2021-13-01", "1/2", "12/31/2020x",
      "03/07/2021 13:00 PM", "03/07/2021 25:00:00", "03/07/2021 10:61", "Foo 7, 2021", "12",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(CDate(QString::fromUtf8(text)).isValid());
  }
}

TEST(CDate, ReadsBackWhatFormatDateAndCStrWrite) {
  // A quarter past midnight is written as 12:15:59 AM, so reading it back proves that 12 AM
  // becomes hour 0, while the shared afternoon covers PM. Both values are whole seconds, because
  // the formats below write no fraction and would lose one.
  const QDateTime morning(QDate(2019, 11, 30), QTime(0, 15, 59));
  for (const QDateTime& value : {kSundayAfternoon, morning}) {
    SCOPED_TRACE(s(value.toString(Qt::ISODate)));
    EXPECT_EQ(CDate(FormatDate(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))), value);
    EXPECT_EQ(CDate(FormatDate(value, QStringLiteral("yyyy-mm-dd hh:nn:ss"))), value);
    EXPECT_EQ(CDate(CStr(value)), value);
  }
}

// --- CStr -------------------------------------------------------------------

TEST(CStr, JoinsValuesIntoTextAsTheRuntimeDoes) {
  // A null gives an empty text. Doubles show at most 15 significant digits and change to an
  // exponent of at least two digits outside a middle range: 0.0001 and 123456789012345 stay plain,
  // 0.00001 and 1e15 do not. Amounts drop their trailing zeros, so 12.5000 is written 12.5.
  struct Case {
    QVariant value;
    const char* expected;
  } cases[] = {
      {QVariant(), ""},
      {QVariant(QMetaType::fromType<double>()), ""},
      {true, "True"},
      {false, "False"},
      {42, "42"},
      {qint64(-9000000000), "-9000000000"},
      {12.5, "12.5"},
      {3.0, "3"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e-7, "1.5E-07"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "0"},
      {QDateTime(QDate(2021, 3, 7), QTime(0, 0)), "03/07/2021"},
      {kSundayAfternoon, "03/07/2021 02:05:09 PM"},
      {QDateTime(QDate(2021, 3, 7), QTime(9, 0, 1)), "03/07/2021 09:00:01 AM"},
      {QDate(2021, 3, 7), "03/07/2021"},
      {QVariant::fromValue(Money::fromUnits(125000)), "12.5"},
      {QVariant::fromValue(Money::fromInt(3)), "3"},
      {QVariant::fromValue(Money::fromUnits(-2500)), "-0.25"},
      {QVariant::fromValue(Money()), "0"},
      {QStringLiteral(" x "), " x "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(s(CStr(c.value)), c.expected);
  }
}

// The digits are those CStr would show, but written out in full without an exponent: 1.5e-7 is
// 0.00000015 here and 1.5E-07 there.
TEST(DecimalText, ReadsADoubleToFifteenSignificantDigits) {
  EXPECT_EQ(s(decimalText(2.675)), "2.675");
  EXPECT_EQ(s(decimalText(0.1 + 0.2)), "0.3");
  EXPECT_EQ(s(decimalText(-1234567.891)), "-1234567.891");
  EXPECT_EQ(s(decimalText(1e20)), "100000000000000000000");
  EXPECT_EQ(s(decimalText(1.5e-7)), "0.00000015");
  EXPECT_EQ(s(decimalText(0)), "0");
}

// --- Locale independence ----------------------------------------------------

// A German workstation writes 1.234,50 and 07.03.2021; the screens' texts must
// not follow it, whether Qt's default locale or the C library's is German.
class GermanLocale : public testing::Test {
protected:
  // Both locales belong to the whole process, so the old settings are saved before anything
  // changes; without the restore in TearDown, later tests would run with German settings.
  void SetUp() override {
    m_previousQt = QLocale();
    // With a null argument setlocale only reports the current setting. The text it points to may
    // be overwritten by the next call, so it is copied into a string before the locale changes.
    m_previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Not every machine has the German C locale; Qt's default is enough then.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  // gtest calls this even when an assertion has left the test body early, so a failed check does
  // not leave the German settings behind.
  void TearDown() override {
    QLocale::setDefault(m_previousQt);
    std::setlocale(LC_ALL, m_previousC.c_str());
  }

private:
  QLocale m_previousQt;
  std::string m_previousC;
};

// Midnight means the whole time is zero, milliseconds included: half a second past it, the time is
// shown, although it then reads 12:00:00 AM.
TEST(CStr, WritesADateTimeAsItsDateAloneAtMidnightElseWithTheTwelveHourTime) {
  struct Case {
    QDateTime value;
    const char* expected;
  } cases[] = {
      {QDateTime(QDate(2026, 3, 4), QTime(0, 0)), "03/04/2026"},
      {QDateTime(QDate(2026, 3, 4), QTime(0, 0, 0, 500)), "03/04/2026 12:00:00 AM"},
      {QDateTime(QDate(2026, 3, 4), QTime(0, 0, 1)), "03/04/2026 12:00:01 AM"},
      {QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7)), "12/31/2026 09:05:07 AM"},
      {QDateTime(QDate(2026, 1, 1), QTime(11, 59, 59)), "01/01/2026 11:59:59 AM"},
      {QDateTime(QDate(2026, 1, 1), QTime(12, 0)), "01/01/2026 12:00:00 PM"},
      {QDateTime(QDate(2026, 1, 1), QTime(13, 30)), "01/01/2026 01:30:00 PM"},
      {QDateTime(QDate(2026, 1, 1), QTime(23, 59, 59)), "01/01/2026 11:59:59 PM"},
      {QDateTime(QDate(1000, 1, 1), QTime(8, 0)), "01/01/1000 08:00:00 AM"},
      {QDateTime(QDate(9999, 12, 31), QTime(0, 0)), "12/31/9999"},
      {QDateTime(QDate(999, 6, 15), QTime(0, 0)), "06/15/0999"},
      {QDateTime(QDate(999, 6, 15), QTime(18, 1, 2)), "06/15/0999 06:01:02 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(s(CStr(c.value)), c.expected);
    // The pattern's own way writes the same.
    const bool midnight = c.value.time() == QTime(0, 0);
    // CStr and FormatDate have to agree, so a screen may use either for the same value. The time
    // decides between the two patterns just as CStr decides whether to write it.
    EXPECT_EQ(CStr(c.value),
              FormatDate(c.value, midnight ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
  }
}

TEST_F(GermanLocale, LeavesNumberAndDateTextsUnchanged) {
  // If the German default had not taken effect, the checks below would pass without proving
  // anything, so the test stops here in that case.
  ASSERT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));  // the setting took
  EXPECT_EQ(s(Format(1234.5, QStringLiteral("#,##0.00"))), "1,234.50");
  EXPECT_EQ(s(Format(0.5, QStringLiteral("##,###.00"))), ".50");
  EXPECT_EQ(s(Format(Money::fromUnits(12345000), QStringLiteral("##,###.00"))), "1,234.50");
  // Month and day names have to stay English, so they cannot be taken from the default locale.
  EXPECT_EQ(s(FormatDate(kSundayAfternoon, QStringLiteral("mmmm dd, yyyy hh:mm AM/PM"))), "March 07, 2021 02:05 PM");
  EXPECT_EQ(s(FormatDate(kSundayAfternoon, QStringLiteral("dddd mm/dd/yyyy"))), "Sunday 03/07/2021");
  EXPECT_EQ(s(CStr(12.5)), "12.5");
  EXPECT_EQ(s(CStr(kSundayAfternoon)), "03/07/2021 02:05:09 PM");
  EXPECT_EQ(Val(QStringLiteral("1.5")), 1.5);
  // The comma ends the number whatever the locale. Read with the German decimal comma this would
  // be 1.5, and a reader built on strtod would follow the C locale in the same way.
  EXPECT_EQ(Val(QStringLiteral("1,5")), 1.0);
  EXPECT_EQ(Round(2.675, 2), 2.68);
  EXPECT_TRUE(IsNumeric(QStringLiteral("1,234.5")));
  // The comma after the point makes this text no number, though it is a valid one in German
  // notation; Money::parse below refuses the same form.
  EXPECT_FALSE(IsNumeric(QStringLiteral("1.234,5")));
  EXPECT_EQ(CDate(QStringLiteral("03/07/2021")), QDateTime(QDate(2021, 3, 7), QTime(0, 0)));
  EXPECT_EQ(Money::parse(QStringLiteral("1,234.50")), Money::fromUnits(12345000));
  EXPECT_FALSE(Money::parse(QStringLiteral("1.234,50")));
  EXPECT_EQ(s(Money::fromDouble(0.1 + 0.2).toString()), "0.3000");
}
