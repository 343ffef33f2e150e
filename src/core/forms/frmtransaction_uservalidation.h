#pragma once
// Approval of a posting or a cancellation: user code and access code, and in
// cancel mode a reason; OK checks them, Cancel (or Escape) approves nobody.
// The caller names the department to check (this one by default), sets
// PostOrCancel (1 = cancel) before each showing and reads approved() after.

#include "core/appstate.h"
#include "core/transactionuservalidation.h"

#include "core/forms/signindialog.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {

class frmTransaction_UserValidation : public SignInDialog {
  Q_OBJECT
public:
  static constexpr int kCancelHeightTwips = 4155;
  static constexpr int kPostHeightTwips = 2505;

  explicit frmTransaction_UserValidation(AppState& app, QWidget* parent = nullptr, TransactionValidationRequest request = {});

  // The user approved in the last showing, with the reason in cancel mode;
  // nothing when none was.
  const std::optional<ValidatedUser>& approved() const { return m_validation.approved(); }

  // 0 post (approval only), 1 cancel (approval with a reason). Back to 0
  // whenever the dialog closes.
  int PostOrCancel() const { return m_postOrCancel; }
  void setPostOrCancel(int value) { m_postOrCancel = value; }

public Q_SLOTS:
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Form_Load() override;
  // Also the reason, and the mode goes back to post.
  void clearEntries() override;

private:
  void cmdOK_Click();
  void placeButtons(int topTwips);
  void txtAccessCode_Enter();

  AppState& m_app;
  TransactionUserValidation m_validation;
  int m_postOrCancel = 0;
  QGroupBox* fraRemarks;
  QPlainTextEdit* txtRemarks;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* Command1;
};

}  // namespace core
