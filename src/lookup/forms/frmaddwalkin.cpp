/*
 * Builds the walk-in dialog, registers what is entered and answers through NewEntry() and IDNum()
 * once showModal() returns. Form_Load resets the fields before each showing, as one instance can
 * be shown repeatedly. A change of birth date recalculates the age box, while kBlankDate stands
 * for no date and leaves the age alone. Saving collects the fields into a WalkInEntry, which must
 * pass checkWalkIn before registerWalkIn is called.
 */
#include "lookup/forms/frmaddwalkin.h"

#include "core/forms/pickers.h"
#include "lookup/calcage.h"
#include "lookup/walkinregistration.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/keypress.h"
#include "platform/ui/textboxes.h"
#include "platform/vb/runtime.h"
#include "platform/ui/screenstep.h"
#include "server/civilstatus.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup::forms {

namespace {

// Doubles as the picker's minimum, so 01/01/1900 itself cannot be entered as a real birth date.
const QDate kBlankDate(1900, 1, 1);

}  // namespace

frmAddWalkIn::frmAddWalkIn(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmAddWalkIn"));
  setWindowTitle(QStringLiteral("Add Walk-In Patients"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Add Walk-In")));

  const ui::NameBoxes names = ui::makeNameFrame(this, QStringLiteral("Patient's Name"));
  txtLastName = names.lastName;
  txtFirstName = names.firstName;
  txtMiddleName = names.middleName;
  layout->addWidget(names.frame);

  auto* personal = new QHBoxLayout;
  auto* dates = new QFormLayout;
  mskBdate = new QDateEdit(this);
  mskBdate->setObjectName(QStringLiteral("mskBdate"));
  mskBdate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  // Must come before calendarWidget() is used below, which returns null while the popup is off.
  mskBdate->setCalendarPopup(true);
  // The lowest date stands for "no birth date" and shows blank.
  mskBdate->setMinimumDate(kBlankDate);
  // A single blank, because Qt takes an empty special value text as having none and would show the
  // date.
  mskBdate->setSpecialValueText(QStringLiteral(" "));
  mskBdate->setDate(kBlankDate);
  // A blank birth date's calendar opens on this month, not on the blank's 1900.
  mskBdate->calendarWidget()->installEventFilter(this);
  txtAge = ui::makeAgeBox(this);
  dates->addRow(QStringLiteral("Birth Date"), mskBdate);
  dates->addRow(QStringLiteral("Age"), txtAge);
  personal->addLayout(dates);
  // Radio buttons exclude each other within one parent, so sex and civil status each get their own
  // group box; under a shared parent, choosing one would uncheck the other.
  auto* sexFrame = new QGroupBox(QStringLiteral("Sex"), this);
  auto* sexLayout = new QVBoxLayout(sexFrame);
  const char* sexes[] = {"Male", "Female"};
  for (int i = 0; i < 2; ++i) {
    optSex[i] = new QRadioButton(QString::fromLatin1(sexes[i]), sexFrame);
    optSex[i]->setObjectName(QStringLiteral("optSex_%1").arg(i));
    sexLayout->addWidget(optSex[i]);
  }
  personal->addWidget(sexFrame);
  auto* civilFrame = new QGroupBox(QStringLiteral("Civil Status"), this);
  auto* civilLayout = new QGridLayout(civilFrame);
  // The button's index is what btnSave_Click stores as the civil status, so the order of names()
  // matters. The six buttons fill two columns: index 3 lands in row 1, column 1.
  for (int i = 0; i < 6; ++i) {
    optCivil[i] = new QRadioButton(server::civilstatus::names().at(i), civilFrame);
    optCivil[i]->setObjectName(QStringLiteral("optCivil_%1").arg(i));
    civilLayout->addWidget(optCivil[i], i / 2, i % 2);
  }
  personal->addWidget(civilFrame);
  layout->addLayout(personal);
  optSex[0]->setChecked(true);
  optCivil[1]->setChecked(true);

  auto* addressFrame = new QGroupBox(QStringLiteral("Address"), this);
  auto* address = new QFormLayout(addressFrame);
  txtHouse = ui::makeBox(addressFrame, "txtHouse", 100);
  txtBarangay = ui::makeBox(addressFrame, "txtBarangay", 60);
  address->addRow(QStringLiteral("St./House No."), txtHouse);
  address->addRow(QStringLiteral("Barangay"), txtBarangay);
  auto* townRow = new QHBoxLayout;
  txtZipCode = ui::makeBox(addressFrame, "txtZipCode", 10);
  txtZipCode->setMaximumWidth(90);
  txtTown = ui::makeBox(addressFrame, "txtTown", 130);
  // Read-only and out of the focus order, because the town is filled from a picked address and not
  // typed.
  txtTown->setReadOnly(true);
  txtTown->setFocusPolicy(Qt::NoFocus);
  cmdTown = new QPushButton(QStringLiteral("..."), addressFrame);
  cmdTown->setObjectName(QStringLiteral("cmdTown"));
  cmdTown->setAutoDefault(false);
  townRow->addWidget(txtZipCode);
  townRow->addWidget(txtTown, 1);
  townRow->addWidget(cmdTown);
  address->addRow(QStringLiteral("Town/Province"), townRow);
  layout->addWidget(addressFrame);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnSave = new QPushButton(QStringLiteral(" &Save"), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  btnClear = new QPushButton(QStringLiteral(" &Clear"), this);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  btnClose = new QPushButton(QStringLiteral(" &Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (auto* b : {btnSave, btnClear, btnClose}) {
    // A dialog presses an auto-default button on Enter, which here would trigger a button while
    // the clerk is only moving between boxes.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  for (QLineEdit* e : {txtLastName, txtFirstName, txtMiddleName, txtHouse, txtBarangay}) ui::attachNameBox(e);
  KeyPress().attach(txtZipCode);
  ui::installEnterMovesOn(this, {QStringLiteral("txtZipCode"), QStringLiteral("txtAge"), QStringLiteral("mskBdate")});
  // Enter does more than move on in these three boxes: it searches the address, checks the age or
  // recalculates it, all in eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{txtZipCode, txtAge, mskBdate}) w->installEventFilter(this);

  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
  connect(cmdTown, &QPushButton::clicked, this, [this] { SearchAddress(); });
  // This also fires when btnClear_Click resets the date; the handler then sees the blank date and
  // returns.
  connect(mskBdate, &QDateEdit::dateChanged, this, [this] { mskBdate_Change(); });
}

void frmAddWalkIn::showModal() {
  Form_Load();
  exec();
}

// Every opening starts from the fields as laid out: the patient registered
// at the last opening is not offered again, where one more Save would
// register her twice.
void frmAddWalkIn::Form_Load() {
  // m_idNum is not cleared here, so IDNum() belongs to this showing only when NewEntry() is true.
  m_newEntry = false;
  for (QLineEdit* e : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay, txtZipCode, txtTown}) e->clear();
  // No birth date until one is given: a preset date would be saved for a
  // patient whose birth date nobody asked, beside an age typed apart from it.
  {
    // Holds back dateChanged until the closing brace, so the reset does not run mskBdate_Change.
    const QSignalBlocker block(mskBdate);
    mskBdate->setDate(kBlankDate);
  }
  optSex[0]->setChecked(true);
  optCivil[1]->setChecked(true);
  txtLastName->setFocus();
}

int frmAddWalkIn::CalcAge(const QString& BirthDate) const {
  // The server's date is preferred, so a wrong workstation clock does not shift the age. The local
  // date serves only when conEndo is not set.
  const QDate today = m_app.conEndo ? m_app.db().serverNow().date() : QDate::currentDate();
  return lookup::CalcAge(BirthDate, today);
}

bool frmAddWalkIn::birthDateBlank() const { return mskBdate->date() == kBlankDate; }

void frmAddWalkIn::mskBdate_Change() {
  // Without a birth date the age box keeps what it holds, so an age typed by hand survives.
  if (birthDateBlank()) return;
  txtAge->setText(QString::number(CalcAge(vb::FormatDate(mskBdate->date(), QStringLiteral("mm/dd/yyyy")))));
}

void frmAddWalkIn::btnSave_Click() {
  WalkInEntry e;
  e.LastName = txtLastName->text();
  e.FirstName = txtFirstName->text();
  e.MiddleName = txtMiddleName->text();
  e.HouseStreet = txtHouse->text();
  e.Barangay = txtBarangay->text();
  e.ZipCode = txtZipCode->text();
  e.Sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
  // A blank date is passed on as an empty text, so the placeholder 01/01/1900 does not reach the
  // entry.
  e.BirthDate = birthDateBlank() ? QString() : vb::FormatDate(mskBdate->date(), QStringLiteral("mm/dd/yyyy"));
  // The index itself becomes the code: the preset button optCivil[1] gives "1".
  for (int i = 0; i < 6; ++i)
    if (optCivil[i]->isChecked()) e.CivilStatus = QString::number(i);
  e.Age = txtAge->text();
  // The refusal names the box to correct by its object name, so the names set in the constructor
  // must agree with those checkWalkIn returns. The dialog stays open with the entries intact.
  if (const auto refusal = checkWalkIn(e)) {
    m_app.ui->msgBox(refusal->message, vb::vbInformation, QStringLiteral("Message"));
    if (auto* field = findChild<QWidget*>(refusal->field)) field->setFocus();
    return;
  }
  try {
    ui::WaitCursor wait;
    m_idNum = registerWalkIn(m_app.db(), e);
  } catch (const sql::SqlError& error) {
    // A true answer ends the save here, so the general "not saved" message does not follow.
    if (ui::toldAsItself(*m_app.ui, error.message(), QStringLiteral("Message"))) return;
    m_app.ui->msgBox(QStringLiteral("The walk-in patient was not saved.\n\n") + error.message(), vb::vbCritical, QStringLiteral("Message"));
    return;
  }
  // Set only after registerWalkIn has returned, so a true NewEntry() goes with the number just
  // stored in m_idNum.
  m_newEntry = true;
  accept();
}

void frmAddWalkIn::btnClear_Click() {
  txtLastName->clear();
  txtFirstName->clear();
  txtMiddleName->clear();
  mskBdate->setDate(kBlankDate);
  txtAge->clear();
  txtHouse->clear();
  txtBarangay->clear();
  txtTown->clear();
  optCivil[1]->setChecked(true);
  optSex[0]->setChecked(true);
  m_newEntry = false;
}

void frmAddWalkIn::btnClose_Click() {
  m_newEntry = false;
  reject();
}

// Reached from the "..." button and from Enter in the zip code box. Without a code search, or when
// the listing answers false, both boxes stay as they are; otherwise zip code and town are replaced
// together, so that they describe the same address.
void frmAddWalkIn::SearchAddress() {
  if (!m_app.CodeSearch) return;
  core::installPickers(m_app);
  if (!m_app.CodeSearch->SearchListing(txtZipCode->text(), Tamsul::clsCodeSearch::kAddresses)) return;
  const auto& a = m_app.CodeSearch->AddressRecord();
  txtZipCode->setText(a.ResultCode);
  txtTown->setText(a.Town + QStringLiteral(", ") + a.Province);
}

bool frmAddWalkIn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == mskBdate->calendarWidget() && birthDateBlank()) {
    const QDate today = QDate::currentDate();
    mskBdate->calendarWidget()->setCurrentPage(today.year(), today.month());
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == txtZipCode) {
        SearchAddress();
        // Returning true swallows the key, so it does not travel on to the dialog's own Enter
        // handling.
        return true;
      }
      if (watched == txtAge) {
        if (vb::IsNumeric(txtAge->text())) {
          optCivil[0]->setFocus();
        } else {
          m_app.ui->msgBox(QStringLiteral("Cannot accept non-numeric values."), vb::vbInformation, QStringLiteral("Message"));
          txtAge->clear();
          txtAge->setFocus();
        }
        return true;
      }
      if (watched == mskBdate) {
        // Called even when the date has not changed, which puts the computed age back after the
        // age box was overtyped.
        mskBdate_Change();
        txtAge->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lookup::forms
