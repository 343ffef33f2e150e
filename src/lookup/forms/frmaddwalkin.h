#pragma once
// Registers a walk-in patient: the next walk-in number and the patient's row,
// in one transaction. The caller reads NewEntry when the dialog is gone.

#include "core/appstate.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lookup::forms {

class frmAddWalkIn : public QDialog {
  Q_OBJECT
public:
  explicit frmAddWalkIn(core::AppState& app, QWidget* parent = nullptr);

  bool NewEntry() const { return m_newEntry; }
  int CalcAge(const QString& BirthDate) const;
  QString IDNum() const { return m_idNum; }

  void showModal();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void btnSave_Click();
  void btnClear_Click();
  void btnClose_Click();
  void SearchAddress();
  void mskBdate_Change();
  bool birthDateBlank() const;

  core::AppState& m_app;
  QLineEdit *txtLastName, *txtFirstName, *txtMiddleName, *txtAge, *txtHouse, *txtBarangay, *txtZipCode, *txtTown;
  QDateEdit* mskBdate;
  QRadioButton* optSex[2];
  QRadioButton* optCivil[6];
  QPushButton *cmdTown, *btnSave, *btnClear, *btnClose;
  QString m_idNum;
  bool m_newEntry = false;
};

}  // namespace lookup::forms
