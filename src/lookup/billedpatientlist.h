#pragma once
// The billed-patient list's hand-over to receivable entry.

#include "platform/sql/connection.h"

#include <QStringList>

namespace lookup {

// What receivable entry is given, in the order it is given.
struct ReceivableEntryOpening {
  QString IDNum;
  QString txtHospnum, txtIdnum, txtLname, txtFname, txtMname, txtRoom, txtBdate, txtAge, txtCompany, txtDoctorID, txtDoctor;
};

// From one listed row (cells by grid column, 0 to 19, read trimmed). A row
// without a stored age takes the age from its birth date
// (Laboratory..Lab_GetAge), "0" when that gives none.
ReceivableEntryOpening receivableEntryFor(sql::Connection& c, const QStringList& cells);

}  // namespace lookup
