#pragma once
// An exact quantity (or rate) with up to four decimals, like the NUMERIC
// quantity columns: what a line's amount is multiplied by and its unit price
// divided by, so neither passes through floating point.

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace vb {

class Quantity {
public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Quantity() = default;
  static constexpr Quantity fromUnits(std::int64_t units) {
    Quantity q;
    q.m_units = units;
    return q;
  }
  // Throws std::overflow_error beyond the range (about +/-922 trillion).
  static Quantity fromInt(std::int64_t whole);
  // Decimal text as stored or bound ("3", "1.5", "2.0000", "1,500"); digits
  // beyond the fourth decimal round half to even. Empty when not a number.
  static std::optional<Quantity> parse(const QString& text);
  // What a user typed into a quantity box, read as the old runtime's Val
  // reads it: the leading number ("1-2" is 1, "2abc" 2, "abc" 0). Empty when
  // the number is beyond the range.
  static std::optional<Quantity> fromTyped(const QString& text);
  // A database column's value: numbers, decimal text, NULL (0).
  static Quantity fromVariant(const QVariant& value);

  constexpr std::int64_t units() const { return m_units; }
  constexpr bool isZero() const { return m_units == 0; }
  constexpr bool isWhole() const { return m_units % kScale == 0; }
  // For comparing with a stock on hand, which the stock files keep as a double.
  double toDouble() const { return static_cast<double>(m_units) / kScale; }
  // Rounded to a whole number half to even, as the runtime's CLng does.
  std::int64_t wholeHalfEven() const;
  // Plain decimal text without trailing zeros ("3", "1.5", "-2"): what is
  // bound to SQL and what a grid shows.
  QString toString() const;

  constexpr auto operator<=>(const Quantity&) const = default;

private:
  std::int64_t m_units = 0;
};

}  // namespace vb
