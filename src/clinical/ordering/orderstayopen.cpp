#include "clinical/ordering/orderstayopen.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/otherdepartments.h"
#include "platform/vb/runtime.h"
#include "server/procedures/staysaveguard.h"

namespace ordering {

namespace {

// How an order's department is tested, as its pick tested it.
struct DeptTest {
  QString flag;
  bool rowNeeded = false;  // no charge row refuses
  QString cashBasis, noRow;
};

std::optional<DeptTest> deptTest(const QString& dept) {
  const QString code = dept.trimmed().toUpper();
  if (const OtherDept* other = otherDept(code); other && other->test != OtherDept::Test::OtherDept)
    return DeptTest{other->flag, other->test == OtherDept::Test::StayFlagRow, deptCashBasisMessage(other->refusal, other->collection),
                    noChargeRecordMessage(other->name)};
  for (const DeptPick& p : deptPicks())
    if (p.accountChecks && p.dept == code)
      return DeptTest{p.flagColumn, false, p.namesDeptInRefusal ? kUltrasoundCashBasisMessage : chart::kCashBasisMessage, QString()};
  return std::nullopt;
}

}  // namespace

QStringList orderStayColumns(const std::vector<Order>& rows) {
  QStringList columns;
  for (const Order& row : rows)
    if (const auto t = deptTest(row.dept); t && !columns.contains(t->flag, Qt::CaseInsensitive)) columns << t->flag;
  return columns;
}

std::optional<QString> orderStayRefusal(const server::StayState& stay, const std::vector<Order>& rows) {
  if (stay.billed) return chart::kClosedAccountMessage;
  for (const Order& row : rows) {
    const auto t = deptTest(row.dept);
    if (!t) continue;
    if (!stay.charges) {
      if (t->rowNeeded) return t->noRow;
      continue;
    }
    const QVariant flag = stay.charge(t->flag);
    if (flag.isNull() || !vb::CBool(flag)) return t->cashBasis;
  }
  return std::nullopt;
}

}  // namespace ordering
