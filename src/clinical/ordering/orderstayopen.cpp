#include "clinical/ordering/orderstayopen.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/otherdepartments.h"
#include "core/staysaveguard.h"

#include <algorithm>

namespace ordering {

namespace {

// How an order's department is tested, as its pick tested it.
struct DeptTest {
  QString flag;
  QString cashBasis;
};

std::optional<DeptTest> deptTest(const QString& dept) {
  const QString code = dept.trimmed().toUpper();
  if (const OtherDept* other = otherDept(code); other && other->test != OtherDept::Test::OtherDept)
    return DeptTest{other->flag, deptCashBasisMessage(other->refusal, other->collection)};
  for (const DeptPick& p : deptPicks())
    if (p.accountChecks && p.dept == code)
      return DeptTest{p.flagColumn, p.namesDeptInRefusal ? kUltrasoundCashBasisMessage : chart::kCashBasisMessage};
  return std::nullopt;
}

// A department whose cash basis is the office's mark rather than a flag of
// the stay's charge row.
bool officeMarked(const QString& code) {
  if (const OtherDept* other = otherDept(code)) return other->test == OtherDept::Test::OtherDept;
  return std::none_of(deptPicks().begin(), deptPicks().end(), [&](const DeptPick& p) { return p.dept == code; });
}

}  // namespace

QStringList orderStayColumns(const std::vector<Order>& rows) {
  QStringList columns;
  for (const Order& row : rows)
    if (const auto t = deptTest(row.dept); t && !columns.contains(t->flag, Qt::CaseInsensitive)) columns << t->flag;
  return columns;
}

std::optional<QString> orderStayRefusal(const core::StayState& stay, const std::vector<Order>& rows) {
  if (stay.billed) return chart::kClosedAccountMessage;
  // No charge row puts no restriction here: the closings a save can lose a
  // race to write flags on the row, they never take it away.
  if (!stay.charges) return std::nullopt;
  for (const Order& row : rows) {
    const auto t = deptTest(row.dept);
    if (!t) continue;
    if (!chart::flagAllows(stay.charge(t->flag))) return t->cashBasis;
  }
  return std::nullopt;
}

std::optional<QString> orderOfficeRefusal(sql::Connection& c, const QString& idNum, const std::vector<Order>& rows) {
  QStringList asked;
  for (const Order& row : rows) {
    const QString code = row.dept.trimmed().toUpper();
    if (asked.contains(code) || !officeMarked(code)) continue;
    asked << code;
    if (auto refusal = officeCashBasis(c, idNum, code).refusal) return refusal;
  }
  return std::nullopt;
}

}  // namespace ordering
