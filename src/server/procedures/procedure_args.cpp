/*
 * Checks and converts a procedure call's positional arguments, turning a bad one into an
 * sql::SqlError that names the procedure.
 */
#include "server/procedures/procedure_args.h"

#include "server/registry.h"

#include "platform/vb/runtime.h"

namespace server {

// The counts are exact alternatives, not a range: addBill lists 12, 14, 15 and 16, so 13 arguments
// fail with "expects 12 or 14 or 15 or 16".
void requireArgCount(const QString& procedure, const sql::Params& args, std::initializer_list<int> counts) {
  QStringList allowed;
  for (const int n : counts) {
    if (args.size() == n) return;
    allowed << QString::number(n);
  }
  throw sql::SqlError(QStringLiteral("Procedure %1 expects %2 arguments; %3 were supplied.")
                          .arg(procedure, allowed.join(QStringLiteral(" or ")))
                          .arg(args.size()));
}

vb::Money decimalArg(const QString& procedure, const sql::Params& args, int i, vb::Money fallback) {
  const QVariant v = arg(args, i);
  // Text of blanks alone also takes the fallback, so a blank quantity in addBill becomes 1.
  if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return fallback;
  try {
    return vb::Money::fromVariant(v);
  } catch (const std::exception&) {
    // Index i starts at zero but the message counts from one: addRequest's amount, index 5, is
    // reported as argument 6.
    throw sql::SqlError(QStringLiteral("Procedure %1: argument %2 ('%3') is not a number.").arg(procedure).arg(i + 1).arg(v.toString()));
  }
}

QDateTime dateTimeArg(const QString& procedure, const sql::Params& args, int i) {
  const QVariant v = arg(args, i);
  QDateTime d;
  // Typed values skip text parsing; a bare date becomes the start of that day.
  if (v.typeId() == QMetaType::QDateTime)
    d = v.toDateTime();
  else if (v.typeId() == QMetaType::QDate)
    d = v.toDate().startOfDay();
  else
    d = vb::CDate(v.toString());
  if (!d.isValid())
    throw sql::SqlError(QStringLiteral("Procedure %1: argument %2 ('%3') is not a date.").arg(procedure).arg(i + 1).arg(v.toString()));
  return d;
}

}  // namespace server
