#pragma once
// The out-patient screen's entry grid (grdInput): its four event handlers and
// the look-ups they run. A line is a department line (the department's own
// exams), a doctor's fee ("MD"), a supply (a department with a stock
// location) or another section's line whose amount is typed.

#include "requests/inputgridbase.h"

namespace requests {

class OutInputGrid : public InputGridBase {
public:
  OutInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view);

  void grdInput_EnterCell();
  void grdInput_AfterEdit();
  void grdInput_CellChange();
  void grdInput_KeyPress(int& keyAscii);

  // Exam (or, for "MD", doctor) look-up of a department line.
  void Enter_GridCode(QString& code);
  // Doctor look-up of an "MD" line.
  void Enter_DoctorCode(const QString& code);
  // Unit price or amount of the current line: quantity x price, or for
  // column 4 the price the line's type gives.
  vb::Money Compute_GridAmount(int column) const;

  bool moveToCodeColumn() const { return m_moveToCodeColumn; }

private:
  // The code column's step; pairs: the "OX"/"SB" departments of the "TC"/"BT"
  // sections count as department lines too.
  void codeStep(bool pairs);
  bool isDepartmentLine(const QString& department, bool pairs) const;
  void quantityStep(bool computeAmount, int unlockColumn);

  bool m_moveToCodeColumn = false;
};

}  // namespace requests
