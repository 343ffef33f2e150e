#pragma once
// Approval by a user of the department: user code and access code, checked
// when Enter is pressed in the access code or reason box. The caller reads
// approved() afterwards.

#include "core/appstate.h"
#include "core/uservalidation.h"

#include "core/forms/signindialog.h"

class QLineEdit;
class QPushButton;

namespace core {

class frmUserValidation : public SignInDialog {
  Q_OBJECT
public:
  explicit frmUserValidation(AppState& app, QWidget* parent = nullptr);

  // The user approved in the last showing; nothing when none was.
  const std::optional<ValidatedUser>& approved() const { return m_validation.approved(); }

public Q_SLOTS:
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Form_Load() override;
  void clearEntries() override;

private:
  void cmdOK_Click();
  void cmdClose_Click();
  void checkEntries();

  AppState& m_app;
  UserValidation m_validation;
  QLineEdit* txtReason;
  QPushButton* cmdOK;
  QPushButton* cmdClose;
};

}  // namespace core
