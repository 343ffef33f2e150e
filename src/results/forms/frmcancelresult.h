#pragma once
// "CANCEL RESULT": a transaction number finds the saved result's patient and
// exam; with a reason, a confirmation and another user's approval the result
// is cancelled, and the form closes.

#include "results/resultcancellation.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace results::forms {

class frmCancelResult : public QDialog {
public:
  frmCancelResult(core::AppState& app, CancelApproval& approval, QWidget* parent = nullptr);

  void cmdRetrieve_Click();
  // The "C&ancel" button.
  void btnSave_Click();

  // The details of the last retrieval; nothing while the form is empty.
  const std::optional<CancelDetails>& details() const { return m_details; }

private:
  void showDetails();
  void clearDetails();

  core::AppState& m_app;
  CancelApproval& m_approval;
  ResultCancellation m_cancellation;
  std::optional<CancelDetails> m_details;
  QLineEdit* txtTransNum;
  QPushButton* cmdRetrieve;
  QLineEdit* txtHospnum;
  QLineEdit* txtRefNum;
  QLineEdit* txtPatientName;
  QLineEdit* txtExamName;
  QLineEdit* txtReason;
  QPushButton* btnSave;
  QPushButton* btnClose;
};

}  // namespace results::forms
