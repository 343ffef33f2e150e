#pragma once
// Registering a walk-in patient: the next number of the walk-in series and
// the patient's row, in one transaction.

#include "platform/sql/connection.h"

namespace lookup {

// The number after the last one given: the letter, then the leading digits
// after it plus one, without leading zeros ("T0000123" -> "T124", "T99" ->
// "T100", "T" -> "T1"). digits receives the new digits alone.
QString nextWalkInNumber(const QString& lastopd, QString* digits = nullptr);

struct WalkInEntry {
  QString LastName, FirstName, MiddleName;
  QString HouseStreet, Barangay, ZipCode;
  QString Sex;          // "M" or "F"
  QString BirthDate;    // "mm/dd/yyyy", or "" when blank
  QString CivilStatus;  // "0" to "5"
  QString Age;          // as typed
};

// The first field check that fails: the message and the field to go back to.
struct WalkInRefusal {
  QString message;
  QString field;  // control name
};
std::optional<WalkInRefusal> checkWalkIn(const WalkInEntry& entry);

// The arguments of sp_addcashpatient, in its order: flag, hospital number,
// last, first, middle name, house, barangay, zip code, sex, birth date, civil
// status, age, the registration's time.
sql::Params registrationArgs(const QString& flag, const QString& hospNum, const WalkInEntry& entry, const QDateTime& at);

// Takes the next walk-in number and registers the patient under it; answers
// the number. The counter row is locked for the transaction, so two
// workstations saving at once queue and get different numbers; a number
// already registered is skipped. Throws SqlError (nothing kept) on failure.
QString registerWalkIn(sql::Connection& c, const WalkInEntry& entry);

}  // namespace lookup
