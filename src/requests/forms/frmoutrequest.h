#pragma once
// The out-patient request screen: the department charges an out-patient's
// visit. Three openings: from the main window's charge entry (normal), from
// the ward nurses' requests (the request's lines are loaded), and for the
// items paid under an official receipt (cash: the paid lines are loaded as
// the request's lines, posted and marked charged).

#include "core/forms/mainmenuscreens.h"
#include "platform/vb/money.h"
#include "requests/forms/requestscreen.h"
#include "requests/nursecommunications.h"
#include "requests/outinputgrid.h"
#include "requests/outrequestload.h"

namespace requests::forms {

// What the cash payments' list puts on the screen of a paid receipt.
struct OutCashOpening {
  QString CashOrNum;
  QString HospNum;  // also shown as the admission number
  QString LastName, FirstName, MiddleName, Sex, Age, BirthDate;
  QString Company;
  QString DoctorID, Doctor;
};

class frmOutRequest : public RequestScreen {
  Q_OBJECT
public:
  frmOutRequest(core::AppState& app, lookup::PickLists& lists, QWidget* parent = nullptr);
  ~frmOutRequest() override;

  // Properties of the opening.
  const QString& IdNumber() const { return m_idNumber; }
  bool CashBasis() const { return m_cashBasis; }
  bool NurseCommnunication() const { return m_nurse; }
  const QString& CashOrNum() const { return m_cashOrNum; }
  const QString& RequestingNurse() const { return m_requestingNurse; }
  const QString& NursingRemarks() const { return m_nursingRemarks; }

  // The main window's charge entry: shown modally.
  void openNormal(const core::OutRequestOpening& opening);
  // A ward nurse's request: shown without waiting.
  void openNurse(const OutPatientNurseOpening& opening);
  // A paid receipt: shown modally.
  void openCash(const OutCashOpening& opening);

  OutInputGrid& inputHandlers() { return *m_input; }

protected:
  PostingInput postingInput() const override;
  void inputEnterCell() override { m_input->grdInput_EnterCell(); }
  void inputAfterEdit() override { m_input->grdInput_AfterEdit(inputCommittedByEnter()); }
  void inputCellChange() override { m_input->grdInput_CellChange(); }
  void inputKeyPress(int& keyAscii) override { m_input->grdInput_KeyPress(keyAscii); }

private:
  void Form_Load();

  OutRequestLoad m_load;
  std::unique_ptr<OutInputGrid> m_input;
  QLabel* lblAmount2;
  QLineEdit* txtAmount;

  // Every opening sets all of them, so no mode of an earlier opening lingers.
  QString m_idNumber;
  bool m_cashBasis = false;
  QString m_cashOrNum;
  vb::Money m_cashPrice;
  bool m_nurse = false;
  bool m_showListPatient = false;
  QString m_requestingNurse, m_nursingRemarks;
  OutCashOpening m_cash;
};

}  // namespace requests::forms
