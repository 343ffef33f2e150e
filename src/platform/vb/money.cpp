/*
 * Converts text, doubles and database values to exact ten-thousandths, and multiplies, divides,
 * rounds and prints them in integer arithmetic. Text passes through scanDecimal, which checks the
 * grammar and gives digits with a power of ten, then toMoney, which scales and rounds them; a
 * double is first written as decimal text and takes the same path. Products and quotients are
 * worked out on unsigned 128-bit magnitudes with the sign kept apart, and signedUnits puts the
 * sign back after testing the range.
 */
#include "platform/vb/money.h"

#include "platform/vb/runtime.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vb {

namespace {

// 128-bit intermediates keep a product of units and a 15-digit factor exact.
__extension__ typedef unsigned __int128 Wide;

// Leaves out the most negative int64, so a magnitude that passes this limit can take either sign
// without overflow.
constexpr std::uint64_t kMaxUnits = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// A decimal number read from text: value = digits * 10^exponent.
struct DecimalParts {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  // Negative when digits stood after the point: "12.50" is digits 1250 with exponent -2.
  int exponent = 0;
};

// Sign, digits with thousands commas, one point, an exponent. Commas may only
// follow a digit of the whole part, as they do when a user types "1,234.50".
std::optional<DecimalParts> scanDecimal(const QString& raw) {
  const QString text = raw.trimmed();
  DecimalParts parts;
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    parts.negative = text[i] == u'-';
    ++i;
  }
  std::string digits;
  int fractionDigits = 0;
  bool anyDigit = false;
  while (i < n && (isAsciiDigit(text[i]) || text[i] == u',')) {
    if (text[i] == u',') {
      // Rejects ",5", "1,,2" and "1,". Group widths are not checked: "12,34" reads as 1234.
      if (!anyDigit || i + 1 >= n || !isAsciiDigit(text[i + 1])) return std::nullopt;
    } else {
      digits.push_back(static_cast<char>(text[i].unicode()));
      anyDigit = true;
    }
    ++i;
  }
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isAsciiDigit(text[i])) {
      digits.push_back(static_cast<char>(text[i].unicode()));
      ++fractionDigits;
      anyDigit = true;
      ++i;
    }
  }
  // Refuses "", "-" and "."; both ".5" and "5." have a digit and pass.
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      ++i;
    }
    if (i >= n || !isAsciiDigit(text[i])) return std::nullopt;
    while (i < n && isAsciiDigit(text[i])) {
      // Anything past a few hundred is out of range either way; cap to keep int.
      if (exponent < 100000) exponent = exponent * 10 + (text[i].unicode() - u'0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // The whole text must be used up, so "12abc" is no number here; parseLeading cuts such a tail
  // off first.
  if (i != n) return std::nullopt;
  // toMoney judges size by the count of digits, so leading zeros must go: "0.05" becomes digits 5,
  // exponent -2.
  const auto firstNonZero = digits.find_first_not_of('0');
  parts.digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
  // Digits after the point were appended as if whole, which this makes up for: "1.25e1" is 125
  // with exponent 1 - 2 = -1, thus 12.5.
  parts.exponent = static_cast<int>(exponent - fractionDigits);
  if (parts.digits.empty()) parts.negative = false;
  return parts;
}

// An unsigned 128-bit integer holds powers up to 10^38; callers must keep n within that.
Wide pow10(int n) {
  Wide p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// Quotient of value / divisor, half to even.
Wide divideHalfEven(Wide value, Wide divisor) {
  Wide q = value / divisor;
  const Wide r = value % divisor;
  // On a tie the odd quotient moves up: 25 / 10 stays 2, 35 / 10 becomes 4.
  if (r * 2 > divisor || (r * 2 == divisor && (q & 1) != 0)) ++q;
  return q;
}

std::optional<Money> signedUnits(bool negative, Wide magnitude) {
  if (magnitude > kMaxUnits) return std::nullopt;
  const auto units = static_cast<std::int64_t>(magnitude);
  return Money::fromUnits(negative ? -units : units);
}

// digits * 10^(exponent + 4) as units, dropped digits rounding half to even.
std::optional<Money> toMoney(const DecimalParts& parts) {
  if (parts.digits.empty()) return Money();
  // Adding 4 turns the power of ten into one of units: "12.5" is 125 with exponent -1, so shift 3
  // and 125000 units.
  const int shift = parts.exponent + 4;
  const int length = static_cast<int>(parts.digits.size());
  if (shift >= 0) {
    // The largest amount has 19 digits in units. This coarse test keeps the 128-bit value from
    // wrapping; signedUnits makes the exact one.
    if (length + shift > 19) return std::nullopt;
    Wide v = 0;
    for (char c : parts.digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return signedUnits(parts.negative, v * pow10(shift));
  }
  const int drop = -shift;
  if (drop > length) return Money();  // below half a unit: at least one leading zero is dropped
  const std::string kept = parts.digits.substr(0, length - drop);
  if (kept.size() > 19) return std::nullopt;
  Wide v = 0;
  for (char c : kept) v = v * 10 + static_cast<unsigned>(c - '0');
  const char first = parts.digits[length - drop];
  const bool restNonZero = parts.digits.find_first_not_of('0', length - drop + 1) != std::string::npos;
  // The first dropped digit decides, and on a bare 5 the last kept digit does: "0.00015" keeps 1,
  // which is odd, and gives 2 units; "0.00005" keeps nothing and gives 0.
  if (first > '5' || (first == '5' && (restNonZero || (v & 1) != 0))) ++v;
  return signedUnits(parts.negative, v);
}

// Does no test of its own: n must not exceed 18, which the roundings ensure by refusing fewer than
// -14 decimals.
std::int64_t checkedPow10(int n) {
  std::int64_t p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// Adding 1 before negating and again after it keeps the most negative int64 from overflowing.
std::uint64_t magnitudeOf(std::int64_t units) {
  return units < 0 ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
}

// numerator / denominator units, half away from zero to the cent (100 units).
Money toCent(bool negative, Wide numerator, Wide denominator) {
  // Divides straight down to cents, so the exact value is rounded once; rounding to units first
  // could push a value just below half a cent up to it.
  const Wide cents = denominator * 100;
  Wide q = numerator / cents;
  // The sign is set aside, so moving a tie up here means away from zero: 10050 units over 1 give
  // 101 cents, for either sign.
  if ((numerator % cents) * 2 >= cents) ++q;
  const auto result = signedUnits(negative, q * 100);
  if (!result || q > kMaxUnits / 100) throw std::overflow_error("Overflow: money out of range");
  return *result;
}

}  // namespace

Money Money::times(Quantity quantity) const {
  const bool negative = (m_units < 0) != (quantity.units() < 0);
  // Both factors count scaled units, so the quantity's scale is divided out once. Two 63-bit
  // magnitudes fit the 128-bit product.
  return toCent(negative, static_cast<Wide>(magnitudeOf(m_units)) * magnitudeOf(quantity.units()), Quantity::kScale);
}

Money Money::dividedBy(Quantity quantity) const {
  if (quantity.isZero()) throw std::domain_error("Division by zero: no quantity to divide the amount by");
  const bool negative = (m_units < 0) != (quantity.units() < 0);
  // The scale multiplies the amount to cancel the one inside the quantity's units: 100.00 by 3
  // leaves 3333 cents and a third, so 33.33.
  return toCent(negative, static_cast<Wide>(magnitudeOf(m_units)) * Quantity::kScale, magnitudeOf(quantity.units()));
}

Money Money::percent(Quantity rate) const {
  const bool negative = (m_units < 0) != (rate.units() < 0);
  // The further 100 is the per cent: 15 % of 0.10 is 150 units, a tie at one and a half cents,
  // which gives 0.02.
  return toCent(negative, static_cast<Wide>(magnitudeOf(m_units)) * magnitudeOf(rate.units()), Wide(Quantity::kScale) * 100);
}

Money unitPrice(Money amount, std::optional<Quantity> quantity) {
  // The amount comes back as it is, not rounded to the cent, and dividedBy never sees the zero it
  // would throw on.
  if (!quantity || quantity->isZero()) return amount;
  return amount.dividedBy(*quantity);
}

QString amountText(const Money& amount) { return Format(amount, QStringLiteral("#,##0.00")); }

QString plainText(const Money& amount) {
  // toString gives four decimals, so the point stops the trimming before the whole part's zeros:
  // "1500.0000" becomes "1500." and then "1500".
  QString text = amount.toString();
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Measures the longest leading number and leaves its value to parse. A comma ends the number here,
// unlike in parse: "1,234" is 1.
std::optional<Money> Money::parseLeading(const QString& raw) {
  const QString text = raw.trimmed();
  const qsizetype n = text.size();
  qsizetype i = 0;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  bool anyDigit = false;
  while (i < n && isAsciiDigit(text[i])) ++i, anyDigit = true;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isAsciiDigit(text[i])) ++i, anyDigit = true;
  }
  if (!anyDigit) return Money();
  // An exponent counts only when digits follow it.
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
    if (j < n && isAsciiDigit(text[j])) {
      while (j < n && isAsciiDigit(text[j])) ++j;
      i = j;
    }
  }
  // The cut text fits scanDecimal's grammar, so an empty result can mean out of range alone.
  return parse(text.left(i));
}

std::optional<Money> Money::parse(const QString& text) {
  const auto parts = scanDecimal(text);
  if (!parts) return std::nullopt;
  return toMoney(*parts);
}

Money Money::fromDouble(double value) {
  if (!std::isfinite(value)) throw std::overflow_error("Overflow: money from a non-finite number");
  const auto money = parse(decimalText(value));
  if (!money) throw std::overflow_error("Overflow: money out of range");
  return *money;
}

Money Money::fromVariant(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return Money();
  // Tested ahead of the switch because Qt gives a custom type its id at run time, so it cannot be
  // a case label.
  if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
  switch (value.typeId()) {
    case QMetaType::Bool: return fromInt(value.toBool() ? -1 : 0);  // the runtime's True is -1
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
      const qint64 whole = value.toLongLong();
      if (whole > static_cast<qint64>(kMaxUnits) / kScale || whole < -static_cast<qint64>(kMaxUnits) / kScale)
        throw std::overflow_error("Overflow: money out of range");
      return fromInt(whole);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const quint64 whole = value.toULongLong();
      // Tested while still unsigned: a value above the int64 range would turn negative in the
      // cast.
      if (whole > kMaxUnits / kScale) throw std::overflow_error("Overflow: money out of range");
      return fromInt(static_cast<qint64>(whole));
    }
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString text = value.toString();
      // Runs parse's two steps apart to tell text that is no number (TypeMismatch) from a number
      // too large (overflow_error). Empty text counts as the former.
      const auto parts = scanDecimal(text);
      if (!parts) throw TypeMismatch("Type mismatch: not an amount: " + text.toStdString());
      const auto money = toMoney(*parts);
      if (!money) throw std::overflow_error("Overflow: money out of range: " + text.toStdString());
      return *money;
    }
    default: throw TypeMismatch(std::string("Type mismatch: not an amount: ") + value.typeName());
  }
}

QString Money::toString() const {
  // Through unsigned, so the most negative amount has a magnitude too.
  const bool negative = m_units < 0;
  const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(m_units + 1)) + 1 : static_cast<std::uint64_t>(m_units);
  // Padding keeps the place of small fractions: 10500 units leave 500, written "0500", so 1.0500.
  const QString fraction = QString::number(magnitude % kScale).rightJustified(4, u'0');
  // The sign is written separately since the whole part may be 0, as in -0.2500, and could not
  // carry it.
  return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / kScale) + u'.' + fraction;
}

Money Money::roundedHalfUp(int decimals) const {
  if (decimals >= 4) return *this;
  // At -14 decimals the divisor is 10^18, the largest power of ten an int64 holds.
  if (decimals < -14) throw std::invalid_argument("Money: too few decimals to round to");
  const std::int64_t divisor = checkedPow10(4 - decimals);
  std::int64_t q = m_units / divisor;
  // The remainder takes the amount's sign, hence the two tests below: -1.2350 to two decimals is
  // -123 remainder -50, which goes to -124, so -1.24.
  const std::int64_t r = m_units % divisor;
  if (r * 2 >= divisor)
    ++q;
  else if (r * 2 <= -divisor)
    --q;
  return fromUnits(q * divisor);
}

Money Money::roundedHalfEven(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < -14) throw std::invalid_argument("Money: too few decimals to round to");
  const std::int64_t divisor = checkedPow10(4 - decimals);
  std::int64_t q = m_units / divisor;
  const std::int64_t r = m_units % divisor;
  // divisor is even (a power of ten), so "exactly half" is r * 2 == divisor.
  const std::int64_t twice = r < 0 ? -r * 2 : r * 2;
  // To two decimals, 1.2250 is a tie on the even 122 and stays 1.22, while 1.2350 is a tie on 123
  // and becomes 1.24. Comparing with != 0 also catches odd negative quotients, whose remainder is
  // -1.
  if (twice > divisor || (twice == divisor && q % 2 != 0)) q += r < 0 ? -1 : 1;
  return fromUnits(q * divisor);
}

Money Money::times(double factor) const {
  if (!std::isfinite(factor)) throw std::overflow_error("Overflow: money times a non-finite number");
  // The factor as the runtime reads it (15 significant digits), then exact
  // integer arithmetic: 0.15 means 15/100, not the nearest binary fraction.
  const auto parts = scanDecimal(decimalText(factor));
  // With zero taken out here, the product below is at least 1, so a huge positive exponent soon
  // passes the limit and ends its loop.
  if (!parts || parts->digits.empty() || m_units == 0) return Money();
  Wide mantissa = 0;
  for (char c : parts->digits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
  const bool negative = (m_units < 0) != parts->negative;
  const std::uint64_t magnitude = m_units < 0 ? static_cast<std::uint64_t>(-(m_units + 1)) + 1 : static_cast<std::uint64_t>(m_units);
  Wide product = static_cast<Wide>(magnitude) * mantissa;  // < 2^63 * 10^15, fits
  std::optional<Money> result;
  if (parts->exponent >= 0) {
    for (int k = 0; k < parts->exponent; ++k) {
      product *= 10;
      // Tested after each step, so the product is never multiplied again once past the limit and
      // cannot wrap 128 bits.
      if (product > kMaxUnits) throw std::overflow_error("Overflow: money out of range");
    }
    result = signedUnits(negative, product);
  } else if (parts->exponent < -38) {
    // The product is below 10^34, so dividing by 10^39 or more rounds to zero, and pow10 is not
    // asked for a power it cannot hold.
    result = Money();
  } else {
    // For 0.0050 times 0.15, 50 * 15 = 750 over 100 is a tie on 7, which goes to the even 8:
    // 0.0008.
    result = signedUnits(negative, divideHalfEven(product, pow10(-parts->exponent)));
  }
  if (!result) throw std::overflow_error("Overflow: money out of range");
  return *result;
}

}  // namespace vb
