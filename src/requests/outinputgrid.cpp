/*
 * Fills in the out-patient rules that the shared entry grid leaves open. The base class runs the
 * look-ups, and the overrides here tell it which lines are exam lines, how a search behaves, which
 * rate applies and what a line costs. Prices start from the line's BaseRate cell, so a changed
 * type is always worked out afresh and not on top of an earlier STAT price.
 */
#include "requests/outinputgrid.h"

#include "components/clscodesearch.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/runtime.h"

namespace requests {

using namespace inputcol;

OutInputGrid::OutInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view)
    : InputGridBase(app, grid, revenueCode, view, Screen::OutPatient, {.design = InputDesign::OutPatient}) {}

// With onEnter set, only the section's own code passes; the OX and SB pairings count only
// otherwise.
bool OutInputGrid::examLine(const QString& department, bool onEnter) const {
  if (department == m_app.SectionCode) return true;
  if (onEnter) return false;
  return (m_app.DeptRevenueID == QLatin1String("TC") && department == QLatin1String("OX")) ||
         (m_app.DeptRevenueID == QLatin1String("BT") && department == QLatin1String("SB"));
}

void OutInputGrid::grdInput_CellChange() {
  switch (m_grid.CurrentCol()) {
    case Quantity:
      setCell(Quantity, QStringLiteral("1"));
      cutQuantity();
      break;
    case Type: {
      const QString department = cell(Dept);
      const bool departmentLine =
          department == m_app.SectionCode || (m_app.DeptRevenueID == QLatin1String("BT") && department == QLatin1String("SB"));
      if (!departmentLine) break;
      // The pending type decides: the cell still holds the one being replaced.
      const vb::Money base = vb::IsNumeric(cell(BaseRate)) ? cellMoney(BaseRate) : vb::Money();
      // Uses EditText because the Type cell is still the old one here. A base rate that is not
      // numeric gives a zero price.
      setCell(Price, amountText(m_grid.EditText() == kStat ? base.times(kStatFactor) : base));
      break;
    }
    default: InputGridBase::grdInput_CellChange(); break;
  }
}

ExamSearch OutInputGrid::examSearch() const {
  const QString itemCodeMissing = QStringLiteral("Item Code does not exist.");
  return {.refusesDoctorTwice = true,
          .columnAfterDoctor = Type,
          .section = searchesByLine() ? cell(Dept) : m_app.DeptRevenueID,
          .notFoundText = itemCodeMissing,
          .closedText = itemCodeMissing,
          .duplicateDepartment = m_app.DeptRevenueID,
          .duplicateText = QStringLiteral("You have already entered that item code"),
          .refusalBackToCode = true,
          .quantityNext = true};
}

vb::Money OutInputGrid::examRate(const Tamsul::clsOtherRevenueRecord& exam) const {
  return (core::IsHMO(m_app, patient().idNum) ? exam.RateB : exam.RateA).roundedHalfUp(2);
}

vb::Money OutInputGrid::Compute_GridAmount(int column) const {
  const vb::Money base = cellMoney(BaseRate);
  // A doctor's fee line has its figure in Amount, so that cell stands in for the unit price.
  const vb::Money price = cellMoney(cell(Dept) == kDoctorDepartment ? Amount : Price);
  const vb::Quantity typed = typedQuantity().value_or(vb::Quantity());
  // A missing, zero or negative quantity counts as 1. Fractions round half to even, so 2.5
  // multiplies by 2 and 3.5 by 4.
  const qint64 quantity = typed > vb::Quantity() ? typed.wholeHalfEven() : 1;
  if (column != Type) return price.times(quantity);
  return cell(Type) == kStat ? base.times(kStatFactor) : price;
}

}  // namespace requests
