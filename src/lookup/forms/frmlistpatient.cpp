/*
 * Shows a modal list of in-patients, searched by last name, admission number or hospital number,
 * and hands the chosen admission to m_openRequest. Each showing starts with an empty list.
 * txtSearch_Enter runs the query and fills the grid, and m_searched remembers which text the
 * listed patients belong to. cmdSelect_Click has chooseInPatient judge the current row and goes on
 * only when the answer is Open.
 */
#include "lookup/forms/frmlistpatient.h"

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup::forms {

frmListPatient::frmListPatient(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmListPatient"));
  setWindowTitle(QStringLiteral("List of Patients"));
  setModal(true);
  resize(960, 520);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Search Patient"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  layout->addWidget(heading);
  auto* searchRow = new QHBoxLayout;
  cmbSearch = ui::makeSearchKinds(this, {});
  txtSearch = ui::makeSearchBox(this);
  searchRow->addWidget(cmbSearch);
  searchRow->addWidget(txtSearch, 1);
  layout->addLayout(searchRow);
  ui::PatientListOptions options;
  options.selectCaption = QStringLiteral("Process");
  options.closeCaption = QStringLiteral("Close");
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout, options);
  grdTable = list.grid;
  cmdSelect = list.select;
  cmdClose = list.close;
  // The hint before the row's stretch, the cash-basis legend after it.
  auto* hint = new QLabel(QStringLiteral("Double click the patient's name or click Process button."), this);
  hint->setObjectName(QStringLiteral("lblListPatient"));
  list.buttons->insertWidget(0, hint);
  // With the hint at position 0 and the stretch at 1, the three legend labels take positions 2, 3
  // and 4.
  int at = 2;
  for (QLabel* legend :
       {new QLabel(QStringLiteral("LEGEND"), this), ui::makeSwatch(this, QStringLiteral("lblLegendColour"), kCashBasisColour),
        new QLabel(QStringLiteral("CASH BASIS"), this)})
    list.buttons->insertWidget(at++, legend);
  // Passed as a callback, so the key handling reads m_searched as it is at that moment and not as
  // it was at construction.
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] {
    m_valid = false;
    reject();
  });
}

// m_patientRecord has to be set before this call, since Form_Load copies it into the search box.
void frmListPatient::showModal() {
  Form_Load();
  exec();
}

void frmListPatient::Form_Load() {
  m_resultCode.clear();
  m_valid = false;
  cmbSearch->clear();
  // The order must match InPatientSearchKind, because txtSearch_Enter casts the combo box index to
  // it.
  cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."), QStringLiteral("Hospital No.")});
  cmbSearch->setCurrentIndex(0);
  cmbSearch->setEnabled(true);
  txtSearch->setText(m_patientRecord);
  // Nothing is listed yet: a record handed in is searched by the first key
  // into the list.
  m_searched.clear();
  grdTable->clearContents();
  // The one blank row leaves cell (0, 1) empty, which cmdSelect_Click passes on as the sign that
  // nothing is listed.
  grdTable->setRowCount(1);
  grdTable->setColumnCount(8);
  setCaptions(QString());
  setWidths();
  txtSearch->setFocus();
}

void frmListPatient::setCaptions(const QString& lastColumn) {
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Hosp.No."), QStringLiteral("Adm.No."), QStringLiteral("Patient Name"),
                            QStringLiteral("Billed Date"), QStringLiteral("DcrDate"), QString(), lastColumn});
}

// Columns 5 and 6 get no width, yet column 6 is still filled and decides the row colour after a
// search.
void frmListPatient::setWidths() { ui::setColumnWidthsTwips(grdTable, {100, 1100, 1100, 3000, 2500, 0, 0, 2500}); }

void frmListPatient::txtSearch_Enter() {
  // The index is -1 while nothing is selected; it is raised to 0, the last name search.
  const auto kind = static_cast<InPatientSearchKind>(std::max(0, cmbSearch->currentIndex()));
  const QString searched = txtSearch->text();
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { rows = inPatientSearch(kind, searched).run(m_app.db()); })) return;
  // Nobody found: the list keeps the last search's patients, none of them
  // highlighted while the box is another search's.
  if (rows.empty()) {
    m_app.ui->msgBox(kNoPatientFound, vb::vbOKOnly, QStringLiteral("Message"));
    txtSearch->clear();
    txtSearch->setFocus();
    return;
  }
  // Recorded only after a search that found someone, so it stays the text of the patients still
  // listed when a later search fails or finds nobody.
  m_searched = searched;
  ui::bindRows(grdTable, rows, 8, false);
  // The load captions stop at the discharge date; the company the searches
  // add as their last column is headed by its own name.
  setCaptions(QStringLiteral("Company"));
  setWidths();
  // The text is compared exactly after trimming, spelling included; a row with any other status
  // stays uncoloured.
  for (int r = 0; r < grdTable->rowCount(); ++r)
    if (ui::cellText(grdTable, r, 6).trimmed() == QLatin1String("Not Okey")) ui::tintRow(grdTable, r, kCashBasisColour);
}

void frmListPatient::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  // Without a current row the index is -1, and the first row is taken.
  const int row = std::max(0, grdTable->currentRow());
  // mid(1) drops the uncaptioned first column, so grid column 1, the hospital number, is index 0
  // for inPatientRow.
  const InPatientRow chosen = inPatientRow(ui::rowCells(grdTable, row).mid(1));
  // Given to chooseInPatient as a callback. Without a PatientAdmission object the admission counts
  // as not opened.
  const auto openAdmission = [this](const QString& id) { return m_app.PatientAdmission && m_app.PatientAdmission->OpenAdmission(id); };
  InPatientDecision decision;
  // When this step fails, the handler stops before the decision is read, and the list stays open.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"),
                   [&] { decision = chooseInPatient(ui::cellText(grdTable, 0, 1).isEmpty(), chosen, openAdmission); }))
    return;
  switch (decision.choice) {
    case InPatientChoice::Nothing: return;
    case InPatientChoice::Refused: m_app.ui->msgBox(decision.refusal.text, decision.refusal.style, decision.refusal.title); return;
    case InPatientChoice::NotFound: m_app.ui->msgBox(kNoPatientFound, vb::vbOKOnly, QStringLiteral("Message")); return;
    case InPatientChoice::Open: break;
  }
  InPatientRequestOpening opening;
  opening.PatIdNum = chosen.IdNum.trimmed();
  // The callback is optional; without one, the accepted choice has no further effect here.
  if (m_openRequest) m_openRequest(opening);
}

}  // namespace lookup::forms
