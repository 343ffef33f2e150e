/*
 * Judges whether a stay still takes orders for a list of departments: first a reading, then a
 * verdict that needs no database. chargeColumns names the flag columns to read, withOfficeMarks
 * adds the billing office's answer for departments without a flag, and nurseStayRefusal turns both
 * into the first refusal. These steps normalize codes through codeOf and sort departments by
 * flagTest, so they agree on which source decides. Give reading and verdict the same departments:
 * an unflagged one left out of the reading has no office mark and passes.
 */
#include "clinical/ordering/orderstayopen.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/otherdepartments.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

QString codeOf(const QString& dept) { return dept.trimmed().toUpper(); }

// A department tested by a flag of its own on the stay's charge row, and
// what its opening says when the flag keeps its charges back.
struct FlagTest {
  QString flag;
  core::Refusal cashBasis;
};

// Nothing for a department the billing office marks instead.
std::optional<FlagTest> flagTest(const QString& code) {
  // Asked before the pick lists, so a code found in both takes its flag and wording from here; an
  // entry with an empty flag falls through.
  if (const OtherDept* other = otherDept(code); other && !other->flag.isEmpty())
    return FlagTest{other->flag, {deptCashBasisMessage(other->refusal, other->collection), vb::vbExclamation, kNotification}};
  for (const DeptPick& p : deptPicks())
    if (p.accountChecks && p.dept == code)
      return FlagTest{p.flagColumn,
                      {p.namesDeptInRefusal ? kUltrasoundCashBasisMessage : chart::kCashBasisMessage, vb::vbExclamation, vb::kMessage}};
  return std::nullopt;
}

OfficeMark officeMark(sql::Connection& c, const QString& idNum, const QString& code) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), {idNum.trimmed(), code});
  // No row leaves known false, a row without the mark sets it true; neither refuses, and
  // officeKnows tells them apart.
  if (rows.empty()) return {};
  if (!rows.front().flag(QStringLiteral("CashBasis"))) return {true, std::nullopt};
  return {true, core::Refusal{deptCashBasisMessage(QStringLiteral("for ( ") + rows.front().text(QStringLiteral("Department")).trimmed() +
                                                       QStringLiteral(" ) by the Credit & Collection Officer. "),
                                                   true),
                              vb::vbExclamation, kNotification}};
}

}  // namespace

bool NurseStay::officeKnows(const QString& dept) const {
  const auto it = office.find(codeOf(dept));
  return it != office.end() && it->second.known;
}

QStringList chargeColumns(const QStringList& depts) {
  QStringList columns;
  // "LB" and " lb " both become LB and add one column.
  for (const QString& dept : depts)
    if (const auto t = flagTest(codeOf(dept)); t && !columns.contains(t->flag, Qt::CaseInsensitive)) columns << t->flag;
  return columns;
}

NurseStay withOfficeMarks(sql::Connection& c, core::StayState stay, const QString& idNum, const QStringList& depts) {
  NurseStay s{std::move(stay), {}};
  for (const QString& dept : depts) {
    const QString code = codeOf(dept);
    // The map doubles as the list of codes already asked, so a repeated department costs one
    // statement.
    if (code.isEmpty() || s.office.count(code) || flagTest(code)) continue;
    s.office.emplace(code, officeMark(c, idNum, code));
  }
  return s;
}

NurseStay readNurseStay(sql::Connection& c, const QString& idNum, const QStringList& depts) {
  return withOfficeMarks(c, core::readStay(c, idNum, chargeColumns(depts)), idNum, depts);
}

std::optional<core::Refusal> nurseStayRefusal(const NurseStay& s, const QStringList& depts) {
  if (s.stay.billed) return core::Refusal{chart::kClosedAccountMessage, vb::vbExclamation, vb::kMessage};
  for (const QString& dept : depts) {
    const QString code = codeOf(dept);
    if (code.isEmpty()) continue;
    if (const auto t = flagTest(code)) {
      if (s.stay.charges && !chart::flagAllows(s.stay.charge(t->flag))) return t->cashBasis;
      // A flag that allows settles the department; no office mark is looked up for it.
      continue;
    }
    if (const auto mark = s.office.find(code); mark != s.office.end() && mark->second.refusal) return mark->second.refusal;
  }
  return std::nullopt;
}

}  // namespace ordering
