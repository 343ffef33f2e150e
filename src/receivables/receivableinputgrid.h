#pragma once
// The receivable entry's entry grid (grdInput): the in-patient screen's grid
// with list-priced exams and no daily-charges note, and Enter in Dept.
// validating the department here. The grid lies covered under the request
// lines and is never posted: its look-ups write only into its own line, and
// its amounts never reach the total the screen shows nor enable its save
// buttons.

#include "requests/inputgridbase.h"

namespace receivables {

class ReceivableInputGrid : public requests::InputGridBase {
public:
  ReceivableInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, requests::EntryView& view);

  // Exam (or, for the code "MD", doctor) look-up of the current line.
  void Lookup_InputExam(QString& code) { searchExam(code); }
  // Doctor look-up of an "MD" line.
  void Lookup_InputDoctor(const QString& code) { searchDoctor(code); }
  // Quantity x price of the current line; a doctor's fee is its amount, a
  // quantity of 0 or none is 1.
  vb::Money Get_InputLineAmount() const;

protected:
  // With Enter, the "OX"/"SB" departments of the "TC"/"BT" sections are exam lines too.
  bool examLine(const QString& department, bool onEnter) const override;
  // A refusal puts the cursor back on the code; a doctor picked through "MD"
  // is followed by the fee in Amount; no daily-charges note.
  requests::ExamSearch examSearch() const override;
  // The exam's rate A.
  vb::Money examRate(const Tamsul::clsOtherRevenueRecord& exam) const override;
  vb::Money lineAmount() const override { return Get_InputLineAmount(); }
};

}  // namespace receivables
