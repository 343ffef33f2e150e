/*
 * Finds billed admissions by a typed text and passes the chosen one on to receivable entry.
 * showModal resets the controls through Form_Load and starts with an empty list; Load_PatientList
 * then runs the search and fills the grid. cmdSelect_Click checks the current row, and
 * FillReceivableEntry builds the entry's values from its cells and calls the opener. The dialog
 * does not close itself on a choice, so another patient can follow. m_searched ties the listed
 * rows to the text that found them.
 */
#include "lookup/forms/frmreceivablesearch.h"

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup::forms {

frmReceivableSearch::frmReceivableSearch(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmReceivableSearch"));
  setModal(true);
  resize(960, 520);
  auto* layout = new QVBoxLayout(this);
  lblLabel0 = new QLabel(this);
  lblLabel0->setObjectName(QStringLiteral("lblLabel_0"));
  layout->addWidget(lblLabel0);
  auto* searchRow = new QHBoxLayout;
  auto* searchLabel = new QLabel(QStringLiteral("Search"), this);
  searchLabel->setObjectName(QStringLiteral("lblLabel_1"));
  searchRow->addWidget(searchLabel);
  // The kinds are left empty here because Form_Load fills them at each showing.
  cmbSearch = ui::makeSearchKinds(this, {});
  txtSearch = ui::makeSearchBox(this);
  chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
  chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
  searchRow->addWidget(cmbSearch);
  searchRow->addWidget(txtSearch, 1);
  searchRow->addWidget(chkCurrent);
  layout->addLayout(searchRow);
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout);
  grdTable = list.grid;
  cmdSelect = list.select;
  cmdClose = list.close;
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { Load_PatientList(); }, [this] { return m_searched; }});

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReceivableSearch::showModal() {
  Form_Load();
  exec();
}

void frmReceivableSearch::Form_Load() {
  // The dialog can be shown again, so the old kinds go first; otherwise each opening would add the
  // same two entries once more.
  cmbSearch->clear();
  cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
  cmbSearch->setCurrentIndex(0);
  setWindowTitle(m_listCaption);
  lblLabel0->setText(m_listCaption + QStringLiteral("    "));
  chkCurrent->setVisible(!m_currentCaption.isEmpty());
  if (!m_currentCaption.isEmpty()) chkCurrent->setText(m_currentCaption);
  txtSearch->setText(m_patientRecord);
  Initialize_Grid();
  grdTable->setRowCount(0);
  // Nothing is listed yet: a record handed in is searched by the first key
  // into the list.
  m_searched.clear();
  // Nothing is listed yet, so there is nothing to choose.
  cmdSelect->setEnabled(false);
  txtSearch->setFocus();
}

// Also called after each completed search, since it puts the captions and widths back over newly
// bound rows. It leaves Select disabled, so a caller that has rows to offer must enable the button
// afterwards.
void frmReceivableSearch::Initialize_Grid() {
  grdTable->setColumnCount(20);
  ui::setHeaders(grdTable,
                 {QString(), QStringLiteral("Hosp. #"), QStringLiteral("Adm. #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                  QStringLiteral("Middle Name"), QStringLiteral("Room #"), QStringLiteral("Adm. Date"), QStringLiteral("Dcr. Date")});
  // Columns 9 to 19 get width 0: they are out of sight, but their cells stay in the row that
  // FillReceivableEntry reads. Nine captions therefore go with twenty columns.
  ui::setColumnWidthsTwips(grdTable, {200, 900, 1000, 1800, 1800, 1500, 800, 2000, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  cmdSelect->setEnabled(false);
}

void frmReceivableSearch::Load_PatientList() {
  const QString searched = txtSearch->text();
  sql::Rows rows;
  {
    // The inner block ends the wait cursor once the call returns or fails, before the grid is
    // filled.
    ui::WaitCursor wait;
    // A failing search leaves the list as it was.
    if (!ui::runStep(*m_app.ui, QStringLiteral("Message"),
                     [&] { rows = m_app.db().call(QStringLiteral("Radiology..spGlobal_BilledPatients"), {searched}); }))
      return;
  }
  // Recorded only after the call succeeded. Set earlier, it would pair the old rows with a text
  // that did not find them when a search fails.
  m_searched = searched;
  if (rows.empty()) {
    // With no match, Select stays disabled, because Initialize_Grid switches it off and this path
    // returns before it is enabled.
    ui::clearToEmptyRow(grdTable);
    Initialize_Grid();
    return;
  }
  ui::bindRows(grdTable, rows, 20, false);
  Initialize_Grid();
  cmdSelect->setEnabled(true);
}

// A row counts as a choice only if its admission number, column 2, is not blank. This turns away
// the empty row shown after a search without matches, as well as a grid with no current row (-1).
void frmReceivableSearch::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  const int row = grdTable->currentRow();
  if (row < 0 || ui::cellText(grdTable, row, 2).trimmed().isEmpty()) return;
  FillReceivableEntry(row);
}

// The values are built inside runStep, so if that fails the opener is not called and the list
// remains for another try.
void frmReceivableSearch::FillReceivableEntry(int row) {
  ReceivableEntryOpening opening;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { opening = receivableEntryFor(m_app.db(), ui::rowCells(grdTable, row)); }))
    return;
  if (m_openEntry) m_openEntry(opening);
}

}  // namespace lookup::forms
