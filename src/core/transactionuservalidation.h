#pragma once
// What the transaction approval dialog decides: a user code and access code
// are checked for a department through the nursing station's procedure; in
// cancel mode the reason typed goes back as one line. The answer is left in
// ValidatedUserID, ValidatedUserName and CancelReason for the caller.

#include "core/appstate.h"

namespace core {

class TransactionUserValidation {
public:
  static inline const QString kProcedure = QStringLiteral("STATION..sp_Check_User_Department_Access");
  // Checked when no caller named a department: this department.
  static inline const QString kOwnDeptCode = QStringLiteral("10");
  static inline const QString kOwnDeptName = QStringLiteral("ENDOSCOPY");

  enum class Outcome {
    Accepted,      // the dialog closes with the user approved
    Refused,       // the dialog closes with ValidatedUserID empty
    ReasonNeeded,  // the dialog stays open for the reason
  };

  explicit TransactionUserValidation(AppState& app) : m_app(app) {}

  // Every showing starts with no approved user.
  void load();
  // ValidationDeptCode when a caller set it, else this department.
  QString deptCode() const;
  QString deptName() const;
  QString refusalMessage() const;

  bool ValidateTransactionUser(const QString& userCode, const QString& accessCode);
  // Enter in the access code box, or OK. PostOrCancel 1 also hands back the
  // reason. A database failure is shown and counts as a refusal.
  Outcome submit(const QString& userCode, const QString& accessCode, const QString& remarks, int PostOrCancel);
  // Escape: closed without an approval.
  void abandon() { m_app.ValidatedUserID.clear(); }

  // The remarks as one line: each carriage return and line feed a blank, trimmed.
  static QString reasonFromRemarks(const QString& remarks);
  // Letters as the reason rule counts them.
  static int letterCount(const QString& text);

private:
  AppState& m_app;
};

}  // namespace core
