#pragma once
// The walk-in master file: find walk-ins, correct one's personal data and
// address, register new ones.

#include "core/appstate.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmAddWalkIn;

class frmWalkInMaster : public QDialog {
  Q_OBJECT
public:
  explicit frmWalkInMaster(core::AppState& app, frmAddWalkIn& addWalkIn, QWidget* parent = nullptr);

  void showModal();

private:
  void Form_Load();
  void Initialize_Grid();
  void Load_PatientList();
  void cmdEdit_Click();
  void cmdSave_Click();
  void cmdAdd_Click();
  void cmdZipCode_Click();

  core::AppState& m_app;
  frmAddWalkIn& m_addWalkIn;
  QTabWidget* ssWalkIn;
  QComboBox *cmbSearchBy, *cmbSex, *cmbCivil;
  QLineEdit *txtSearch, *txtHospNum, *txtLastName, *txtFirstName, *txtMiddleName, *txtAge, *txtAddress1, *txtAddress2, *txtZipCode,
      *txtAddress3;
  QDateEdit* dtpBirthDate;
  ui::ListGrid* grdTable;
  QPushButton *cmdEdit, *cmdAdd, *cmdClose, *cmdSave, *cmdZipCode;
  // The search box's text the rows listed were found with.
  QString m_searched;
};

}  // namespace lookup::forms
