#pragma once
// The receivable entry: late charges for a billed in-patient. The billed
// patients' list fills the header and opens it modally; the clerk picks the
// requesting doctor, enters exams, doctors' fees ("MD", "FN"), supplies and
// other sections' lines or a package, and saves (and prints the cost-center
// slip). A sister of the request screens: the same lines, pricing, posting
// and slip buffer, with the receivable settings of their kind.
//
// Every opening starts from the values it is given: no patient, doctor,
// package, markup account or mode of an earlier opening carries into it.

#include "lookup/billedpatientlist.h"
#include "platform/vb/money.h"
#include "receivables/receivableinputgrid.h"
#include "receivables/receivableslip.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreen.h"

namespace receivables::forms {

class frmReceivableEntry : public requests::forms::RequestScreen {
  Q_OBJECT
public:
  frmReceivableEntry(core::AppState& app, lookup::PickLists& lists, QWidget* parent = nullptr);
  ~frmReceivableEntry() override;

  // Public properties a caller may set before an opening; each opening of
  // the billed patients' list sets IDNum and leaves the others at their start.
  void setPatientType(const QString& value) { m_next.PatientType = value; }
  void setCashBasis(bool value) { m_next.CashBasis = value; }
  void setPatIdNum(const QString& value) { m_next.PatIdNum = value; }
  void setCashOrNum(const QString& value) { m_next.CashOrNum = value; }
  void setCashPrice(vb::Money value) { m_next.CashPrice = value; }
  void setNurseCommnunication(bool value) { m_next.NurseCommnunication = value; }
  void setNursingRemarks(const QString& value) { m_next.NursingRemarks = value; }
  void setRequestingNurse(const QString& value) { m_next.RequestingNurse = value; }
  void setIDNum(const QString& value) { m_idNum = value; }
  const QString& PatientType() const { return m_next.PatientType; }
  const QString& IDNum() const { return m_idNum; }

  void Initialize_TableInput() { m_input->Initialize_TableInput(); }
  bool Check_IfInterNationalRate(const QString& IdNum) { return m_pricing.Check_IfInterNationalRate(IdNum); }
  vb::Money GetInterNationalRate(const QString& Code, const QString& Letter) { return m_pricing.GetInterNationalRate(Code, Letter); }
  bool Check_IfPatientHMO(const QString& IdNum) { return m_pricing.Check_IfPatientHMO(IdNum); }

  // The billed patients' list: the header as listed, then shown modally.
  // The properties set before are taken, then put back to their start.
  void open(const lookup::ReceivableEntryOpening& opening);

  ReceivableInputGrid& inputHandlers() { return *m_input; }

protected:
  requests::PostingInput postingInput() const override;
  bool refusesZeroTotal() const override { return false; }
  void printChargeSlip(const requests::PostingInput& input, const requests::PostingResult& result) override;
  void inputEnterCell() override { m_input->grdInput_EnterCell(); }
  void inputAfterEdit() override { m_input->grdInput_AfterEdit(); }
  void inputCellChange() override { m_input->grdInput_CellChange(); }
  void inputKeyPress(int& keyAscii) override { m_input->grdInput_KeyPress(keyAscii); }

private:
  void Form_Load();

  std::unique_ptr<ReceivableInputGrid> m_input;
  QLabel* lblHeading;
  QLineEdit* txtAmount;

  // The properties the next opening takes (the setters prepare them; no
  // patient type), and those this opening runs with.
  requests::forms::InRequestProperties m_next, m_opening;
  QString m_idNum;
};

}  // namespace receivables::forms
