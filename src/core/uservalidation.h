#pragma once
// What the user validation dialog decides: a user code and access code are
// checked for the endoscopy department, and the answer is left in
// UserValidated, ValidatedUserID and ValidatedUserName for the caller.

#include "core/appstate.h"

namespace core {

class UserValidation {
public:
  static inline const QString kProcedure = QStringLiteral("HemoDialysis..sp_Check_User_Department_Access");
  static inline const QString kDeptCode = QStringLiteral("10");
  static inline const QString kRefused = QStringLiteral("Unauthorized User for this department");

  explicit UserValidation(AppState& app) : m_app(app) {}

  // A showing starts unapproved, whatever an earlier showing answered.
  void load() { m_app.UserValidated = false; }
  // The check itself: UserValidated and, on an accepted check, ValidatedUserName.
  bool ValidateUser(const QString& userCode, const QString& accessCode);
  // Enter in the access code or reason box. True when the user was accepted
  // and the dialog closes; a refusal says so and leaves the dialog open for
  // another try. A database failure is shown and counts as a refusal.
  bool submit(const QString& userCode, const QString& accessCode);
  // Escape and the two picture buttons: closed without an approval.
  void abandon() { m_app.UserValidated = false; }

private:
  AppState& m_app;
};

}  // namespace core
