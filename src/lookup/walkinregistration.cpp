/*
 * Gives a new walk-in patient the next free number of the series and stores the row under it.
 * Registration first refuses texts that are too long; then, in one save, it locks the counter,
 * steps past numbers already in use, writes the counter back and calls the procedure that adds the
 * patient. The required-field check is separate: registerWalkIn does not call it, so it has to be
 * run beforehand.
 */
#include "lookup/walkinregistration.h"

#include "platform/sql/columnlimits.h"
#include "platform/sql/samesave.h"

namespace lookup {

QString nextWalkInNumber(const QString& lastopd, QString* digits) {
  // A blank first character leaves no letter: " 12" gives "13".
  const QString letter = lastopd.left(1).trimmed();
  const QString rest = lastopd.mid(1);
  qsizetype n = 0;
  while (n < rest.size() && rest.at(n) >= QLatin1Char('0') && rest.at(n) <= QLatin1Char('9')) ++n;
  // Digits as a decimal number of any length: the counter never wraps.
  QString number = rest.left(n);
  while (number.size() > 1 && number.front() == QLatin1Char('0')) number.remove(0, 1);
  // No digits after the letter count as zero, so such a series starts at 1.
  if (number.isEmpty()) number = QStringLiteral("0");
  QString next = number;
  int i = int(next.size()) - 1;
  // Adds one from the last digit: a 9 becomes 0 and carries to the left, any other digit goes up
  // by one and ends the loop. "129" turns its 9 into 0, then its 2 into 3, giving "130".
  for (; i >= 0; --i) {
    if (next[i] == QLatin1Char('9')) {
      next[i] = QLatin1Char('0');
      continue;
    }
    next[i] = QChar(next[i].unicode() + 1);
    break;
  }
  // The loop runs off the front only when each digit was a 9: "99" is "00" by now and becomes
  // "100".
  if (i < 0) next.prepend(QLatin1Char('1'));
  if (digits) *digits = next;
  return letter + next;
}

// The first failure ends the check, so the user gets one message at a time, the first name before
// the last name.
std::optional<WalkInRefusal> checkWalkIn(const WalkInEntry& e) {
  if (e.FirstName.isEmpty()) return WalkInRefusal{QStringLiteral("Please enter firstname."), QStringLiteral("txtFirstName")};
  if (e.LastName.isEmpty()) return WalkInRefusal{QStringLiteral("Please enter lastname."), QStringLiteral("txtLastName")};
  if (e.MiddleName.isEmpty()) return WalkInRefusal{QStringLiteral("Please enter middlename."), QStringLiteral("txtMiddleName")};
  if (e.Age.isEmpty()) return WalkInRefusal{QStringLiteral("Please enter age."), QStringLiteral("txtAge")};
  return std::nullopt;
}

sql::Params registrationArgs(const QString& flag, const QString& hospNum, const WalkInEntry& e, const QDateTime& at) {
  return {flag,       hospNum,   e.LastName, e.FirstName, e.MiddleName,  e.HouseStreet,
          e.Barangay, e.ZipCode, e.Sex,      e.BirthDate, e.CivilStatus, e.Age, at};
}

namespace {

// A number is taken if either the walk-in table or the master holds it; the second query runs only
// when the first finds nothing.
bool registered(sql::Connection& c, const QString& hospNum) {
  return c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?"), {hospNum}).has_value() ||
         c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum}).has_value();
}

}  // namespace

QString registerWalkIn(sql::Connection& c, const WalkInEntry& entry) {
  // A text too long is refused under its box's caption before a number is
  // taken, not under the column's name.
  sql::refuseTooLong(c, QStringLiteral("PATIENT_DATA..tbCashPatient"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("LastName"), entry.LastName, QStringLiteral("Last Name")},
                                                      {QStringLiteral("FirstName"), entry.FirstName, QStringLiteral("First Name")},
                                                      {QStringLiteral("MiddleName"), entry.MiddleName, QStringLiteral("Middle Name")},
                                                      {QStringLiteral("HouseStreet"), entry.HouseStreet, QStringLiteral("St./House No.")},
                                                      {QStringLiteral("Barangay"), entry.Barangay, QStringLiteral("Barangay")},
                                                      {QStringLiteral("ZipCode"), entry.ZipCode, QStringLiteral("Zip Code")}});
  // The same patient registered again after a registration whose answer
  // was lost is told the number that one gave, if it was stored.
  sql::SameSaveOf same;
  // The fields typed identify the save. The number and the time are left out, since they would
  // differ on a second attempt and it would never match the first.
  same << entry.LastName << entry.FirstName << entry.MiddleName << entry.HouseStreet << entry.Barangay << entry.ZipCode << entry.Sex
       << entry.BirthDate << entry.CivilStatus << entry.Age;
  return sql::runSave(c, same.done(), [&](sql::Save& s) {
    // Touching the row first takes its write lock until the commit: a second
    // workstation waits here and then reads the number this one leaves.
    if (c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbLastWalkInNum SET lastopd = lastopd")) < 1)
      throw sql::SqlError(QStringLiteral("The walk-in counter has no row."));
    const auto row = c.first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"));
    // A missing row and a blank value both end as an empty text here, so the next check stops
    // both.
    const QString last = row ? row->text(QStringLiteral("lastopd")) : QString();
    if (last.trimmed().isEmpty()) throw sql::SqlError(QStringLiteral("The walk-in counter holds no number."));
    QString hospNum = last, digits;
    // Each pass starts from the number just tried: with T124 and T125 taken, a counter of "T123"
    // gives T126. digits follows along without the letter.
    do {
      hospNum = nextWalkInNumber(hospNum, &digits);
    } while (registered(c, hospNum));
    // The counter keeps the number actually chosen, past the skipped ones, so the next
    // registration starts after it.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbLastWalkInNum SET lastopd = ?, transnum = ?"), {hospNum, digits});
    const QString flag = c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?"), {hospNum})
                             ? QStringLiteral("1")
                             : QStringLiteral("0");
    s.call(QStringLiteral("sp_addcashpatient"), registrationArgs(flag, hospNum, entry, s.now()));
    return hospNum;
  });
}

}  // namespace lookup
