/*
 * Exact four-decimal quantities borrow their conversions from Money: values pass between the two
 * as integer units, so parsing, rounding and range limits are Money's own.
 */
#include "platform/vb/quantity.h"

#include "platform/vb/money.h"
#include "platform/vb/runtime.h"

#include <stdexcept>

namespace vb {

// A quantity has the scale of money, so money's exact decimal reader serves both.

Quantity Quantity::fromInt(std::int64_t whole) { return fromUnits(Money::fromInt(whole).units()); }

std::optional<Quantity> Quantity::parse(const QString& text) {
  const auto m = Money::parse(text);
  if (!m) return std::nullopt;
  return fromUnits(m->units());
}

std::optional<Quantity> Quantity::fromTyped(const QString& text) {
  if (const auto exact = parse(text)) return exact;
  const auto leading = Money::parseLeading(text);
  if (!leading) return std::nullopt;
  return fromUnits(leading->units());
}

Quantity Quantity::fromVariant(const QVariant& value) { return fromUnits(Money::fromVariant(value).units()); }

// The rounded amount is still in units, so 2.5 becomes 20000 units and the division gives exactly
// 2.
std::int64_t Quantity::wholeHalfEven() const { return Money::fromUnits(m_units).roundedHalfEven(0).units() / kScale; }

QString Quantity::toString() const { return plainText(Money::fromUnits(m_units)); }

}  // namespace vb
