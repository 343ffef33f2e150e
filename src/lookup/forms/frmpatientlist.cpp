/*
 * Adapts the shared patient pick dialog to a list whose statement the caller supplies as a
 * template. The caller sets captions, template and the walk-in option first, because Form_Load
 * turns them into titles and visible controls before handing over to the base. listStatement fills
 * the template from the current controls, and Initialize_Grid puts fixed captions and readable
 * civil statuses on the rows. A patient added through the walk-in dialog leads to a reload.
 */
#include "lookup/forms/frmpatientlist.h"

#include "lookup/forms/frmaddwalkin.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/vb/runtime.h"
#include "server/civilstatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lookup::forms {

frmPatientList::frmPatientList(core::AppState& app, QWidget* parent) : PatientPickDialog(app, QStringLiteral("frmPatientList"), parent) {
  cmdAddWalkIn = new QPushButton(QStringLiteral("&Add Cash Patient"), this);
  cmdAddWalkIn->setObjectName(QStringLiteral("cmdAddWalkIn"));
  cmdAddWalkIn->setAutoDefault(false);
  m_buttons->insertWidget(0, cmdAddWalkIn);
  connect(cmdAddWalkIn, &QPushButton::clicked, this, [this] { cmdAddWalkIn_Click(); });
  m_headersFromRows = false;
}

ProcedureCall frmPatientList::spPatientList(const QString& currentFlag, const QString& searchMode, const QString& searchText) const {
  return lookup::spPatientList(m_patientQuery, currentFlag, searchMode, searchText);
}

void frmPatientList::Form_Load() {
  setWindowTitle(m_listCaption);
  m_lblHeading[0]->setText(QStringLiteral("    ") + m_listCaption);
  m_lblHeading[1]->setText(QStringLiteral("    ") + m_listCaption);
  chkCurrent->setVisible(!m_currentCaption.isEmpty());
  if (!m_currentCaption.isEmpty()) chkCurrent->setText(m_currentCaption);
  cmdAddWalkIn->setVisible(m_enableAddPatient);
  PatientPickDialog::Form_Load();
}

void frmPatientList::Initialize_Grid() {
  PatientPickDialog::Initialize_Grid();
  // The captions the walk-in screens give these fields, not the procedures'
  // column names.
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Hospital #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                            QStringLiteral("Middle Name"), QStringLiteral("Civil Status")});
  // Both look-ups' statements give the civil status as its number: the list
  // shows its name.
  ui::FlexGridModel& cells = grdTable->grid();
  // Data starts below the fixed rows, which hold no patient. A status for which nameOf gives no
  // name keeps the text it came with, so an unknown number stays visible instead of turning blank.
  for (int r = cells.FixedRows(); r < cells.Rows(); ++r) {
    const QString name = server::civilstatus::nameOf(cells.TextMatrix(r, 5));
    if (!name.isEmpty()) cells.setTextMatrix(r, 5, name);
  }
}

// The search mode is the position in cmbSearch sent as text, so the second kind goes out as "1";
// reordering the kinds would change what the statement searches by.
ProcedureCall frmPatientList::listStatement() {
  return spPatientList(patientListFlag(chkCurrent->isChecked()), QString::number(cmbSearch->currentIndex()), vb::Trim(txtSearch->text()));
}

// Without a registration dialog the click does nothing. The list is reloaded only when the dialog
// reports a new entry, so closing it without one leaves the rows alone.
void frmPatientList::cmdAddWalkIn_Click() {
  if (!m_addWalkIn) return;
  m_addWalkIn->showModal();
  if (m_addWalkIn->NewEntry()) Load_PatientList();
}

}  // namespace lookup::forms
