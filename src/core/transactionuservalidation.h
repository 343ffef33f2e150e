#pragma once
// What the transaction approval dialog decides: a user code and access code
// are checked for a department through the nursing station's procedure; in
// cancel mode the reason typed goes back as one line with the user accepted.

#include "core/uservalidationcheck.h"

#include <QString>
#include <optional>

namespace core {

struct AppState;

// What the caller asks of the approval.
struct TransactionValidationRequest {
  // The department the user must act for; this department when no code.
  QString deptCode;
  QString deptName;
  // In cancel mode, a reason of more than five letters is required.
  bool askCancelReason = false;
};

class TransactionUserValidation {
public:
  static inline const QString kProcedure = QStringLiteral("STATION..sp_Check_User_Department_Access");
  // Checked when no caller named a department: this department.
  static inline const QString kOwnDeptCode = QStringLiteral("10");
  static inline const QString kOwnDeptName = QStringLiteral("ENDOSCOPY");

  enum class Outcome {
    Accepted,      // the dialog closes with the user approved
    Refused,       // the dialog closes with nobody approved
    ReasonNeeded,  // the dialog stays open for the reason
  };

  explicit TransactionUserValidation(AppState& app, TransactionValidationRequest request = {})
      : m_app(app), m_request(std::move(request)) {}

  // Every showing starts with no approved user.
  void load() { m_approved.reset(); }
  // The requested department when the caller named one, else this department.
  QString deptCode() const;
  QString deptName() const;
  QString refusalMessage() const;

  // The check itself: the user when the codes are accepted, else nothing.
  std::optional<ValidatedUser> ValidateTransactionUser(const QString& userCode, const QString& accessCode) const;
  // Enter in the access code box, or OK. PostOrCancel 1 also hands back the
  // reason. A database failure is shown and counts as a refusal.
  Outcome submit(const QString& userCode, const QString& accessCode, const QString& remarks, int PostOrCancel);
  // Escape: closed without an approval.
  void abandon() { m_approved.reset(); }

  // The user accepted in this showing, with the reason in cancel mode;
  // nothing until a submit is accepted.
  const std::optional<ValidatedUser>& approved() const { return m_approved; }

  // The remarks as one line: each carriage return and line feed a blank, trimmed.
  static QString reasonFromRemarks(const QString& remarks);
  // Letters as the reason rule counts them.
  static int letterCount(const QString& text);

private:
  AppState& m_app;
  TransactionValidationRequest m_request;
  std::optional<ValidatedUser> m_approved;
};

}  // namespace core
