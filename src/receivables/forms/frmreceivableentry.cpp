/*
 * Runs the receivable entry on top of the shared request screen: the constructor adapts the
 * inherited widgets, and open() then takes the prepared properties, resets the lines, fills the
 * session header and shows the screen. The base class drives the rest, calling back into
 * postingInput() when it needs the posting settings and printChargeSlip() for the slip. Both
 * overrides read the properties open() took, so they are meaningful only once an opening has
 * begun.
 */
#include "receivables/forms/frmreceivableentry.h"

#include "core/forms/showreport.h"
#include "platform/ui/entrygrid.h"
#include "platform/vb/runtime.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace receivables::forms {

namespace {

// An opening takes the properties a caller set; none has a patient type of its own.
requests::forms::InRequestProperties startingProperties() {
  requests::forms::InRequestProperties p;
  p.PatientType.clear();
  return p;
}

}  // namespace

frmReceivableEntry::frmReceivableEntry(core::AppState& app, lookup::PickLists& lists, QWidget* parent)
    : RequestScreen(app, lists, requests::Screen::Receivable, QStringLiteral("txtHospnum"), QStringLiteral("txtIdnum"), parent),
      m_next(startingProperties()) {
  setObjectName(QStringLiteral("frmReceivableEntry"));
  setWindowTitle(QStringLiteral("Receivable Entry"));
  lblHeading = addHeading(QStringLiteral("Receivable Entry"));
  // The account that pays is shown, not typed.
  txtCompany->setEnabled(false);
  lblOrNum->setVisible(true);
  txtOrNo->setVisible(true);
  auto* lblAmount = new QLabel(QStringLiteral("Amount"), fraHospital);
  txtAmount = new QLineEdit(fraHospital);
  txtAmount->setObjectName(QStringLiteral("txtAmount"));
  txtAmount->setReadOnly(true);
  // The row index is the last existing row, so adding the label does not grow the grid and the box
  // lands beside it in the same row.
  hospitalLayout->addWidget(lblAmount, hospitalLayout->rowCount() - 1, 2);
  hospitalLayout->addWidget(txtAmount, hospitalLayout->rowCount() - 1, 3);
  // The mark-up panel has no part in late charges.
  chkStatFee->setVisible(false);
  chkPackage->setVisible(true);
  cmdSavePrint->setText(QStringLiteral("Save and &Print"));
  cmdClose->setText(QStringLiteral("&Exit"));
  // Built here so that the input handlers have an object before the first opening; Form_Load
  // replaces it each time, so a reference from inputHandlers() does not outlive the next open().
  m_input = std::make_unique<ReceivableInputGrid>(app, grdInput->model(), m_revenueCode, *this);
}

frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::open(const lookup::ReceivableEntryOpening& opening) {
  // The exchange takes the prepared properties and resets m_next in one step, so a setter called
  // from here on affects the next opening, not this one.
  m_opening = std::exchange(m_next, startingProperties());
  // This overwrites any value given earlier through setIDNum().
  m_idNum = opening.IDNum;
  Form_Load();
  requests::RequestHeader& h = m_session.header;
  h.HospNum = opening.txtHospnum;
  h.IdNum = opening.txtIdnum;
  h.LastName = opening.txtLname;
  h.FirstName = opening.txtFname;
  h.MiddleName = opening.txtMname;
  h.Room = opening.txtRoom;
  h.BirthDate = opening.txtBdate;
  h.Age = opening.txtAge;
  h.Company = opening.txtCompany;
  // The requesting doctor is chosen on this screen, every time.
  h.DoctorID.clear();
  h.Doctor.clear();
  finishOpening();
  showOpened(true);
}

void frmReceivableEntry::Form_Load() {
  beginOpening();
  m_input = std::make_unique<ReceivableInputGrid>(m_app, grdInput->model(), m_revenueCode, *this);
  m_input->Initialize_TableInput();
  // This field belongs to the shared application state, so it is set again at every opening rather
  // than once in the constructor.
  m_app.DeptRevenueID = m_app.SectionCode;
  m_lines.Initialize_PackageGrid(requests::Screen::Receivable);
  txtAmount->setText(vb::Format(vb::Money(), QStringLiteral("##,###.00")));
  txtOrNo->clear();
  grdInput->model().setCurrentCol(1);
  grdInput->model().setCurrentRow(1);
}

requests::PostingInput frmReceivableEntry::postingInput() const {
  requests::PostingInput in = commonPostingInput(m_opening.CashBasis, m_opening.NurseCommnunication);
  in.patientClass = QStringLiteral("I");
  in.receivable = true;
  in.opening = core::RequestOpening::BilledList;
  // The nurse's records are keyed by the admission shown.
  in.patIdNum = txtIdnum->text();
  in.cashOrNum = m_opening.CashOrNum;
  return in;
}

void frmReceivableEntry::printChargeSlip(const requests::PostingInput& input, const requests::PostingResult& result) {
  ReceivableSlipHeader header;
  header.lastName = txtLname->text();
  header.firstName = txtFname->text();
  header.middleName = txtMname->text();
  header.company = txtCompany->text();
  header.idNum = txtIdnum->text();
  header.doctorName = txtDoctor->text();
  header.nursingRemarks = m_opening.NursingRemarks;
  // The report is shown only when Print_ChargeSlip returns true; otherwise this ends without a
  // preview.
  if (Print_ChargeSlip(m_app, input, result, header)) core::ShowReport(m_app, false, kReceivableSlipTitle, true);
}

}  // namespace receivables::forms
