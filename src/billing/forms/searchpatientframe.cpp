/*
 * Builds the group box in which a patient is looked up and hands back plain pointers to its
 * widgets, through which the struct's methods fill, clear or move the focus. The group box owns
 * the widgets and the given parent owns the group box, so a copy of the struct refers to the same
 * widgets and frees nothing. The methods can be const because they change the widgets, not the
 * pointers.
 */
#include "billing/forms/searchpatientframe.h"

#include "platform/ui/keypress.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace billing::forms {

namespace {

QLineEdit* displayBox(QWidget* parent, const char* name) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setReadOnly(true);
  // Without focus the Tab key passes the box by, so the keyboard stays on the fields that take
  // input.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

void SearchPatientFrame::showPatient(const QString& hospNum, const QString& last, const QString& first, const QString& middle) const {
  txtHospnum->setText(hospNum);
  txtLastName->setText(last);
  txtFirstName->setText(first);
  txtMiddleName->setText(middle);
}

void SearchPatientFrame::clearPatient() const {
  for (QLineEdit* b : {txtHospnum, txtLastName, txtFirstName, txtMiddleName}) b->clear();
}

// The indexes are the order of addItems below: "i" is upper-cased and picks 0, Inpatient; "o"
// picks 1, Outpatient. Enter leaves the kind as it is. A taken key answers true even when the
// number box is hidden and the focus stays.
bool SearchPatientFrame::kindKey(const QKeyEvent* key) const {
  const QString letter = key->text().toUpper();
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!enter && letter != QLatin1String("I") && letter != QLatin1String("O")) return false;
  if (letter == QLatin1String("I")) kind->setCurrentIndex(0);
  if (letter == QLatin1String("O")) kind->setCurrentIndex(1);
  if (txtIdnum->isVisible()) txtIdnum->setFocus();
  return true;
}

SearchPatientFrame makeSearchPatientFrame(QWidget* parent, const char* kindName, const QString& kindLabel) {
  auto* frame = new QGroupBox(QStringLiteral("Search Patient"), parent);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* form = new QFormLayout(frame);
  auto* kind = new QComboBox(frame);
  kind->setObjectName(QString::fromLatin1(kindName));
  kind->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
  auto* idnum = new QLineEdit(frame);
  idnum->setObjectName(QStringLiteral("txtIdnum"));
  KeyPress().attach(idnum);
  // The values go by position, so they must follow the order of the struct's fields. The text
  // boxes share one type, so two swapped lines would still compile and show a name in the wrong
  // box.
  SearchPatientFrame f{frame,
                       kind,
                       idnum,
                       displayBox(frame, "txtHospnum"),
                       displayBox(frame, "txtLastName"),
                       displayBox(frame, "txtFirstName"),
                       displayBox(frame, "txtMiddleName")};
  form->addRow(kindLabel, kind);
  form->addRow(QStringLiteral("Admission No.:"), idnum);
  form->addRow(QStringLiteral("Hospital No.:"), f.txtHospnum);
  form->addRow(QStringLiteral("Last Name:"), f.txtLastName);
  form->addRow(QStringLiteral("First Name:"), f.txtFirstName);
  form->addRow(QStringLiteral("Middle Name:"), f.txtMiddleName);
  return f;
}

}  // namespace billing::forms
