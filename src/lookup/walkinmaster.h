#pragma once
// The walk-in master file's searches and its correction of one walk-in.

#include "platform/sql/connection.h"

#include <QDate>

namespace lookup {

// "LastName": walk-ins whose last name begins with the text; "HospNum": the
// walk-in with that number.
sql::Rows searchWalkIns(sql::Connection& c, const QString& text, bool byHospNum);

// "TOWN, PROVINCE" of a zip code; nothing when the code has no address.
std::optional<QString> townProvince(sql::Connection& c, const QString& zipCode);

struct WalkInEdit {
  QString HospNum;
  QString LastName, FirstName, MiddleName;
  QDate BirthDate;  // invalid: no birth date
  QString Age;
  QString Sex;  // "M" or "F"
  int CivilStatus = 1;
  QString HouseStreet, Barangay, ZipCode;
};

// Rewrites the walk-in's row; False when no walk-in has that number. The
// hospital number itself never changes.
bool saveWalkIn(sql::Connection& c, const WalkInEdit& edit);

}  // namespace lookup
