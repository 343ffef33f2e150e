#pragma once
// Whether the clinical screen may charge a department's orders to its stay:
// the one rule that the exam lists' ticks, the department buttons, the
// others list and the send apply, each on one reading of the stay (the send
// reads it under its hold on the stay, the others afresh at each click).
//   - The account closed (a billing date on the stay's own row, the
//     admission's or the visit's as the stay's number names it) refuses
//     every department.
//   - A department with a charge flag of its own (the laboratory's Okeylab,
//     ...) is under cash basis when that flag on the stay's charge row
//     (PATIENT_DATA..tbPatient2) is NULL or 0.
//   - A department without one (neurology, and every section the others
//     list carries besides) is under cash basis when the billing office has
//     marked it so for the stay (STATION..tbNurseDeptCashBasis).
//   - A stay without a charge row has no department under cash basis: the
//     billing office makes the row with every flag allowing and closes a
//     department by writing its flag, and the ward's loading takes such a
//     stay as well.
// A refusal is the words, icon and title the department's opening shows.

#include "core/refusal.h"
#include "core/staysaveguard.h"

#include <QStringList>
#include <map>
#include <optional>

namespace sql {
class Connection;
}

namespace ordering {

// The billing office's cash-basis mark on a department for a stay
// (STATION..sp_Nurse_Check_OtherDept_If_CashBasis).
struct OfficeMark {
  bool known = false;                     // the office lists the department
  std::optional<core::Refusal> refusal;   // the cash-basis message, when marked
};

// What the rule reads of a stay for the departments asked.
struct NurseStay {
  core::StayState stay;
  // The office's answer for each department asked that has no flag of its
  // own, by its code (trimmed, upper case).
  std::map<QString, OfficeMark> office;

  // Whether the office lists the department: the others list opens nothing
  // for one it does not.
  bool officeKnows(const QString& dept) const;
};

// The charge row's columns of the departments' flags.
QStringList chargeColumns(const QStringList& depts);
// The stay as a save read it under its hold, with the office's marks of the
// departments read beside it (one statement per department the office marks).
NurseStay withOfficeMarks(sql::Connection& c, core::StayState stay, const QString& idNum, const QStringList& depts);
// The stay read now, for a pick.
NurseStay readNurseStay(sql::Connection& c, const QString& idNum, const QStringList& depts);

// The refusal of the first of the departments the stay no longer takes,
// the closed account before any; with no department, the account alone.
std::optional<core::Refusal> nurseStayRefusal(const NurseStay& s, const QStringList& depts);

}  // namespace ordering
