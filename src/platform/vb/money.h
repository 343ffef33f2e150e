#pragma once
// Exact money: a count of ten-thousandths, like the old runtime's Currency and
// the NUMERIC(19,4) columns. Money never passes through floating point when it
// is added, multiplied by a quantity or compared.
//
// Range: what int64 ten-thousandths hold, about +/-922,337,203,685,477.5807
// (the old Currency's range). Beyond it parse() gives an empty optional and
// the other conversions, times(), + and - throw std::overflow_error: a
// mistyped quantity or price must not wrap around into a plausible amount.

#include "platform/vb/quantity.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vb {

class Money {
public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money fromUnits(std::int64_t units) {
    Money m;
    m.m_units = units;
    return m;
  }
  static constexpr Money fromInt(std::int64_t whole) {
    std::int64_t units = 0;
    const bool overflowed = __builtin_mul_overflow(whole, kScale, &units);
    return checked(overflowed, units);
  }
  // Decimal text as typed or stored: "1234.5", "-0.25", "1,234.50", " 12 ",
  // "1e3". Digits beyond the fourth decimal round half to even. Empty optional
  // when the text is not a number (a currency sign included) or out of range.
  static std::optional<Money> parse(const QString& text);
  // What a user typed into a box, read as the runtime's Val reads it: its
  // leading number ("12abc" is 12, "1-2" is 1, "abc" and "" are 0), exactly.
  // Empty when that number is out of range.
  static std::optional<Money> parseLeading(const QString& text);
  // Half to even at the fourth decimal, after reading the double to 15
  // significant digits as the old runtime does.
  static Money fromDouble(double value);
  // Reads what a database column gives back: numbers, decimal text ("12.5000",
  // "12.5", "1e3"), NULL (0). Text that is not a number throws TypeMismatch.
  static Money fromVariant(const QVariant& value);

  constexpr std::int64_t units() const { return m_units; }
  double toDouble() const { return static_cast<double>(m_units) / kScale; }
  // Plain decimal text with four decimals ("1234.5000"): the form bound to SQL.
  QString toString() const;
  // Rounded to the given number of decimals, half away from zero (as the
  // number formats round) or half to even (as the runtime's Round does).
  Money roundedHalfUp(int decimals) const;
  Money roundedHalfEven(int decimals) const;

  // Multiplies by a factor (a quantity, a percent factor) read to 15
  // significant digits as the runtime reads a Double, so 0.15 is exactly
  // 15/100; the exact product rounds half to even to four decimals.
  Money times(double factor) const;
  Money times(std::int64_t factor) const {
    std::int64_t units = 0;
    const bool overflowed = __builtin_mul_overflow(m_units, factor, &units);
    return checked(overflowed, units);
  }
  // Any other integer (int, qint64 where that is not std::int64_t): without
  // this, times(3) would be ambiguous between the two overloads above.
  template <std::integral I>
  Money times(I factor) const {
    return times(static_cast<std::int64_t>(factor));
  }

  // Money meets quantities and rates with one rounding rule: the exact
  // result, half away from zero to the cent. Amounts so made are what a line
  // shows, posts and prints; they throw std::overflow_error beyond the range.
  //
  // A line's amount: this unit price times the quantity.
  Money times(Quantity quantity) const;
  // A unit price: this amount divided by the quantity. A zero quantity
  // throws std::domain_error (see unitPrice for the slips' rule).
  Money dividedBy(Quantity quantity) const;
  // rate percent of this amount ("15" is 15 %, "12.5" is 12.5 %).
  Money percent(Quantity rate) const;

  // Every amount in range has its negative in range (see checked()).
  constexpr Money operator-() const { return fromUnits(-m_units); }
  constexpr Money operator+(Money o) const {
    std::int64_t units = 0;
    const bool overflowed = __builtin_add_overflow(m_units, o.m_units, &units);
    return checked(overflowed, units);
  }
  constexpr Money operator-(Money o) const {
    std::int64_t units = 0;
    const bool overflowed = __builtin_sub_overflow(m_units, o.m_units, &units);
    return checked(overflowed, units);
  }
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;
  constexpr bool isZero() const { return m_units == 0; }

private:
  // The range is symmetric, as parse() and the conversions keep it: the most
  // negative int64 is out, so negating an amount never overflows.
  static constexpr Money checked(bool overflowed, std::int64_t units) {
    if (overflowed || units == std::numeric_limits<std::int64_t>::min()) throw std::overflow_error("Overflow: money out of range");
    return fromUnits(units);
  }

  std::int64_t m_units = 0;
};

// The unit price shown beside a quantity and an amount (a charge slip, its
// reprint, a loaded receipt): the amount is the one posted, the price its
// quotient by the quantity to the cent, so price x quantity may differ from
// the amount by the rounding (3 x 33.33 beside 100.00). No quantity, or a
// quantity of zero, prices the line as a whole.
Money unitPrice(Money amount, std::optional<Quantity> quantity);

// An amount as every grid, total box and slip line shows it: "#,##0.00".
QString amountText(const Money& amount);
// Plain decimal text without grouping or trailing zeros ("1500", "12.5"):
// what statements bind and the price files' edit boxes show.
QString plainText(const Money& amount);

}  // namespace vb

Q_DECLARE_METATYPE(vb::Money)
