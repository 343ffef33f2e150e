#pragma once
// The in-patient screen's entry grid (grdInput): its cell handlers and the
// exam and doctor look-ups they run. Exams are priced by the patient's kind:
// an admission by the class of its own room ("A" to "E"), other patients by
// the exam's out-patient rate.

#include "requests/inputgridbase.h"

namespace requests {

class InInputGrid : public InputGridBase {
public:
  InInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view);

  // The screen's patient kind and the room class of the admission's room.
  void setPatientKind(const QString& patientType, const QString& admissionRoomClass);

  void grdInput_Click() { grdInput_EnterCell(); }

  void Get_InputExam(QString& code) { searchExam(code); }
  void Get_InputDoctor(const QString& code) { searchDoctor(code); }
  vb::Money Compute_InputAmount(int column) const;

protected:
  // With Enter, an "OX" or "SB" line is an exam line too.
  bool examLine(const QString& department, bool onEnter) const override;
  // A refusal leaves the cursor where it is; a closed list is "Doctor code
  // not exist!".
  ExamSearch examSearch() const override;
  // By the admission's room class, or the out-patient rate.
  vb::Money examRate(const Tamsul::clsOtherRevenueRecord& exam) const override;
  vb::Money lineAmount() const override { return Compute_InputAmount(inputcol::Quantity); }

private:
  QString m_patientType;
  QString m_admissionRoomClass;
};

}  // namespace requests
