#pragma once
// Failed expectations show texts, lists of texts and amounts as the user
// reads them, not as bytes.

#include "platform/vb/money.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
  *os << '}';
}

namespace vb {

// An amount as the screens show it ("1,234.50"); one that carries digits
// below the cent adds its exact value, or two amounts unequal by a fraction
// of a cent would print alike.
inline void PrintTo(const Money& amount, std::ostream* os) {
  *os << amountText(amount).toStdString();
  if (amount.units() % (Money::kScale / 100) != 0) *os << " (exactly " << amount.toString().toStdString() << ')';
}

}  // namespace vb
