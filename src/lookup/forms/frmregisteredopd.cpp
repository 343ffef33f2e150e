/*
 * Adapts the shared patient pick dialog to registered out-patients. The constructor changes the
 * base's headings and button text and adds a hint below its layout. listStatement builds the call
 * from the check box, the search kind and the typed text, and Initialize_Grid names the columns
 * after the base has set up the grid.
 */
#include "lookup/forms/frmregisteredopd.h"

#include "platform/ui/grid.h"
#include "platform/vb/runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace lookup::forms {

frmRegisteredOPD::frmRegisteredOPD(core::AppState& app, QWidget* parent)
    : PatientPickDialog(app, QStringLiteral("frmRegisteredOPD"), parent) {
  setWindowTitle(QStringLiteral("Registered OPD"));
  m_lblHeading[0]->setText(QStringLiteral("Registered OPD"));
  m_lblHeading[1]->setText(QStringLiteral("Registered OPD"));
  cmdSelect->setText(QStringLiteral("&Process"));
  auto* hint = new QLabel(QStringLiteral("Double click the patient's name or click Process button."), this);
  hint->setObjectName(QStringLiteral("lblHint"));
  layout()->addWidget(hint);
  m_headersFromRows = false;
}

ProcedureCall frmRegisteredOPD::spOutpatient(const QString& currentFlag, const QString& searchMode, const QString& searchText) const {
  return lookup::spOutpatient(currentFlag, searchMode, searchText);
}

// The search kind travels as its position in cmbSearch, so the first kind is "0"; the order of the
// entries has to match what the statement expects. Blanks around the typed text are dropped.
ProcedureCall frmRegisteredOPD::listStatement() {
  return spOutpatient(registeredOpdFlag(chkCurrent->isChecked()), QString::number(cmbSearch->currentIndex()), vb::Trim(txtSearch->text()));
}

void frmRegisteredOPD::Initialize_Grid() {
  PatientPickDialog::Initialize_Grid();
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                            QStringLiteral("Middle Name"), QStringLiteral("Adm. Date")});
}

}  // namespace lookup::forms
