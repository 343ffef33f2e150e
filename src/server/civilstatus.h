#pragma once
// The civil statuses by the number the patient files keep them as
// (PATIENT_DATA..tbCashPatient.Civilstatusid, tbMaster.CivilStatus): 0
// "Child" to 5 "Divorced", in the order the walk-in screens offer them. The
// procedures' lists, the patient components and the screens all name them
// from here.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace server::civilstatus {

inline const QStringList& names() {
  static const QStringList n{QStringLiteral("Child"),    QStringLiteral("Single"),    QStringLiteral("Married"),
                             QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")};
  return n;
}

// The name of a stored number (2 or "2" is "Married"); empty for none or a
// number outside the list.
inline QString nameOf(const QVariant& number) {
  bool ok = false;
  const int i = number.toString().trimmed().toInt(&ok);
  return ok && i >= 0 && i < names().size() ? names().at(i) : QString();
}

// The SQL expression naming the status kept in the column (a column name of
// the program, never input).
inline QString sqlName(const QString& column) {
  QString sql = QStringLiteral("CASE ") + column;
  for (int i = 0; i < names().size(); ++i) sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(names().at(i));
  return sql + QStringLiteral(" ELSE '' END");
}

}  // namespace server::civilstatus
