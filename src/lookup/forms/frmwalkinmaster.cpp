/*
 * Finds walk-in patients on one tab and edits the chosen one on the other. A search fills the
 * grid, cmdEdit_Click copies the current row into the edit boxes and turns to the second tab, and
 * cmdSave_Click gathers the boxes into a WalkInEdit for saveWalkIn. The grid's column numbers tie
 * Initialize_Grid, Load_PatientList and cmdEdit_Click together, so a column moved in one has to
 * move in the others. showModal resets the fields, list and tab first, because the same dialog can
 * be opened again and again.
 */
#include "lookup/forms/frmwalkinmaster.h"

#include "core/forms/pickers.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/walkinmaster.h"
#include "platform/ui/buttons.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"
#include "platform/vb/runtime.h"
#include "server/civilstatus.h"
#include "platform/vb/messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lookup::forms {

namespace {

// The lowest date stands for "no birth date" and shows blank.
const QDate kBlankDate(1900, 1, 1);
using vb::kMessage;

}  // namespace

// addWalkIn is kept as a reference, so that form has to outlive this dialog. The widgets belong to
// their Qt parents and need no deleting here. Pages are picked by number elsewhere: the search
// page is added first and is tab 0, the edit page is tab 1.
frmWalkInMaster::frmWalkInMaster(core::AppState& app, frmAddWalkIn& addWalkIn, QWidget* parent)
    : QDialog(parent), m_app(app), m_addWalkIn(addWalkIn) {
  setObjectName(QStringLiteral("frmWalkInMaster"));
  setWindowTitle(QStringLiteral("Walk-In Master File"));
  setModal(true);
  resize(900, 520);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Walk-In Master File"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  layout->addWidget(heading);
  ssWalkIn = new QTabWidget(this);
  ssWalkIn->setObjectName(QStringLiteral("ssWalkIn"));
  layout->addWidget(ssWalkIn, 1);

  auto* search = new QWidget(ssWalkIn);
  auto* searchLayout = new QVBoxLayout(search);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search by"), search));
  cmbSearchBy = new QComboBox(search);
  cmbSearchBy->setObjectName(QStringLiteral("cmbSearchBy"));
  // Load_PatientList searches by hospital number when index 1 is chosen, so the order of these two
  // entries matters.
  cmbSearchBy->addItems({QStringLiteral("LastName"), QStringLiteral("HospNum")});
  searchRow->addWidget(cmbSearchBy);
  txtSearch = ui::makeSearchBox(search);
  txtSearch->setMaxLength(60);
  searchRow->addWidget(txtSearch, 1);
  searchLayout->addLayout(searchRow);
  auto* listFrame = new QGroupBox(QStringLiteral("Search List"), search);
  auto* listLayout = new QVBoxLayout(listFrame);
  grdTable = new ui::ListGrid(listFrame, QStringLiteral("grdTable"));
  listLayout->addWidget(grdTable);
  searchLayout->addWidget(listFrame, 1);
  auto* searchButtons = new QHBoxLayout;
  searchButtons->addStretch();
  cmdEdit = ui::makeButton(search, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
  cmdAdd = ui::makeButton(search, QStringLiteral("cmdAdd"), QStringLiteral("&Add Walk-In"));
  cmdClose = ui::makeButton(search, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  for (auto* b : {cmdEdit, cmdAdd, cmdClose}) searchButtons->addWidget(b);
  searchLayout->addLayout(searchButtons);
  ssWalkIn->addTab(search, QStringLiteral("     &Search Entry     "));

  auto* edit = new QWidget(ssWalkIn);
  auto* editLayout = new QVBoxLayout(edit);
  auto* form = new QFormLayout;
  txtHospNum = ui::makeBox(edit, "txtHospNum", 20);
  txtHospNum->setReadOnly(true);
  form->addRow(QStringLiteral("Hospital #"), txtHospNum);
  editLayout->addLayout(form);
  const ui::NameBoxes names = ui::makeNameFrame(edit, QStringLiteral("Name"));
  txtLastName = names.lastName;
  txtFirstName = names.firstName;
  txtMiddleName = names.middleName;
  editLayout->addWidget(names.frame);
  auto* personalFrame = new QGroupBox(QStringLiteral("Personal Information"), edit);
  auto* personal = new QFormLayout(personalFrame);
  dtpBirthDate = new QDateEdit(personalFrame);
  dtpBirthDate->setObjectName(QStringLiteral("dtpBirthDate"));
  dtpBirthDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  dtpBirthDate->setCalendarPopup(true);
  // Qt shows the special text in place of the date when the date equals the minimum, so kBlankDate
  // has to be the minimum for "no birth date" to look blank. The text is a space because an empty
  // one would switch this off.
  dtpBirthDate->setMinimumDate(kBlankDate);
  dtpBirthDate->setSpecialValueText(QStringLiteral(" "));
  txtAge = ui::makeAgeBox(personalFrame);
  cmbSex = new QComboBox(personalFrame);
  cmbSex->setObjectName(QStringLiteral("cmbSex"));
  // The first letter of the entry is what gets saved, and cmdEdit_Click picks index 1 for "F".
  // Both the order and the initials therefore have to stay.
  cmbSex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
  cmbCivil = new QComboBox(personalFrame);
  cmbCivil->setObjectName(QStringLiteral("cmbCivil"));
  // The index in this list is used as the civil status id, both when a row is loaded and when it
  // is saved, so the names have to come in id order from 0.
  cmbCivil->addItems(server::civilstatus::names());
  personal->addRow(QStringLiteral("Birth Date:"), dtpBirthDate);
  personal->addRow(QStringLiteral("Age"), txtAge);
  personal->addRow(QStringLiteral("Sex:"), cmbSex);
  personal->addRow(QStringLiteral("Civil Status"), cmbCivil);
  editLayout->addWidget(personalFrame);
  auto* addressFrame = new QGroupBox(QStringLiteral("Address"), edit);
  auto* address = new QFormLayout(addressFrame);
  txtAddress1 = ui::makeBox(addressFrame, "txtAddress1", 100);
  txtAddress2 = ui::makeBox(addressFrame, "txtAddress2", 60);
  auto* zipRow = new QHBoxLayout;
  txtZipCode = ui::makeBox(addressFrame, "txtZipCode", 10);
  cmdZipCode = ui::makeButton(addressFrame, QStringLiteral("cmdZipCode"), QStringLiteral("..."));
  zipRow->addWidget(txtZipCode);
  zipRow->addWidget(cmdZipCode);
  zipRow->addStretch();
  txtAddress3 = ui::makeBox(addressFrame, "txtAddress3", 130);
  txtAddress3->setReadOnly(true);
  address->addRow(QStringLiteral("House # / Street"), txtAddress1);
  address->addRow(QStringLiteral("Barangay"), txtAddress2);
  address->addRow(QString(), zipRow);
  address->addRow(QStringLiteral("Town /  Province"), txtAddress3);
  editLayout->addWidget(addressFrame);
  auto* saveRow = new QHBoxLayout;
  saveRow->addStretch();
  cmdSave = ui::makeButton(edit, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
  saveRow->addWidget(cmdSave);
  editLayout->addLayout(saveRow);
  ssWalkIn->addTab(edit, QStringLiteral("     &Edit Entry     "));

  // The edit boxes keep what is typed as typed, only an apostrophe becomes a
  // back-quote.
  for (QLineEdit* e : {txtLastName, txtFirstName, txtMiddleName, txtAddress1, txtAddress2}) {
    // setText moves the cursor to the end, so its place is read first and put back after. One
    // character replaces one, so the old position still fits the new text. setText does not emit
    // textEdited either, so this handler does not call itself.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      if (!text.contains(QLatin1Char('\''))) return;
      const int cursor = e->cursorPosition();
      e->setText(QString(text).replace(QLatin1Char('\''), QLatin1Char('`')));
      e->setCursorPosition(cursor);
    });
  }
  ui::installEnterMovesOn(this, {QStringLiteral("txtSearch")});
  // The search keys get two callbacks: one runs the search, the other tells which text the listed
  // rows were found with.
  ui::connectSearchKeys(txtSearch, grdTable, {[this] { Load_PatientList(); }, [this] { return m_searched; }});

  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdZipCode, &QPushButton::clicked, this, [this] { cmdZipCode_Click(); });
  connect(grdTable, &ui::ListGrid::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
  ui::enterDoubleClicks(grdTable);
}

void frmWalkInMaster::showModal() {
  Form_Load();
  exec();
}

// Every opening starts empty: no list, and no patient of the last opening
// left in the edit fields for a Save to write over another.
void frmWalkInMaster::Form_Load() {
  Initialize_Grid();
  grdTable->setRowCount(0);
  txtSearch->clear();
  // Box and remembered text are emptied together, so the empty list again agrees with what the box
  // shows.
  m_searched.clear();
  for (QLineEdit* e : {txtHospNum, txtLastName, txtFirstName, txtMiddleName, txtAge, txtAddress1, txtAddress2, txtZipCode, txtAddress3})
    e->clear();
  dtpBirthDate->setDate(kBlankDate);
  cmbSex->setCurrentIndex(0);
  cmbCivil->setCurrentIndex(1);
  cmbSearchBy->setCurrentIndex(0);
  ssWalkIn->setCurrentIndex(0);
  // The focus is set after the turn to tab 0, since the last opening may have ended on the edit
  // tab, where the search box is hidden.
  txtSearch->setFocus();
}

void frmWalkInMaster::Initialize_Grid() {
  grdTable->clearContents();
  grdTable->setColumnCount(14);
  QStringList captions;
  // The text before the first bar is a single space and trims to an empty caption for the narrow
  // column 0. HospNum is therefore column 1 and Province column 13, 14 columns in all.
  for (const QString& caption : QStringLiteral(" | HospNum | LastName | FirstName | MiddleName | CivilStatusID | CivilStatus | Sex |"
                                               " BirthDate | Age | Housestreet | Barangay | Town | Province ")
                                    .split(QLatin1Char('|')))
    captions << caption.trimmed();
  ui::setHeaders(grdTable, captions);
  // Width 0 hides CivilStatusID in column 5, while its cell can still be read by cmdEdit_Click.
  ui::setColumnWidthsTwips(grdTable, {100, 1000, 1100, 1100, 1100, 0, 1000, 800, 1200, 700, 1200, 1200, 1200, 1200});
}

void frmWalkInMaster::Load_PatientList() {
  // The text is read once, so the search and m_searched work with the same string.
  const QString searched = txtSearch->text();
  sql::Rows rows;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = searchWalkIns(m_app.db(), searched, cmbSearchBy->currentIndex() == 1); })) return;
  if (rows.empty()) return;  // the list keeps what it showed
  // Reached only when there are rows to show. A failed or empty search leaves both the old rows
  // and the text they were found with.
  m_searched = searched;
  Initialize_Grid();
  // One column more than the captions name: column 14 carries the zip code, which cmdEdit_Click
  // reads. The width list below therefore has a fifteenth entry, 0, that keeps it out of sight.
  ui::bindRows(grdTable, rows, 15, false);
  ui::setColumnWidthsTwips(grdTable, {100, 1000, 1100, 1100, 1100, 0, 1000, 800, 1200, 700, 1200, 1200, 1200, 1200, 0});
  grdTable->setEnabled(true);
}

void frmWalkInMaster::cmdEdit_Click() {
  // When this check fails, the edit boxes and the tab stay as they are.
  if (!ui::showsTypedSearch(grdTable)) return;
  const int row = grdTable->currentRow();
  if (row < 0 || ui::cellText(grdTable, row, 1).isEmpty()) return;  // nothing listed
  const auto cell = [&](int c) { return ui::cellText(grdTable, row, c); };
  txtHospNum->setText(cell(1));
  txtLastName->setText(cell(2));
  txtFirstName->setText(cell(3));
  txtMiddleName->setText(cell(4));
  // A patient without a birth date shows none, not the last one edited.
  const QDateTime birth = vb::CDate(cell(8));
  dtpBirthDate->setDate(birth.isValid() ? birth.date() : kBlankDate);
  txtAge->setText(cell(9));
  // Anything but "F", an empty cell included, shows as Male.
  cmbSex->setCurrentIndex(cell(7) == QLatin1String("F") ? 1 : 0);
  // An id outside 0 to 5 (or none) shows "Single", the default of every screen.
  const QString civil = cell(5);
  // For example, "4" gives index 4, "9" gives 9 and falls back to 1 in the range check below, and
  // an empty cell is not numeric and gives 1 at once.
  const int civilIndex = vb::IsNumeric(civil) ? int(vb::Round(vb::Val(civil))) : 1;
  cmbCivil->setCurrentIndex(civilIndex >= 0 && civilIndex <= 5 ? civilIndex : 1);
  txtAddress1->setText(cell(10));
  txtAddress2->setText(cell(11));
  txtZipCode->setText(cell(14));
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (const auto town = townProvince(m_app.db(), cell(14))) txtAddress3->setText(*town);
  });
  ssWalkIn->setCurrentIndex(1);
}

void frmWalkInMaster::cmdSave_Click() {
  WalkInEdit e;
  e.HospNum = txtHospNum->text();
  e.LastName = txtLastName->text();
  e.FirstName = txtFirstName->text();
  e.MiddleName = txtMiddleName->text();
  // With the blank date in the box, BirthDate is left as WalkInEdit starts it, so 01/01/1900 is
  // not passed on as a real birthday.
  if (dtpBirthDate->date() != kBlankDate) e.BirthDate = dtpBirthDate->date();
  e.Age = txtAge->text();
  // "Female" gives "F", the same letter cmdEdit_Click looks for when it loads a row.
  e.Sex = cmbSex->currentText().left(1);
  e.CivilStatus = cmbCivil->currentIndex();
  e.HouseStreet = txtAddress1->text();
  e.Barangay = txtAddress2->text();
  // Only the zip code is handed over. Town and province in txtAddress3 are display text looked up
  // from it, which is why that box is read-only.
  e.ZipCode = txtZipCode->text();
  // Nothing is cleared afterwards, so the boxes keep what was typed whether or not the save went
  // through.
  ui::runStep(*m_app.ui, kMessage, [&] { saveWalkIn(m_app.db(), e); });
}

void frmWalkInMaster::cmdAdd_Click() { m_addWalkIn.showModal(); }

// Without a CodeSearch, or when SearchListing returns false, both boxes stay unchanged. On a pick
// the zip code and the "Town, Province" text are replaced together, so they describe the same
// place.
void frmWalkInMaster::cmdZipCode_Click() {
  if (!m_app.CodeSearch) return;
  core::installPickers(m_app);
  if (!m_app.CodeSearch->SearchListing(txtZipCode->text(), Tamsul::clsCodeSearch::kAddresses)) return;
  const auto& a = m_app.CodeSearch->AddressRecord();
  txtZipCode->setText(a.ResultCode);
  txtAddress3->setText(a.Town + QStringLiteral(", ") + a.Province);
}

}  // namespace lookup::forms
