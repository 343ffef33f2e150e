/*
 * Looks a patient up by admission or visit number and shows the ledger as a report. The class box
 * decides between inPatient and outPatient, which take the same path: validate the number, show
 * the patient found, build the LedgerValues, and call ShowReport only if openPatientLedger answers
 * true. Enter in the number box starts this through eventFilter, which also offers the class box's
 * keys to the search frame.
 */
#include "billing/forms/frmpatientledger.h"

#include "billing/patientledger.h"
#include "components/clspatientsearch.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "lookup/clsoutpatientsearch.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

const QString kLedgerTitle = QStringLiteral("Patient'S Ledger");
QString notInRecordsText() { return QStringLiteral("Patient is not in the records."); }
QString chooseClassText() { return QStringLiteral("Please choose the patient class, Inpatient or Outpatient, first."); }

}  // namespace

frmPatientLedger::frmPatientLedger(core::AppState& app, lookup::PickLists& lists, QWidget* parent)
    : QDialog(parent), m_app(app), m_lists(lists) {
  setObjectName(QStringLiteral("frmPatientLedger"));
  setWindowTitle(kLedgerTitle);
  resize(520, 340);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Patients Ledger")));
  m_search = makeSearchPatientFrame(this, "cmbPatientClass", QStringLiteral("Patient Class"));
  // The frame's own class and number boxes under shorter names; m_search works on the same two
  // widgets.
  cmbPatientClass = m_search.kind;
  // Shown only while no entry is current, the state that openScreen sets with index -1.
  cmbPatientClass->setPlaceholderText(QStringLiteral("(choose a class)"));
  txtIdnum = m_search.txtIdnum;
  txtIdnum->installEventFilter(this);
  cmbPatientClass->installEventFilter(this);
  layout->addWidget(m_search.frame);
  auto* hint = new QLabel(QStringLiteral("Choose the class, type the admission or visit number and press Enter."), this);
  hint->setObjectName(QStringLiteral("lblHint"));
  layout->addWidget(hint);
  layout->addStretch();
  // activated comes only from a choice by the user, so the setCurrentIndex in openScreen does not
  // pull the focus to the number box.
  connect(cmbPatientClass, &QComboBox::activated, this, [this] { txtIdnum->setFocus(); });
}

void frmPatientLedger::openScreen() {
  // No class is preselected: each opening makes the clerk choose one, and Enter before that brings
  // the message in txtIdnum_Enter.
  cmbPatientClass->setCurrentIndex(-1);
  txtIdnum->clear();
  m_search.clearPatient();
  cmbPatientClass->setFocus();
  exec();
}

// Goes by the position of the entries in the class box, 0 for inpatients and 1 for outpatients;
// their order in the frame must stay so. No choice gives -1 and ends in the message.
void frmPatientLedger::txtIdnum_Enter() {
  if (cmbPatientClass->currentIndex() == 0)
    inPatient();
  else if (cmbPatientClass->currentIndex() == 1)
    outPatient();
  else {
    // Without a class the number cannot be looked up; an Enter that does
    // nothing leaves the clerk guessing.
    m_app.ui->msgBox(chooseClassText(), vb::vbInformation, QString());
    cmbPatientClass->setFocus();
  }
}

void frmPatientLedger::inPatient() {
  Quindar::clsPatientSearch* search = m_app.PatientSearch.get();
  // Without a search object in the application state Enter does nothing here.
  if (!search) return;
  bool found = false;
  if (!ui::runStep(*m_app.ui, kLedgerTitle, [&] { found = search->ValidateAdmission(txtIdnum->text().trimmed()); })) return;
  // Said as for a visit: an unanswered Enter leaves the clerk guessing.
  if (!found) {
    m_app.ui->msgBox(notInRecordsText(), vb::vbInformation, QString());
    return;
  }
  const Quindar::clsAdmission& a = search->Admission();
  const LedgerValues v = LedgerValues::ofAdmission(a);
  // The typed text gives way to the number of the admission that was found.
  txtIdnum->setText(v.stayNumber);
  m_search.showPatient(v.hospitalNumber, a.Patient.LastName, a.Patient.FirstName, a.Patient.MiddleName);
  // A step of its own: if the ledger fails, the patient found above stays on the screen.
  ui::runStep(*m_app.ui, kLedgerTitle, [&] {
    if (openPatientLedger(m_app, v)) core::ShowReport(m_app, false, QString(), false);
  });
}

void frmPatientLedger::outPatient() {
  // Made anew for each lookup and gone at the end of this method, whereas the inpatient search
  // belongs to the application state.
  lookup::clsOutPatientSearch search(m_app.db(), m_lists);
  bool found = false;
  if (!ui::runStep(*m_app.ui, kLedgerTitle, [&] { found = search.ValidatePatient(txtIdnum->text()); })) return;
  if (!found) {
    m_app.ui->msgBox(notInRecordsText(), vb::vbInformation, QString());
    return;
  }
  txtIdnum->setText(search.IdNumber());
  m_search.showPatient(search.HospitalNumber(), search.LastName(), search.FirstName(), search.MiddleName());
  const LedgerValues v = LedgerValues::ofOutPatient(search);
  ui::runStep(*m_app.ui, kLedgerTitle, [&] {
    if (openPatientLedger(m_app, v)) core::ShowReport(m_app, false, QString(), false);
  });
}

bool frmPatientLedger::eventFilter(QObject* watched, QEvent* event) {
  // When kindKey answers true the key is used up; any other key goes on to the usual handling
  // below.
  if (watched == cmbPatientClass && event->type() == QEvent::KeyPress && m_search.kindKey(static_cast<QKeyEvent*>(event))) return true;
  if (watched == txtIdnum && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      txtIdnum_Enter();
      // Enter is used up whether or not a patient was found, so the dialog never gets it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace billing::forms
