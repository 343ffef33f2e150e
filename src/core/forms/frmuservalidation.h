#pragma once
// Approval by a user of the department: user code and access code, checked
// when Enter is pressed in the access code or reason box. The caller reads
// UserValidated, ValidatedUserID and ValidatedUserName afterwards.

#include "core/appstate.h"
#include "core/uservalidation.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace core {

class frmUserValidation : public QDialog {
  Q_OBJECT
public:
  explicit frmUserValidation(AppState& app, QWidget* parent = nullptr);

public Q_SLOTS:
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void cmdOK_Click();
  void cmdClose_Click();
  void checkEntries();
  void unload(bool accepted);

  AppState& m_app;
  UserValidation m_validation;
  bool m_loaded = false;
  QLineEdit* txtUserID;
  QLineEdit* txtAccessCode;
  QLineEdit* txtReason;
  QPushButton* cmdOK;
  QPushButton* cmdClose;
};

}  // namespace core
