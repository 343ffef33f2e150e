#pragma once
// The receivable entry's entry grid (grdInput): its four event handlers and
// the exam and doctor look-ups they run. The grid lies covered under the
// request lines and is never posted: its look-ups write only into its own
// line, and its amounts never reach the total the screen shows.

#include "requests/inputgridbase.h"

namespace receivables {

class ReceivableInputGrid : public requests::InputGridBase {
public:
  ReceivableInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                      requests::EntryView& view);

  void grdInput_EnterCell();
  void grdInput_AfterEdit();
  void grdInput_CellChange();
  void grdInput_KeyPress(int& keyAscii);

  // Exam (or, for the code "MD", doctor) look-up of the current line.
  void Lookup_InputExam(QString& code);
  // Doctor look-up of an "MD" line.
  void Lookup_InputDoctor(const QString& code);
  // Quantity x price of the current line; a doctor's fee is its amount, a
  // quantity of 0 or none is 1.
  vb::Money Get_InputLineAmount() const;

  bool skipTypeColumn() const { return m_skipTypeColumn; }

private:
  void codeStep(bool onEnter);
  void lineAmountStep();
  void departmentStep();

  bool m_skipTypeColumn = false;
};

}  // namespace receivables
