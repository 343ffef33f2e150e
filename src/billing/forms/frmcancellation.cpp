/*
 * Shows the items of one charge slip, revokes the one selected and prints the slip again.
 * setPatient and bindItems fill the boxes and the grid, and m_items keeps the records in grid
 * order so a row number leads back to its record. Form_Load asks CancellationGates about the
 * patient in m_idNum, which must be set by then, and enables the cancel button from the answer.
 * cmdSave_Click turns the current row into a ChargedItem and hands it to CancellationPosting,
 * which can refuse before or during the posting.
 */
#include "billing/forms/frmcancellation.h"

#include "billing/cancellationgates.h"
#include "billing/cancellationposting.h"
#include "billing/cancellationslip.h"
#include "billing/requestmaster.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "requests/postingstatements.h"
#include "platform/vb/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

using vb::kMessage;

// Read-only, so the identifiers that currentItem and cmdPrint_Click take back from these boxes are
// the ones the code put there.
QLineEdit* displayBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

}  // namespace

// hasRight may be empty; specialRight then falls back to hasCancelBilledRight. The grid gets its
// headings here, while the column widths wait for Form_Load.
frmCancellation::frmCancellation(core::AppState& app, std::function<bool(const QString&)> hasRight, QWidget* parent)
    : QDialog(parent), m_app(app), m_hasRight(std::move(hasRight)) {
  setObjectName(QStringLiteral("frmCancellation"));
  setWindowTitle(QStringLiteral("Request Cancellation"));
  setModal(true);
  resize(1040, 520);
  auto* layout = new QVBoxLayout(this);

  auto* header = new QHBoxLayout;
  auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
  auto* namesForm = new QFormLayout(names);
  namesForm->addRow(QStringLiteral("Last Name "), txtSname = displayBox(names, QStringLiteral("txtSname")));
  namesForm->addRow(QStringLiteral("First Name  "), txtFname = displayBox(names, QStringLiteral("txtFname")));
  namesForm->addRow(QStringLiteral("Middle Name "), txtMname = displayBox(names, QStringLiteral("txtMname")));
  auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
  auto* hospitalForm = new QFormLayout(hospital);
  hospitalForm->addRow(QStringLiteral("Hospital No."), txtHospNo = displayBox(hospital, QStringLiteral("txtHospNo")));
  hospitalForm->addRow(QStringLiteral("Admission No."), txtAdmNo = displayBox(hospital, QStringLiteral("txtAdmNo")));
  hospitalForm->addRow(QStringLiteral("Charge Slip No."), txtCSlip = displayBox(hospital, QStringLiteral("txtCSlip")));
  hospitalForm->addRow(QStringLiteral("Trans. Date"), txtTransDate = displayBox(hospital, QStringLiteral("txtTransDate")));
  // Kept out of the layout and hidden: it only carries the room's text to the posting in
  // cmdSave_Click.
  txtRoomID = displayBox(hospital, QStringLiteral("txtRoomID"));
  txtRoomID->hide();
  header->addWidget(names, 1);
  header->addWidget(hospital, 1);
  layout->addLayout(header);

  auto* requestsFrame = new QGroupBox(QStringLiteral("Requests"), this);
  auto* requestsLayout = new QVBoxLayout(requestsFrame);
  requestsLayout->addWidget(new QLabel(QStringLiteral("Click on the examination you want to cancel."), requestsFrame));
  grdExams = new ui::ListGrid(requestsFrame, QStringLiteral("grdExams"));
  requestsLayout->addWidget(grdExams, 1);
  auto* legend =
      new QLabel(QStringLiteral("Items already cancelled are no longer listed; an item WITH RESULT cannot be cancelled."), requestsFrame);
  legend->setObjectName(QStringLiteral("lblLegend"));
  requestsLayout->addWidget(legend);
  layout->addWidget(requestsFrame, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdSave = ui::makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Cancel Charge Slip"));
  cmdPrint = ui::makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&RePrint Charge Slip"));
  cmdClose = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
  for (QPushButton* b : {cmdSave, cmdPrint, cmdClose}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  // Same order as the cells built in bindItems; a column added to one must be added to the other,
  // and the column numbers here and in Form_Load checked.
  ui::setHeaders(grdExams, {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Qty"),
                            QStringLiteral("Amount"), QStringLiteral("Section"), QStringLiteral("Request #"),
                            QStringLiteral("Nurse Request"), QStringLiteral("Location"), QStringLiteral("Room"), QStringLiteral("Status")});
  ui::alignRight(grdExams, {3, 4});
}

void frmCancellation::Form_Load() {
  // The description wider than the old grid's: exam names run long.
  ui::setColumnWidthsTwips(grdExams, {100, 1200, 4500, 800, 1200, 1000, 1100, 0, 1000, 900, 1500});
  // Column 7 is Nurse Request: its value stays in the grid but is not shown.
  grdExams->setColumnHidden(7, true);
  CancellationGateAnswer answer;
  // The outcome is kept in ran because a failed check must leave the cancel button disabled,
  // whatever answer holds.
  const bool ran = ui::runStep(*m_app.ui, kMessage, [&] { answer = CancellationGates(m_app).decide(m_idNum, specialRight()); });
  // The notice only informs; whether the item can be cancelled is decided by canCancel alone.
  if (ran && answer.billedNotice) {
    const core::Refusal notice = billedPatientNotice();
    m_app.ui->msgBox(notice.text, notice.style, notice.title);
  }
  cmdSave->setEnabled(ran && answer.canCancel);
}

// Hands out a function, not an answer, so the right is looked up only if the gates or the posting
// call it. It captures this and must not outlive the screen.
std::function<bool()> frmCancellation::specialRight() const {
  return [this] { return m_hasRight ? m_hasRight(kCancelBilledRight) : hasCancelBilledRight(m_app); };
}

// c is one row of the list with columns counted from 0, so the last name comes from c[2] and the
// hospital number from c[0]. A row that is too short gives empty boxes, since value() returns an
// empty string past the end.
void frmCancellation::setPatient(const QStringList& c) {
  QLineEdit* boxes[] = {txtSname, txtFname, txtMname, txtHospNo, txtAdmNo, txtCSlip};
  const int from[] = {2, 3, 4, 0, 1, 5};  // the list's columns 3, 4, 5, 1, 2, 6
  for (int i = 0; i < 6; ++i) boxes[i]->setText(c.value(from[i]));
}

// m_items is replaced together with the grid, because currentItem uses the grid's row number as an
// index into it. The first row is made current when there is one.
void frmCancellation::bindItems(const sql::Rows& rows) {
  m_items = rows;
  std::vector<QStringList> cells;
  for (const sql::Record& r : rows)
    cells.push_back({QString(), r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("Description")),
                     requests::plainNumber(r.money(QStringLiteral("Quantity"))),
                     vb::Format(r.money(QStringLiteral("Amount")), QStringLiteral("##,###.00")), r.text(QStringLiteral("RevenueID")),
                     r.text(QStringLiteral("RequestNum")), r.text(QStringLiteral("NurseRequestNum")), r.text(QStringLiteral("LocationID")),
                     r.text(QStringLiteral("Room")), r.text(QStringLiteral("Status"))});
  ui::setCells(grdExams, cells);
  if (!rows.empty()) grdExams->setCurrentCell(0, 1);
}

// No current row counts as the first: with three items and nothing selected the result is 0. With
// no items, 0 is not below the size, so the result is -1.
int frmCancellation::currentRow() const {
  const int row = grdExams->currentRow() < 0 ? 0 : grdExams->currentRow();
  return row < int(m_items.size()) ? row : -1;
}

// Without an item only the patient's numbers and the charge slip are filled in.
requests::ChargedItem frmCancellation::currentItem() const {
  const int row = currentRow();
  if (row < 0) {
    requests::ChargedItem none;
    none.hospNum = txtHospNo->text();
    none.idNum = txtAdmNo->text();
    none.chargeSlip = txtCSlip->text();
    return none;
  }
  return chargedItemOf(m_items[size_t(row)], txtHospNo->text(), txtAdmNo->text(), txtCSlip->text());
}

// Three ways out of the step are told apart afterwards: failed or declined returns without a
// message from here, refused shows the reason and keeps the screen, and success reports the
// outcome and closes it.
void frmCancellation::cmdSave_Click() {
  if (currentRow() < 0) return;
  const requests::ChargedItem item = currentItem();
  CancellationPosting posting(m_app, item, txtRoomID->text(), specialRight());
  CancellationPosting::Outcome outcome = CancellationPosting::Revoked;
  std::optional<core::Refusal> refused;
  bool declined = false;
  const bool ran = ui::runStep(*m_app.ui, kMessage, [&] {
    // The refusals come first, without the hourglass.
    if (const QString why = posting.refusal(); !why.isEmpty()) {
      refused = CancellationRefused(why).refusal();
      return;
    }
    // The reversal is posted at once: a click on the wrong line must not
    // take back a charge unasked.
    if (m_app.ui->msgBox(revokeQuestion(item.description, item.chargeSlip), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                         kMessage) != vb::vbYes) {
      declined = true;
      return;
    }
    // Created after the question, so the hourglass covers the posting only and goes away when the
    // step ends.
    ui::WaitCursor wait;
    // A refusal raised during the posting is caught inside the step, so it is shown with its own
    // text, style and title and ran stays true.
    try {
      outcome = posting.revoke();
    } catch (const CancellationRefused& e) {
      refused = e.refusal();
    }
  });
  if (!ran || declined) return;  // rolled back or not asked for; the screen stays for another try
  if (refused) {
    m_app.ui->msgBox(refused->text, refused->style, refused->title);
    return;
  }
  m_app.ui->msgBox(outcome == CancellationPosting::AccountClosed ? accountClosedText() : kRevokedText, vb::vbOKOnly, kMessage);
  // Closes the dialog with the Accepted result, which tells a caller using exec that a
  // cancellation was posted.
  accept();
}

// The slip lists the codes of all the items in m_items, not just the selected row. The viewer
// opens only when Print_CancelChargeSlip returns true.
void frmCancellation::cmdPrint_Click() {
  CancellationSlip slip{txtSname->text(), txtFname->text(), txtMname->text(), txtAdmNo->text(), txtCSlip->text(), {}};
  for (const sql::Record& r : m_items) slip.itemCodes << r.text(QStringLiteral("ItemID"));
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (Print_CancelChargeSlip(m_app, slip)) core::ShowReport(m_app, false, QStringLiteral("Charge Slip Printing"), false);
  });
}

}  // namespace billing::forms
