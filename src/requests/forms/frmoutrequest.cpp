/*
 * Puts an out-patient's visit on the shared request screen and loads the lines to charge. Each of
 * the three openings first records its mode and values in the members, then runs Form_Load and
 * shows the screen; Form_Load reads those members, so they have to be set before it. Header and
 * lines are gathered in m_session and m_lines, and finishOpening comes last. postingInput hands
 * the same members on, so the posting carries the visit or receipt the screen was opened for.
 */
#include "requests/forms/frmoutrequest.h"

#include "platform/ui/entrygrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace requests::forms {

frmOutRequest::frmOutRequest(core::AppState& app, lookup::PickLists& lists, QWidget* parent)
    : RequestScreen(app, lists, Screen::OutPatient, QStringLiteral("txtHospnum"), QStringLiteral("txtIdnum"), parent), m_load(app) {
  setObjectName(QStringLiteral("frmOutRequest"));
  setWindowTitle(QStringLiteral("OutPatient Request Entry"));
  txtCompany->setEnabled(false);
  chkHoliday->setText(QStringLiteral("Holiday/Stat/Sunday/After 5 P.M."));
  lblAmount2 = new QLabel(QStringLiteral("Amount"), fraHospital);
  txtAmount = new QLineEdit(fraHospital);
  txtAmount->setObjectName(QStringLiteral("txtAmount"));
  // rowCount() is the first free row here, but adding the label makes the grid one row longer, so
  // the box needs rowCount() - 1 to land beside it. The base class leaves 7 rows: the label goes
  // to row 7, the count becomes 8, and the box goes to row 7 as well.
  hospitalLayout->addWidget(lblAmount2, hospitalLayout->rowCount(), 0);
  hospitalLayout->addWidget(txtAmount, hospitalLayout->rowCount() - 1, 1);
  lblAmount2->setVisible(false);
  txtAmount->setVisible(false);
}

frmOutRequest::~frmOutRequest() = default;

void frmOutRequest::openNormal(const core::OutRequestOpening& opening) {
  m_idNumber = opening.IdNumber;
  m_cashBasis = opening.CashBasis;
  m_cashOrNum = opening.CashOrNum;
  m_cashPrice = opening.CashPrice;
  m_nurse = opening.NurseCommnunication;
  m_showListPatient = opening.ShowListPatient;
  m_requestingNurse.clear();
  m_nursingRemarks.clear();
  Form_Load();
  showOpened(true);
}

void frmOutRequest::openNurse(const OutPatientNurseOpening& opening) {
  m_idNumber = opening.IdNumber;
  m_cashBasis = opening.CashBasis;
  m_cashOrNum.clear();
  m_requestingNurse = opening.RequestingNurse;
  m_nursingRemarks = opening.NursingRemarks;
  m_nurse = opening.NurseCommnunication;
  Form_Load();
  showOpened(false);
}

void frmOutRequest::openCash(const OutCashOpening& opening) {
  // A receipt is opened without a visit number; the patient comes from m_cash, which must be
  // filled before Form_Load copies it into the header.
  m_idNumber.clear();
  m_cashBasis = true;
  m_cashOrNum = opening.CashOrNum;
  m_nurse = false;
  m_requestingNurse.clear();
  m_nursingRemarks.clear();
  m_cash = opening;
  Form_Load();
  showOpened(true, cmdSavePrint);
}

void frmOutRequest::Form_Load() {
  beginOpening();
  // Each opening makes a new handler and destroys the one before, so a reference taken from
  // inputHandlers() does not outlive the next opening.
  m_input = std::make_unique<OutInputGrid>(m_app, grdInput->model(), m_revenueCode, *this);
  m_input->setPackageEditorEnter([this] { packageEditorEnter(); });
  m_input->Initialize_TableInput();

  if (!m_cashBasis) {
    m_load.loadHeader(m_idNumber, m_session);
  } else {
    // The receipt's patient, as the cash payments' list hands it over.
    RequestHeader& h = m_session.header;
    // The receipt carries a single number, which fills both fields: HospNum 1234 gives IdNum 1234
    // too.
    h.HospNum = h.IdNum = m_cash.HospNum;
    h.LastName = m_cash.LastName;
    h.FirstName = m_cash.FirstName;
    h.MiddleName = m_cash.MiddleName;
    h.Sex = m_cash.Sex;
    h.Age = m_cash.Age;
    h.BirthDate = m_cash.BirthDate;
    h.Room = QStringLiteral("OPD");
    h.Company = m_cash.Company;
    h.DoctorID = m_cash.DoctorID;
    h.Doctor = m_cash.Doctor;
    m_session.requestingDoctorId = m_cash.DoctorID;
  }
  m_lines.Initialize_PackageGrid(Screen::OutPatient);
  // On a cash basis the receipt's lines take the place of the nurse's, so the two sets are never
  // loaded together.
  if (m_nurse && !m_cashBasis) m_load.loadNurseLines(m_idNumber, m_lines, m_session);
  if (m_cashBasis) loadCashLines(m_app, m_cashOrNum, m_lines);
  m_load.loadSeniorCitizen(m_session);
  // Comes after the header and the senior citizen look-up, since the facts are drawn from the
  // m_session both were given.
  m_input->setPatient(m_session.patientFacts());
  finishOpening();
}

PostingInput frmOutRequest::postingInput() const {
  PostingInput in = commonPostingInput(m_cashBasis, m_nurse);
  in.patientClass = QStringLiteral("O");
  // Only Charge Entry opens the screen in its normal mode.
  if (in.mode == PostingMode::Normal) in.opening = core::RequestOpening::ChargeEntry;
  in.patIdNum = m_idNumber;
  in.cashOrNum = m_cashOrNum;
  return in;
}

}  // namespace requests::forms
