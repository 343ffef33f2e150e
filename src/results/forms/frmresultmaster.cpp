/*
 * Finds a patient and hands that patient's requests to the caller. Enter in the search box queries
 * m_selection and fills the grid, and Select reads the code and name back out of the grid's
 * current row, fetches the requests and passes them to m_showRequests. m_searched ties the two
 * halves together: it holds the text behind the rows on display. The caller sets the form mode
 * before Select is used.
 */
#include "results/forms/frmresultmaster.h"

#include "results/forms/resultwidgets.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/vb/runtime.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results::forms {

using ui::cellText;

frmResultMaster::frmResultMaster(core::AppState& app, ShowRequests showRequests, QWidget* parent)
    : QDialog(parent), m_app(app), m_showRequests(std::move(showRequests)), m_selection(app) {
  setObjectName(QStringLiteral("frmResultMaster"));
  setWindowTitle(QStringLiteral("Result Master File"));
  setModal(true);
  resize(720, 480);
  auto* layout = new QVBoxLayout(this);
  addTitle(this, layout, QStringLiteral("Result Master File"));
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
  txtSearch = ui::makeSearchBox(this);
  cmbSearch = ui::makeSearchKinds(this, {QStringLiteral("Adm #"), QStringLiteral("Last Name")});
  searchRow->addWidget(txtSearch, 1);
  searchRow->addWidget(cmbSearch);
  layout->addLayout(searchRow);
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout);
  grdTable = list.grid;
  lblMoreMatched = ui::makeMoreMatched(list.frame, core::moreMatchedText());
  list.inside->addWidget(lblMoreMatched);
  // The second lambda reads m_searched at the time of the call, so the key handling sees the
  // latest successful search.
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});
  cmdSelect = list.select;
  cmdClose = list.close;
  // The column order is a contract: cmdSelect_Click reads the code from column 1 and the names
  // from 2 to 4, and the widths and bindRows count on the same six columns.
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                            QStringLiteral("Middle Name"), QStringLiteral("Request Number")});
  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmResultMaster::Form_Load() { cmbSearch->setCurrentIndex(1); }

void frmResultMaster::Initialize_PatientGrid() {
  ui::clearToEmptyRow(grdTable);
  ui::setColumnWidthsTwips(grdTable, {100, 1200, 1800, 1800, 1800, 1700});
}

void frmResultMaster::txtSearch_Enter() {
  ui::WaitCursor wait;
  ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
    const QString searched = txtSearch->text();
    const sql::Rows rows = m_selection.searchPatients(searched);
    if (rows.empty()) return;  // the list keeps what it showed
    // Set only once rows were found, so a search without a match leaves both the old rows and the
    // text they belong to.
    m_searched = searched;
    Initialize_PatientGrid();
    ui::bindRows(grdTable, rows, 6, false);
    // Makes the first patient current, so Select straight after a search takes that one.
    grdTable->setCurrentCell(0, 1);
    lblMoreMatched->setVisible(m_selection.moreMatched());
  });
}

void frmResultMaster::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  // Qt gives -1 when no cell is current; the first row then stands in.
  const int row = grdTable->currentRow() < 0 ? 0 : grdTable->currentRow();
  m_hospitalNumber = vb::Trim(cellText(grdTable, row, 1));
  // "Cruz", "Ana" and "Reyes" become "Cruz, Ana Reyes"; an empty middle name leaves a blank at the
  // end.
  const QString name =
      cellText(grdTable, row, 2) + QStringLiteral(", ") + cellText(grdTable, row, 3) + QLatin1Char(' ') + cellText(grdTable, row, 4);
  sql::Rows requests;
  // A row without a code skips the query and goes on with no requests, while a failed query ends
  // here and opens nothing.
  if (!m_hospitalNumber.isEmpty() &&
      !ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { requests = m_selection.patientRequests(m_hospitalNumber); }))
    return;
  // Any mode but "R", including one never set, is passed on as "C".
  m_showRequests(this, m_hospitalNumber, name, m_formMode == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("C"), requests);
}

}  // namespace results::forms
