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

  // A quantity being changed starts from 1; a STAT type prices a department
  // line at its base rate and a quarter.
  void grdInput_CellChange() override;

  // Exam (or, for "MD", doctor) look-up of a department line.
  void Enter_GridCode(QString& code) { searchExam(code); }
  // Doctor look-up of an "MD" line.
  void Enter_DoctorCode(const QString& code) { searchDoctor(code); }
  // Unit price or amount of the current line: quantity x price, or for
  // column 4 the price the line's type gives.
  vb::Money Compute_GridAmount(int column) const;

protected:
  // The "OX"/"SB" departments of the "TC"/"BT" sections count as department
  // lines too, except when the code is confirmed with Enter.
  bool examLine(const QString& department, bool onEnter) const override;
  // A doctor or exam already on the grid is refused, and the cursor goes
  // back to the code; an accepted exam goes on to its quantity.
  ExamSearch examSearch() const override;
  // An HMO patient pays rate B, any other rate A.
  vb::Money examRate(const Tamsul::clsOtherRevenueRecord& exam) const override;
  vb::Money lineAmount() const override { return Compute_GridAmount(inputcol::Quantity); }
};

}  // namespace requests
