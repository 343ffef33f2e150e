#include "lookup/patientfields.h"

#include "platform/vb/runtime.h"

namespace lookup {

QString fieldText(const sql::Record& row, const QString& column) {
  const QVariant v = row.value(column);
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
    const QDateTime d = row.dateTime(column);
    return d.time() == QTime(0, 0) ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy")) : vb::CStr(d);
  }
  return vb::CStr(v);
}

PersonFields personFields(const sql::Record& row) {
  PersonFields f;
  f.HospitalNumber = fieldText(row, QStringLiteral("HospNum"));
  f.LastName = fieldText(row, QStringLiteral("LastName"));
  f.FirstName = fieldText(row, QStringLiteral("FirstName"));
  f.MiddleName = fieldText(row, QStringLiteral("MiddleName"));
  f.CivilStatus = fieldText(row, QStringLiteral("CivilStatus"));
  if (f.CivilStatus.isEmpty()) f.CivilStatus = QStringLiteral("1");
  f.Sex = fieldText(row, QStringLiteral("Sex"));
  f.BirthDate = fieldText(row, QStringLiteral("BirthDate"));
  f.Age = fieldText(row, QStringLiteral("Age"));
  f.HouseStreet = fieldText(row, QStringLiteral("HouseStreet"));
  f.Barangay = fieldText(row, QStringLiteral("Barangay"));
  f.Town = fieldText(row, QStringLiteral("Town"));
  f.Province = fieldText(row, QStringLiteral("Province"));
  return f;
}

QString dateText(const sql::Record& row, const QString& column) {
  return vb::FormatDate(row.dateTime(column), QStringLiteral("mm/dd/yyyy"));
}

QString timeText(const sql::Record& row, const QString& column) {
  return vb::FormatDate(row.dateTime(column), QStringLiteral("hh:mmAM/PM"));
}

}  // namespace lookup
