#pragma once
// What the two patient pick lists share: a search box with its mode, the
// current-registrations box, the list, Select and Close, and the pick-list
// protocol (Valid and ResultCode reset at load, set by Select or Close, kept
// readable afterwards). Each list gives its own statement.

#include "core/appstate.h"
#include "lookup/procedurecall.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class PatientPickDialog : public QDialog {
  Q_OBJECT
public:
  QString ResultCode() const { return m_resultCode; }
  bool Valid() const { return m_valid; }
  // The initial search text; reading it gives "" as the old lists did.
  void setPatientRecord(const QString& text) { m_patientRecord = text; }

  // Loads the list and shows it modally; returns when it has closed.
  void showModal();
  // Loads the list for a showing its caller makes.
  void load() { Form_Load(); }

  void Load_PatientList();

protected:
  PatientPickDialog(core::AppState& app, const QString& objectName, QWidget* parent);
  virtual void Form_Load();
  virtual ProcedureCall listStatement() = 0;
  virtual void Initialize_Grid();
  void reject() override;

  void cmdSelect_Click();
  void cmdClose_Click();

  core::AppState& m_app;
  QLabel* m_lblHeading[2] = {nullptr, nullptr};
  QLineEdit* txtSearch = nullptr;
  QComboBox* cmbSearch = nullptr;
  QCheckBox* chkCurrent = nullptr;
  ui::ListGrid* grdTable = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdClose = nullptr;
  QHBoxLayout* m_buttons = nullptr;
  QString m_patientRecord;
  // The search box's text the rows listed were found with.
  QString m_searched;
  QString m_resultCode;
  bool m_valid = false;
  bool m_headersFromRows = true;
};

}  // namespace lookup::forms
