#pragma once
// The in-patient request screen: the department charges a patient of the
// hospital. Opened by the in-patient list for an admission (modal) and by the
// ward nurses' requests with the request's lines (without waiting). The
// header follows the patient's kind: an admission ("I"), an out-patient visit
// ("O") or a walk-in cash patient ("W"); only an admission's request posts.

#include "lookup/inpatientlist.h"
#include "platform/vb/money.h"
#include "requests/forms/requestscreen.h"
#include "requests/ininputgrid.h"
#include "requests/inrequestload.h"
#include "requests/nursecommunications.h"

#include <optional>

namespace requests::forms {

// Every property of an opening, set together so no value of an earlier
// opening lingers.
struct InRequestProperties {
  QString PatIdNum;
  bool CashBasis = false;
  QString PatientType = QStringLiteral("I");
  bool NurseCommnunication = false;
  QString CashOrNum;
  vb::Money CashPrice;
  QString RequestingNurse;
  QString NursingRemarks;
};

// What the cash payments' list puts on the screen of a confined patient's
// paid receipt: the admission it picked in the patient listing.
struct InCashOpening {
  QString CashOrNum;
  QString HospNum;
  QString IdNum;  // the admission the receipt is charged to
  QString LastName, FirstName, MiddleName, Sex, Age, BirthDate;
  QString RoomID;
  QString DoctorID, Doctor;
};

class frmRequest : public RequestScreen {
  Q_OBJECT
public:
  frmRequest(core::AppState& app, lookup::PickLists& lists, QWidget* parent = nullptr);
  ~frmRequest() override;

  const QString& PatIdNum() const { return m_props.PatIdNum; }
  const QString& PatientType() const { return m_props.PatientType; }
  bool CashBasis() const { return m_props.CashBasis; }
  bool NurseCommnunication() const { return m_props.NurseCommnunication; }
  // The room class that prices the lines ("OPD" when the room is not on file).
  const QString& RoomClassCode() const { return m_session.roomClassCode; }

  // The in-patient list: shown modally.
  void openFromList(const lookup::InPatientRequestOpening& opening);
  // A ward nurse's request: shown without waiting.
  void openNurse(const InPatientNurseOpening& opening);
  // Any opening with all its properties.
  void open(const InRequestProperties& properties, bool modal);
  // A paid receipt: CashBasis, CashOrNum, PatientType "I", no PatIdNum; the
  // header is the listing's. Shown modally.
  void openCash(const InCashOpening& opening);

  InInputGrid& inputHandlers() { return *m_input; }

protected:
  PostingInput postingInput() const override;
  void inputClick() override { m_input->grdInput_Click(); }
  void inputAfterEdit() override { m_input->grdInput_AfterEdit(inputCommittedByEnter()); }
  void inputCellChange() override { m_input->grdInput_CellChange(); }
  void inputKeyPress(int& keyAscii) override { m_input->grdInput_KeyPress(keyAscii); }

private:
  void Form_Load();

  InRequestLoad m_load;
  std::unique_ptr<InInputGrid> m_input;
  InRequestProperties m_props;
  // Set only by openCash: the header comes from it instead of the admission file.
  std::optional<InCashOpening> m_cash;
  QLabel* lblHeading;
};

}  // namespace requests::forms
