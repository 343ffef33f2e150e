#pragma once
// The supervisor password prompt that guards the rights editor. Enter checks
// the typed text on the server and closes the prompt either way; the caller
// reads CanAccess and shows its own refusal.
#include "core/appstate.h"

#include <QDialog>

class QLineEdit;

namespace core {

class frmAccess : public QDialog {
  Q_OBJECT
public:
  explicit frmAccess(AppState& app, QWidget* parent = nullptr);

  // True only when this showing was closed by Enter with the right password.
  bool CanAccess() const { return m_canAccess; }

  void txtPassword_Enter();

protected:
  void showEvent(QShowEvent* event) override;

private:
  AppState& m_app;
  QLineEdit* m_txtPassword;
  bool m_canAccess = false;
};

}  // namespace core
