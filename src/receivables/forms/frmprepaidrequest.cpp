/*
 * Two modal dialogs that print request forms for prepaid requests: one lists the pending requests,
 * the other shows one patient's details and the exams requested. The list keeps its records in
 * m_pending in the grid's order, takes a key from the selected one, fetches the patient and hands
 * it to the single m_form, which is reused for each request. showRequest fills the boxes, loads
 * the exams and returns once its dialog has closed; the pending list is then loaded again.
 * Database and report work runs in ui::runStep, and a failed load ends the action before anything
 * is shown from it.
 */
#include "receivables/forms/frmprepaidrequest.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/vb/money.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/ui/resultcells.h"
#include "platform/vb/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace receivables::forms {

namespace {

using vb::kMessage;

}  // namespace

// ---- frmRequestForm ----------------------------------------------------------

frmRequestForm::frmRequestForm(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_requests(app) {
  setObjectName(QStringLiteral("frmRequestForm"));
  setWindowTitle(QStringLiteral("Print Request Form for Prepaid Requests"));
  setModal(true);
  resize(ui::twipsToPixels(14000), ui::twipsToPixels(7500));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Print Request Form")));
  auto* info = new QGroupBox(QStringLiteral("Patient's Info"), this);
  auto* grid = new QGridLayout(info);
  // Puts the label in column col and a read-only box beside it. A span of 3 from column 0 covers
  // columns 1 to 3, so the name and physician boxes are as wide as a whole row of two pairs.
  const auto add = [&](const QString& label, const QString& name, int row, int col, int span = 1) {
    auto* b = new QLineEdit(info);
    b->setObjectName(name);
    b->setReadOnly(true);
    grid->addWidget(new QLabel(label, info), row, col);
    grid->addWidget(b, row, col + 1, 1, span);
    return b;
  };
  txtPatientName = add(QStringLiteral("Name :"), QStringLiteral("txtPatientName"), 0, 0, 3);
  txtAdmNum = add(QStringLiteral("Admission # :"), QStringLiteral("txtAdmNum"), 1, 0);
  txtHospnum = add(QStringLiteral("Hospital     # :"), QStringLiteral("txtHospnum"), 1, 2);
  txtAge = add(QStringLiteral("Age :"), QStringLiteral("txtAge"), 2, 0);
  txtSex = add(QStringLiteral("Sex :"), QStringLiteral("txtSex"), 2, 2);
  txtRoomNum = add(QStringLiteral("Room Num. :"), QStringLiteral("txtRoomNum"), 3, 0);
  txtRoomClass = add(QStringLiteral("Classification :"), QStringLiteral("txtRoomClass"), 3, 2);
  txtCSNum = add(QStringLiteral("Charge Slip # :"), QStringLiteral("txtCSNum"), 4, 0);
  txtRefNum = add(QStringLiteral("O.R. Number  :"), QStringLiteral("txtRefNum"), 4, 2);
  txtPhysician = add(QStringLiteral("Requesting Physician:"), QStringLiteral("txtPhysician"), 5, 0, 3);
  txtHouse = add(QStringLiteral("St./House No."), QStringLiteral("txtHouse"), 6, 0);
  txtBarangay = add(QStringLiteral("Barangay"), QStringLiteral("txtBarangay"), 6, 2);
  txtZipCode = add(QStringLiteral("Town/Province"), QStringLiteral("txtZipCode"), 7, 0);
  // Built without the helper because it has no label of its own: it shares row 7 and the
  // "Town/Province" label with txtZipCode, and takes columns 2 and 3.
  txtTown = new QLineEdit(info);
  txtTown->setObjectName(QStringLiteral("txtTown"));
  txtTown->setReadOnly(true);
  grid->addWidget(txtTown, 7, 2, 1, 2);
  layout->addWidget(info);
  auto* exams = new QGroupBox(QStringLiteral("Exams Requested"), this);
  auto* examLayout = new QVBoxLayout(exams);
  grdRequests = new ui::ListGrid(exams, QStringLiteral("grdRequests"));
  examLayout->addWidget(grdRequests);
  layout->addWidget(exams, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdPrint = ui::makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print Request Form"));
  cmdClose = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRequestForm::showRequest(const PrepaidPatient& p) {
  // Both numbers must be set before Load_RequestFormInfo, which looks up the exams by them.
  m_idNumber = p.IdNumber;
  m_csNumber = p.CSNumber;
  const std::pair<QLineEdit*, QString> boxes[] = {{txtRefNum, p.txtRefNum},
                                                  {txtHospnum, p.txtHospnum},
                                                  {txtPatientName, p.txtPatientName},
                                                  {txtAge, p.txtAge},
                                                  {txtSex, p.txtSex},
                                                  {txtRoomNum, p.txtRoomNum},
                                                  {txtRoomClass, p.txtRoomClass},
                                                  {txtAdmNum, p.txtAdmNum},
                                                  {txtHouse, p.txtHouse},
                                                  {txtBarangay, p.txtBarangay},
                                                  {txtZipCode, p.txtZipCode},
                                                  {txtTown, p.txtTown},
                                                  {txtPhysician, p.txtPhysician}};
  for (const auto& [b, text] : boxes) b->setText(text);
  // The dialog is reused, so the slip of the request before must go; Load_RequestFormInfo fills
  // the box again only when it has found exams.
  txtCSNum->clear();
  if (!Load_RequestFormInfo()) return;
  exec();
}

// False both when the query failed and when it found no exams; in either case showRequest does not
// open the dialog.
bool frmRequestForm::Load_RequestFormInfo() {
  sql::Rows rows;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_requests.items(m_idNumber, m_csNumber); })) return false;
  // Besides giving the user the reason, this return guards the rows.front() calls below, which
  // need at least one record.
  if (rows.empty()) {
    m_app.ui->msgBox(QStringLiteral("Sorry, but you cannot print requests with result."), vb::vbOKOnly | vb::vbInformation,
                     QStringLiteral("Request with Result cannot be printed"));
    return false;
  }
  ui::bindRows(grdRequests, rows, -1, true);
  // A field's column in the list, whose first column is its blank one.
  const auto columnOf = [&rows](const QString& name) {
    // Field 4 of the record, for example, stands in grid column 5. A missing field gives -1, which
    // the c > 0 tests below skip.
    const int i = rows.front().indexOf(name);
    return i < 0 ? -1 : i + 1;
  };
  // An amount as every other screen shows it, from the value read.
  const QString amount = QStringLiteral("Amount");
  // Has to follow bindRows, whose cell texts it replaces. Row 0 of the text matrix is the header,
  // so record r is written to row r + 1.
  if (const int c = columnOf(amount); c > 0)
    for (int r = 0; r < int(rows.size()); ++r) grdRequests->grid().setTextMatrix(r + 1, c, vb::amountText(rows[size_t(r)].money(amount)));
  // The empty first name stands over the blank column; without it each heading would sit one
  // column too far left.
  grdRequests->setHorizontalHeaderLabels(QStringList{QString()} + ui::resultNames(rows.front(), PrepaidRequests::itemColumns()));
  // The first width belongs to the blank column, and the last one, 0, leaves the tenth column
  // without room on the screen.
  ui::setColumnWidthsTwips(grdRequests, {500, 1000, 1000, 3000, 1000, 1000, 1500, 3000, 3000, 0});
  for (const QString& name : {QStringLiteral("Quantity"), amount})
    if (const int c = columnOf(name); c > 0) ui::alignRight(grdRequests, {c});
  // cmdPrint_Click takes the slip from this box, so it is filled only once the exams are in the
  // list.
  txtCSNum->setText(m_csNumber);
  cmdPrint->setEnabled(true);
  return true;
}

void frmRequestForm::cmdPrint_Click() {
  // Read once before the step, so the slip that is printed and the slip that is marked are the
  // same.
  const QString slip = txtCSNum->text().trimmed();
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (!core::LoadReport(m_app, core::ReportPath(QStringLiteral("RequestForm.rpt")), QStringLiteral("CLINICAL_AREA"),
                          m_requests.printParameters(slip)))
      return;
    // Marked printed only when the printout went out.
    if (core::ShowReport(m_app, false, QString(), true)) m_requests.markPrinted(slip);
  });
}

// ---- frmPrepaidRequest -------------------------------------------------------

frmPrepaidRequest::frmPrepaidRequest(core::AppState& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_requests(app), m_form(app, this) {
  setObjectName(QStringLiteral("frmPrepaidRequest"));
  setWindowTitle(QStringLiteral("Requests From Prepaid"));
  setModal(true);
  resize(ui::twipsToPixels(15000), ui::twipsToPixels(6000));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Prepaid Pending Requests")));
  grdPendingList = new ui::ListGrid(this, QStringLiteral("grdPendingList"));
  layout->addWidget(grdPendingList, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdPending = ui::makeButton(this, QStringLiteral("cmdPending_0"), QStringLiteral("&Select"));
  cmdClose = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
  buttons->addWidget(cmdPending);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  connect(cmdPending, &QPushButton::clicked, this, [this] { cmdPending_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdPendingList, &ui::ListGrid::cellDoubleClicked, this, [this] { cmdPending_Click(); });
  ui::enterDoubleClicks(grdPendingList);
}

// When nothing is pending or the load fails, the dialog does not open at all; the user sees only
// the message.
void frmPrepaidRequest::showModal() {
  if (!Form_Activate()) return;
  exec();
}

bool frmPrepaidRequest::Form_Activate() {
  sql::Rows rows;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_requests.pending(); })) return false;
  if (rows.empty()) {
    m_app.ui->msgBox(QStringLiteral("All requests have been processed."), vb::vbOKOnly | vb::vbInformation,
                     QStringLiteral("Prepaid Requests"));
    // On a reload the dialog is still running in exec, and reject closes it. On the first load it
    // is not visible yet, and the false result keeps showModal from opening it.
    if (isVisible()) reject();
    return false;
  }
  const int columns = rows.front().count();
  ui::FlexGridModel& grid = grdPendingList->grid();
  // A reload starts from an empty list; otherwise appendRows would add the new lines below the old
  // ones.
  grdPendingList->setRowCount(0);
  grdPendingList->setColumnCount(columns);
  grdPendingList->setHorizontalHeaderLabels(ui::resultNames(rows.front(), PrepaidRequests::pendingColumns()));
  for (const QString& name : {QStringLiteral("Quantity"), QStringLiteral("Amount")})
    if (const int c = rows.front().indexOf(name); c >= 0) ui::alignRight(grdPendingList, {c});
  // The amount reads as on every other screen, not as the number stored.
  const QString amountName = QStringLiteral("Amount");
  // Without such a field this is -1, which equals no column, so each cell then falls back to
  // resultText.
  const int amount = rows.front().indexOf(amountName);
  QList<QStringList> texts;
  texts.reserve(qsizetype(rows.size()));
  for (const sql::Record& row : rows) {
    QStringList cells;
    cells.reserve(columns);
    for (int c = 0; c < columns; ++c) cells << (c == amount ? vb::amountText(row.money(amountName)) : ui::resultText(row, c));
    texts << std::move(cells);
  }
  grid.appendRows(std::move(texts));
  // Moved only now, because the headings, alignment and texts above still read rows. From here on
  // grid row i belongs to m_pending[i], which cmdPending_Click depends on.
  m_pending = std::move(rows);
  // The two limits in the loop guard both sides: a result of ten columns uses the first ten
  // widths, and one of fifteen leaves the last two columns at their own width.
  const int widths[] = {1000, 1000, 1500, 1500, 1000, 800, 1500, 1000, 0, 1500, 800, 800, 1500};
  for (int c = 0; c < columns && c < 13; ++c) grid.setColWidth(c, widths[c]);
  // Row 0 exists because an empty result has returned above, so the Select button has a line to
  // work on at once.
  grdPendingList->setCurrentCell(0, 0);
  return true;
}

void frmPrepaidRequest::cmdPending_Click() {
  const int row = grdPendingList->currentRow();
  // The key is the eighth field, found by position: a change to the order of the pending columns
  // must change this 7 and the widths in Form_Activate too. No selected row, or a blank field,
  // gives an empty key and ends in the message below.
  const QString key = row >= 0 && row < int(m_pending.size()) ? ui::resultText(m_pending[size_t(row)], 7).trimmed() : QString();
  if (key.isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Request not valid for printing."), vb::vbOKOnly | vb::vbInformation, kMessage);
    return;
  }
  std::optional<PrepaidPatient> patient;
  // A failed query stops here, while a query that ran but found nobody leaves patient empty and
  // gets its own message.
  if (!ui::runStep(*m_app.ui, kMessage, [&] { patient = m_requests.patient(key); })) return;
  if (!patient) {
    m_app.ui->msgBox(QStringLiteral("Request Form not found!"), vb::vbOKOnly | vb::vbInformation, QStringLiteral("No Request Form"));
    return;
  }
  // Returns when the form is closed, or at once when its exams could not be loaded; the list is
  // reloaded either way.
  m_form.showRequest(*patient);
  // Back on the list: a printed request leaves it.
  Form_Activate();
}

}  // namespace receivables::forms
