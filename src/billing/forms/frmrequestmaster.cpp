/*
 * Lists the charge slips a search finds and hands the chosen one to result entry or to the
 * cancellation screen. txtSearch_Enter fetches the rows and bind puts them in the grid;
 * cmdSelect_Click reads the chosen row's cells back from the grid, and m_formMode picks
 * selectForResult or selectForCancellation. Both end in refresh, unless a step fails or the slip
 * is paid, so the list follows what was changed. m_searched takes a new text only after a search
 * has been read.
 */
#include "billing/forms/frmrequestmaster.h"

#include "billing/forms/frmcancellation.h"
#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/sql/sqlerror.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/vb/runtime.h"
#include "platform/vb/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

using vb::kMessage;

// One width for each of the ten columns, the narrow first one being the blank column 0. A twip is
// 1/1440 inch, so 1800 asks for an inch and a quarter.
constexpr std::initializer_list<int> kColumnTwips{100, 1200, 1800, 1800, 2500, 1800, 1400, 1200, 700, 1300};

// A column's place in the rows the search answers, found once by name.
int columnOf(const sql::Record& row, const QString& name) {
  // The first match wins and case is ignored, so a column named IDNUM answers for IdNum.
  for (int i = 0; i < row.count(); ++i)
    if (row.name(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  throw sql::SqlError(QStringLiteral("Item cannot be found in the collection: column %1").arg(name));
}

// The list's cells of the slips found: each value read by its column's
// place and formatted once from what the row holds (the day of the newest
// request, the amount as money).
std::vector<QStringList> slipCells(const sql::Rows& rows) {
  std::vector<QStringList> cells;
  // The column places are taken from the first row, so there must be one.
  if (rows.empty()) return cells;
  const sql::Record& first = rows.front();
  const int hospNum = columnOf(first, QStringLiteral("HospNum")), idNum = columnOf(first, QStringLiteral("IdNum")),
            lastName = columnOf(first, QStringLiteral("LastName")), firstName = columnOf(first, QStringLiteral("FirstName")),
            middleName = columnOf(first, QStringLiteral("MiddleName")), refNum = columnOf(first, QStringLiteral("RefNum")),
            date = columnOf(first, QStringLiteral("RequestDate")), items = columnOf(first, QStringLiteral("Items")),
            amount = columnOf(first, QStringLiteral("Amount"));
  // With these patterns 5 March 2024 reads 03/05/2024 and 1234.5 reads 1,234.50.
  const QString dayFormat = QStringLiteral("mm/dd/yyyy"), amountFormat = QStringLiteral("##,###.00");
  cells.reserve(rows.size());
  for (const sql::Record& r : rows)
    cells.push_back({QString(), vb::CStr(r.value(hospNum)), vb::CStr(r.value(idNum)), vb::CStr(r.value(lastName)),
                     vb::CStr(r.value(firstName)), vb::CStr(r.value(middleName)), vb::CStr(r.value(refNum)),
                     vb::FormatDate(sql::toDate(r.value(date)), dayFormat), vb::CStr(r.value(items)),
                     vb::Format(vb::Money::fromVariant(r.value(amount)), amountFormat)});
  return cells;
}

}  // namespace

frmRequestMaster::frmRequestMaster(core::AppState& app, ResultEntry resultEntry, QWidget* parent)
    : QDialog(parent), m_app(app), m_master(app), m_resultEntry(std::move(resultEntry)) {
  setObjectName(QStringLiteral("frmRequestMaster"));
  setWindowTitle(QStringLiteral("Request Master File"));
  setModal(true);
  resize(1040, 540);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Request Master File"), 14));

  auto* searchFrame = new QGroupBox(this);
  auto* search = new QHBoxLayout(searchFrame);
  cmbSearch = ui::makeSearchKinds(searchFrame, {QStringLiteral("Adm #"), QStringLiteral("Last Name")});
  txtSearch = ui::makeSearchBox(searchFrame);
  txtSearch->setToolTip(QStringLiteral("Type the admission number or the beginning of the last name, then press Enter."));
  search->addWidget(cmbSearch);
  search->addWidget(new QLabel(QStringLiteral("Search"), searchFrame));
  search->addWidget(txtSearch, 1);
  layout->addWidget(searchFrame);

  // A double click on an empty list tells what to do instead of choosing.
  ui::PatientListOptions options;
  options.doubleClickSelects = false;
  const ui::PatientListFrame list = ui::addPatientListFrame(this, layout, options);
  grdTable = list.grid;
  // The second lambda reads m_searched when it is called, so it answers with the latest search and
  // not with the text at construction.
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { txtSearch_Enter(); }, [this] { return m_searched; }});
  cmdSelect = list.select;
  cmdClose = list.close;
  auto* legend = new QLabel(QStringLiteral("Charge slips whose items are all cancelled are no longer listed;"
                                           " paid slips (OR, CC) are cancelled by a credit memo."),
                            list.frame);
  legend->setObjectName(QStringLiteral("lblLegend"));
  lblMoreMatched = ui::makeMoreMatched(list.frame, core::moreMatchedText());
  list.inside->addWidget(lblMoreMatched);
  list.inside->addWidget(legend);
  // Same order as the cells slipCells builds and the widths in kColumnTwips. cmdSelect_Click reads
  // the cells back by place, so a column cannot be moved in one of them alone.
  ui::setHeaders(grdTable, {QString(), QStringLiteral("Hospital #"), QStringLiteral("Adm #"), QStringLiteral("Last Name"),
                            QStringLiteral("First Name"), QStringLiteral("Middle Name"), QStringLiteral("Charge Slip"),
                            QStringLiteral("Date"), QStringLiteral("Items"), QStringLiteral("Amount")});
  ui::alignRight(grdTable, {8, 9});
  Format_RequestGrid();

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(grdTable, &ui::ListGrid::cellDoubleClicked, this, [this] { grdTable_DblClick(); });
}

// Defined here because the header only declares frmCancellation, and unique_ptr needs the whole
// type to delete it. Members go before the QDialog base deletes its children, so the form, also a
// child of this dialog, is deleted once.
frmRequestMaster::~frmRequestMaster() = default;

// Every opening starts as a new list: empty until the first search.
void frmRequestMaster::Form_Load() {
  // Index 1 is Last Name, the second of the kinds given to makeSearchKinds.
  cmbSearch->setCurrentIndex(1);
  txtSearch->clear();
  m_searched.clear();
  Format_RequestGrid();
  txtSearch->setFocus();
}

void frmRequestMaster::Format_RequestGrid() {
  ui::clearToEmptyRow(grdTable);
  ui::setColumnWidthsTwips(grdTable, kColumnTwips);
}

void frmRequestMaster::bind(const sql::Rows& rows) {
  // The rows replace the list in one step; the blank row of an empty list
  // is not made only to be taken away again.
  ui::setColumnWidthsTwips(grdTable, kColumnTwips);
  ui::setCells(grdTable, slipCells(rows));
  grdTable->setCurrentCell(0, 1);
}

void frmRequestMaster::txtSearch_Enter() {
  const QString searched = txtSearch->text();
  sql::Rows rows;
  {
    // The block ends the wait cursor before the box about no records opens.
    ui::WaitCursor wait;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_master.search(searched); })) return;
  }
  // m_searched is left alone too, so it still names the search behind the rows on show.
  if (rows.empty()) {
    m_app.ui->msgBox(noRecordsFoundText(), vb::vbOKOnly, QString());
    return;  // the list keeps what it showed
  }
  m_searched = searched;
  bind(rows);
  lblMoreMatched->setVisible(m_master.moreMatched());
}

void frmRequestMaster::grdTable_DblClick() {
  if (!ui::showsTypedSearch(grdTable)) return;
  // An emptied grid keeps a blank row, so a blank Hospital # in row 0 stands for an empty list.
  if (vb::Trim(ui::cellText(grdTable, 0, 1)).isEmpty()) {
    m_app.ui->msgBox(selectPatientToCancelText(), vb::vbInformation, kMessage);
    return;
  }
  cmdSelect_Click();
}

void frmRequestMaster::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdTable)) return;
  // An empty list has no patient to hand on.
  if (!ui::hasData(grdTable)) {
    m_app.ui->msgBox(selectPatientToCancelText(), vb::vbInformation, kMessage);
    return;
  }
  // currentRow is -1 when no cell is current; the first row is then taken.
  const int row = grdTable->currentRow() < 0 ? 0 : grdTable->currentRow();
  // Blank column 0 is left out, so places shift down by one: hospital number at 0, admission
  // number at 1, last, first and middle name at 2 to 4, charge slip at 5. Both select methods
  // count on these places.
  QStringList columns;
  for (int c = mastercol::HospNum; c <= mastercol::ChargeSlip; ++c) columns << vb::Trim(ui::cellText(grdTable, row, c));
  // Any mode but exactly R, the empty one included, leads to cancellation.
  if (m_formMode == QLatin1String("R"))
    selectForResult(columns);
  else
    selectForCancellation(columns);
}

void frmRequestMaster::selectForResult(const QStringList& c) {
  const QString hospNum = c.value(0), slip = c.value(5);
  // Cruz, Ana and Lim at places 2 to 4 become "Cruz, Ana Lim".
  const QString name = c.value(2) + QStringLiteral(", ") + c.value(3) + QLatin1Char(' ') + c.value(4);
  sql::Rows rows;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_master.slipRequests(hospNum, slip); })) return;
  // Result entry is called even when the slip has no requests; the empty mode tells it so.
  if (m_resultEntry) m_resultEntry(this, hospNum, name, rows.empty() ? QString() : QStringLiteral("R"), rows);
  refresh();
}

void frmRequestMaster::selectForCancellation(const QStringList& c) {
  // Loaded afresh for this slip, so its gates run for this stay.
  m_cancellation.reset();
  // The form before this one is already gone, so the two never exist side by side. m_cancellation
  // owns the new one, though it also has this dialog as parent.
  m_cancellation = std::make_unique<frmCancellation>(m_app, m_hasRight, this);
  frmCancellation& form = *m_cancellation;
  form.setIDNum(c.value(1));
  form.Form_Load();
  form.setPatient(c);
  // A paid slip ends here: its items are not read, the form is not shown and the list is not
  // searched again.
  if (isPaidSlip(c.value(5))) {
    m_app.ui->msgBox(paidSlipText(), vb::vbInformation, kMessage);
    return;
  }
  sql::Rows items;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { items = m_master.slipItems(c.value(1), c.value(5)); })) return;
  if (!items.empty()) {
    form.bindItems(items);
    // A function given to setShowCancellation takes the place of exec, the form's own modal loop.
    if (m_showCancellation)
      m_showCancellation(form);
    else
      form.exec();
  }
  // Reached also when the slip had no items. The reference form points at the object destroyed
  // here and must not be used below.
  m_cancellation.reset();
  refresh();
}

// Unlike txtSearch_Enter, finding nothing empties the list without a box, since the slip just
// cancelled may have been the only match. A failed search leaves the rows and m_searched as they
// were.
void frmRequestMaster::refresh() {
  const QString searched = txtSearch->text();
  sql::Rows rows;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_master.search(searched); })) return;
  m_searched = searched;
  if (rows.empty())
    Format_RequestGrid();
  else
    bind(rows);
}

}  // namespace billing::forms
