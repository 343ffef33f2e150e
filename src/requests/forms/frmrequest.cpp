/*
 * Puts a hospital patient on the shared request screen and loads the lines to charge. openFromList
 * and openNurse copy their values into one InRequestProperties and go through open; openCash fills
 * m_props itself and also sets m_cash, which decides where Form_Load takes the header from.
 * Form_Load keeps a fixed order: input handler, header, room class, lines, patient facts, and
 * finishOpening last. postingInput reads the same m_props, so the posting follows the opening.
 */
#include "requests/forms/frmrequest.h"

#include "platform/ui/entrygrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace requests::forms {

frmRequest::frmRequest(core::AppState& app, lookup::PickLists& lists, QWidget* parent)
    : RequestScreen(app, lists, Screen::InPatient, QStringLiteral("txtHospNum"), QStringLiteral("txtIdNum"), parent), m_load(app) {
  setObjectName(QStringLiteral("frmRequest"));
  setWindowTitle(QStringLiteral("Request Entry"));
  lblHeading = addHeading(QStringLiteral("InPatient Request Entry"));
}

frmRequest::~frmRequest() = default;

void frmRequest::openFromList(const lookup::InPatientRequestOpening& opening) {
  InRequestProperties p;
  p.PatIdNum = opening.PatIdNum;
  p.CashBasis = opening.CashBasis;
  p.PatientType = opening.PatientType;
  p.NurseCommnunication = opening.NurseCommnunication;
  open(p, true);
}

void frmRequest::openNurse(const InPatientNurseOpening& opening) {
  InRequestProperties p;
  // Blanks around the number would otherwise travel with it into the header and line look-ups and
  // on into the posting.
  p.PatIdNum = opening.PatIdNum.trimmed();
  p.CashBasis = opening.CashBasis;
  p.PatientType = opening.PatientType;
  p.NurseCommnunication = opening.NurseCommnunication;
  p.RequestingNurse = opening.RequestingNurse;
  p.NursingRemarks = opening.NursingRemarks;
  open(p, false);
}

void frmRequest::open(const InRequestProperties& properties, bool modal) {
  m_props = properties;
  // Drops the receipt of an earlier openCash: while m_cash is set, Form_Load takes the header from
  // it and does not call loadHeader.
  m_cash.reset();
  Form_Load();
  showOpened(modal);
}

void frmRequest::openCash(const InCashOpening& opening) {
  // Starting from the defaults clears the flag and remarks of an earlier nurse's request; with
  // NurseCommnunication false, Form_Load loads only the paid lines.
  m_props = InRequestProperties{};
  m_props.CashBasis = true;
  m_props.CashOrNum = opening.CashOrNum;
  m_props.PatientType = QStringLiteral("I");
  // The stay's own records (its log book) are kept by the admission too.
  m_props.PatIdNum = opening.IdNum;
  m_cash = opening;
  Form_Load();
  showOpened(true, cmdSavePrint);
}

void frmRequest::Form_Load() {
  beginOpening();
  // inputHandlers() may be used only once an opening has made this handler, and a reference taken
  // from it ends with the next opening.
  m_input = std::make_unique<InInputGrid>(m_app, grdInput->model(), m_revenueCode, *this);
  m_input->setPackageEditorEnter([this] { packageEditorEnter(); });
  m_input->Initialize_TableInput();
  // This writes to the AppState the screen was given, not to a member of the screen, so other code
  // using that state sees the change.
  m_app.DeptRevenueID = m_app.SectionCode;

  if (m_cash) {
    // The receipt's patient, as the listing fixed the admission.
    RequestHeader& h = m_session.header;
    h.HospNum = m_cash->HospNum;
    h.IdNum = m_cash->IdNum;
    h.LastName = m_cash->LastName;
    h.FirstName = m_cash->FirstName;
    h.MiddleName = m_cash->MiddleName;
    h.Sex = m_cash->Sex;
    h.Age = m_cash->Age;
    h.BirthDate = m_cash->BirthDate;
    h.Room = m_cash->RoomID;
    h.DoctorID = m_cash->DoctorID;
    h.Doctor = m_cash->Doctor;
    m_session.requestingDoctorId = m_cash->DoctorID;
  } else {
    m_load.loadHeader(m_props.PatientType, m_props.PatIdNum, m_session);
  }
  // Has to follow the header, whichever branch filled it, because the room looked up is the one
  // just put there.
  m_session.roomClassCode = m_load.roomClass(m_session.header.Room);
  m_lines.Initialize_PackageGrid(Screen::InPatient);
  if (m_props.NurseCommnunication) m_load.loadNurseLines(m_props.PatIdNum, m_lines, m_session);
  if (m_props.CashBasis) {
    lblOrNum->setEnabled(true);
    txtOrNo->setEnabled(true);
    txtOrNo->setText(m_props.CashOrNum);
    loadCashLines(m_app, m_props.CashOrNum, m_lines);
  } else {
    // The screen can be opened again after a receipt, whose number would otherwise stay in the
    // box.
    txtOrNo->clear();
  }
  m_input->setPatient(m_session.patientFacts());
  m_input->setPatientKind(m_props.PatientType, m_session.admissionRoomClass);
  grdInput->model().setCurrentCol(1);
  grdInput->model().setCurrentRow(1);
  finishOpening();
}

PostingInput frmRequest::postingInput() const {
  PostingInput in = commonPostingInput(m_props.CashBasis, m_props.NurseCommnunication);
  in.patientClass = QStringLiteral("I");
  // Only the in-patient list opens the screen in its normal mode.
  if (in.mode == PostingMode::Normal) in.opening = core::RequestOpening::InPatientList;
  in.patientKind = m_props.PatientType;
  in.patIdNum = m_props.PatIdNum;
  in.cashOrNum = m_props.CashOrNum;
  // Asked for when the posting is put together, so it is the mark-up as it stands then, not as it
  // was at opening.
  in.markupValue = appliedMarkup();
  return in;
}

}  // namespace requests::forms
