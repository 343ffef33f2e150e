#pragma once
// The in-patient screen's entry grid (grdInput): its cell handlers and the
// exam and doctor look-ups they run. Exams are priced by the patient's kind:
// an admission by the class of its own room ("A" to "E"), other patients by
// the exam's out-patient rate.

#include "requests/inputgridbase.h"

#include "platform/components/clscodesearch.h"

namespace requests {

class InInputGrid : public InputGridBase {
public:
  InInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view);

  // The screen's patient kind and the room class of the admission's room.
  void setPatientKind(const QString& patientType, const QString& admissionRoomClass);

  void grdInput_Click();
  void grdInput_AfterEdit();
  void grdInput_CellChange();
  void grdInput_KeyPress(int& keyAscii);

  void Get_InputExam(QString& code);
  void Get_InputDoctor(const QString& code);
  vb::Money Compute_InputAmount(int column) const;

  bool departmentFlag() const { return m_departmentFlag; }

private:
  // The code column's step; onEnter: the differences of the Enter key.
  void codeStep(bool onEnter);
  vb::Money examRate(const Tamsul::clsOtherRevenueRecord& exam) const;
  void amountStep();

  QString m_patientType;
  QString m_admissionRoomClass;
  bool m_departmentFlag = false;
};

}  // namespace requests
