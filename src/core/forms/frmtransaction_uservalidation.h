#pragma once
// Approval of a posting or a cancellation: user code and access code, and in
// cancel mode a reason. The caller sets PostOrCancel (1 = cancel) before each
// showing and reads ValidatedUserID, ValidatedUserName and CancelReason after.

#include "core/appstate.h"
#include "core/transactionuservalidation.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {

class frmTransaction_UserValidation : public QDialog {
  Q_OBJECT
public:
  static constexpr int kCancelHeightTwips = 4155;
  static constexpr int kPostHeightTwips = 2505;

  explicit frmTransaction_UserValidation(AppState& app, QWidget* parent = nullptr);

  // 0 post (approval only), 1 cancel (approval with a reason). Back to 0
  // whenever the dialog closes.
  int PostOrCancel() const { return m_postOrCancel; }
  void setPostOrCancel(int value) { m_postOrCancel = value; }

public Q_SLOTS:
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void cmdOK_Click();
  void txtAccessCode_Enter();
  void unload(bool accepted);

  AppState& m_app;
  TransactionUserValidation m_validation;
  int m_postOrCancel = 0;
  bool m_loaded = false;
  QLineEdit* txtUserID;
  QLineEdit* txtAccessCode;
  QGroupBox* fraRemarks;
  QPlainTextEdit* txtRemarks;
  QPushButton* cmdOK;
  QPushButton* Command1;
};

}  // namespace core
