#pragma once
// The text fields a patient look-up copies from its fixed row, with the
// conversions the callers rely on.

#include "platform/sql/record.h"

namespace lookup {

struct PersonFields {
  QString HospitalNumber, LastName, FirstName, MiddleName, CivilStatus, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province;
};

// The twelve person fields of a row; an empty civil status reads "1" (single).
PersonFields personFields(const sql::Record& row);
// "mm/dd/yyyy" and "hh:mmAM" of a date-time column; "" when NULL.
QString dateText(const sql::Record& row, const QString& column);
QString timeText(const sql::Record& row, const QString& column);

}  // namespace lookup
