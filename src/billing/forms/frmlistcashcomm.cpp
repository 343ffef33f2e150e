/*
 * Lists cash receipts and opens the request screen that fits the chosen one and the chosen patient
 * type. cmdSelect_Click checks the row, the type and the user's right, looks up what the request
 * screen needs, keeps it in m_chosen and closes the list. showModal calls the opener only after
 * exec() has returned. Load_PatientList serves the first load and each search, and m_hasRows and
 * m_searched describe the rows that the grid holds at the moment.
 */
#include "billing/forms/frmlistcashcomm.h"

#include "core/appstate.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace billing::forms {

namespace {

using vb::kMessage;
// Goes by position with the option buttons: 0 is "Walk-In", 1 is "OPD Charge" and 2 is "Confined
// Patient". selectedKind relies on this, so captions and kinds must be reordered together.
const CashPatientKind kKinds[3] = {CashPatientKind::WalkIn, CashPatientKind::Regular, CashPatientKind::Confined};

}  // namespace

frmListCashComm::frmListCashComm(core::AppState& app, lookup::PickLists& lists, CashRequestOpeners openers, Rights rights, QWidget* parent)
    : QDialog(parent), m_app(app), m_list(app, lists), m_openers(std::move(openers)), m_rights(std::move(rights)) {
  setObjectName(QStringLiteral("frmListCashComm"));
  setWindowTitle(QStringLiteral("List of Cash Patients with ORNumber"));
  setModal(true);
  resize(ui::twipsToPixels(13500), ui::twipsToPixels(7000));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("List of Cash Patient ")));

  auto* top = new QHBoxLayout;
  auto* types = new QGroupBox(QStringLiteral("Patient Type"), this);
  auto* typeRow = new QHBoxLayout(types);
  // Alt+C is Close's: the confined option takes the next free letter of its caption.
  const char* const captions[3] = {"&Walk-In", "&OPD Charge ", "Co&nfined Patient"};
  for (int i = 0; i < 3; ++i) {
    optType[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), types);
    optType[size_t(i)]->setObjectName(QStringLiteral("optType_%1").arg(i));
    typeRow->addWidget(optType[size_t(i)]);
  }
  top->addWidget(types);
  top->addWidget(new QLabel(QStringLiteral("Search"), this));
  cmbSearch = ui::makeSearchKinds(this, {QStringLiteral("LastName")});
  top->addWidget(cmbSearch);
  txtSearch = ui::makeSearchBox(this);
  txtSearch->setMaxLength(60);
  top->addWidget(txtSearch, 1);
  layout->addLayout(top);

  // Select is never disabled here, so a double click always chooses.
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout);
  grdTable = list.grid;
  cmdSelect = list.select;
  cmdClose = list.close;
  // Enter searches; Down enters the list on its first row, as on every list.
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});
  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmListCashComm::showModal() {
  // Each opening starts as a freshly loaded list.
  m_chosen.reset();
  m_hasRows = false;
  m_searched.clear();
  // The grid is emptied by hand because a load that finds nothing leaves it as it is; the rows of
  // the last opening would otherwise still be listed.
  grdTable->clear();
  grdTable->setRowCount(0);
  grdTable->setColumnCount(0);
  txtSearch->clear();
  // Checking one option unchecks the others in the group, so the type chosen in the last opening
  // does not carry over.
  optType[0]->setChecked(true);
  Form_Load();
  exec();
  if (!m_chosen) return;
  // Takes the choice out before the opener runs, so m_chosen is already empty while the request
  // screen is up.
  const auto [kind, opening] = *std::exchange(m_chosen, std::nullopt);
  const auto& open = opensInPatientScreen(kind) ? m_openers.inPatient : m_openers.outPatient;
  // An opener that was not supplied is an empty function, and calling it would throw; the list
  // then just closes.
  if (open) open(opening);
}

void frmListCashComm::Form_Load() { Load_PatientList(); }

void frmListCashComm::txtSearch_Enter() { Load_PatientList(); }

void frmListCashComm::Load_PatientList() {
  ui::runStep(*m_app.ui, kMessage, [&] {
    ui::WaitCursor wait;
    const QString searched = txtSearch->text();
    const std::vector<QStringList> rows = m_list.Load_PatientList(searched);
    // A search that finds nothing leaves the rows of the last one.
    if (rows.empty()) return;
    // Changed only together with the rows. If "AB" found rows and a search for "XY" finds none,
    // the box reads "XY" while the grid and m_searched both stay with "AB".
    m_searched = searched;
    // Must come before the cells are written, since showModal has taken away all columns.
    Initialize_Grid();
    ui::setCells(grdTable, rows);
    // Column 1 is the first with a heading; column 0 is a narrow blank one.
    grdTable->setCurrentCell(0, 1);
    m_hasRows = true;
  });
}

// Headings, widths and alignment go by column position, counted from the blank column 0: OrNumber
// is 1, PatientName 2 and Amount 5, the one aligned right. A new column needs its place in both
// lists and may shift that 5 as well as kColPatientName, which cmdSelect_Click uses.
void frmListCashComm::Initialize_Grid() {
  ui::setFormatString(grdTable,
                      QStringLiteral(" | OrNumber | PatientName | Exam | TransDate | Amount | UserID | DoctorID | Requesting Doctor "));
  // The last two are sized too, so "Requesting Doctor" and its names show whole.
  ui::setColumnWidthsTwips(grdTable, {100, 1000, 2000, 2000, 1500, 1100, 1000, 1000, 2600});
  ui::alignRight(grdTable, {5});
}

std::optional<CashPatientKind> frmListCashComm::selectedKind() const {
  for (int i = 0; i < 3; ++i)
    if (optType[size_t(i)]->isChecked()) return kKinds[i];
  return std::nullopt;
}

void frmListCashComm::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  const int row = grdTable->currentRow();
  if (!m_hasRows || row < 0) return;
  const QStringList cells = ui::rowCells(grdTable, row);
  // The size is tested first because at() must not be given an index past the end. A row without a
  // patient name cannot be chosen.
  if (cells.size() <= kColPatientName || cells.at(kColPatientName).trimmed().isEmpty()) return;
  const auto kind = selectedKind();
  if (!kind) return;
  bool allowed = false;
  // The right depends on the patient type, so it can be asked only now. A failed step returns
  // without "Access denied", as it is not a refusal.
  if (!ui::runStep(*m_app.ui, kMessage, [&] { allowed = m_rights(rightFor(*kind)); })) return;
  if (!allowed) {
    m_app.ui->msgBox(QStringLiteral("Access denied"), vb::vbCritical, QString());
    return;
  }
  std::optional<CashRequestOpening> opening;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { opening = m_list.opening(*kind, cells); })) return;
  // Nobody found: the list stays for another choice.
  if (!opening) return;
  // Reached only when every check has passed; accept() then ends the exec() in showModal, which
  // goes on with this choice.
  m_chosen.emplace(*kind, std::move(*opening));
  accept();
}

}  // namespace billing::forms
