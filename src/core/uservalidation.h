#pragma once
// What the user validation dialog decides: a user code and access code are
// checked for the endoscopy department; the user accepted is the answer.

#include "core/uservalidationcheck.h"

#include <QString>
#include <optional>

namespace core {

struct AppState;

class UserValidation {
public:
  static inline const QString kProcedure = QStringLiteral("HemoDialysis..sp_Check_User_Department_Access");
  static inline const QString kDeptCode = QStringLiteral("10");
  static inline const QString kRefused = QStringLiteral("Unauthorized User for this department");

  explicit UserValidation(AppState& app) : m_app(app) {}

  // A showing starts unapproved, whatever an earlier showing answered.
  void load() { m_approved.reset(); }
  // The check itself: the user when the codes are accepted, else nothing.
  std::optional<ValidatedUser> ValidateUser(const QString& userCode, const QString& accessCode) const;
  // Enter in the access code or reason box. True when the user was accepted
  // and the dialog closes; a refusal says so and leaves the dialog open for
  // another try. A database failure is shown and counts as a refusal.
  bool submit(const QString& userCode, const QString& accessCode);
  // Escape and the two picture buttons: closed without an approval.
  void abandon() { m_approved.reset(); }

  // The user the last check of this showing accepted; nothing after a
  // refusal or a close without one.
  const std::optional<ValidatedUser>& approved() const { return m_approved; }

private:
  AppState& m_app;
  std::optional<ValidatedUser> m_approved;
};

}  // namespace core
