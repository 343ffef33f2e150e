#pragma once
// The "Search Patient" frame of the reprint and the ledger: the patient kind
// ("Inpatient", "Outpatient"), the admission or visit number to type (upper
// case), and the found patient's hospital number and names to read.

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace billing::forms {

struct SearchPatientFrame {
  QGroupBox* frame;
  QComboBox* kind;
  QLineEdit* txtIdnum;
  QLineEdit* txtHospnum;
  QLineEdit* txtLastName;
  QLineEdit* txtFirstName;
  QLineEdit* txtMiddleName;

  void showPatient(const QString& hospNum, const QString& last, const QString& first, const QString& middle) const;
  // Everything but the typed number.
  void clearPatient() const;
  // A key in the kind box: "I" or "O" (any case) chooses the kind, and it or
  // Enter moves on to the number. Answers whether the key was taken.
  bool kindKey(const QKeyEvent* key) const;
};

// kindName and kindLabel: the kind box's name and caption on this screen.
SearchPatientFrame makeSearchPatientFrame(QWidget* parent, const char* kindName, const QString& kindLabel);

}  // namespace billing::forms
