/*
 * Reads a patient row into plain text fields, and formats a date-time column as a date or a time.
 */
#include "lookup/patientfields.h"

#include "platform/vb/runtime.h"

namespace lookup {

PersonFields personFields(const sql::Record& row) {
  PersonFields f;
  f.HospitalNumber = sql::fieldText(row, QStringLiteral("HospNum"));
  f.LastName = sql::fieldText(row, QStringLiteral("LastName"));
  f.FirstName = sql::fieldText(row, QStringLiteral("FirstName"));
  f.MiddleName = sql::fieldText(row, QStringLiteral("MiddleName"));
  f.CivilStatus = sql::fieldText(row, QStringLiteral("CivilStatus"));
  // Only an exactly empty text becomes "1"; any other value is passed on as read.
  if (f.CivilStatus.isEmpty()) f.CivilStatus = QStringLiteral("1");
  f.Sex = sql::fieldText(row, QStringLiteral("Sex"));
  f.BirthDate = sql::fieldText(row, QStringLiteral("BirthDate"));
  f.Age = sql::fieldText(row, QStringLiteral("Age"));
  f.HouseStreet = sql::fieldText(row, QStringLiteral("HouseStreet"));
  f.Barangay = sql::fieldText(row, QStringLiteral("Barangay"));
  f.Town = sql::fieldText(row, QStringLiteral("Town"));
  f.Province = sql::fieldText(row, QStringLiteral("Province"));
  return f;
}

// The month comes first: 5 March 2024 reads "03/05/2024".
QString dateText(const sql::Record& row, const QString& column) {
  return vb::FormatDate(row.dateTime(column), QStringLiteral("mm/dd/yyyy"));
}

// Here mm follows hh and so means minutes, not the month, and AM/PM puts the hour on the
// twelve-hour clock: 14:05 reads "02:05PM".
QString timeText(const sql::Record& row, const QString& column) {
  return vb::FormatDate(row.dateTime(column), QStringLiteral("hh:mmAM/PM"));
}

}  // namespace lookup
