#pragma once
// One discharge notice with its patient: the user clears the patient for
// discharge with a short remark. A notice cleared already opens read-only.

#include "billing/dischargenotices.h"

#include <QDialog>
#include <map>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace billing::forms {

class frmClearPatient : public QDialog {
  Q_OBJECT
public:
  explicit frmClearPatient(core::AppState& app, QWidget* parent = nullptr);

  // Loads the notice of the admission and shows the screen modally.
  void open(const QString& IDNum);

  void cmdSave_Click();
  void cmdIgnore_Click() { reject(); }

private:
  void Form_Load();
  QLineEdit* box(const char* name);

  core::AppState& m_app;
  DischargeNotices m_notices;
  QString m_IDNum;
  std::map<QString, QLineEdit*> m_boxes;
  QPlainTextEdit* txtClearRemarks;
  QPushButton *cmdSave, *cmdIgnore;
};

}  // namespace billing::forms
