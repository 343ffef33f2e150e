/*
 * Searches the walk-in master, turns a zip code into its town and province, and rewrites one
 * walk-in's row. Text lengths are checked before the save starts, and the count of rows updated
 * tells whether the number exists.
 */
#include "lookup/walkinmaster.h"

#include "platform/sql/columnlimits.h"
#include "platform/sql/save.h"

namespace lookup {

// One procedure serves both searches: the first argument is "1" for a hospital number and "0" for
// a last name.
sql::Rows searchWalkIns(sql::Connection& c, const QString& text, bool byHospNum) {
  return c.call(QStringLiteral("CLINICAL_AREA..spGlobal_CashPatient"), {byHospNum ? QStringLiteral("1") : QStringLiteral("0"), text});
}

std::optional<QString> townProvince(sql::Connection& c, const QString& zipCode) {
  // Blanks around the code are dropped first, so " 1000 " finds the address of "1000".
  const auto r = c.first(QStringLiteral("SELECT Town, Province FROM BUILD_FILE..tbCoAddress WHERE ZipCode = ?"), {zipCode.trimmed()});
  if (!r) return std::nullopt;
  return r->text(QStringLiteral("Town")) + QStringLiteral(", ") + r->text(QStringLiteral("Province"));
}

bool saveWalkIn(sql::Connection& c, const WalkInEdit& e) {
  // Only the hospital number is trimmed; the other texts are stored as given. A blank number ends
  // the save before any statement is sent.
  const QString hospNum = e.HospNum.trimmed();
  if (hospNum.isEmpty()) return false;
  // Refused under the captions the screen shows beside its boxes.
  sql::refuseTooLong(c, QStringLiteral("PATIENT_DATA..tbCashPatient"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("LastName"), e.LastName, QStringLiteral("Last Name")},
                                                      {QStringLiteral("FirstName"), e.FirstName, QStringLiteral("First Name")},
                                                      {QStringLiteral("MiddleName"), e.MiddleName, QStringLiteral("Middle Name")},
                                                      {QStringLiteral("HouseStreet"), e.HouseStreet, QStringLiteral("House # / Street")},
                                                      {QStringLiteral("Barangay"), e.Barangay, QStringLiteral("Barangay")},
                                                      {QStringLiteral("ZipCode"), e.ZipCode, QStringLiteral("Zip Code")}});
  // One row changed: a save of its own.
  return sql::runSave(c, [&](sql::Save& s) {
    // The values fill the question marks in order, so hospNum comes last, for the WHERE clause. An
    // invalid birth date is bound as a null QVariant, which clears the column.
    return s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?, BirthDate = ?,"
                                 " Age = ?, Sex = ?, Civilstatusid = ?, HouseStreet = ?, Barangay = ?, ZipCode = ? WHERE HospNum = ?"),
                  {e.LastName, e.FirstName, e.MiddleName, e.BirthDate.isValid() ? QVariant(e.BirthDate) : QVariant(), e.Age, e.Sex,
                   e.CivilStatus, e.HouseStreet, e.Barangay, e.ZipCode, hospNum}) > 0;
  });
}

}  // namespace lookup
