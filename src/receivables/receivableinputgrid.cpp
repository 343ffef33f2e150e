/*
 * Sets the rules by which the shared entry grid looks up and prices a line on the receivable
 * screen. The base class runs the searches and calls back here to learn whether a department takes
 * exams, how the search behaves and what the line costs.
 */
#include "receivables/receivableinputgrid.h"

#include "components/clscodesearch.h"
#include "core/appstate.h"
#include "platform/vb/runtime.h"

namespace receivables {

using namespace requests::inputcol;

ReceivableInputGrid::ReceivableInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                                         requests::EntryView& view)
    : InputGridBase(
          app, grid, revenueCode, view, requests::Screen::Receivable,
          {.design = requests::InputDesign::InPatient, .codeEnablesSave = false, .enterValidatesDepartment = true}) {}

// The user's own section takes exams on any key. "OX" and "SB" do so only on Enter, and only where
// the section searches by line.
bool ReceivableInputGrid::examLine(const QString& department, bool onEnter) const {
  if (department == m_app.SectionCode) return true;
  return onEnter && searchesByLine() && (department == QLatin1String("OX") || department == QLatin1String("SB"));
}

requests::ExamSearch ReceivableInputGrid::examSearch() const {
  return {.columnAfterDoctor = Amount,
          .section = searchesByLine() ? cell(Dept) : m_app.DeptRevenueID,
          .notFoundText = QStringLiteral("Item Code does not exist."),
          .closedText = QStringLiteral("No item was chosen."),
          .duplicateDepartment = cell(Dept),
          .duplicateText = QStringLiteral("YOu have already selected that item code!"),
          .refusalBackToCode = true,
          .dailyCharges = false};
}

// Rounded to cents with halves going up: 12.345 becomes 12.35.
vb::Money ReceivableInputGrid::examRate(const Tamsul::clsOtherRevenueRecord& exam) const { return exam.RateA.roundedHalfUp(2); }

vb::Money ReceivableInputGrid::Get_InputLineAmount() const {
  const vb::Quantity typed = typedQuantity().value_or(vb::Quantity());
  // Anything below 1 counts as 1, and a fraction is rounded to a whole number with halves going to
  // the even one: 0.5 gives 1, 2.5 gives 2 and 3.5 gives 4.
  const qint64 quantity = typed >= vb::Quantity::fromInt(1) ? typed.wholeHalfEven() : 1;
  return typedOrListPrice().times(quantity);
}

}  // namespace receivables
