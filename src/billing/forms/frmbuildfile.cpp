/*
 * Runs the screen that lists one section's exam items and lets the user look at, add, change and
 * print them. The section code in m_selectedSection is the key for loads, searches and saves, so
 * it is set before the list is read. A move in the list goes from the selection model's signal
 * through currentCode and Show_ItemDetails to showItem, which fills the boxes. setState switches
 * between browsing, a new item and an edit, and the list's enabled flag doubles as the test for
 * browsing. Work on the item file runs inside ui::runStep, and a false result stops a save or a
 * search.
 */
#include "billing/forms/frmbuildfile.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace billing::forms {

namespace {

using vb::kMessage;
// Must stay the position of "Exam Code" in Initialize_Grid's heading string: currentCode and the
// search both read the item code from this column.
constexpr int kCodeColumn = 2;
// Parallel to txtRate: entry i labels the box of rate i, so both must keep the same order.
const char* const kRateLabels[8] = {"(A) OPD ", "(B) Ward", "(C) Private ", "(D) Suite ", "(E) Suite ", "(F) ", "(G) ", "(H) "};

// Auto-default is off because a QDialog would otherwise let Enter in a text box click one of these
// buttons, while Enter here walks through the boxes.
QPushButton* flatButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFlat(true);
  b->setAutoDefault(false);
  return b;
}

bool isEnter(int ascii) { return ascii == 13; }

}  // namespace

// Builds and wires the widgets once; no items are read here, since showModal and Form_Load do that
// at each opening.
frmBuildFile::frmBuildFile(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_file(app) {
  setObjectName(QStringLiteral("frmBuildFile"));
  setWindowTitle(QStringLiteral("Build File: Cancer Institute Exams"));
  resize(ui::twipsToPixels(19500), ui::twipsToPixels(9000));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Add/ Edit Cancer Institute Exams/ Supplies")));

  auto* top = new QHBoxLayout;
  auto* depts = new QGroupBox(QStringLiteral("Select Department"), this);
  auto* deptRow = new QHBoxLayout(depts);
  auto* group = new QButtonGroup(this);
  group->setObjectName(QStringLiteral("optDept"));
  const auto& sections = buildFileSections();
  for (int i = 0; i < int(sections.size()); ++i) {
    auto* o = new QRadioButton(sections[size_t(i)].caption, depts);
    o->setObjectName(QStringLiteral("optDept_%1").arg(i));
    group->addButton(o, i);
    deptRow->addWidget(o);
    optDept[size_t(i)] = o;
    // setChecked does not send clicked, so code that checks a button must call optDept_Click
    // itself, as Form_Load does.
    connect(o, &QRadioButton::clicked, this, [this, i] { optDept_Click(i); });
  }
  top->addWidget(depts, 3);
  auto* searchFrame = new QGroupBox(QStringLiteral("Search Exams"), this);
  auto* searchRow = new QHBoxLayout(searchFrame);
  searchRow->addWidget(new QLabel(QStringLiteral("Search by :"), searchFrame));
  cmbSearch = new QComboBox(searchFrame);
  cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
  cmbSearch->addItems({QStringLiteral("Decription"), QStringLiteral("Code")});
  searchRow->addWidget(cmbSearch);
  txtSearch = ui::makeBox(searchFrame, "txtSearch", 150);
  ui::attachNameBox(txtSearch);
  searchRow->addWidget(txtSearch, 1);
  top->addWidget(searchFrame, 2);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* listFrame = new QGroupBox(QStringLiteral("List of Nuclear Exams"), this);
  auto* listLayout = new QVBoxLayout(listFrame);
  grdExams = new ui::ListGrid(listFrame, QStringLiteral("grdExams"));
  listLayout->addWidget(grdExams);
  middle->addWidget(listFrame, 3);

  fmeExamInfo = new QGroupBox(QStringLiteral("Exam Information"), this);
  fmeExamInfo->setObjectName(QStringLiteral("fmeExamInfo"));
  auto* info = new QGridLayout(fmeExamInfo);
  txtCode = ui::makeBox(fmeExamInfo, "txtCode", 20);
  txtCode->setReadOnly(true);
  txtDecription = ui::makeBox(fmeExamInfo, "txtDecription", 150);
  ui::attachNameBox(txtDecription);
  cmbMedicareType = new QComboBox(fmeExamInfo);
  cmbMedicareType->setObjectName(QStringLiteral("cmbMedicareType"));
  cmbMedicareType->addItem(QStringLiteral("N = Non-Medicare"));
  info->addWidget(new QLabel(QStringLiteral("Code :"), fmeExamInfo), 0, 0);
  info->addWidget(txtCode, 0, 1);
  info->addWidget(new QLabel(QStringLiteral("Desciption :"), fmeExamInfo), 1, 0);
  info->addWidget(txtDecription, 1, 1);
  info->addWidget(new QLabel(QStringLiteral("Medicare Type :"), fmeExamInfo), 2, 0);
  info->addWidget(cmbMedicareType, 2, 1);
  auto* rates = new QGroupBox(QStringLiteral("Rates"), fmeExamInfo);
  auto* rateGrid = new QGridLayout(rates);
  QFont courier(QStringLiteral("Courier New"));
  for (int i = 0; i < 8; ++i) {
    auto* box = new QLineEdit(QStringLiteral("0.00"), rates);
    box->setObjectName(QStringLiteral("txtRate%1").arg(QChar(u'A' + i)));
    box->setFont(courier);
    // Four rates to a line, each label above its box: rate index 5 gives label row 2, box row 3,
    // column 1.
    rateGrid->addWidget(new QLabel(QString::fromLatin1(kRateLabels[i]), rates), (i / 4) * 2, i % 4);
    rateGrid->addWidget(box, (i / 4) * 2 + 1, i % 4);
    txtRate[size_t(i)] = box;
    // Only the first five boxes are watched, matching the loop over txtRate in eventFilter; the
    // two limits have to change together.
    if (i < 5) box->installEventFilter(this);
  }
  info->addWidget(rates, 3, 0, 1, 2);
  auto* props = new QGroupBox(QStringLiteral("Properties"), fmeExamInfo);
  auto* propRow = new QHBoxLayout(props);
  chkCommon = new QCheckBox(QStringLiteral("Common"), props);
  chkCommon->setObjectName(QStringLiteral("chkCommon"));
  chkActive = new QCheckBox(QStringLiteral("Active"), props);
  chkActive->setObjectName(QStringLiteral("chkActive"));
  chkVariableRate = new QCheckBox(QStringLiteral("Fixed Rate"), props);
  chkVariableRate->setObjectName(QStringLiteral("chkVariableRate"));
  for (QCheckBox* c : {chkCommon, chkActive, chkVariableRate}) propRow->addWidget(c);
  info->addWidget(props, 4, 0, 1, 2);
  info->setRowStretch(5, 1);
  middle->addWidget(fmeExamInfo, 2);
  layout->addLayout(middle, 1);

  lblStatus = new QLabel(QStringLiteral("Status : "), this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  layout->addWidget(lblStatus);
  auto* buttons = new QHBoxLayout;
  btnNew = flatButton(this, "btnNew", "F8=New");
  btnEdit = flatButton(this, "btnEdit", "F7=Edit");
  btnRefresh = flatButton(this, "btnRefresh", "F5=Refresh");
  btnPrint = flatButton(this, "btnPrint", "F9=Print");
  btnSave = flatButton(this, "btnSave", "&Save");
  btnCancel = flatButton(this, "btnCancel", "&Cancel");
  btnExit = flatButton(this, "btnExit", "E&xit");
  for (QPushButton* b : {btnNew, btnEdit, btnRefresh, btnPrint, btnSave, btnCancel, btnExit}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // The keys the captions name work from every box of the screen.
  const std::pair<QPushButton*, Qt::Key> keys[] = {
      {btnNew, Qt::Key_F8}, {btnEdit, Qt::Key_F7}, {btnRefresh, Qt::Key_F5}, {btnPrint, Qt::Key_F9}};
  for (const auto& [button, key] : keys) ui::clickOnKey(button, QKeySequence(key));
  connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
  connect(btnEdit, &QPushButton::clicked, this, [this] { btnEdit_Click(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefresh_Click(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
  connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
  connect(grdExams, &QAbstractItemView::clicked, this, [this] { grdExams_Click(); });
  // Tied to the selection model the list has now: giving the list another model would replace it
  // and silence this connection.
  connect(grdExams->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { grdExams_RowChange(); });
  connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
  connect(txtSearch, &QLineEdit::returnPressed, grdExams, qOverload<>(&QWidget::setFocus));
  // eventFilter tells these four apart: the description enables Save, the list takes function
  // keys, and the two buttons reset the status when they lose focus.
  for (QWidget* w : {static_cast<QWidget*>(txtDecription), static_cast<QWidget*>(grdExams), static_cast<QWidget*>(btnSave),
                     static_cast<QWidget*>(btnCancel)})
    w->installEventFilter(this);
}

void frmBuildFile::showModal() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  // Each opening starts as a freshly loaded screen.
  m_selectedSection.clear();
  // Dropped before the list is emptied, so signals sent while clearing find no item through
  // currentCode.
  m_hasItemRows = false;
  grdExams->clear();
  grdExams->setRowCount(0);
  grdExams->setColumnCount(0);
  auto* group = optDept[0]->group();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared.
  group->setExclusive(false);
  for (QRadioButton* o : optDept) o->setChecked(false);
  group->setExclusive(true);
  // The search box goes first because emptying it fires txtSearch_Change; whatever that puts into
  // the code and description boxes is cleared right after.
  for (QLineEdit* b : {txtSearch, txtCode, txtDecription}) b->clear();
  for (QLineEdit* b : txtRate) b->setText(QStringLiteral("0.00"));
  setStatus(QString());
  Form_Load();
  exec();
}

// The first load uses whatever m_selectedSection holds, which is empty when showModal calls this.
// A department with a default section then gets a second load for that section; without one, no
// button is checked.
void frmBuildFile::Form_Load() {
  Load_Exams();
  cmbSearch->setCurrentIndex(0);
  if (const auto i = defaultSectionIndex(m_app.DeptRevenueID)) {
    optDept[size_t(*i)]->setChecked(true);
    optDept_Click(*i);
    setStatus(buildFileSections()[size_t(*i)].loadTitle);
  }
  m_entryMode.clear();
  cmbMedicareType->setCurrentIndex(0);
  setState(State::Browse);
}

// Load_Exams and grdExams_RowChange take an enabled list to mean browsing, so that flag has to
// follow the state. For a new item Save starts disabled until eventFilter sees a character typed
// in the description; an edit can be saved at once. m_entryMode is not touched here: the New and
// Edit handlers set it.
void frmBuildFile::setState(State state) {
  const bool browse = state == State::Browse;
  grdExams->setEnabled(browse);
  fmeExamInfo->setEnabled(!browse);
  txtCode->setEnabled(state != State::NewItem);
  for (QPushButton* b : {btnNew, btnEdit, btnRefresh, btnPrint}) b->setEnabled(browse);
  btnSave->setVisible(!browse);
  btnCancel->setVisible(!browse);
  btnSave->setEnabled(state == State::Edit);
}

void frmBuildFile::setStatus(const QString& text) {
  m_status = text;
  lblStatus->setText(QStringLiteral("Status : ") + text);
}

// With no section button checked the status keeps its text.
void frmBuildFile::setStatusToSectionTitle() {
  for (int i = 0; i < int(optDept.size()); ++i)
    if (optDept[size_t(i)]->isChecked()) {
      setStatus(buildFileSections()[size_t(i)].title);
      return;
    }
}

// Index is not checked and must be a position in buildFileSections, the number the constructor
// gave the button. The section is stored first because Load_Exams reads it.
void frmBuildFile::optDept_Click(int Index) {
  m_selectedSection = buildFileSections()[size_t(Index)].code;
  Load_Exams();
}

// The rows are read before the grid is touched, so a failed read leaves the old list in place.
void frmBuildFile::Load_Exams() {
  ui::runStep(*m_app.ui, kMessage, [&] {
    const std::vector<QStringList> rows = m_file.Load_Exams(m_selectedSection);
    // A section without items leaves the list as it was.
    if (rows.empty()) return;
    {
      // The guard restores m_loadingList even if filling the grid throws; left set, it would stop
      // later row moves from showing their item.
      const QScopedValueRollback loading(m_loadingList, true);
      Initialize_Grid();
      ui::setCells(grdExams, rows);
    }
    m_hasItemRows = true;
  });
  // Details already on show give way to the item of the row now current (the
  // first, when the new list has none), never left beside another section's
  // or another row's list.
  if (!grdExams->isEnabled() || txtCode->text().trimmed().isEmpty()) return;
  // A reload that ends on the same row number need not send a row change, so the details are
  // refreshed by a direct call. With no current row, moving to row 0 sends the signal, which leads
  // to the same method.
  if (currentCode())
    grdExams_RowChange();
  else
    grdExams->setCurrentCell(0, 1);
}

// Headings, widths and alignment count the same eleven columns from 0: the zero widths fall on
// columns 0, 3 and 9, and the right-aligned 4 to 8 are Rate A to Rate E. The rows from
// m_file.Load_Exams must keep this order.
void frmBuildFile::Initialize_Grid() {
  ui::setFormatString(grdExams, QStringLiteral(" dumm | Exam Description | Exam Code | NucSectionID | Rate A | Rate B | Rate C|"
                                               " Rate D | Rate E | FixRate | Status "));
  ui::setColumnWidthsTwips(grdExams, {0, 3500, 900, 0, 1200, 1200, 1200, 1200, 1200, 0, 1100});
  ui::alignRight(grdExams, {4, 5, 6, 7, 8});
}

// The row test is needed besides the flag, because a filled list can still have no current row,
// which reads as -1.
std::optional<QString> frmBuildFile::currentCode() const {
  if (!m_hasItemRows || grdExams->currentRow() < 0) return std::nullopt;
  return ui::cellText(grdExams, grdExams->currentRow(), kCodeColumn);
}

// setText sends no key event, so showing an item does not enable Save; typing in the description
// does. All eight rates are filled, though the list has columns for five.
void frmBuildFile::showItem(const ExamItem& item) {
  txtCode->setText(item.code);
  txtDecription->setText(item.description);
  for (int i = 0; i < 8; ++i) txtRate[size_t(i)]->setText(item.rates[size_t(i)]);
  chkCommon->setChecked(item.common);
  chkActive->setChecked(item.active);
  chkVariableRate->setChecked(item.fixedRate);
}

// When the file returns no item for the code, the boxes keep what they showed.
void frmBuildFile::Show_ItemDetails(const QString& code) {
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (const auto item = m_file.Show_ItemDetails(m_selectedSection, code)) showItem(*item);
  });
}

// The boxes are cleared after the load because Load_Exams may show the current item again while
// browsing. The blank code box then tells the next Load_Exams that no details are on show.
void frmBuildFile::Refresh_ExamList() {
  Load_Exams();
  txtCode->clear();
  txtDecription->clear();
  for (QLineEdit* b : txtRate) b->clear();
}

// Needed besides the row change: after a refresh the boxes are blank, and clicking the row that is
// already current moves nothing, so this method brings its item back.
void frmBuildFile::grdExams_Click() {
  const auto code = currentCode();
  if (!code) return;
  setStatus(QStringLiteral("Search Exams"));
  // A click that moved the row has shown its item already.
  if (txtCode->text().trimmed() != code->trimmed()) Show_ItemDetails(*code);
}

void frmBuildFile::grdExams_RowChange() {
  // Only the list being browsed shows its rows: a new item or an edit keeps
  // what the user is typing.
  if (m_loadingList || !grdExams->isEnabled()) return;
  if (const auto code = currentCode()) Show_ItemDetails(*code);
}

// Reached from eventFilter for keys pressed in the list. With no current item row this handler
// ignores all four keys.
void frmBuildFile::grdExams_KeyDown(int KeyCode) {
  if (!currentCode()) return;
  switch (KeyCode) {
    case Qt::Key_F7: btnEdit_Click(); break;
    case Qt::Key_F8: btnNew_Click(); break;
    case Qt::Key_F5: btnRefresh_Click(); break;
    case Qt::Key_F9: btnPrint_Click(); break;
    default: break;
  }
}

// By description, the file answers with an item code, which then serves for both the details and
// the row. By code, the typed text is itself the code, so "AB" moves the list only to a row whose
// code is exactly "AB". A failed step leaves the row where it was.
void frmBuildFile::txtSearch_Change() {
  QString found;
  if (!ui::runStep(*m_app.ui, kMessage, [&] {
        if (cmbSearch->currentIndex() == 0) {
          found = m_file.searchByDescription(m_selectedSection, txtSearch->text());
          if (!found.isEmpty()) {
            if (const auto item = m_file.Show_ItemDetails(m_selectedSection, found)) showItem(*item);
          }
        } else {
          if (const auto item = m_file.Show_ItemDetails(m_selectedSection, txtSearch->text())) showItem(*item);
          found = txtSearch->text().trimmed();
        }
      }))
    return;
  if (!m_hasItemRows) return;
  // The loop runs on after a match, so if two rows held the same code the later one would end up
  // selected.
  for (int r = 0; r < grdExams->rowCount(); ++r) {
    if (ui::cellText(grdExams, r, kCodeColumn) != found) continue;
    grdExams->setCurrentCell(r, 0);
    grdExams->selectRow(r);
    grdExams->scrollTo(grdExams->model().index(r, 0), QAbstractItemView::PositionAtTop);
  }
}

// The state changes before focus is asked for: the description sits in a frame that is disabled
// while browsing, and a disabled box cannot take focus.
void frmBuildFile::btnNew_Click() {
  m_entryMode = QStringLiteral("N");
  txtCode->clear();
  txtDecription->clear();
  for (QLineEdit* b : txtRate) b->clear();
  setState(State::NewItem);
  setStatus(QStringLiteral("Add new exam"));
  txtDecription->setFocus();
}

// Goes by the list's current row, not the code box, and reads the item again, so the boxes are
// filled even after a refresh has blanked them.
void frmBuildFile::btnEdit_Click() {
  const auto code = currentCode();
  if (!code) return;
  m_entryMode = QStringLiteral("E");
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (const auto item = m_file.editDetails(m_selectedSection, *code)) showItem(*item);
  });
  setState(State::Edit);
  setStatus(QStringLiteral("Edit Exam"));
  txtDecription->setFocus();
}

// Rates go out as the text typed; rateRefusal judges them before btnSave_Click writes anything.
ExamItemEntry frmBuildFile::entry() const {
  ExamItemEntry e;
  e.section = m_selectedSection;
  e.code = txtCode->text();
  e.description = txtDecription->text();
  for (int i = 0; i < 8; ++i) e.rateTexts[size_t(i)] = txtRate[size_t(i)]->text();
  e.fixedRate = chkVariableRate->isChecked();
  e.active = chkActive->isChecked();
  e.common = chkCommon->isChecked();
  return e;
}

// Section and rates are checked before any write, then m_entryMode picks update or insert. A
// failed write returns before the message and leaves state and boxes alone, so the user can try
// again.
void frmBuildFile::btnSave_Click() {
  setStatus(QStringLiteral("Add Exam"));
  const ExamItemEntry e = entry();
  if (e.section.isEmpty()) {
    m_app.ui->msgBox(ExamMasterFile::noSectionText(), vb::vbExclamation, kMessage);
    return;
  }
  // A wrong rate would be printed on the price list and charged from it.
  if (const auto refused = ExamMasterFile::rateRefusal(e)) {
    m_app.ui->msgBox(refused->text, vb::vbExclamation, kMessage);
    // refused->rate counts from 0 in the order of txtRate, so 2 puts the cursor in the box of rate
    // C.
    QLineEdit* box = txtRate[size_t(refused->rate)];
    box->setFocus();
    box->selectAll();
    return;
  }
  if (m_entryMode == QLatin1String("E")) {
    if (!ui::runStep(*m_app.ui, kMessage, [&] { m_file.updateItem(e); })) return;
    m_app.ui->msgBox(QStringLiteral("Record Saved"), vb::vbInformation, kMessage);
    // The list is still disabled here, so the reload shows no item and ignores row moves. setState
    // must then enable the list before it can take focus.
    Refresh_ExamList();
    setState(State::Browse);
    grdExams->setFocus();
  } else if (m_entryMode == QLatin1String("N")) {
    if (!ui::runStep(*m_app.ui, kMessage, [&] { m_file.insertItem(e); })) return;
    // The screen stays on a new item: the next description typed enables Save.
    btnSave->setEnabled(false);
    m_app.ui->msgBox(QStringLiteral("Record Saved"), vb::vbInformation, kMessage);
    // Empties the boxes for the next item; m_entryMode stays "N", so the next save inserts again.
    Refresh_ExamList();
  }
}

// The status is set after setState, since hiding a focused Cancel button takes its focus away and
// eventFilter answers that with the section title.
void frmBuildFile::btnCancel_Click() {
  setState(State::Browse);
  setStatus(QStringLiteral("Cancel Exam"));
  grdExams->setFocus();
}

void frmBuildFile::btnRefresh_Click() {
  setStatusToSectionTitle();
  Refresh_ExamList();
}

// The price list replaces the screen while it is read; the screen then comes
// back without holding its caller.
void frmBuildFile::btnPrint_Click() {
  setStatus(QStringLiteral("Print Exams"));
  // Hiding a dialog opened with exec ends that loop, so showModal returns to its caller once this
  // handler is done.
  hide();
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (core::LoadReport(m_app, core::ReportPath(QStringLiteral("CancerExams.RPT")), QStringLiteral("CLINICAL_AREA"), {m_selectedSection}))
      core::ShowReport(m_app, false, QStringLiteral("List of Nuclear Procedures"), false);
  });
  // Shown again as it was shown while the viewer waited: without a modal loop.
  setModal(false);
  // From here on showModal finds the screen visible and only raises it, without a fresh load.
  show();
}

void frmBuildFile::btnExit_Click() { close(); }

// Esc is the Cancel button's key: it ends a new item or an edit, and does
// nothing while Cancel is hidden (Exit closes the screen).
void frmBuildFile::keyPressEvent(QKeyEvent* event) {
  // Plain Esc is taken here because QDialog would close the screen on it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (btnCancel->isVisible()) btnCancel_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Returns true when the key is dealt with and must not reach the box. Enter moves on: from rate D
// (index 3) to E, and from E (index 4) to the Medicare type.
bool frmBuildFile::rateKeyPress(QLineEdit* box, int ascii) {
  if (isEnter(ascii)) {
    const int i = int(std::find(txtRate.begin(), txtRate.end(), box) - txtRate.begin());
    if (i < 4)
      txtRate[size_t(i + 1)]->setFocus();
    else
      cmbMedicareType->setFocus();
    return true;
  }
  // A key that rateKey gives back unchanged is left to the box. For another key the box loses the
  // selection or the character before the cursor, and the key is swallowed.
  if (ExamMasterFile::rateKey(ascii) == ascii) return false;
  box->backspace();
  return true;
}

bool frmBuildFile::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == btnSave || watched == btnCancel)) setStatusToSectionTitle();
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const int ascii = ui::keyAscii(key);
  if (watched == grdExams) {
    // The result is false so the list still gets the key and can move its row.
    grdExams_KeyDown(key->key());
    return false;
  }
  if (watched == txtDecription && ascii >= 0) {
    // Done before the test for Enter, so Enter in the description enables Save as well.
    btnSave->setEnabled(true);
    if (isEnter(ascii)) {
      txtRate[0]->setFocus();
      return true;
    }
    return false;
  }
  for (int i = 0; i < 5; ++i)
    if (watched == txtRate[size_t(i)] && ascii >= 0) return rateKeyPress(txtRate[size_t(i)], ascii);
  return QDialog::eventFilter(watched, event);
}

}  // namespace billing::forms
