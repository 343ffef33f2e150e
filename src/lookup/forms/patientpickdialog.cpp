#include "lookup/forms/patientpickdialog.h"

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup::forms {

PatientPickDialog::PatientPickDialog(core::AppState& app, const QString& objectName, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(objectName);
  setModal(true);
  resize(720, 480);
  auto* layout = new QVBoxLayout(this);
  m_lblHeading[0] = ui::makeHeading(this, QString());
  m_lblHeading[1] = new QLabel(this);
  m_lblHeading[1]->setObjectName(QStringLiteral("lblHeading"));
  m_lblHeading[1]->hide();  // the old heading's shadow label
  for (QLabel* heading : m_lblHeading) layout->addWidget(heading);

  // Made before the list so the tab order runs from the search box to the
  // list; the frame takes them in when the row goes in.
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
  txtSearch = ui::makeSearchBox(this);
  searchRow->addWidget(txtSearch, 1);
  cmbSearch = ui::makeSearchKinds(this, {});
  searchRow->addWidget(cmbSearch);
  chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
  chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
  searchRow->addWidget(chkCurrent);
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout);
  grdTable = list.grid;
  cmdSelect = list.select;
  cmdClose = list.close;
  m_buttons = list.buttons;
  list.inside->insertLayout(0, searchRow);
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { Load_PatientList(); }, [this] { return m_searched; }});

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(chkCurrent, &QCheckBox::clicked, this, [this] { Load_PatientList(); });
}

void PatientPickDialog::showModal() {
  Form_Load();
  exec();
}

void PatientPickDialog::Form_Load() {
  m_valid = false;
  m_resultCode.clear();
  cmbSearch->clear();
  cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
  cmbSearch->setCurrentIndex(0);
  chkCurrent->setChecked(true);
  txtSearch->setText(m_patientRecord);
  Load_PatientList();
  txtSearch->setFocus();
}

void PatientPickDialog::Initialize_Grid() {
  grdTable->setColumnCount(6);
  // Wide enough for a visit number and a date with its time.
  ui::setColumnWidthsTwips(grdTable, {200, 1300, 1900, 1900, 1900, 2500});
  cmdSelect->setEnabled(false);
}

void PatientPickDialog::Load_PatientList() {
  sql::Rows rows;
  {
    ui::WaitCursor wait;
    // A failing search leaves the list as it was.
    if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { rows = listStatement().run(m_app.db()); })) return;
  }
  m_searched = txtSearch->text();
  if (rows.empty()) {
    ui::clearToEmptyRow(grdTable);
    Initialize_Grid();
    return;
  }
  ui::bindRows(grdTable, rows, -1, m_headersFromRows);
  Initialize_Grid();
  cmdSelect->setEnabled(true);
}

void PatientPickDialog::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  const int row = grdTable->currentRow() < 0 ? 0 : grdTable->currentRow();
  m_valid = true;
  m_resultCode = ui::cellText(grdTable, row, 1);
  QDialog::accept();
}

void PatientPickDialog::cmdClose_Click() {
  m_valid = false;
  QDialog::reject();
}

// The close box and Escape leave the values set at load (Valid False).
void PatientPickDialog::reject() { QDialog::reject(); }

}  // namespace lookup::forms
