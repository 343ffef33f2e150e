/*
 * Finds a patient's stay by number, lists the charges to it and reprints the slip of the chosen
 * one. Enter in the number box runs txtIdnum_Enter, which fills m_patient and calls Load_Charges;
 * that fills m_rows and the grid row for row, so currentRef can turn the grid's current row into a
 * reference number. cmdPrint_Click hands that reference, with m_rows and m_patient, to m_reprint
 * and then opens the report.
 */
#include "billing/forms/frmreprint.h"

#include "components/clsvelkor.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"
#include "requests/chargeslip.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

const QString kReprintTitle = QStringLiteral("RePrinting");
const QStringList kHeaders{QString(),
                           QStringLiteral("REF. #"),
                           QStringLiteral("DATE"),
                           QStringLiteral("CODE"),
                           QStringLiteral("DESCRIPTION"),
                           QStringLiteral("QTY"),
                           QStringLiteral("AMOUNT"),
                           QStringLiteral("ENCODER")};

}  // namespace

frmRePrint::frmRePrint(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_reprint(app) {
  setObjectName(QStringLiteral("frmRePrint"));
  setWindowTitle(kReprintTitle);
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("RePrint Charge Slip")));
  m_search = makeSearchPatientFrame(this, "cmbPatientCode", QStringLiteral("Patient Code:"));
  cmbPatientCode = m_search.kind;
  txtIdnum = m_search.txtIdnum;
  // eventFilter compares the watched object with these two pointers, so both are taken from
  // m_search before the filters go in.
  cmbPatientCode->installEventFilter(this);
  txtIdnum->installEventFilter(this);
  layout->addWidget(m_search.frame);

  auto* Frame2 = new QGroupBox(QStringLiteral("Charges"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* chargesLayout = new QVBoxLayout(Frame2);
  grdTable = new ui::ListGrid(Frame2, QStringLiteral("grdTable"));
  grdTable->setColumnCount(8);
  grdTable->setRowCount(1);
  grdTable->setHorizontalHeaderLabels({QString(), QStringLiteral("REF #."), QStringLiteral(" DATE"), QStringLiteral("CODE"),
                                       QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("AMOUNT"),
                                       QStringLiteral("ENCODER")});
  // Quantities and amounts on the right, every other column on the left.
  grdTable->grid().setColAlignment(-1, ui::FlexGridModel::flexAlignLeftCenter);
  // Must follow the call for column -1, which covers every column and would put these two back on
  // the left.
  for (int c : {5, 6}) grdTable->grid().setColAlignment(c, ui::FlexGridModel::flexAlignRightCenter);
  grdTable->grid().setColWidth(0, 300);
  // The description takes the room left, so a long exam name reads whole.
  grdTable->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  chargesLayout->addWidget(grdTable);
  layout->addWidget(Frame2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed elsewhere
  // in the dialog could then click one of them.
  for (QPushButton* b : {cmdPrint, cmdClose}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdTable, &ui::ListGrid::currentCellChanged, this, [this] { grdTable_RowColChange(); });
  // A double click reaches the grid even while Print is disabled, so the button's state is checked
  // here.
  connect(grdTable, &ui::ListGrid::cellDoubleClicked, this, [this] {
    if (cmdPrint->isEnabled()) cmdPrint_Click();
  });
  ui::enterDoubleClicks(grdTable);
}

// Form_Load runs before exec, so a dialog opened a second time shows nothing of the last patient.
void frmRePrint::openScreen() {
  Form_Load();
  exec();
}

void frmRePrint::Form_Load() {
  // Index 0 is what txtIdnum_Enter takes to mean in-patients; any other index means out-patients.
  cmbPatientCode->setCurrentIndex(0);
  txtIdnum->clear();
  m_search.clearPatient();
  clearCharges();
  m_patient = {};
  txtIdnum->setFocus();
}

// m_rows is emptied before the grid: if clearing moves the current cell, grdTable_RowColChange
// finds no reference and leaves Print off.
void frmRePrint::clearCharges() {
  m_rows.clear();
  ui::clearToEmptyRow(grdTable);
  cmdPrint->setEnabled(false);
}

void frmRePrint::txtIdnum_Enter() {
  Velkor::clsVelkor* search = m_app.RadiologySearch.get();
  if (!search) return;
  const bool in = cmbPatientCode->currentIndex() == 0;
  bool found = false;
  if (!ui::runStep(*m_app.ui, kReprintTitle, [&] {
        found = search->PatientListing(txtIdnum->text(), in ? Velkor::clsVelkor::kInPatients : Velkor::clsVelkor::kOutPatients, true);
      }))
    return;
  if (!found) {
    // Nothing of an earlier patient may stay on screen to be reprinted.
    m_search.clearPatient();
    m_patient = {};
    clearCharges();
    return;
  }
  if (in) {
    const Velkor::clsInpatientRecord& r = search->Inpatient();
    m_patient = {r.IdNumber, r.HospitalNumber, r.LastName, r.FirstName, r.MiddleName, r.RoomID};
  } else {
    const Velkor::clsOutpatientRecord& r = search->Outpatient();
    // The room's place takes the fixed text OPD here, where an in-patient gives RoomID.
    m_patient = {r.IdNumber, r.HospitalNumber, r.LastName, r.FirstName, r.MiddleName, QStringLiteral("OPD")};
  }
  txtIdnum->setText(m_patient.IdNum);
  m_search.showPatient(m_patient.HospNum, m_patient.LastName, m_patient.FirstName, m_patient.MiddleName);
  {
    ui::WaitCursor wait;
    Load_Charges();
  }
  // A child widget counts as visible only while its window is shown, so a dialog that is not on
  // screen leaves the focus alone.
  if (grdTable->isVisible()) grdTable->setFocus();
}

// Clears first, so a failed read leaves an empty list with Print disabled, not the charges of the
// stay before.
void frmRePrint::Load_Charges() {
  clearCharges();
  std::vector<ChargeRow> rows;
  if (!ui::runStep(*m_app.ui, kReprintTitle, [&] { rows = m_reprint.charges(m_patient.IdNum); })) return;
  // Moved in before the grid is filled, because a change of the current cell runs
  // grdTable_RowColChange, which looks the row up in m_rows.
  m_rows = std::move(rows);
  ui::setColumnWidthsTwips(grdTable, {300, 1000, 2000, 1000, 3000, 1000, 1000, 1000});
  grdTable->setHorizontalHeaderLabels(kHeaders);
  // With no charges the blank row left by clearCharges stays and Print remains disabled.
  if (m_rows.empty()) return;
  std::vector<QStringList> cells;
  cells.reserve(m_rows.size());
  for (const ChargeRow& r : m_rows)
    cells.push_back({QString(), r.RefNum, r.dateText(), r.ItemID, r.Description, r.quantityText(), r.amountText(), r.UserID});
  ui::setCells(grdTable, cells);
  grdTable->setCurrentCell(0, 1);
  cmdPrint->setEnabled(true);
}

// The grid row is used directly as an index into m_rows, so the two must keep the same order. An
// empty list still shows one blank row: there row 0 meets size 0, 0 >= 0 holds, and the answer is
// an empty string, as it is for row -1 when no cell is current.
QString frmRePrint::currentRef() const {
  const int row = grdTable->currentRow();
  if (row < 0 || row >= int(m_rows.size())) return QString();
  return m_rows[size_t(row)].RefNum;
}

void frmRePrint::grdTable_RowColChange() { cmdPrint->setEnabled(!currentRef().isEmpty()); }

void frmRePrint::cmdPrint_Click() {
  const QString ref = currentRef();
  if (ref.isEmpty()) return;
  bool open = false;
  {
    ui::WaitCursor wait;
    if (!ui::runStep(*m_app.ui, kReprintTitle, [&] { open = m_reprint.print(m_rows, ref, txtIdnum->text(), m_patient); })) return;
  }
  // The report opens only when print answered true; by now the block above has ended the wait
  // cursor.
  if (open) core::ShowReport(m_app, false, requests::kChargeSlipTitle, false);
}

bool frmRePrint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Key_Return is the main key and Key_Enter the keypad's; Qt reports them apart, so both are
  // tested.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == txtIdnum && enter) {
    txtIdnum_Enter();
    // Returning true stops the key here; passed on, it could reach the dialog's own handling of
    // Enter.
    return true;
  }
  if (watched == cmbPatientCode && m_search.kindKey(key)) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace billing::forms
